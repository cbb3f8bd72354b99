/*
 * Reduces an identifier to its key through one shared trim.
 */
#include "rules/CleGite.h"

#include "model/Settings.h"
#include "platform/Espaces.h"

namespace clegite {

QString cleGite(const QString& giteID)
{
    const QString cle = espaces::sansEspacesAuxBords(giteID);
    return cle.isEmpty() ? QStringLiteral("default") : cle;
}

QString cleGiteTaxe(const Settings* gite)
{
    // A null gite passes an empty QString, which becomes "default".
    return cleGite(gite ? gite->giteID() : QString());
}

} // namespace clegite
