/*
 * Finds the boundaries between user-perceived characters with an ICU break iterator, and counts or
 * cuts texts at them. The walking functions bind the thread's iterator to their text, then step
 * from boundary to boundary with limiteSuivante. That iterator is shared by the whole thread, so a
 * walk over one text must be finished before iterateur is called with another. When ICU gives no
 * iterator, the same walks go by code points.
 */
#include "rules/Graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <memory>

namespace graphemes {
namespace {

struct FermerIterateur
{
    void operator()(UBreakIterator* i) const { ubrk_close(i); }
};

// ICU's character iterator follows the current Unicode rules (emoji ZWJ
// sequences, flags, Indic conjuncts); one per thread, given each text anew.
UBreakIterator* iterateur(const QString& texte)
{
    thread_local const std::unique_ptr<UBreakIterator, FermerIterateur> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* i = ubrk_open(UBRK_CHARACTER, "fr", nullptr, 0, &status);
        return std::unique_ptr<UBreakIterator, FermerIterateur>(U_SUCCESS(status) ? i : nullptr);
    }();
    UBreakIterator* i = instance.get();
    if (!i)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // ICU keeps a pointer to the text rather than a copy: the string must stay alive and unchanged
    // while the iterator is used on it.
    ubrk_setText(i, reinterpret_cast<const UChar*>(texte.utf16()), int32_t(texte.size()), &status);
    return U_SUCCESS(status) ? i : nullptr;
}

// The end of the first character at or after `depuis`; the text's size at
// its end. Without ICU, code points stand for characters.
qsizetype limiteSuivante(UBreakIterator* i, const QString& texte, qsizetype depuis)
{
    if (depuis >= texte.size())
        return texte.size();
    if (i) {
        // Gives the first boundary strictly after the position, hence the end of the character
        // that starts there.
        const int32_t fin = ubrk_following(i, int32_t(depuis));
        if (fin != UBRK_DONE && fin > depuis)
            return fin;
        // Jumping to the end when ICU finds no boundary keeps the loops that call this moving
        // forward, so they terminate.
        return texte.size();
    }
    // A surrogate without its partner counts as one character of one unit.
    const bool paire =
        texte.at(depuis).isHighSurrogate() && depuis + 1 < texte.size() && texte.at(depuis + 1).isLowSurrogate();
    return depuis + (paire ? 2 : 1);
}

} // namespace

QString premier(const QString& texte)
{
    if (texte.isEmpty())
        return QString();
    return texte.left(limiteSuivante(iterateur(texte), texte, 0));
}

QString majuscules(const QString& texte)
{
    return texte.toUpper();
}

bool estAlphabetique(char32_t codePoint)
{
    return u_isUAlphabetic(UChar32(codePoint));
}

QList<qsizetype> limites(const QString& texte)
{
    QList<qsizetype> resultat{0};
    UBreakIterator* i = iterateur(texte);
    for (qsizetype position = 0; position < texte.size();) {
        position = limiteSuivante(i, texte, position);
        resultat.append(position);
    }
    return resultat;
}

qsizetype nombre(const QString& texte)
{
    // The list opens with 0, so it holds one entry more than there are characters: "ab" gives {0,
    // 1, 2}, hence 2, and an empty text gives {0}, hence 0.
    return limites(texte).size() - 1;
}

QString debut(const QString& texte, qsizetype n)
{
    if (n <= 0)
        return QString();
    UBreakIterator* i = iterateur(texte);
    qsizetype position = 0;
    for (qsizetype k = 0; k < n && position < texte.size(); ++k)
        position = limiteSuivante(i, texte, position);
    return texte.left(position);
}

QString sansDernier(const QString& texte)
{
    if (texte.isEmpty())
        return QString();
    UBreakIterator* i = iterateur(texte);
    if (i) {
        // Searching back from the end finds the start of the last character without walking the
        // whole text.
        const int32_t avant = ubrk_preceding(i, int32_t(texte.size()));
        return texte.left(avant == UBRK_DONE ? 0 : avant);
    }
    const QList<qsizetype> l = limites(texte);
    // The text is not empty here, so there are at least two boundaries and the last but one
    // exists.
    return texte.left(l.at(l.size() - 2));
}

qsizetype octetsUtf8(QStringView texte)
{
    qsizetype octets = 0;
    for (qsizetype k = 0; k < texte.size(); ++k) {
        const char16_t c = texte.at(k).unicode();
        if (c < 0x80)
            octets += 1;
        else if (c < 0x800)
            octets += 2;
        else if (QChar::isHighSurrogate(c) && k + 1 < texte.size() && texte.at(k + 1).isLowSurrogate()) {
            octets += 4;
            // Skips the low surrogate, already counted in the pair's 4 bytes.
            ++k;
        } else
            octets += 3;
    }
    return octets;
}

QString tronquerOctetsUtf8(const QString& texte, qsizetype maxOctets)
{
    if (maxOctets <= 0)
        return QString();
    UBreakIterator* i = iterateur(texte);
    qsizetype octets = 0;
    qsizetype position = 0;
    while (position < texte.size()) {
        const qsizetype fin = limiteSuivante(i, texte, position);
        // With a limit of 4, "aéé" (each é a single code point) counts 1, 3, then 5 bytes: the
        // loop stops with position still after the first é.
        octets += octetsUtf8(QStringView(texte).mid(position, fin - position));
        if (octets > maxOctets)
            break;
        position = fin;
    }
    return texte.left(position);
}

} // namespace graphemes
