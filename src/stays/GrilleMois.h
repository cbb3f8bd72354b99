#pragma once

#include "model/Palette.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Reservation;
class Settings;

// The month grid of stays without its widget: the days of the weeks shown,
// the stays of each night, and the chips that name them.
namespace grillemois {

inline constexpr int kChipsParJour = 3;

// The days of the whole weeks, Monday first, that cover the month of `mois`
// (any day of it): 28 to 42 days. None for an invalid date.
QList<QDate> joursDuMois(const QDate& mois);

// The stay occupies the night of that day: it is not hidden from the
// calendar, not cancelled, has both dates, and the day lies from its arrival
// day up to, not including, its departure day.
bool occupeLaNuit(const Reservation& r, const QDate& jour);

// The stays of the list that occupy the night of that day, in list order.
QList<Reservation*> reservationsDuJour(const QList<Reservation*>& reservations, const QDate& jour);

// The stay can show somewhere between those two days (included): what the
// grid asks of the store, so that only the weeks on screen are read.
bool toucheLesJours(const Reservation& r, const QDate& premier, const QDate& dernier);

// The day's stays in chip order: by arrival, ties in list order.
QList<Reservation*> ordreDesChips(const QList<Reservation*>& duJour);

// The accommodation that names and colours a stay's chip: the first of
// `gites` (by sortOrder) with the stay's giteID (absent matches absent), else
// the first accommodation; none without accommodations.
Settings* giteDeReservation(const Reservation& r, const QList<Settings*>& gites);

// "Martin — Le Studio": the short guest name ("—" without guest name), then
// the accommodation's display name when there is one.
QString texteChip(const Reservation& r, const Settings* gite);

// The accommodation's colour; no value without accommodation (the system
// orange is drawn then).
std::optional<Rgb> couleurChip(const Settings* gite);

// "+2 autres": the stays of a day beyond the three chips.
QString texteAutres(int nombre);

// Everything one day cell shows.
struct ContenuJour
{
    QDate date;
    bool isInCurrentMonth = false;
    bool isToday = false;
    QList<Reservation*> reservations; // every stay of the night, in list order
    QList<Reservation*> chips;        // the first three in chip order
    int autres = 0;                   // the stays without a chip
};

// The cells of the month's grid, in reading order (Monday to Sunday, week by week).
QList<ContenuJour> cellules(const QDate& mois, const QList<Reservation*>& reservations, const QDate& aujourdhui);

} // namespace grillemois
