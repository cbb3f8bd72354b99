#include "platform/TexteUnicode.h"

namespace texteunicode {

QString texteValide(const QString& texte)
{
    // Most texts hold no lone surrogate: they come back as they are (shared).
    QString resultat = texte;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && texte.at(i + 1).isLowSurrogate())
            ++i;
        else
            resultat[i] = QChar::ReplacementCharacter;
    }
    return resultat;
}

} // namespace texteunicode
