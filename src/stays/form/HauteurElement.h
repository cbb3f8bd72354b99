#pragma once

#include <QLayoutItem>

#include <cmath>

// What the form's rows share with their items: the height an item wants at a
// given width, and the rounding that places items edge to edge.
namespace hauteurelement {

// The ideal height of the item at that width (its height for width when it
// has one, else its ideal height).
inline int hauteurPour(const QLayoutItem* item, int largeur)
{
    return item->hasHeightForWidth() ? item->heightForWidth(largeur) : item->sizeHint().height();
}

// A position in whole pixels; an item spans from the rounding of its start
// to that of its end, so that rounded widths never open or close gaps.
inline int arrondi(double x)
{
    return int(std::lround(x));
}

} // namespace hauteurelement
