/*
 * Repairs the store in an order that matters: an accommodation is created if there is none,
 * missing identifiers are filled in, and only then are stays without one attached to the first
 * accommodation by sort order. A second run on a repaired store changes nothing and saves nothing.
 */
#include "model/GiteBootstrap.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Console.h"
#include "platform/ObjectContext.h"

#include <QUuid>

GiteBootstrap::Result GiteBootstrap::run(ObjectContext& context)
{
    Result result;
    bool changed = false;

    QList<Settings*> gites = context.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
    if (gites.isEmpty()) {
        Settings* gite = context.insert<Settings>();
        gite->setGiteName(QStringLiteral("Mon Hébergement"));
        // Put in the list so that the loop below gives it an identifier and order 0.
        gites = {gite};
        changed = true;
    }
    for (int i = 0; i < gites.size(); ++i) {
        // No trimming: an identifier made of spaces counts as present.
        if (gites[i]->giteID().isEmpty()) {
            gites[i]->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
            gites[i]->setSortOrder(i);
            changed = true;
        }
    }
    // Read after the loop, when it can no longer be empty.
    const QString premier = gites.first()->giteID();

    const QList<Reservation*> orphelines =
        context.fetch<Reservation>({.predicate = [](const Reservation& r) { return r.giteID().isEmpty(); }});
    for (Reservation* r : orphelines)
        r->setGiteID(premier);
    result.reservationsRattachees = int(orphelines.size());
    result.gites = int(gites.size());

    // saved stays false when there was nothing to write, as well as after a failure.
    if (result.reservationsRattachees > 0 || changed)
        result.saved = context.save(); // a failure is left for the next save of any page

    console::systemLog(QStringLiteral("GiteBootstrap : %1 gîte(s), %2 réservation(s) rattachée(s)")
                           .arg(result.gites)
                           .arg(result.reservationsRattachees));
    return result;
}
