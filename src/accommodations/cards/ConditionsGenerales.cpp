#include "accommodations/cards/ConditionsGenerales.h"

#include "documents/ConditionsContrat.h"
#include "model/Settings.h"

namespace conditionsgenerales {

bool utiliserConditionsCommunes(const Settings& gite)
{
    return !conditions::conditionsHebergementRenseignees(&gite);
}

void definirConditionsCommunes(Settings& gite, bool communes)
{
    gite.setTermsAndConditions(communes ? QString() : conditions::conditionsParDefaut());
}

} // namespace conditionsgenerales
