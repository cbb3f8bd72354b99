#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <optional>

// Instants built on this machine's wall clock (the owner's zone), so that a
// test that reads local dates and hours back holds in any zone.
namespace testsupport {

inline QDateTime heureLocale(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute), Qt::LocalTime);
}

// The first day of `annee` that this machine's zone moves its clocks
// forward (a day of 23 hours in most zones); none in a zone without summer time.
inline std::optional<QDate> jourPassageHeureEte(int annee)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime debut(QDate(annee, 1, 1), QTime(0, 0), zone);
    for (QTimeZone::OffsetData t = zone.nextTransition(debut); t.atUtc.isValid() && t.atUtc.date().year() == annee;
         t = zone.nextTransition(t.atUtc)) {
        if (t.daylightTimeOffset > 0)
            return t.atUtc.toTimeZone(zone).date();
    }
    return std::nullopt;
}

// An instant of the local day `jour` whose UTC date is another day: half past
// midnight east of Greenwich, half past eleven in the evening west of it (at
// UTC+0 the two dates are the same).
inline QDateTime instantAutreDateUTC(QDate jour)
{
    const QDateTime minuitEtDemi(jour, QTime(0, 30), Qt::LocalTime);
    if (minuitEtDemi.offsetFromUtc() > 0)
        return minuitEtDemi;
    return QDateTime(jour, QTime(23, 30), Qt::LocalTime);
}

} // namespace testsupport
