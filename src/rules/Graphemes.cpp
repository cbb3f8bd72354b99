#include "stays/Graphemes.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace graphemes {

QString premier(const QString& texte)
{
    if (texte.isEmpty())
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, texte);
    const qsizetype fin = finder.toNextBoundary();
    return texte.left(fin > 0 ? fin : 1);
}

QString majuscules(const QString& texte)
{
    return texte.toUpper();
}

bool estAlphabetique(char32_t codePoint)
{
    return u_isUAlphabetic(UChar32(codePoint));
}

} // namespace graphemes
