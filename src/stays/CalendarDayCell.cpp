/*
 * Measures and paints one day of the month grid. The constructor fixes each chip's text and
 * colour; calculer() then stacks number, chips and overflow line from top to bottom and derives
 * the height, without changing the cell. disposer() keeps that result, which peindre() and
 * reservationA() read, so it must run before either, at the width that will be painted. Text
 * heights come from a cache shared by all cells, because wrapping text is the costly step.
 */
#include "stays/CalendarDayCell.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

constexpr double kMarge = 4;
constexpr double kEcart = 2;
constexpr double kMargeChip = 3;

QFont policeNumero()
{
    return fonts::systeme(13, QFont::DemiBold);
}

// The caption-2 text style.
QFont policeLegende(QFont::Weight poids)
{
    return fonts::systeme(10, poids);
}

QTextOption optionRetour()
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Each line needs its width set before its height is read and the next one created, since the
// width decides where the text breaks. An empty text still gets the height of one line.
double mesurerTexte(const QString& texte, const QFont& police, double largeur)
{
    QTextLayout layout(texte, police);
    layout.setTextOption(optionRetour());
    layout.beginLayout();
    double hauteur = 0;
    for (QTextLine ligne = layout.createLine(); ligne.isValid(); ligne = layout.createLine()) {
        // The width can be negative here: in a cell 8 wide or less, the inner width is 0 and the
        // chip margins bring it to -6.
        ligne.setLineWidth(qMax(1.0, largeur));
        ligne.setPosition(QPointF(0, hauteur));
        hauteur += ligne.height();
    }
    layout.endLayout();
    return std::ceil(qMax(hauteur, QFontMetricsF(police).height()));
}

// The height of a text wrapped at that width, without line limit. The grid
// asks it for every chip of every day at each width the layout tries, and
// the same few texts come back month after month: a text is laid out once
// per font and width.
double hauteurTexte(const QString& texte, const QFont& police, double largeur)
{
    static QHash<QString, double> hauteurs;
    constexpr qsizetype kEntreesMax = 8192;
    // Seventeen significant digits tell any two doubles apart, so widths that differ slightly
    // never share an entry. The separator keeps the end of the text from running into the font
    // key.
    const QString cle = texte + QChar(0x1f) + police.key() + QChar(0x1f) + QString::number(largeur, 'g', 17);
    const auto trouvee = hauteurs.constFind(cle);
    if (trouvee != hauteurs.cend())
        return *trouvee;
    // The cache is emptied whole rather than entry by entry; texts still in use are simply
    // measured again.
    if (hauteurs.size() >= kEntreesMax)
        hauteurs.clear();
    const double hauteur = mesurerTexte(texte, police, largeur);
    hauteurs.insert(cle, hauteur);
    return hauteur;
}

// The system orange, for a stay without accommodation.
QColor orange(double opacite)
{
    return colors::systeme(CouleurSysteme::orange, opacite);
}

} // namespace

CalendarDayCell::CalendarDayCell(const grillemois::ContenuJour& contenu, const QList<Settings*>& gites)
    : m_contenu(contenu)
{
    for (Reservation* r : m_contenu.chips) {
        const Settings* gite = grillemois::giteDeReservation(*r, gites);
        const std::optional<Rgb> couleur = grillemois::couleurChip(gite);
        Chip chip;
        chip.reservation = r;
        chip.texte = grillemois::texteChip(*r, gite);
        chip.fond = couleur ? colors::toQColor(*couleur, 0.22) : orange(0.22);
        m_chips.append(chip);
    }
}

QString CalendarDayCell::texteAutres() const
{
    return m_contenu.autres > 0 ? grillemois::texteAutres(m_contenu.autres) : QString();
}

CalendarDayCell::Disposition CalendarDayCell::calculer(double largeur) const
{
    // In a cell 100 wide, the inner width is 92 and a chip's text wraps at 86; a text 13 high
    // makes a chip 19 high. The gap comes before each chip, so none is left after the last.
    Disposition d;
    const double interieur = qMax(0.0, largeur - 2 * kMarge);
    double y = kMarge;
    const QFontMetricsF fmNumero(policeNumero());
    d.numero =
        QRectF(kMarge, y, fmNumero.horizontalAdvance(QString::number(m_contenu.date.day())) + 4, fmNumero.height() + 4);
    y += d.numero.height();
    const QFont police = policeLegende(QFont::Medium);
    for (const Chip& chip : m_chips) {
        y += kEcart;
        const double h = hauteurTexte(chip.texte, police, interieur - 2 * kMargeChip) + 2 * kMargeChip;
        d.chips.append(QRectF(kMarge, y, interieur, h));
        y += h;
    }
    if (m_contenu.autres > 0) {
        y += kEcart;
        const double h = hauteurTexte(texteAutres(), policeLegende(QFont::Normal), interieur);
        d.autres = QRectF(kMarge, y, interieur, h);
        y += h;
    }
    // The bottom margin is added before the comparison: content ending at 38 gives 42, raised to
    // 45, while content ending at 60 gives 64.
    d.hauteur = qMax(kHauteurMinimum, y + kMarge);
    return d;
}

void CalendarDayCell::disposer(double largeur)
{
    m_disposition = calculer(largeur);
    // calculer() adds one rectangle per chip in the order of m_chips, so both lists pair up by
    // index.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i].rect = m_disposition.chips[i];
}

Reservation* CalendarDayCell::reservationA(const QPointF& point) const
{
    // Before the first disposer() the rectangles are null and contain no point, so the answer is
    // null.
    for (const Chip& chip : m_chips) {
        if (chip.rect.contains(point))
            return chip.reservation;
    }
    return nullptr;
}

void CalendarDayCell::peindre(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, everything is drawn in the cell's own coordinates, those calculer() and the
    // chips use.
    painter.translate(rect.topLeft());

    QPainterPath fond;
    fond.addRoundedRect(QRectF(QPointF(0, 0), rect.size()), 6, 6);
    painter.fillPath(fond, QColor::fromRgbF(0.965f, 0.955f, 0.942f, m_contenu.isInCurrentMonth ? 1.0f : 0.4f));

    if (m_contenu.isToday) {
        // The circle's diameter is the longer side of the number's box, so one-digit and two-digit
        // days both get a true circle, centred on the number.
        const double d = qMax(m_disposition.numero.width(), m_disposition.numero.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::systeme(CouleurSysteme::bleu, 0.2));
        painter.drawEllipse(QRectF(m_disposition.numero.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
    }
    painter.setFont(policeNumero());
    painter.setPen(m_contenu.isInCurrentMonth ? textstyle::primaire() : textstyle::secondaire());
    painter.drawText(m_disposition.numero, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_contenu.date.day()));

    painter.setFont(policeLegende(QFont::Medium));
    for (const Chip& chip : m_chips) {
        QPainterPath forme;
        forme.addRoundedRect(chip.rect, 4, 4);
        painter.fillPath(forme, chip.fond);
        painter.setPen(textstyle::primaire());
        // Font, wrap mode and inset must stay those calculer() measured with; otherwise the text
        // could break into more lines than the chip has room for.
        painter.drawText(chip.rect.adjusted(kMargeChip, kMargeChip, -kMargeChip, -kMargeChip), chip.texte,
                         optionRetour());
    }
    if (!m_disposition.autres.isNull()) {
        painter.setFont(policeLegende(QFont::Normal));
        painter.setPen(textstyle::secondaire());
        painter.drawText(m_disposition.autres, texteAutres(), optionRetour());
    }
    painter.restore();
}
