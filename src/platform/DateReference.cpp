#include "platform/DateReference.h"

#include <QTimeZone>

#include <cmath>

namespace datereference {

namespace {
// About 285,000 years each side: far inside both qint64 milliseconds and the
// years a QDateTime holds, far beyond any date a stay can have.
constexpr double kSecondesMax = 9.0e12;
} // namespace

std::optional<qint64> msUnixDepuisSecondes(double secondes)
{
    if (!std::isfinite(secondes) || std::fabs(secondes) > kSecondesMax)
        return std::nullopt;
    return kDecalageUnixMs + std::llround(secondes * 1000.0);
}

std::optional<QDateTime> dateDepuisSecondes(double secondes)
{
    const auto ms = msUnixDepuisSecondes(secondes);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc());
}

double secondesDepuisMsUnix(qint64 msUnix)
{
    return double(msUnix - kDecalageUnixMs) / 1000.0;
}

double secondesDepuisReference(const QDateTime& date)
{
    return secondesDepuisMsUnix(date.toMSecsSinceEpoch());
}

} // namespace datereference
