#pragma once

#include "rules/TexteEnum.h"

class Settings;

// The season of a stay: it selects the night, week and month prices of the
// accommodation's grid. Stored on the stay as its raw value.
class Saison : public TexteEnum<Saison, 3>
{
public:
    enum Cas
    {
        basse,
        moyenne,
        haute
    };

    constexpr Saison(Cas cas) : m_cas(cas) {}
    constexpr operator Cas() const { return m_cas; }
    static const std::array<QString, 3>& rawValues();

private:
    Cas m_cas;
};

// The three prices of one season of a grid. A price of 0 or below means the
// accommodation does not offer that unit in that season.
struct PrixSaison
{
    double nuit = 0;
    double semaine = 0; // 7 nights
    double mois = 0;    // 30 nights
};

// The prices of the season in the accommodation's grid; all 0 without one.
PrixSaison prixSaison(const Settings* gite, Saison saison);
