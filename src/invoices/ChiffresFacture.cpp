/*
 * The letting amount is what remains of the invoice's amount once the other rows are taken out, so
 * the printed rows start from the agreed total rather than build it up. The tax part then depends
 * on whether the owner is liable.
 */
#include "invoices/ChiffresFacture.h"

ChiffresFacture ChiffresFacture::calculer(const FactureSaisonniere& facture, const RéglagesFiscaux& reglages)
{
    ChiffresFacture c;
    c.nuits = facture.nombreNuits();
    // Keeps the division below defined for a stay of no nights or of reversed dates.
    c.diviseur = c.nuits > 0 ? c.nuits : 1;
    for (const OptionFacture& option : facture.options)
        c.totalOptions += option.prix;
    c.menage = facture.fraisMenage && *facture.fraisMenage >= 0 ? *facture.fraisMenage : 0;
    c.montantAvantTaxesQuebec = reglages.montantHTQuebec(false, facture.montant);
    // With 500 before taxes, options of 50, tourist tax of 20, cleaning of 30 and 4 nights, the
    // letting is 400, or 100 a night.
    const double location = c.montantAvantTaxesQuebec - c.totalOptions - facture.taxeSejour - c.menage;
    c.montantLocation = location < 0 ? 0 : location;
    c.prixParNuit = c.montantLocation / c.diviseur;

    const PaysHébergement pays = reglages.pays;
    c.assujetti = reglages.assujetti;
    if (c.assujetti) {
        RéglagesFiscaux::LignesTaxes taxes = reglages.lignesTaxes(facture.montant, facture.taxeSejour);
        // Only the list is moved out of taxes; its other fields are still read afterwards.
        c.lignesTaxes = std::move(taxes.lignes);
        c.taxeSejourExclue = taxes.taxeSejourExclue;
        c.montantHT = taxes.montantHT;
        c.libelleSousTotal = reglagesfiscaux::libelleSousTotal(pays, c.taxeSejourExclue);
        c.libelleTotal = reglagesfiscaux::libelleTotal(pays);
        c.numeroTVA = reglages.numéroTVA;
        c.numeroTVQ = reglages.numéroTVQ;
    } else {
        c.mentionNonAssujetti = reglages.mentionNonAssujetti;
        c.libelleTotal = QStringLiteral("TOTAL");
    }
    c.libelleTaxeSejour = reglagesfiscaux::libelleTaxeSejour(pays);
    c.total = facture.montant;
    c.devise = pays.devise();

    if (facture.depotGarantie && *facture.depotGarantie > 0) {
        c.depotGarantie = facture.depotGarantie;
        c.modeDepot = facture.modeDepot.value_or(QString()).trimmed();
    }
    c.modePaiement = facture.modePaiement.isEmpty() ? QStringLiteral("À définir") : facture.modePaiement;
    return c;
}
