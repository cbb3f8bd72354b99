#pragma once

#include "rules/Saison.h"

#include <QString>

#include <optional>

class Settings;

namespace tarifoptimal {

// The cheapest cover of a stay's nights by months (30 nights), weeks (7) and
// single nights of one season. The cleaning fee is not part of it.
struct DecompositionTarif
{
    int mois = 0;
    int semaines = 0;
    int nuits = 0;
    double total = 0; // rounded to the cent

    friend bool operator==(const DecompositionTarif&, const DecompositionTarif&) = default;
};

// Beyond a hundred years of nights a stay is a typing slip, not a booking.
inline constexpr int kNuitsMaximumTarif = 36525;

// The cheapest cover of `nuits` nights by the season's prices, where a week
// or a month may also cover fewer nights when that is cheaper. On equal costs
// the smaller unit is kept: a night before a week, a week before a month.
// Nothing without an accommodation, for 0 nights (or more than
// kNuitsMaximumTarif), when no price of the season is above 0, or when the
// nights cannot be covered.
std::optional<DecompositionTarif> tarifOptimal(const Settings* gite, Saison saison, int nuits);

// "1 mois + 2 semaines + 1 nuit"; "—" when every count is 0.
QString libelleDecomposition(const DecompositionTarif& decomposition);

} // namespace tarifoptimal
