/*
 * Puts a card title together; a null name gets the fallback, an empty one does not.
 */
#include "accommodations/cards/TextesCarte.h"

#include "model/Settings.h"

namespace textescarte {

QString titreCarte(const QString& fixe, const Settings& gite)
{
    const QString nom = gite.giteName();
    return fixe + (nom.isNull() ? QStringLiteral("Hébergement") : nom);
}

} // namespace textescarte
