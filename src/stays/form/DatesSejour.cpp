/*
 * Moves the dates of a stay: a picked day takes over the earlier time of day, and a changed
 * arrival carries the departure along.
 */
#include "stays/form/DatesSejour.h"

#include "rules/Nuits.h"

namespace datessejour {

QDateTime avecJour(const QDateTime& actuelle, const QDate& jour)
{
    if (!jour.isValid())
        return QDateTime();
    const QDateTime d(jour, actuelle.isValid() ? actuelle.toLocalTime().time() : QTime(0, 0));
    return d.isValid() ? d : jour.startOfDay();
}

QDateTime departApresArrivee(const QDateTime& avant, const QDateTime& arrivee, const QDateTime& depart)
{
    QDateTime fin = depart;
    // An arrival moved from 1 to 5 August shifts by 4 days, so a departure on the 8th becomes the
    // 12th.
    if (const qint64 decalage = nuits::joursEcoules(avant, arrivee); decalage != 0) {
        const QDateTime deplace = depart.addDays(decalage);
        if (deplace.isValid())
            fin = deplace;
    }
    if (fin <= arrivee) {
        const QDateTime lendemain = arrivee.addDays(1);
        fin = lendemain.isValid() ? lendemain : arrivee;
    }
    return fin;
}

} // namespace datessejour
