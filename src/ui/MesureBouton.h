#pragma once

#include <QSize>

class QPushButton;
class QStyleOptionButton;

namespace mesurebouton {

// What QPushButton measures of its symbol and text before its style adds a
// frame: the symbol and 4 points, then the text (an empty text counts as
// "XXXX" where nothing else gives a width or a height).
QSize contenu(const QPushButton& bouton, const QStyleOptionButton& option);

} // namespace mesurebouton
