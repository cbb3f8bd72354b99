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
    v.source = m_source;
    v.versementPlateforme = c.versementPlateforme;
    v.sejourOffert = calculssejour::sejourOffert(c);
    v.hasNoDates = m_hasNoDates;
    v.startDate = m_startDate;
    v.endDate = m_endDate;
    v.nuits = c.nuits;
    v.nbAdultes = m_nbAdultes;
    v.occupants = calculssejour::occupants(c);
    v.conflits = int(m_conflits.size());
    v.saison = m_saison;
    v.isPriceManual = m_isPriceManual;
    v.fraisMenage = m_fraisMenage;
    v.taxeCollecteePlateforme = m_taxeCollecteePlateforme;
    v.taxeManuelle = m_taxeManuelle;
    v.montants = montantsSejour();
    v.acompteRamene = m_acompteRamené;
    v.depotGarantie = m_depotGarantie;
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
    return m_giteID.isEmpty();
}

QString NewReservationForm::texteChoixHebergement() const
{
    for (const Settings* g : gites()) {
        if (!g->giteID().isNull() && g->giteID() == m_giteID)
            return g->nomAffiche();
    }
    return textessejour::kSelectionnerHebergement;
}

bool NewReservationForm::boutonSansDatesVisible() const
{
    // Only a cancelled stay can have its dates taken off.
    return m_status == chevauchementssejour::kStatutAnnule;
}

// --- Price, season and cleaning fee ---

bool NewReservationForm::choixSaisonActif() const
{
    return !m_isPriceManual;
}

bool NewReservationForm::montantEditable() const
{
    return m_isPriceManual && !estSejourOffert();
}

QString NewReservationForm::texteMontantLectureSeule() const
{
    return texteArgent(m_totalPrice);
}

bool NewReservationForm::caseMontantManuelCochee() const
{
    return m_isPriceManual && !estSejourOffert();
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
        v.nuits > 0 ? tarifoptimal::tarifOptimal(giteSelectionne(), m_saison, v.nuits) : std::nullopt;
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
    return !m_taxeCollecteePlateforme;
}

bool NewReservationForm::caseTaxeManuelleCochee() const
{
    return m_taxeManuelle && !estSejourOffert();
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
    return m_montantAcompte > 0;
}

QString NewReservationForm::texteSolde() const
{
    return texteArgent(montantsSejour().solde());
}

bool NewReservationForm::caseSoldeActive() const
{
    // A balance cannot be marked paid while the deposit is awaited, but one
    // already marked can still be unticked.
    return !(montantsSejour().acompteEnAttente() && !m_isPaid);
}

// --- Summary ---

// --- Footer ---

bool NewReservationForm::boutonExporterICalVisible() const
{
    return !m_hasNoDates;
}

bool NewReservationForm::boutonsDirectVisibles() const
{
    return m_source == QStringLiteral("Direct");
}
