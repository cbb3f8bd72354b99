/*
 * Gives each treatment of minors its stored text and its weight; the texts must keep the order of
 * Cas, whose values index them.
 */
#include "rules/TraitementMineurs.h"

const std::array<QString, 3>& TraitementMineurs::rawValues()
{
    static const std::array<QString, 3> values = {QStringLiteral("exonérés"), QStringLiteral("demiTarif"),
                                                  QStringLiteral("pleinTarif")};
    return values;
}

double TraitementMineurs::poids() const
{
    switch (m_cas) {
    case exonérés:
        return 0;
    case demiTarif:
        return 0.5;
    case pleinTarif:
        break;
    }
    return 1;
}
