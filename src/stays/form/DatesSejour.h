#pragma once

#include <QDate>
#include <QDateTime>

// The dates of the stay the reservation form edits, as its date pickers
// and its change of arrival move them. Readable and testable without a form.
namespace datessejour {

// The day chosen in a picker without time, at the local time of day that
// `actuelle` held (midnight when it held none, the day's first instant when
// that time does not exist on that day); none without a day.
QDateTime avecJour(const QDateTime& actuelle, const QDate& jour);

// The departure once the arrival moved from `avant` to `arrivee`: moved by as
// many calendar days (kept when it could not move), then at least the day
// after the arrival.
QDateTime departApresArrivee(const QDateTime& avant, const QDateTime& arrivee, const QDateTime& depart);

} // namespace datessejour
