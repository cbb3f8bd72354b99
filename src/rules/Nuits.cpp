#include "rules/Nuits.h"

#include <algorithm>
#include <climits>

namespace tarif {

int nuitsEntreDates(const QDateTime& arrivee, const QDateTime& depart)
{
    if (!arrivee.isValid() || !depart.isValid())
        return 0;
    const QDateTime debut = arrivee.toLocalTime();
    const QDateTime fin = depart.toLocalTime();
    if (fin <= debut)
        return 0;
    // Whole days as a calendar counts them: the date difference, less one
    // when adding that many days to the arrival's wall-clock time overshoots.
    qint64 jours = debut.date().daysTo(fin.date());
    if (debut.addDays(jours) > fin)
        --jours;
    return jours < 1 ? 0 : int(std::min<qint64>(jours, INT_MAX));
}

} // namespace tarif
