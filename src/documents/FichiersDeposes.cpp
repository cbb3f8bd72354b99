/*
 * Picks the local files out of a drag's URLs and gives their paths; a drag without data or without
 * URLs gives an empty list.
 */
#include "documents/FichiersDeposes.h"

#include <QMimeData>
#include <QUrl>

namespace fichiersdeposes {

QStringList chemins(const QMimeData* donnees)
{
    QStringList resultat;
    if (!donnees || !donnees->hasUrls())
        return resultat;
    for (const QUrl& url : donnees->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            resultat.append(url.toLocalFile());
    }
    return resultat;
}

bool porteDesFichiers(const QMimeData* donnees)
{
    return !chemins(donnees).isEmpty();
}

} // namespace fichiersdeposes
