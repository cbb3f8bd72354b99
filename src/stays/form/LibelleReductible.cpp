/*
 * Draws a one-line label whose font shrinks to the width it is given. The scale is worked out
 * afresh from the text and the current width at each paint, and the full-size font is kept apart
 * so that reductions never add up. Text still too wide at the least scale is elided.
 */
#include "stays/form/LibelleReductible.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

LibelleReductible::LibelleReductible(const QFont& police, QWidget* parent) : QLabel(parent), m_police(police)
{
    setTextFormat(Qt::PlainText);
    setFont(police);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double LibelleReductible::echelle() const
{
    const double largeur = QFontMetricsF(m_police).horizontalAdvance(text());
    if (largeur <= 0 || largeur <= width())
        return 1.0;
    // A smaller size does not shrink the text exactly in proportion: the
    // scale goes down until the text fits, as far as the least allowed.
    double e = std::max(kReductionMinimum, width() / largeur);
    // A text 100 wide in a place of 90 starts at 0.9 and loses 0.01 a turn; the lower bound
    // guarantees the loop ends.
    while (e > kReductionMinimum && QFontMetricsF(policeA(e)).horizontalAdvance(text()) > width())
        e = std::max(kReductionMinimum, e - 0.01);
    return e;
}

QFont LibelleReductible::policeA(double echelle) const
{
    QFont f = m_police;
    // The font must be sized in points, as pointSizeF() is -1 for one sized in pixels.
    f.setPointSizeF(m_police.pointSizeF() * echelle);
    return f;
}

bool LibelleReductible::texteEntier() const
{
    return QFontMetricsF(policeA(echelle())).horizontalAdvance(text()) <= width();
}

QSize LibelleReductible::minimumSizeHint() const
{
    // With no minimum width, a layout may make the label narrower than its text.
    return {0, sizeHint().height()};
}

void LibelleReductible::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont f = policeA(echelle());
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const QString texte = QFontMetricsF(f).elidedText(text(), Qt::ElideRight, width());
    p.drawText(rect(), int(alignment() | Qt::TextSingleLine), texte);
}
