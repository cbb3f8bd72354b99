#include "platform/LocalDay.h"

#include <QDateTime>
#include <QHash>

namespace localday {

namespace {

constexpr qint64 kQuartMs = 15 * 60 * 1000;
constexpr qint64 kJourMs = 24 * 3600 * 1000;
constexpr qint64 kJourJulienEpoch = 2440588; // 1 January 1970

qint64 divisionInferieure(qint64 a, qint64 b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace

int utcOffsetSeconds(qint64 msSinceEpoch)
{
    static QHash<qint64, int> decalages;
    static QByteArray zone = qgetenv("TZ");
    const QByteArray actuelle = qgetenv("TZ");
    if (actuelle != zone) {
        zone = actuelle;
        decalages.clear();
    }
    const qint64 quart = divisionInferieure(msSinceEpoch, kQuartMs);
    const auto trouve = decalages.constFind(quart);
    if (trouve != decalages.cend())
        return *trouve;
    const int decalage = QDateTime::fromMSecsSinceEpoch(quart * kQuartMs).offsetFromUtc();
    decalages.insert(quart, decalage);
    return decalage;
}

QDate localDate(qint64 msSinceEpoch)
{
    const qint64 local = msSinceEpoch + qint64(utcOffsetSeconds(msSinceEpoch)) * 1000;
    return QDate::fromJulianDay(divisionInferieure(local, kJourMs) + kJourJulienEpoch);
}

} // namespace localday
