#include "platform/LocalDay.h"

#include <QDateTime>
#include <QHash>

#include <cstdlib>
#include <limits>
#include <string>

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
    // Called for every date of every stay: the zone is compared in place
    // (no copy of the variable), and the quarter hour asked last, the usual
    // case of a run over one period, is answered before the table.
    static QHash<qint64, int> decalages;
    static std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
    static bool zoneDefinie = std::getenv("TZ") != nullptr;
    static qint64 dernierQuart = std::numeric_limits<qint64>::min();
    static int dernierDecalage = 0;
    const char* actuelle = std::getenv("TZ");
    if ((actuelle != nullptr) != zoneDefinie || (actuelle && zone != actuelle)) {
        zoneDefinie = actuelle != nullptr;
        zone = actuelle ? actuelle : "";
        decalages.clear();
        dernierQuart = std::numeric_limits<qint64>::min();
    }
    const qint64 quart = divisionInferieure(msSinceEpoch, kQuartMs);
    if (quart == dernierQuart)
        return dernierDecalage;
    const auto trouve = decalages.constFind(quart);
    int decalage = 0;
    if (trouve != decalages.cend()) {
        decalage = *trouve;
    } else {
        decalage = QDateTime::fromMSecsSinceEpoch(quart * kQuartMs).offsetFromUtc();
        decalages.insert(quart, decalage);
    }
    dernierQuart = quart;
    dernierDecalage = decalage;
    return decalage;
}

QDate localDate(qint64 msSinceEpoch)
{
    const qint64 local = msSinceEpoch + qint64(utcOffsetSeconds(msSinceEpoch)) * 1000;
    return QDate::fromJulianDay(divisionInferieure(local, kJourMs) + kJourJulienEpoch);
}

} // namespace localday
