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
    return resultat.isValid() ? resultat : mois;
}

QString titreMois(const QDateTime& mois)
{
    return datesfr::moisAnnee(mois);
}

} // namespace moisaffiche
