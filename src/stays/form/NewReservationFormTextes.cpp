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
    v.source = m_source;
    v.versementPlateforme = versementPlateforme();
    v.sejourOffert = estSejourOffert();
    v.hasNoDates = m_hasNoDates;
    v.startDate = m_startDate;
    v.endDate = m_endDate;
    v.nuits = nombreNuitsSejour();
    v.nbAdultes = m_nbAdultes;
    v.occupants = nombreOccupants();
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

QString NewReservationForm::titre() const
{
    return textessejour::titre(valeursTextes());
}

QString NewReservationForm::resumeSejour() const
{
    return textessejour::resumeSejour(valeursTextes());
}

QString NewReservationForm::nomTaxe() const
{
    return textessejour::nomTaxe(valeursTextes());
}

QString NewReservationForm::titreCarteTarif() const
{
    return textessejour::titreCarteTarif(valeursTextes());
}

// --- Guest and stay sections ---

QString NewReservationForm::texteChoixRepertoire() const
{
    return m_selectedClient ? nomComplet(m_selectedClient) : kSelectionnerRepertoire;
}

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
    return kSelectionnerHebergement;
}

bool NewReservationForm::boutonSansDatesVisible() const
{
    // Only a cancelled stay can have its dates taken off.
    return m_status == kStatutAnnule;
}

QString NewReservationForm::texteBoutonSansDates() const
{
    return textessejour::texteBoutonSansDates(valeursTextes());
}

std::optional<QString> NewReservationForm::avertissementCapacite() const
{
    return textessejour::avertissementCapacite(valeursTextes());
}

std::optional<QString> NewReservationForm::titreAvertissementChevauchement() const
{
    return textessejour::titreAvertissementChevauchement(valeursTextes());
}

// --- Price, season and cleaning fee ---

bool NewReservationForm::choixSaisonActif() const
{
    return !m_isPriceManual;
}

QString NewReservationForm::titreMontant() const
{
    return textessejour::titreMontant(valeursTextes());
}

bool NewReservationForm::montantEditable() const
{
    return m_isPriceManual && !estSejourOffert();
}

QString NewReservationForm::texteMontantLectureSeule() const
{
    return texteArgent(m_totalPrice);
}

QString NewReservationForm::infoBulleMontant() const
{
    return textessejour::infoBulleMontant(valeursTextes());
}

QString NewReservationForm::texteCaseMontantManuel() const
{
    return textessejour::texteCaseMontantManuel(valeursTextes());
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

NewReservationForm::TexteTeinte NewReservationForm::aideTarif() const
{
    const textessejour::Valeurs v = valeursTextes();
    const std::optional<tarifoptimal::DecompositionTarif> decomposition =
        v.nuits > 0 ? tarifoptimal::tarifOptimal(giteSelectionne(), m_saison, v.nuits) : std::nullopt;
    return textessejour::aideTarif(v, decomposition);
}

QString NewReservationForm::titreMenage() const
{
    return textessejour::titreMenage(valeursTextes());
}

// --- Tourist tax ---

QString NewReservationForm::titreTaxe() const
{
    return textessejour::titreTaxe(valeursTextes());
}

NewReservationForm::TexteTeinte NewReservationForm::explicationTaxeSejour() const
{
    return textessejour::explicationTaxeSejour(valeursTextes(), calculTaxeSejour());
}

std::optional<NewReservationForm::PropositionTaxe> NewReservationForm::propositionTaxeSejour() const
{
    return textessejour::propositionTaxeSejour(valeursTextes(), calculTaxeSejour());
}

QString NewReservationForm::texteCaseTaxeCollectee() const
{
    return textessejour::texteCaseTaxeCollectee(valeursTextes());
}

bool NewReservationForm::caseTaxeManuelleVisible() const
{
    return !m_taxeCollecteePlateforme;
}

QString NewReservationForm::texteCaseTaxeManuelle() const
{
    return textessejour::texteCaseTaxeManuelle(valeursTextes());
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

QString NewReservationForm::titreMontantDevise() const
{
    return textessejour::titreMontantDevise(valeursTextes());
}

bool NewReservationForm::caseAcompteActive() const
{
    return m_montantAcompte > 0;
}

std::optional<QString> NewReservationForm::noticeAcompteRamene() const
{
    return textessejour::noticeAcompteRamene(valeursTextes());
}

double NewReservationForm::montantSolde() const
{
    return montantsSejour().solde();
}

QString NewReservationForm::texteSolde() const
{
    return texteArgent(montantSolde());
}

bool NewReservationForm::soldeRestant() const
{
    return montantsSejour().soldeRestant();
}

NewReservationForm::Teinte NewReservationForm::teinteSolde() const
{
    return textessejour::teinteSolde(valeursTextes());
}

bool NewReservationForm::caseSoldeActive() const
{
    // A balance cannot be marked paid while the deposit is awaited, but one
    // already marked can still be unticked.
    return !(acompteEnAttente() && !m_isPaid);
}

QString NewReservationForm::infoBulleSolde() const
{
    return textessejour::infoBulleSolde(valeursTextes());
}

std::optional<NewReservationForm::TexteTeinte> NewReservationForm::messageSolde() const
{
    return textessejour::messageSolde(valeursTextes());
}

std::optional<QString> NewReservationForm::noteDepot() const
{
    return textessejour::noteDepot(valeursTextes());
}

// --- Summary ---

QList<NewReservationForm::LigneRecapitulatif> NewReservationForm::lignesRecapitulatif() const
{
    return textessejour::lignesRecapitulatif(valeursTextes());
}

NewReservationForm::ResteARegler NewReservationForm::ligneResteARegler() const
{
    return textessejour::ligneResteARegler(valeursTextes());
}

// --- Footer ---

bool NewReservationForm::boutonExporterICalVisible() const
{
    return !m_hasNoDates;
}

bool NewReservationForm::boutonsDirectVisibles() const
{
    return m_source == QStringLiteral("Direct");
}
