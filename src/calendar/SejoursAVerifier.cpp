#include "calendar/SejoursAVerifier.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"

namespace rappels {

bool doitAfficherRappels(UserDefaults& defaults)
{
    const std::optional<QDateTime> dernier = defaults.date(kCleAfficheLe);
    if (!dernier || !dernier->isValid())
        return true;
    return dernier->toLocalTime().date() != appclock::now().toLocalTime().date();
}

QList<Reservation*> sejoursAVerifier(const QList<Reservation*>&)
{
    return {};
}

} // namespace rappels
