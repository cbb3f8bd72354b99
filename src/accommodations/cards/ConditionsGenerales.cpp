/*
 * Keeps no flag for the choice: it is derived from whether the accommodation has a text of its
 * own, so choosing the common conditions discards that text.
 */
#include "accommodations/cards/ConditionsGenerales.h"

#include "documents/ConditionsContrat.h"
#include "model/Settings.h"

namespace conditionsgenerales {

bool utiliserConditionsCommunes(const Settings& gite)
{
    return !conditionscontrat::conditionsHebergementRenseignees(&gite);
}

void definirConditionsCommunes(Settings& gite, bool communes)
{
    gite.setTermsAndConditions(communes ? QString() : conditionscontrat::conditionsParDefaut());
}

} // namespace conditionsgenerales
