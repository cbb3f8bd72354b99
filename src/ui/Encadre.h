#pragma once

#include <QColor>
#include <QRect>

class QLabel;
class QPainter;
class QWidget;

// A box with a background and a one-point outline, rounded or square, drawn
// to the pixel as a widget's box was drawn by a style sheet (the background
// filled first under the whole outline, then each edge and its corners on
// top): the widgets that paint themselves look as their style-sheeted
// forerunners did, without a style sheet to read and match at every event.
namespace encadre {

struct Apparence
{
    QColor fond;
    QColor contour;
    int rayon = 0;
};

void peindre(QPainter& painter, const QRect& rect, const Apparence& apparence);

// Paints the box over the whole of `widget`, under what the widget paints
// itself (a label's text, for instance).
void poserDerriere(QWidget* widget, const Apparence& apparence);

// A label shown inside the box, its outline counted as the label's frame:
// the label indents and wraps its text as a framed label does (half an "x"
// from the frame, a whole one in its sizes).
void encadrerTexte(QLabel* label, const Apparence& apparence);

} // namespace encadre
