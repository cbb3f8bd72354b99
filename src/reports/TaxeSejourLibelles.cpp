/*
 * Turns month keys, quarters and dates into the French texts of the report, leaving names and date
 * formats to datesfrancaises.
 */
#include "reports/TaxeSejourLibelles.h"

#include "platform/Clock.h"
#include "rules/DatesFrancaises.h"

namespace taxesejourlibelles {

QString libelleMois(int cleMois)
{
    // The key is split by division: 202503 gives year 2025 and month 3.
    QString libelle = datesfrancaises::moisAnnee(cleMois / 100, cleMois % 100);
    if (libelle.isEmpty())
        libelle = datesfrancaises::moisAnnee(appclock::now());
    return libelle;
}

QString libelléTrimestre(int trimestre, int annee)
{
    const QString rang = trimestre == 1 ? QStringLiteral("1er") : QString::number(trimestre) + QLatin1Char('e');
    return rang + QStringLiteral(" trimestre ") + QString::number(annee);
}

QString dateCSV(const QDate& date)
{
    // An invalid date becomes a dash, so the cell is never blank.
    return date.isValid() ? datesfrancaises::numerique(date) : QStringLiteral("—");
}

QString dateCSV(const QDateTime& instant)
{
    return instant.isValid() ? datesfrancaises::numerique(instant) : QStringLiteral("—");
}

} // namespace taxesejourlibelles
