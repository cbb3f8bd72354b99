/*
 * Derives an invoice's night count and short period text from its two stay dates, at each call.
 */
#include "invoices/FactureSaisonniere.h"

#include "rules/DatesFrancaises.h"
#include "rules/Nuits.h"

#include <algorithm>
#include <climits>

int FactureSaisonniere::nombreNuits() const
{
    // Held within int's range before the cast, so an extreme gap saturates instead of wrapping.
    return int(std::clamp<qint64>(nuits::joursEcoules(dateArrivee, dateDepart), INT_MIN, INT_MAX));
}

QString FactureSaisonniere::periodeCourte() const
{
    return QStringLiteral("Du ") + datesfrancaises::numerique(dateArrivee) + QStringLiteral(" au ") +
           datesfrancaises::numerique(dateDepart);
}
