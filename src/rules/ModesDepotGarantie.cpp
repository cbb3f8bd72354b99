/*
 * Supplies the menu list of deposit modes, built on the first call and returned by reference; its
 * first entry is the shared constant for no mode.
 */
#include "rules/ModesDepotGarantie.h"

namespace modesdepotgarantie {

const QStringList& modesDepotGarantie()
{
    static const QStringList modes{kDepotNonPrecise,
                                   QStringLiteral("Chèque non encaissé"),
                                   QStringLiteral("Empreinte bancaire"),
                                   QStringLiteral("Virement"),
                                   QStringLiteral("Espèces"),
                                   QStringLiteral("Carte bancaire")};
    return modes;
}

} // namespace modesdepotgarantie
