#pragma once

#include <QDateTime>

namespace nuits {

// The nights of a stay: the whole calendar days from the arrival to the
// departure in the local time zone, so that a change of summer time neither
// loses nor adds a night (a departure 23 hours after the arrival counts none,
// unless a day of 23 hours lies between). 0 when a date is absent (invalid)
// or the count is below 1.
int nuitsEntreDates(const QDateTime& arrivee, const QDateTime& depart);

// The whole calendar days elapsed from one instant to the other in the local
// time zone, counted the same way but signed and unclamped: negative when the
// second comes first (one day before gives -1). 0 when a date is invalid.
qint64 joursEcoules(const QDateTime& debut, const QDateTime& fin);

} // namespace nuits
