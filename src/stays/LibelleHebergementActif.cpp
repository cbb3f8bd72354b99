/*
 * Picks the header's label: the upper-cased name when the selection leaves exactly one
 * accommodation, the general label otherwise.
 */
#include "stays/LibelleHebergementActif.h"

#include "model/GiteSelection.h"
#include "model/Settings.h"

namespace entete {

QString libelleHebergementActif(const QList<Settings*>& gites, const QString& selectedID)
{
    const Settings* designe = nullptr;
    int nombre = 0;
    for (const Settings* g : gites) {
        // kTous counts them all, so a list of one accommodation shows its name even then.
        const bool compte = selectedID == GiteSelection::kTous || (!g->giteID().isNull() && g->giteID() == selectedID);
        if (!compte)
            continue;
        designe = g;
        ++nombre;
    }
    // designe is the last match, so it is meaningful only when the count is one.
    if (nombre == 1 && !designe->giteName().isNull())
        return designe->giteName().toUpper();
    return QStringLiteral("TOUS LES HÉBERGEMENTS");
}

} // namespace entete
