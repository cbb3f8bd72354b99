#include "rules/Nuits.h"

#include <algorithm>
#include <climits>

namespace nuits {

int nuitsEntreDates(const QDateTime& arrivee, const QDateTime& depart)
{
    const qint64 jours = joursEcoules(arrivee, depart);
    return jours < 1 ? 0 : int(std::min<qint64>(jours, INT_MAX));
}

qint64 joursEcoules(const QDateTime& debut, const QDateTime& fin)
{
    if (!debut.isValid() || !fin.isValid())
        return 0;
    const QDateTime a = debut.toLocalTime();
    const QDateTime b = fin.toLocalTime();
    // Whole days as a calendar counts them: the date difference, one less
    // when adding that many days to the first wall-clock time overshoots.
    qint64 jours = a.date().daysTo(b.date());
    if (jours > 0 && a.addDays(jours) > b)
        --jours;
    else if (jours < 0 && a.addDays(jours) < b)
        ++jours;
    return jours;
}

} // namespace nuits
