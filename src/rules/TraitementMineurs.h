#pragma once

#include "rules/TexteEnum.h"

// How minors count in a tourist tax charged per person: not at all, for half
// a person, or for a whole one.
class TraitementMineurs : public TexteEnum<TraitementMineurs, 3>
{
public:
    enum Cas
    {
        exonérés,
        demiTarif,
        pleinTarif
    };

    constexpr TraitementMineurs(Cas cas) : m_cas(cas) {}
    constexpr operator Cas() const { return m_cas; }
    static const std::array<QString, 3>& rawValues();

    // The persons one minor counts for: 0, 0.5 or 1.
    double poids() const;

private:
    Cas m_cas;
};
