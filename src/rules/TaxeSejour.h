#pragma once

#include <QString>

#include <optional>

class Settings;

// The tourist tax of a stay, by the country and the tourist-tax settings of
// its accommodation, with the one-line explanation shown under the amount.
namespace taxesejour {

struct ResultatTaxeSejour
{
    double montant = 0; // in the accommodation's currency, rounded to the cent
    QString libellé;
};

// The tax of a stay of `nuits` nights with `adultes` adults among `occupants`
// persons (minors are the others), for a price including its cleaning fee.
// In Québec the lodging tax on the nights' price (none beyond 31 nights,
// which is explained); in Luxembourg a percentage of the price without VAT;
// a rate per room and night; otherwise per person and night, at a fixed rate
// or a percentage of the price per person and night (in France with a cap and
// additional taxes). Nothing when no tax applies: no accommodation, no night,
// no mode, a rate not above 0, no adult for a tax per person.
std::optional<ResultatTaxeSejour> calculerTaxeSejour(const Settings* gite, int nuits, int adultes, int occupants,
                                                     double prix, double fraisMenage);

// A percentage in a label: without decimals when whole, else with exactly
// two and a comma (5 → "5", 3.5 → "3,50", 2.25 → "2,25").
QString formaterTaux(double pourcentage);

} // namespace taxesejour
