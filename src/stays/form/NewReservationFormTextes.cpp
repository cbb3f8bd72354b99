#include "stays/form/NewReservationForm.h"

#include "model/Client.h"
#include "model/Settings.h"
#include "rules/TarifOptimal.h"

textessejour::Valeurs NewReservationForm::valeursTextes() const
{
    const Settings* gite = giteSelectionne();
    textessejour::Valeurs v;
    v.sejourEnregistre = m_reservation != nullptr;
    v.nomHebergement = gite ? gite->nomAffiche() : QString();
    v.capacite = gite ? gite->maxCapacity() : 0;
    v.pays = paysFormulaire();
    v.assujetti = reglagesfiscaux::reglagesFiscauxPourGite(gite ? gite->giteID() : QString()).assujetti;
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

// --- Header and cards ---

// --- Guest and stay sections ---

bool NewReservationForm::choixHebergementVisible() const
{
    return gites().size() >= 2;
}

bool NewReservationForm::entreeSelectionnerHebergementVisible() const
{
    return m_etat.sejour.giteID.isEmpty();
}

QString NewReservationForm::texteChoixHebergement() const
{
    for (const Settings* g : gites()) {
        if (!g->giteID().isNull() && g->giteID() == m_etat.sejour.giteID)
            return g->nomAffiche();
    }
    return textessejour::kSelectionnerHebergement;
}

bool NewReservationForm::boutonSansDatesVisible() const
{
    // Only a cancelled stay can have its dates taken off.
    return m_etat.sejour.status == chevauchementssejour::kStatutAnnule;
}

// --- Price, season and cleaning fee ---

bool NewReservationForm::choixSaisonActif() const
{
    return !m_etat.tarif.isPriceManual;
}

bool NewReservationForm::montantEditable() const
{
    return m_etat.tarif.isPriceManual && !estSejourOffert();
}

QString NewReservationForm::texteMontantLectureSeule() const
{
    return texteArgent(m_etat.tarif.totalPrice);
}

bool NewReservationForm::caseMontantManuelCochee() const
{
    return m_etat.tarif.isPriceManual && !estSejourOffert();
}

bool NewReservationForm::caseMontantManuelActive() const
{
    return !estSejourOffert();
}

void NewReservationForm::cliquerMontantManuel(bool coche)
{
    if (caseMontantManuelActive())
        setIsPriceManual(coche);
}

bool NewReservationForm::caseInviteVisible() const
{
    return !versementPlateforme();
}

textessejour::TexteTeinte NewReservationForm::aideTarif() const
{
    const textessejour::Valeurs v = valeursTextes();
    const std::optional<tarifoptimal::DecompositionTarif> decomposition =
        v.nuits > 0 ? tarifoptimal::tarifOptimal(giteSelectionne(), m_etat.sejour.saison, v.nuits) : std::nullopt;
    return textessejour::aideTarif(v, decomposition);
}

// --- Tourist tax ---

textessejour::TexteTeinte NewReservationForm::explicationTaxeSejour() const
{
    return textessejour::explicationTaxeSejour(valeursTextes(),
                                               calculssejour::taxeDue(giteSelectionne(), valeursCalculs()));
}

std::optional<textessejour::PropositionTaxe> NewReservationForm::propositionTaxeSejour() const
{
    return textessejour::propositionTaxeSejour(valeursTextes(),
                                               calculssejour::taxeDue(giteSelectionne(), valeursCalculs()));
}

bool NewReservationForm::caseTaxeManuelleVisible() const
{
    return !m_etat.tarif.taxeCollecteePlateforme;
}

bool NewReservationForm::caseTaxeManuelleCochee() const
{
    return m_etat.tarif.taxeManuelle && !estSejourOffert();
}

bool NewReservationForm::caseTaxeManuelleActive() const
{
    return !estSejourOffert();
}

void NewReservationForm::cliquerTaxeManuelle(bool coche)
{
    if (caseTaxeManuelleVisible() && caseTaxeManuelleActive())
        setTaxeManuelle(coche);
}

// --- Deposit, balance, security deposit ---

bool NewReservationForm::caseAcompteActive() const
{
    return m_etat.reglements.montantAcompte > 0;
}

QString NewReservationForm::texteSolde() const
{
    return texteArgent(montantsSejour().solde());
}

bool NewReservationForm::caseSoldeActive() const
{
    // A balance cannot be marked paid while the deposit is awaited, but one
    // already marked can still be unticked.
    return !(montantsSejour().acompteEnAttente() && !m_etat.reglements.isPaid);
}

// --- Summary ---

// --- Footer ---

bool NewReservationForm::boutonExporterICalVisible() const
{
    return !m_etat.sejour.hasNoDates;
}

bool NewReservationForm::boutonsDirectVisibles() const
{
    return m_etat.sejour.source == QStringLiteral("Direct");
}
