#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Reservation;

// The stays whose dates overlap those of the stay the reservation form
// edits, and the lines that list them. Readable and testable without a form.
namespace chevauchementssejour {

inline const QString kStatutAnnule = QStringLiteral("Annulée");

// The stays by accommodation identifier; a stay without one is in none.
QHash<QString, QList<Reservation*>> parGite(const QList<Reservation*>& sejours);

// Among the stays of the accommodation `giteID`, in their order, those that
// overlap the instants [debut, fin): each starts before the other ends, so a
// departure at the very instant of another arrival is no overlap. A stay
// without status is not cancelled; one missing a date never overlaps; a
// cancelled, deleted or moved stay and `exclu` (the stay edited) are left out.
QList<Reservation*> chevauchements(const QList<Reservation*>& sejoursDuGite, const QString& giteID, qint64 debut,
                                   qint64 fin, Reservation* exclu);

// One line per stay: "• name : du 05/08/26 au 12/08/26 (status)", with
// "Sans nom" for no name and "—" for no date or no status.
QString texteConflits(const QList<Reservation*>& conflits);

} // namespace chevauchementssejour
