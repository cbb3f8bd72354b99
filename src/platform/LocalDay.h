#pragma once

#include <QDate>

// The local calendar day of an instant (milliseconds since the Unix epoch),
// for the lists that need the day of every stay: Qt's local-time conversion
// asks the C library for the zone at each call (a file status each time when
// TZ is not set). The zone's offsets are kept by quarter of an hour, the
// finest step at which any zone changes them; they are dropped when TZ
// changes.
namespace localday {

int utcOffsetSeconds(qint64 msSinceEpoch);
QDate localDate(qint64 msSinceEpoch);

} // namespace localday
