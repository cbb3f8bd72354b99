/*
 * Gives the three regimes their texts, in the same order as the enumerators of Cas.
 */
#include "rules/RegimeTVABelge.h"

const std::array<QString, 3>& RégimeTVABelge::rawValues()
{
    static const std::array<QString, 3> values = {QStringLiteral("exemptée"), QStringLiteral("franchise"),
                                                  QStringLiteral("assujetti")};
    return values;
}
