#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Reservation;

// The iCalendar file of arrivals offered by the sidebar's export button: one
// all-day event with a 9 o'clock alarm per stay that has both dates.
namespace arriveesics {

inline const QString kNomFichier = QStringLiteral("Arrivees_Tavronik.ics");

// What the file needs of one stay (absent texts are null strings).
struct SejourICS
{
    QString uid;
    QDateTime arrivee;
    QDateTime depart;
    QString guestName;
    QString giteID;
    QString phone;
    QString source;
};

SejourICS depuisReservation(const Reservation& reservation);

// The whole text for these stays, in their order, stamped with one instant;
// noms maps accommodation identifiers to their names (nomsGites).
QString texteArrivees(const QList<SejourICS>& sejours, const QHash<QString, QString>& noms,
                      const QDateTime& horodatage);

// The accommodation names of the store the stays belong to: giteID -> giteName
// as stored, for the accommodations that have both.
QHash<QString, QString> nomsGites(const QList<Reservation*>& reservations);

} // namespace arriveesics

// Writes the arrivals of these stays, atomically, to "Arrivees_Tavronik.ics"
// in the private temporary folder (replacing the previous export) and returns
// its path. When it cannot be written, prints why on the console and returns
// nothing.
std::optional<QString> exporterArriveesICS(const QList<Reservation*>& reservations);
