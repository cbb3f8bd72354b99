#pragma once

#include "rules/TexteEnum.h"

// The mode of the revenue page: by stay (each counted stay at the month of
// its arrival) or by payment received (deposits and balances at their dates).
class VueRevenus : public TexteEnum<VueRevenus, 2>
{
public:
    enum Cas
    {
        séjours,
        encaissements
    };

    constexpr VueRevenus(Cas cas = séjours) : m_cas(cas) {}
    constexpr operator Cas() const { return m_cas; }
    static const std::array<QString, 2>& rawValues();

private:
    Cas m_cas;
};
