/*
 * Lists the text of each mode in the order of Cas.
 */
#include "reports/revenue/VueRevenus.h"

const std::array<QString, 2>& VueRevenus::rawValues()
{
    static const std::array<QString, 2> values{QStringLiteral("séjours"), QStringLiteral("encaissements")};
    return values;
}
