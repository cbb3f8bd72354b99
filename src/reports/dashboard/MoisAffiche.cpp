#include "reports/dashboard/MoisAffiche.h"

#include "rules/DatesFrancaises.h"

namespace moisaffiche {

QDateTime changerMois(const QDateTime& mois, int n)
{
    const QDateTime local = mois.toLocalTime();
    const QDate jour = local.date().addMonths(n);
    if (!jour.isValid())
        return mois;
    const QDateTime resultat(jour, local.time());
    if (resultat.isValid())
        return resultat;
    // The hour was skipped that day (clocks put forward): it lands past the
    // gap, as the calendar's own addition does, rather than keeping the month.
    const QDateTime apresSaut = jour.startOfDay().addMSecs(local.time().msecsSinceStartOfDay());
    return apresSaut.isValid() ? apresSaut : mois;
}

QString titreMois(const QDateTime& mois)
{
    return datesfrancaises::moisAnnee(mois);
}

} // namespace moisaffiche
