#include "calendar/SejoursAVerifier.h"

#include "model/Reservation.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "rules/RegleSejour.h"

namespace sejoursaverifier {

bool doitAfficherRappels(UserDefaults& defaults)
{
    const std::optional<QDateTime> dernier = defaults.date(kCleAfficheLe);
    if (!dernier || !dernier->isValid())
        return true;
    return dernier->toLocalTime().date() != appclock::now().toLocalTime().date();
}

QList<Reservation*> sejoursAVerifier(const QList<Reservation*>& reservations)
{
    // Calendar days, not 72 hours: a change of the clocks in between moves
    // the horizon with the day, not by an hour.
    const QDateTime maintenant = appclock::now();
    QDateTime horizon = maintenant.toLocalTime().date().addDays(3).startOfDay();
    if (!horizon.isValid())
        horizon = appclock::now();
    const qint64 limite = horizon.toMSecsSinceEpoch();

    QList<Reservation*> retenus;
    for (Reservation* r : reservations) {
        const qint64 arrivee = r->startInstant();
        if (arrivee == ManagedObject::kNoInstant || arrivee >= limite)
            continue;
        // The amount first: a few subtractions, where the payment rule reads
        // the status and the source list. Both must hold, in any order.
        if (!(reglesejour::resteAPercevoir(*r) > kResteMinimum) || !reglesejour::reglementIncomplet(*r))
            continue;
        retenus.append(r);
    }
    return sortedByKey(retenus, [](const Reservation& r) { return r.startInstant(); });
}

} // namespace sejoursaverifier
