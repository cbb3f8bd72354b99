/*
 * Gives the seasons their texts and picks one season's night, week and month prices out of the
 * accommodation's settings.
 */
#include "rules/Saison.h"

#include "model/Settings.h"

// The texts follow the order of Cas.
const std::array<QString, 3>& Saison::rawValues()
{
    static const std::array<QString, 3> values = {QStringLiteral("basse"), QStringLiteral("moyenne"),
                                                  QStringLiteral("haute")};
    return values;
}

PrixSaison prixSaison(const Settings* gite, Saison saison)
{
    if (!gite)
        return {};
    switch (saison) {
    case Saison::basse:
        return {gite->lowSeasonPrice(), gite->lowSeasonWeekPrice(), gite->lowSeasonMonthPrice()};
    case Saison::moyenne:
        return {gite->midSeasonPrice(), gite->midSeasonWeekPrice(), gite->midSeasonMonthPrice()};
    // haute leaves the switch for the return below, so that every path returns a value.
    case Saison::haute:
        break;
    }
    return {gite->highSeasonPrice(), gite->highSeasonWeekPrice(), gite->highSeasonMonthPrice()};
}
