#include "model/SejoursModifies.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"

#include <algorithm>

std::optional<QSet<Reservation*>> sejoursModifies(const SaveNotification& save, qsizetype plafond)
{
    if (save.affects(Settings::entityName()))
        return std::nullopt;
    const auto estSejour = [](const SavedObject& o) { return o.entityName == Reservation::entityName(); };
    if (std::any_of(save.inserted.begin(), save.inserted.end(), estSejour) ||
        std::any_of(save.deleted.begin(), save.deleted.end(), estSejour))
        return std::nullopt;
    QSet<Reservation*> modifies;
    for (const SavedObject& o : save.updated) {
        if (estSejour(o))
            modifies.insert(static_cast<Reservation*>(o.object));
    }
    if (modifies.size() > plafond)
        return std::nullopt;
    return modifies;
}
