#include "ui/OmbreCarte.h"

#include <QPainter>
#include <QPainterPath>

namespace ombres {

void peindre(QPainter& painter, const QRectF& forme, double rayon, int couches, int alpha, double decalage)
{
    for (int i = couches; i >= 1; --i) {
        QPainterPath ombre;
        ombre.addRoundedRect(forme.translated(0, decalage).adjusted(-i, -i, i, i), rayon + i, rayon + i);
        painter.fillPath(ombre, QColor(0, 0, 0, alpha));
    }
}

} // namespace ombres
