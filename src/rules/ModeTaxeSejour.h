#pragma once

#include "rules/TexteEnum.h"

// How the tourist tax of an accommodation is computed, stored in
// Settings::taxeSejourMode as its raw value. An absent or unrecognised text
// means no tax.
class ModeTaxeSejour : public TexteEnum<ModeTaxeSejour, 4>
{
public:
    enum Cas
    {
        aucune,
        forfait,     // a fixed rate per person and night
        pourcentage, // a percentage of the price
        parChambre   // a rate per room and night
    };

    constexpr ModeTaxeSejour(Cas cas) : m_cas(cas) {}
    constexpr operator Cas() const { return m_cas; }
    static const std::array<QString, 4>& rawValues();

private:
    Cas m_cas;
};
