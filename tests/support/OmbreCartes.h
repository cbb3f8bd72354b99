#pragma once

#include "ui/CadreCarte.h"

#include <QImage>
#include <QWidget>

namespace testsupport {

// How dark, from 0 to 1, the shadows of a page's cards are drawn where their
// layers all overlap (just under each card), against the page's own colour
// beside the card: the darkest of them.
inline double ombreLaPlusSombre(QWidget& page)
{
    const QImage image = page.grab().toImage();
    double pire = 0;
    for (CadreCarte* carte : page.findChildren<CadreCarte*>()) {
        const ApparenceCarte& a = carte->apparence();
        if (a.couchesOmbre == 0 || !carte->isVisible())
            continue;
        const QRectF forme = carte->forme();
        const QPoint dessous =
            carte->mapTo(&page, QPointF(forme.center().x(), forme.bottom() + a.decalageOmbre).toPoint());
        const QPoint cote = carte->mapTo(&page, QPoint(0, 0)) - QPoint(1, 0);
        if (!image.rect().contains(dessous) || !image.rect().contains(cote))
            continue;
        const double fond = QColor(image.pixel(cote)).lightnessF();
        const double ombre = QColor(image.pixel(dessous)).lightnessF();
        if (fond > 0)
            pire = qMax(pire, 1 - ombre / fond);
    }
    return pire;
}

} // namespace testsupport
