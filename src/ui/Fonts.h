#pragma once

#include <QFont>
#include <QString>

// The fonts of the pages. Sizes are given in the points of the layouts, where
// one point is one logical pixel; they are turned into Qt point sizes here,
// so that a 13-point text is 13 pixels tall at the usual 96 dpi and follows
// the screen's scaling like every other text.
namespace fonts {

// Qt point size of a layout size.
double tailleQt(double points);

// The system font at a layout size and weight.
QFont systeme(double points, QFont::Weight weight = QFont::Normal);

// The display family of the sidebar logo and the help header: Lato, a close
// free match of the family the design names ("Avenir Next", not on Linux),
// else the system sans-serif font.
QString familleAffichage();
QFont affichage(double points, QFont::Weight weight = QFont::Normal);

} // namespace fonts
