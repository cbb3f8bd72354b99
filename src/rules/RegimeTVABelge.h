#pragma once

#include "rules/TexteEnum.h"

// The VAT regime of a Belgian accommodation. Not stored itself: the
// accommodations page derives it from the liability flag and the mention of
// the accommodation, and writes those two back.
class RégimeTVABelge : public TexteEnum<RégimeTVABelge, 3>
{
public:
    enum Cas
    {
        exemptée,
        franchise,
        assujetti
    };

    constexpr RégimeTVABelge(Cas cas) : m_cas(cas) {}
    constexpr operator Cas() const { return m_cas; }
    static const std::array<QString, 3>& rawValues();

private:
    Cas m_cas;
};
