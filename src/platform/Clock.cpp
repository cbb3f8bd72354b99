/*
 * Serves the current time from one shared override while it is valid, else from the system clock.
 */
#include "platform/Clock.h"

namespace appclock {
namespace {
QDateTime& fixed()
{
    static QDateTime f;
    return f;
}
} // namespace

QDateTime now()
{
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}

qint64 nowMs()
{
    return fixed().isValid() ? fixed().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime startOfToday()
{
    // Converted first, since a UTC instant can fall on another local day.
    return now().toLocalTime().date().startOfDay();
}

void setNowForTesting(const QDateTime& instant)
{
    fixed() = instant;
}

} // namespace appclock
