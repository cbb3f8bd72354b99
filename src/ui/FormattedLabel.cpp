#include "ui/FormattedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

FormattedLabel::FormattedLabel(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FormattedLabel::setText(const QString& text, const QList<Plage>& gras)
{
    m_text = text;
    m_gras = gras;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FormattedLabel::setInterligne(double supplement)
{
    m_interligne = supplement;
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
        line.setLineWidth(qMax(1.0, width));
        line.setPosition(QPointF(0, hauteur));
        hauteur += line.height() + interligne;
    }
    layout.endLayout();
    return hauteur - (layout.lineCount() > 0 ? interligne : 0);
}

int FormattedLabel::heightForWidth(int width) const
{
    QTextLayout layout;
    return qCeil(disposer(layout, width));
}

QSize FormattedLabel::sizeHint() const
{
    QTextLayout layout;
    disposer(layout, 1e6);
    const double largeur = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
    return QSize(qCeil(largeur), heightForWidth(qCeil(largeur)));
}

QSize FormattedLabel::minimumSizeHint() const
{
    return QSize(0, QFontMetrics(font()).height());
}

void FormattedLabel::paintEvent(QPaintEvent*)
{
    QTextLayout layout;
    disposer(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}

void FormattedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
