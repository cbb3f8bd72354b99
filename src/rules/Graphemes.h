#pragma once

#include <QList>
#include <QString>

// Characters as a reader sees them (extended grapheme clusters: a letter and
// its combining accents, an emoji sequence joined by ZWJ, a flag), for the
// initials of names and for texts cut to fit a width or a file name.
// Positions are UTF-16 indices of the QString.
namespace graphemes {

// The first user-perceived character of the text ("é" written as "e" and a
// combining accent is one character); empty for an empty text.
QString premier(const QString& texte);

// Upper case with the full Unicode mapping, whatever the locale ("ß" gives "SS").
QString majuscules(const QString& texte);

// The code point has the Unicode Alphabetic property (a letter of any script).
bool estAlphabetique(char32_t codePoint);

// The boundaries between the characters, in order: 0, then the end of each
// character; the text's size last. An empty text gives {0}.
QList<qsizetype> limites(const QString& texte);

// The number of user-perceived characters.
qsizetype nombre(const QString& texte);

// The first n characters (the whole text when it has no more; empty for n 0
// or less).
QString debut(const QString& texte, qsizetype n);

// The text without its last character; empty for an empty text.
QString sansDernier(const QString& texte);

// The longest run of whole characters from the start whose UTF-8 form takes
// at most maxOctets bytes (a file name's 255): a character is never split,
// so an accent stays on its letter and an emoji sequence stays whole.
QString tronquerOctetsUtf8(const QString& texte, qsizetype maxOctets);

// The bytes of the text's UTF-8 form as a file name (QFile::encodeName): a
// lone surrogate takes the 3 bytes of U+FFFD (toUtf8 would write "?").
qsizetype octetsUtf8(QStringView texte);

} // namespace graphemes
