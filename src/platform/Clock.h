#pragma once

#include <QDateTime>

// The current time as the application sees it. Tests set it; the application
// always reads the system clock.
namespace appclock {

QDateTime now();
// now() as milliseconds since the Unix epoch, with no local time made.
qint64 nowMs();
// Start of the current day (00:00) in the local time zone.
QDateTime startOfToday();

// Fixes now() to the given instant; an invalid QDateTime restores the real clock.
void setNowForTesting(const QDateTime& instant);

} // namespace appclock
