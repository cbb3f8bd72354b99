/*
 * Maps the deposit mode to and from its menu text with one shared list, and bounds the return
 * delay before it is stored.
 */
#include "accommodations/cards/DepotGarantie.h"

#include "accommodations/cards/ListeOptions.h"
#include "model/Settings.h"

#include <algorithm>

namespace depotgarantie {

QString modeDepotChoisi(const Settings& gite)
{
    return listeoptions::optionAffichee(gite.depositDefaultMode(), modesdepotgarantie::modesDepotGarantie());
}

void choisirModeDepot(Settings& gite, const QString& mode)
{
    gite.setDepositDefaultMode(listeoptions::valeurAStocker(mode, modesdepotgarantie::modesDepotGarantie()));
}

void definirDelaiRestitution(Settings& gite, int jours)
{
    // For example, 120 is stored as 90 and -5 as 0.
    gite.setDepositReturnDays(std::clamp(jours, 0, kDelaiMaximum));
}

} // namespace depotgarantie
