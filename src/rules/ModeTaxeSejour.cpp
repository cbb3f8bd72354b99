/*
 * Supplies the stored texts of the tourist tax modes, in the order of the enum Cas.
 */
#include "rules/ModeTaxeSejour.h"

const std::array<QString, 4>& ModeTaxeSejour::rawValues()
{
    static const std::array<QString, 4> values = {QStringLiteral("aucune"), QStringLiteral("forfait"),
                                                  QStringLiteral("pourcentage"), QStringLiteral("parChambre")};
    return values;
}
