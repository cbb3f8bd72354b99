#include "stays/DocumentsSejour.h"

#include <utility>

namespace documentssejour {

namespace {

ServicesContrat& contrat()
{
    static ServicesContrat instance;
    return instance;
}

FormulaireFacture& facture()
{
    static FormulaireFacture instance;
    return instance;
}

} // namespace

void definirServicesContrat(ServicesContrat services)
{
    contrat() = std::move(services);
}

const ServicesContrat& servicesContrat()
{
    return contrat();
}

void definirFormulaireFacture(FormulaireFacture formulaire)
{
    facture() = std::move(formulaire);
}

const FormulaireFacture& formulaireFacture()
{
    return facture();
}

} // namespace documentssejour
