/*
 * Wraps and paints a text with bold ranges, laid out in one place, disposer(), so measured heights
 * and painted lines agree. Two stores avoid repeated shaping: a table of sizes shared by labels of
 * the same form, and the layout each label keeps from its last paint. Changing the text, spacing
 * or font drops the kept layout, then asks for a new geometry and a repaint.
 */
#include "ui/FormattedLabel.h"

#include "ui/HauteursParLargeur.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <optional>
#include <utility>

FormattedLabel::FormattedLabel(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Defined here, where QTextLayout is a complete type, as the unique_ptr needs to delete it.
FormattedLabel::~FormattedLabel() = default;

void FormattedLabel::oublierDisposition()
{
    m_disposition.reset();
    m_largeurDisposee = -1;
}

void FormattedLabel::setText(const QString& text, const QList<Plage>& gras)
{
    m_text = text;
    m_gras = gras;
    oublierDisposition();
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FormattedLabel::setInterligne(double supplement)
{
    m_interligne = supplement;
    oublierDisposition();
    updateGeometry();
    update();
}

QStringList FormattedLabel::textesEnGras() const
{
    QStringList result;
    for (const Plage& p : m_gras)
        result.append(m_text.mid(p.debut, p.longueur));
    return result;
}

double FormattedLabel::disposer(QTextLayout& layout, double width) const
{
    // Line breaks typed inside a name would otherwise be drawn as boxes.
    QString texte = m_text;
    // One character for one, so the positions of the bold ranges stay right.
    texte.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(texte);
    layout.setFont(font());
    QList<QTextLayout::FormatRange> formats;
    for (const Plage& p : m_gras) {
        QTextLayout::FormatRange range;
        range.start = p.debut;
        range.length = p.longueur;
        range.format.setFontWeight(QFont::Bold);
        formats.append(range);
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double interligne = QFontMetricsF(font()).leading() + m_interligne;
    double hauteur = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A line needs some width to break in, even when the label has none yet.
        line.setLineWidth(qMax(1.0, width));
        line.setPosition(QPointF(0, hauteur));
        hauteur += line.height() + interligne;
    }
    layout.endLayout();
    // The gap follows a line only when another comes after: three lines of 16 with gaps of 4 give
    // 56, not 60.
    return hauteur - (layout.lineCount() > 0 ? interligne : 0);
}

namespace {

// What shapes the text: its sizes are the same for every label that shows it
// so, and a page built again shows the same texts.
struct FormeTexte
{
    QString texte;
    QList<std::pair<int, int>> gras;
    QFont police;
    double interligne = 0;
    // The same font in points has other pixel sizes at another resolution.
    int dpi = 0;

    bool operator==(const FormeTexte&) const = default;
    friend size_t qHash(const FormeTexte& f, size_t seed = 0)
    {
        // Only the number of bold ranges is hashed; texts that differ just in their positions
        // share a hash and are told apart by the comparison.
        return qHashMulti(seed, f.texte, f.police, f.gras.size(), f.dpi);
    }
};

struct MesuresTexte
{
    std::optional<QSize> indication;
    HauteursParLargeur<6> hauteurs;
};

// Returns the entry for the label's form, created empty if new. The reference holds only until the
// next call, which may clear or grow the table.
MesuresTexte& mesuresPartagees(const FormattedLabel& label)
{
    FormeTexte forme{label.text(), {}, label.font(), label.interligne(), label.logicalDpiY()};
    for (const FormattedLabel::Plage& p : label.gras())
        forme.gras.append({p.debut, p.longueur});
    static QHash<FormeTexte, MesuresTexte> partagees;
    // A bound for texts that change without end (names, counts).
    if (partagees.size() > 1000)
        partagees.clear();
    return partagees[forme];
}

} // namespace

int FormattedLabel::heightForWidth(int width) const
{
    MesuresTexte& mesures = mesuresPartagees(*this);
    if (const int* connue = mesures.hauteurs.hauteur(width))
        return *connue;
    // disposer() does not touch the shared table, so `mesures` is still valid after it.
    QTextLayout layout;
    // Rounded up so a fraction of a pixel does not cut the last line.
    const int hauteur = qCeil(disposer(layout, width));
    mesures.hauteurs.retenir(width, hauteur);
    return hauteur;
}

QSize FormattedLabel::sizeHint() const
{
    if (std::optional<QSize> connue = mesuresPartagees(*this).indication)
        return *connue;
    QTextLayout layout;
    // Wide enough that ordinary text does not wrap, which gives its natural width.
    disposer(layout, 1e6);
    const double largeur = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
    const QSize indication(qCeil(largeur), heightForWidth(qCeil(largeur)));
    // Looked up again: the table may have been emptied meanwhile.
    mesuresPartagees(*this).indication = indication;
    return indication;
}

QSize FormattedLabel::minimumSizeHint() const
{
    // The label may be squeezed to any width, since it wraps, but keeps the height of one line.
    return QSize(0, QFontMetrics(font()).height());
}

void FormattedLabel::paintEvent(QPaintEvent*)
{
    // Shaped again only after a change or at a new width; a forgotten layout carries the width -1.
    if (!m_disposition || m_largeurDisposee != width()) {
        m_disposition = std::make_unique<QTextLayout>();
        m_disposition->setCacheEnabled(true);
        disposer(*m_disposition, width());
        m_largeurDisposee = width();
    }
    QPainter painter(this);
    // The colour is applied at each paint and is not part of the layout, so a new palette needs no
    // reshaping.
    painter.setPen(palette().color(QPalette::WindowText));
    m_disposition->draw(&painter, QPointF(0, 0));
}

void FormattedLabel::changeEvent(QEvent* event)
{
    // The shared sizes need no clearing, as the font is part of their key.
    if (event->type() == QEvent::FontChange) {
        oublierDisposition();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
