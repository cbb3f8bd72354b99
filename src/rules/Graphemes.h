#pragma once

#include <QString>

// Characters as a reader sees them, for the initials and letters of names.
namespace graphemes {

// The first user-perceived character of the text ("é" written as "e" and a
// combining accent is one character); empty for an empty text.
QString premier(const QString& texte);

// Upper case with the full Unicode mapping, whatever the locale ("ß" gives "SS").
QString majuscules(const QString& texte);

// The code point has the Unicode Alphabetic property (a letter of any script).
bool estAlphabetique(char32_t codePoint);

} // namespace graphemes
