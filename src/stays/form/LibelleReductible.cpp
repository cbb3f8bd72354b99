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
    return std::max(kReductionMinimum, width() / largeur);
}

QSize LibelleReductible::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void LibelleReductible::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont f = m_police;
    f.setPointSizeF(m_police.pointSizeF() * echelle());
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const QString texte = QFontMetricsF(f).elidedText(text(), Qt::ElideRight, width());
    p.drawText(rect(), int(alignment() | Qt::TextSingleLine), texte);
}
