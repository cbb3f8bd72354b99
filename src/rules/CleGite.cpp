#include "rules/CleGite.h"

#include "model/Settings.h"
#include "rules/Espaces.h"

namespace fiscal {

QString cleGite(const QString& giteID)
{
    qsizetype debut = 0;
    qsizetype fin = giteID.size();
    while (debut < fin && textes::estEspaceOuTabulation(giteID.at(debut)))
        ++debut;
    while (fin > debut && textes::estEspaceOuTabulation(giteID.at(fin - 1)))
        --fin;
    if (debut == fin)
        return QStringLiteral("default");
    return giteID.mid(debut, fin - debut);
}

QString cleGiteTaxe(const Settings* gite)
{
    return cleGite(gite ? gite->giteID() : QString());
}

} // namespace fiscal
