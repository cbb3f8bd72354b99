#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

// The icons of the pages, named by their platform symbol names
// ("house", "calendar.badge.plus"…). The one table that maps a name to its
// bootstrap-icons drawing is src/ui/symbols.txt; the drawings are built into
// the application. Icons are single-colour and drawn in the colour asked.
namespace symbols {

// Every symbol name of the table.
QStringList noms();
bool existe(const QString& nom);

// Reports a name missing from the table (once per name); the drawing
// functions call it. Under TAVRONIK_SYMBOLES_STRICTS (set for every test)
// it stops the program instead.
void signalerInconnu(const QString& nom);

// Draws the symbol fitted in the rectangle (centred, proportions kept).
// An empty name draws nothing. A name missing from the table is a fault of
// the code: it draws nothing either, and reports itself once as a critical
// message of the category "tavronik.symbols" (see signalerInconnu).
void dessiner(QPainter& painter, const QString& nom, const QRectF& cadre, const QColor& couleur);

// The same from an image made once per name, size, colour and pixel ratio,
// for the rows of long lists, which draw the same symbols again and again.
// The rectangle's width is the size; its top-left corner the position.
void dessinerEnCache(QPainter& painter, const QString& nom, const QRectF& cadre, const QColor& couleur);

// The symbol as an image of taille × taille logical pixels, sharp at the
// given device pixel ratio; a null image for an empty or unknown name.
QPixmap image(const QString& nom, double taille, const QColor& couleur, qreal devicePixelRatio = 1.0);

// The symbol as an icon (menus, buttons), in one colour.
QIcon icone(const QString& nom, const QColor& couleur, double taille = 16);

} // namespace symbols
