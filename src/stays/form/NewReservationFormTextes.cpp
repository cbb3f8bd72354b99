/*
 * Gathers the form's state and computed amounts into one plain value, from which the textessejour
 * functions build the texts shown to the user. The help and tax methods start from that value and
 * add a rate breakdown or the tax due, computed afresh at each call. The two click methods go the
 * other way: they pass a tick on to the state if its box is open to change.
 */
#include "stays/form/NewReservationForm.h"

#include "model/Client.h"
#include "model/Settings.h"
#include "rules/TarifOptimal.h"
#include "stays/form/AffichageSejour.h"

textessejour::Valeurs NewReservationForm::valeursTextes() const
{
    const Settings* gite = giteSelectionne();
    textessejour::Valeurs v;
    v.sejourEnregistre = m_reservation != nullptr;
    v.nomHebergement = gite ? gite->nomAffiche() : QString();
    // Without a selected gîte the capacity is 0 and the name empty, so the texts can be built
    // before one is chosen.
    v.capacite = gite ? gite->maxCapacity() : 0;
    v.pays = paysFormulaire();
    v.assujetti = reglagesfiscaux::reglagesFiscauxPourGite(gite ? gite->giteID() : QString()).assujetti;
    // Computed once, so that the payout, the free-stay test, the nights and the occupants below
    // all come from the same input.
    const calculssejour::Sejour c = valeursCalculs();
    v.source = m_etat.sejour.source;
    v.versementPlateforme = c.versementPlateforme;
    v.sejourOffert = calculssejour::sejourOffert(c);
    v.hasNoDates = m_etat.sejour.hasNoDates;
    v.startDate = m_etat.sejour.startDate;
    v.endDate = m_etat.sejour.endDate;
    v.nuits = c.nuits;
    v.nbAdultes = m_etat.sejour.nbAdultes;
    v.occupants = calculssejour::occupants(c);
    v.conflits = int(m_etat.annexes.conflits.size());
    v.saison = m_etat.sejour.saison;
    v.isPriceManual = m_etat.tarif.isPriceManual;
    v.fraisMenage = m_etat.tarif.fraisMenage;
    v.taxeCollecteePlateforme = m_etat.tarif.taxeCollecteePlateforme;
    v.taxeManuelle = m_etat.tarif.taxeManuelle;
    v.montants = montantsSejour();
    v.acompteRamene = m_etat.reglements.acompteRamené;
    v.depotGarantie = m_etat.tarif.depotGarantie;
    return v;
}

void NewReservationForm::cliquerMontantManuel(bool coche)
{
    // A click on an inactive box leaves the state unchanged.
    if (affichagesejour::caseMontantManuelActive(estSejourOffert()))
        m_modifTarif.setIsPriceManual(coche);
}

textessejour::TexteTeinte NewReservationForm::aideTarif() const
{
    const textessejour::Valeurs v = valeursTextes();
    // No nights means no breakdown: the rate is not looked up for a stay of 0 nights, and
    // aideTarif receives an empty optional.
    const std::optional<tarifoptimal::DecompositionTarif> decomposition =
        v.nuits > 0 ? tarifoptimal::tarifOptimal(giteSelectionne(), m_etat.sejour.saison, v.nuits) : std::nullopt;
    return textessejour::aideTarif(v, decomposition);
}

textessejour::TexteTeinte NewReservationForm::explicationTaxeSejour() const
{
    // The tax due is computed here from the current values, not read from the state.
    // propositionTaxeSejour uses the same two inputs, so explanation and proposal rest on the same
    // figure.
    return textessejour::explicationTaxeSejour(valeursTextes(),
                                               calculssejour::taxeDue(giteSelectionne(), valeursCalculs()));
}

std::optional<textessejour::PropositionTaxe> NewReservationForm::propositionTaxeSejour() const
{
    return textessejour::propositionTaxeSejour(valeursTextes(),
                                               calculssejour::taxeDue(giteSelectionne(), valeursCalculs()));
}

void NewReservationForm::cliquerTaxeManuelle(bool coche)
{
    // Both conditions are needed: the first looks at the tariff state, the second at whether the
    // stay is free.
    if (affichagesejour::caseTaxeManuelleVisible(m_etat.tarif) &&
        affichagesejour::caseTaxeManuelleActive(estSejourOffert()))
        m_modifTarif.setTaxeManuelle(coche);
}
