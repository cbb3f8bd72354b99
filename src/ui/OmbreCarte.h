#pragma once

class QPainter;
class QRectF;

// The soft shadow under the pages' white cards, as the platform draws a
// blurred one: rounded rectangles a point wider each, `couches` of them, each
// of black at `alpha` (out of 255), so that they add up towards the card,
// moved `decalage` points down.
//     ombrecarte::peindre(painter, carte, 12, 4, 4, 2);
namespace ombrecarte {

void peindre(QPainter& painter, const QRectF& forme, double rayon, int couches, int alpha, double decalage);

} // namespace ombrecarte
