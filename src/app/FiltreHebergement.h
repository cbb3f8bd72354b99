#pragma once

#include <QList>
#include <QString>

class GiteSelection;
class Reservation;
class Settings;

// The active accommodation as the main window sees it: its name, the check
// that it still exists, and whether its filtered pages are empty.
// gites: every accommodation by sortOrder; reservations: every stay.
namespace filtrehebergement {

// The first accommodation whose giteID equals the selection; none under
// "__all__". An accommodation without giteID never matches.
Settings* giteActif(const QList<Settings*>& gites, const QString& selectedID);

// "Tous les hébergements" under "__all__" or when no accommodation has the
// selected id; else that accommodation's display name.
QString nomGiteActif(const QList<Settings*>& gites, const QString& selectedID);

// Selects the accommodation's giteID, or "__all__" when it has none.
void choisirHebergement(GiteSelection& selection, const Settings& gite);
void afficherTousLesHebergements(GiteSelection& selection);

// Puts the selection back to "__all__" when no accommodation has its id.
void validerSelection(GiteSelection& selection, const QList<Settings*>& gites);

// True when one accommodation is selected, the store holds stays, and none of
// them belongs to the selected accommodation (whatever their status).
bool filtreSansReservation(const QString& selectedID, const QList<Reservation*>& reservations);

// The stays handed to the arrivals export, in the given order: every stay
// under "__all__", else the selected accommodation's.
QList<Reservation*> sejoursAExporter(const QList<Reservation*>& reservations, const QString& selectedID);

} // namespace filtrehebergement
