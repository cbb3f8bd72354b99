#include "invoices/FactureSaisonniere.h"

#include "rules/Nuits.h"

#include <QLocale>

#include <algorithm>
#include <climits>

namespace {

QString dateCourte(const QDateTime& date)
{
    return QLocale(QLocale::French, QLocale::France).toString(date.toLocalTime().date(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

int FactureSaisonniere::nombreNuits() const
{
    return int(std::clamp<qint64>(tarif::joursEcoules(dateArrivee, dateDepart), INT_MIN, INT_MAX));
}

QString FactureSaisonniere::periodeCourte() const
{
    return QStringLiteral("Du ") + dateCourte(dateArrivee) + QStringLiteral(" au ") + dateCourte(dateDepart);
}
