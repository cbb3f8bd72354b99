#pragma once

#include <QDateTime>

#include <optional>

// The reference date of the store and of every JSON file of the application:
// dates are kept as seconds (a double) since 1 January 2001 00:00 UTC.
namespace datereference {

// Milliseconds from the Unix epoch to the reference date.
inline constexpr qint64 kDecalageUnixMs = 978307200000LL;

// Milliseconds since the Unix epoch of a count of seconds since the reference
// date; no value when it is not finite or lies beyond what a QDateTime holds
// (a corrupted value must read as absent, never overflow).
std::optional<qint64> msUnixDepuisSecondes(double secondes);

// The instant (UTC) of a count of seconds since the reference date, or no value.
std::optional<QDateTime> dateDepuisSecondes(double secondes);

// Seconds since the reference date of an instant (a valid QDateTime).
double secondesDepuisReference(const QDateTime& date);
double secondesDepuisMsUnix(qint64 msUnix);

} // namespace datereference
