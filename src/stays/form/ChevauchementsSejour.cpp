/*
 * Groups stays by accommodation, finds those that overlap an interval and turns them into lines of
 * text. The search receives one accommodation's group but checks each stay's identifier again,
 * because a stay may have changed accommodation since the grouping.
 */
#include "stays/form/ChevauchementsSejour.h"

#include "model/Reservation.h"
#include "rules/DatesFrancaises.h"

#include <QStringList>

namespace chevauchementssejour {
namespace {

QString dateCourte(const QDateTime& date)
{
    if (!date.isValid())
        return QStringLiteral("—");
    return datesfrancaises::numeriqueCourte(date);
}

} // namespace

QHash<QString, QList<Reservation*>> parGite(const QList<Reservation*>& sejours)
{
    QHash<QString, QList<Reservation*>> parId;
    for (Reservation* r : sejours) {
        const QString id = r->giteID();
        // Only a null identifier is skipped; an empty one that is not null gets a group of its
        // own.
        if (!id.isNull())
            parId[id].append(r);
    }
    return parId;
}

QList<Reservation*> chevauchements(const QList<Reservation*>& sejoursDuGite, const QString& giteID, qint64 debut,
                                   qint64 fin, Reservation* exclu)
{
    QList<Reservation*> trouves;
    for (Reservation* r : sejoursDuGite) {
        // With debut 100 and fin 200, a stay from 150 to 250 overlaps (150 < 200 and 250 > 100),
        // while one from 200 to 300 does not, as 200 < 200 is false.
        const qint64 arrivee = r->startInstant();
        const qint64 depart = r->endInstant();
        // The dates first: they rule out most stays without reading a text.
        if (arrivee != ManagedObject::kNoInstant && depart != ManagedObject::kNoInstant && arrivee < fin &&
            depart > debut && r->context() && !r->isDeleted() && r->giteID() == giteID && r->status() != kStatutAnnule)
            trouves.append(r);
    }
    // Compared by pointer and not read, so a null exclu simply removes nothing.
    trouves.removeAll(exclu);
    return trouves;
}

QString texteConflits(const QList<Reservation*>& conflits)
{
    QStringList lignes;
    for (const Reservation* r : conflits) {
        const QString nom = r->guestName().isNull() ? QStringLiteral("Sans nom") : r->guestName();
        const QString statut = r->status().isNull() ? QStringLiteral("—") : r->status();
        lignes.append(QStringLiteral("• ") + nom + QStringLiteral(" : du ") + dateCourte(r->startDate()) +
                      QStringLiteral(" au ") + dateCourte(r->endDate()) + QStringLiteral(" (") + statut +
                      QLatin1Char(')'));
    }
    return lignes.join(QLatin1Char('\n'));
}

} // namespace chevauchementssejour
