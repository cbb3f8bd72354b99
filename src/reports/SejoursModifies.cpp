/*
 * Sorts a save into two answers: the set of stays to read again, or nothing, which tells the
 * caller that a partial reading is not enough.
 */
#include "reports/SejoursModifies.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"

#include <algorithm>

namespace {

// Past this many changed stays, reading them all again is as quick.
constexpr qsizetype kModificationsRelues = 64;

} // namespace

std::optional<QSet<const Reservation*>> sejoursModifies(const SaveNotification& save)
{
    if (save.affects(Settings::entityName()))
        return std::nullopt;
    const auto estSejour = [](const SavedObject& o) { return o.entityName == Reservation::entityName(); };
    if (std::any_of(save.inserted.begin(), save.inserted.end(), estSejour) ||
        std::any_of(save.deleted.begin(), save.deleted.end(), estSejour))
        return std::nullopt;
    QSet<const Reservation*> modifies;
    for (const SavedObject& o : save.updated) {
        // Saves that updated no stay give an empty set, which is not the same answer as none:
        // there is simply nothing to read again.
        if (estSejour(o))
            modifies.insert(static_cast<const Reservation*>(o.object));
    }
    if (modifies.size() > kModificationsRelues)
        return std::nullopt;
    return modifies;
}
