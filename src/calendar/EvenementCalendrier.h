#pragma once

#include "calendarstore/CalendarObjects.h"

#include <QHash>
#include <QString>

#include <optional>

class ObjectContext;
class Reservation;

// What the calendar synchronisation writes of one stay: which stays have an
// event, and the title, all-day span, address (carrying the stay key), notes
// and alarm of that event.
namespace evenementcalendrier {

inline const QString kSchema = QStringLiteral("tavronik");
inline const QString kHote = QStringLiteral("reservation");
// 09:00 on the arrival day, from the start of the all-day event.
constexpr qint64 kDecalageRappel = 32400;

// Both dates, not cancelled, not hidden from the calendar.
bool estSynchronisable(const Reservation& reservation);

// giteID -> display name of every accommodation of the context that has an
// identifier: its giteName as stored, "Hébergement sans nom" without one; a
// later record with the same identifier wins.
QHash<QString, QString> nomsHebergementsParID(const ObjectContext& context);

// tavronik://reservation/<stay key>; an empty address when the key cannot
// make one.
QUrl adresse(const QString& cle);

// Fills the event in place for the stay, in `calendrier`; a stay without
// both dates leaves it untouched. The caller saves it.
void remplirEvenement(CalendarEvent& evenement, const Reservation& reservation, const Calendar& calendrier,
                      const QHash<QString, QString>& noms);

// The stay key written in the event's address, or nothing when the address
// is not one of ours.
std::optional<QString> cleDepuisEvenement(const CalendarEvent& evenement);

} // namespace evenementcalendrier
