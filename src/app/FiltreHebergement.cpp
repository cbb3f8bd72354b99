/*
 * Resolves the selected id against the lists it is given and derives the name, filter and export
 * from it. The functions keep no state: the reading ones take the id as a string, the others write
 * to the GiteSelection passed in. kTous is handled before any search.
 */
#include "app/FiltreHebergement.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"

namespace filtrehebergement {

Settings* giteActif(const QList<Settings*>& gites, const QString& selectedID)
{
    if (selectedID == GiteSelection::kTous)
        return nullptr;
    for (Settings* g : gites) {
        // Without the empty test, an empty selection would match the first accommodation that has
        // no id.
        if (!g->giteID().isEmpty() && g->giteID() == selectedID)
            return g;
    }
    return nullptr;
}

QString nomGiteActif(const QList<Settings*>& gites, const QString& selectedID)
{
    const Settings* g = giteActif(gites, selectedID);
    return g ? g->nomAffiche() : QStringLiteral("Tous les hébergements");
}

void choisirHebergement(GiteSelection& selection, const Settings& gite)
{
    selection.setSelectedID(gite.giteID().isEmpty() ? GiteSelection::kTous : gite.giteID());
}

void afficherTousLesHebergements(GiteSelection& selection)
{
    selection.setSelectedID(GiteSelection::kTous);
}

void validerSelection(GiteSelection& selection, const QList<Settings*>& gites)
{
    // A selection that still resolves is not written again.
    if (selection.isAll() || giteActif(gites, selection.selectedID()))
        return;
    selection.setSelectedID(GiteSelection::kTous);
}

bool filtreSansReservation(const QString& selectedID, const QList<Reservation*>& reservations)
{
    // An empty store is not the filter's doing, hence false. With "A" selected, stays of "B" alone
    // give true, and a single stay of "A" gives false.
    if (selectedID == GiteSelection::kTous || reservations.isEmpty())
        return false;
    for (const Reservation* r : reservations) {
        if (!r->giteID().isEmpty() && r->giteID() == selectedID)
            return false;
    }
    return true;
}

QList<Reservation*> sejoursAExporter(const QList<Reservation*>& reservations, const QString& selectedID)
{
    // Stays without an id are exported here, but never under a single accommodation.
    if (selectedID == GiteSelection::kTous)
        return reservations;
    QList<Reservation*> result;
    for (Reservation* r : reservations) {
        if (!r->giteID().isEmpty() && r->giteID() == selectedID)
            result.append(r);
    }
    return result;
}

} // namespace filtrehebergement
