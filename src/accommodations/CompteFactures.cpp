#include "accommodations/CompteFactures.h"

#include "invoices/FactureStore.h"

namespace facturesgite {
namespace {

CompteFactures& compteInstalle()
{
    static CompteFactures compte;
    return compte;
}

} // namespace

qsizetype nombreFacturesDuGite(const QString& giteID)
{
    const CompteFactures& compte = compteInstalle();
    return compte ? compte(giteID) : FactureStore::shared().nombreFacturesDuGite(giteID);
}

void remplacerCompteFactures(CompteFactures compte)
{
    compteInstalle() = std::move(compte);
}

} // namespace facturesgite
