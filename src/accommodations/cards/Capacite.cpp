/*
 * Moves the capacity by one step after asking the matching test, so 1 stays 1, 32767 stays 32767,
 * and the buttons and the change obey the same limit.
 */
#include "accommodations/cards/Capacite.h"

#include "model/Settings.h"

namespace capacite {

bool peutDiminuer(const Settings& gite)
{
    return gite.maxCapacity() >= 2;
}

bool peutAugmenter(const Settings& gite)
{
    return gite.maxCapacity() < kCapaciteMaximum;
}

bool diminuer(Settings& gite)
{
    if (!peutDiminuer(gite))
        return false;
    gite.setMaxCapacity(gite.maxCapacity() - 1);
    return true;
}

bool augmenter(Settings& gite)
{
    if (!peutAugmenter(gite))
        return false;
    gite.setMaxCapacity(gite.maxCapacity() + 1);
    return true;
}

} // namespace capacite
