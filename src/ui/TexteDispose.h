#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRectF;

// Texts drawn again and again (the labels of a page built at each visit, the
// rows of a list at each paint) shaped once: each text is laid out once per
// font, width and flags, then drawn from that layout.
namespace textedispose {

// Draws `texte` in `cadre` as painter.drawText(cadre, drapeaux, texte) draws
// it, pixel for pixel. What the layout kept does not cover (mnemonics, tabs to
// expand, right to left, decorated fonts, forced justification) is drawn by
// drawText itself.
void dessiner(QPainter& painter, const QRectF& cadre, int drapeaux, const QString& texte);

// QFontMetrics(police).elidedText(texte, mode, largeur), kept for every text.
QString elide(const QFont& police, const QString& texte, Qt::TextElideMode mode, int largeur);

// QFontMetrics(police).horizontalAdvance(texte), kept for every text.
int largeur(const QFont& police, const QString& texte);

// How many laid-out texts are kept.
qsizetype retenues();

// Other fonts installed: everything is laid out anew.
void oublier();

} // namespace textedispose
