#include "stays/form/NewReservationForm.h"

#include "stays/form/NewReservationFormInterne.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/ObjectContext.h"
#include "rules/CachePays.h"
#include "rules/Nuits.h"
#include "rules/TarifOptimal.h"
#include "rules/TexteMontant.h"

#include <algorithm>
#include <cmath>

namespace {

double positif(double valeur)
{
    return valeur < 0 ? 0 : valeur;
}

} // namespace

Settings* NewReservationForm::giteSelectionne() const
{
    const QList<Settings*> liste = gites();
    for (Settings* g : liste) {
        if (!g->giteID().isNull() && g->giteID() == m_giteID)
            return g;
    }
    return liste.isEmpty() ? nullptr : liste.first();
}

int NewReservationForm::nombreNuitsSejour() const
{
    return m_hasNoDates ? 0 : nuits::nuitsEntreDates(m_startDate, m_endDate);
}

int NewReservationForm::nombreOccupants() const
{
    return std::max(m_nbAdultes, 0) + std::max(m_nbMineurs, 0);
}

std::optional<taxesejour::ResultatTaxeSejour> NewReservationForm::calculTaxeSejour() const
{
    if (m_taxeCollecteePlateforme)
        return std::nullopt;
    // The price given includes the cleaning fee, as totalPrice does.
    return taxesejour::calculerTaxeSejour(giteSelectionne(), nombreNuitsSejour(), m_nbAdultes, nombreOccupants(),
                                          positif(m_totalPrice), positif(m_fraisMenage));
}

bool NewReservationForm::versementPlateforme() const
{
    return sourcesreservation::estVersementPlateforme(m_source);
}

TaxesQuebec NewReservationForm::taxesQuebecSejour() const
{
    if (versementPlateforme())
        return {};
    const Settings* gite = giteSelectionne();
    const RéglagesFiscaux reglages = reglagesfiscaux::reglagesFiscauxPourGite(gite ? gite->giteID() : QString());
    // The lodging tax is part of the base of the TPS and the TVQ.
    return reglages.taxesQuebec(positif(m_totalPrice) + positif(m_taxeSejour));
}

montantssejour::Montants NewReservationForm::montantsSejour() const
{
    montantssejour::Montants m;
    m.prix = m_totalPrice;
    m.taxeSejour = m_taxeSejour;
    m.taxesQuebec = taxesQuebecSejour();
    m.acompte = m_montantAcompte;
    m.acomptePaye = m_isAcomptePaye;
    m.soldePaye = m_isPaid;
    return m;
}

double NewReservationForm::totalGeneral() const
{
    return montantsSejour().total();
}

double NewReservationForm::resteARegler() const
{
    return montantsSejour().resteARegler();
}

bool NewReservationForm::acompteEnAttente() const
{
    return montantsSejour().acompteEnAttente();
}

bool NewReservationForm::estSejourOffert() const
{
    return m_isPriceManual && m_taxeManuelle && !versementPlateforme() && m_totalPrice == 0 && m_fraisMenage == 0 &&
           m_taxeSejour == 0;
}

PaysHébergement NewReservationForm::paysFormulaire() const
{
    const Settings* gite = giteSelectionne();
    return gite ? cachepays::paysDuGite(gite->giteID()) : PaysHébergement(PaysHébergement::france);
}

QString NewReservationForm::symboleDeviseGite() const
{
    return paysFormulaire().symboleMonnaie();
}

QString NewReservationForm::codeDevise() const
{
    return paysFormulaire().devise();
}

QString NewReservationForm::texteArgent(double montant) const
{
    return textemontant::formaterMontantDevise(codeDevise(), 2, montant);
}

void NewReservationForm::appliquerMenageParDefaut()
{
    Operation op(*this);
    const Settings* gite = giteSelectionne();
    if (m_menageModifié || !gite)
        return;
    const double frais = positif(gite->cleaningFee());
    // Noted before the fee itself, so that its change handler sees no edit.
    m_ménageAuto = frais;
    marquerModifie();
    setFraisMenage(frais);
}

void NewReservationForm::appliquerDepotParDefaut()
{
    Operation op(*this);
    const Settings* gite = giteSelectionne();
    if (m_depotModifié || !gite)
        return;
    const QString trimmed = gite->depositDefaultMode().trimmed();
    const QString mode = trimmed.isEmpty() ? kDepotNonPrecise : trimmed;
    m_dépôtAuto = gite->securityDeposit();
    m_modeDépôtAuto = mode;
    marquerModifie();
    setDepotGarantie(gite->securityDeposit());
    setDepotMode(mode);
}

void NewReservationForm::recalculerPrix()
{
    Operation op(*this);
    if (m_chargementEnCours || m_isPriceManual)
        return;
    const std::optional<tarifoptimal::DecompositionTarif> tarif =
        tarifoptimal::tarifOptimal(giteSelectionne(), m_saison, nombreNuitsSejour());
    // No night, no accommodation or no price: the amount keeps its value.
    if (!tarif)
        return;
    setTotalPrice(tarif->total + positif(m_fraisMenage));
    recalculerTaxeSejour();
}

void NewReservationForm::recalculerTaxeSejour()
{
    Operation op(*this);
    if (m_chargementEnCours)
        return;
    if (m_taxeCollecteePlateforme) {
        setTaxeSejour(0);
        return;
    }
    if (m_taxeManuelle)
        return;
    const std::optional<taxesejour::ResultatTaxeSejour> calcul = calculTaxeSejour();
    setTaxeSejour(calcul ? calcul->montant : 0);
}

void NewReservationForm::sourceModifiee()
{
    Operation op(*this);
    if (versementPlateforme()) {
        // The owner types the net amount paid out, the cleaning fee within it.
        setIsPriceManual(true);
        setFraisMenage(0);
        setMenageModifié(true);
        return;
    }
    setIsPriceManual(false);
    setMenageModifié(false);
    appliquerMenageParDefaut();
    recalculerPrix();
}

void NewReservationForm::basculerSejourOffert()
{
    Operation op(*this);
    if (estSejourOffert()) {
        setIsPriceManual(false);
        setTaxeManuelle(false);
        setIsPaid(false);
        setMenageModifié(false);
        setDepotModifié(false);
        appliquerMenageParDefaut();
        appliquerDepotParDefaut();
        recalculerPrix();
        recalculerTaxeSejour();
        return;
    }
    setIsPriceManual(true);
    setTaxeManuelle(true);
    setTotalPrice(0);
    setFraisMenage(0);
    setMenageModifié(true);
    setTaxeSejour(0);
    setMontantAcompte(0);
    setIsAcomptePaye(false);
    setDepotGarantie(0);
    setDepotModifié(true);
    setIsPaid(true);
}

QString NewReservationForm::giteIDSejour() const
{
    if (!m_giteID.isEmpty())
        return m_giteID;
    const QList<Settings*> liste = gites();
    return liste.isEmpty() ? QStringLiteral("") : texteNonNul(liste.first()->giteID());
}

void NewReservationForm::verifierChevauchements()
{
    Operation op(*this);
    QList<Reservation*> trouves;
    if (!m_hasNoDates && m_status != kStatutAnnule && m_endDate > m_startDate) {
        const QString giteID = giteIDSejour();
        if (!m_sejoursParGite)
            m_sejoursParGite = chevauchementssejour::parGite(m_context.fetch<Reservation>());
        trouves = chevauchementssejour::chevauchements(m_sejoursParGite->value(giteID), giteID,
                                                       m_startDate.toMSecsSinceEpoch(), m_endDate.toMSecsSinceEpoch(),
                                                       sejourEnregistre());
    }
    // Not QList's operator==: with one list empty and never allocated, Qt 6.4
    // hands a null pointer to memcmp (undefined, caught by UBSan).
    if (trouves.size() == m_conflits.size() && std::equal(trouves.cbegin(), trouves.cend(), m_conflits.cbegin()))
        return;
    m_conflits = trouves;
    marquerModifie();
}

QString NewReservationForm::texteConflits() const
{
    return chevauchementssejour::texteConflits(m_conflits);
}

void NewReservationForm::plafonnerAcompte()
{
    Operation op(*this);
    // The cap is the stay with its cleaning fee, taxes left out.
    const double plafond = positif(m_totalPrice);
    const bool ramene = m_montantAcompte > plafond;
    if (ramene)
        setMontantAcompte(plafond);
    if (m_acompteRamené != ramene) {
        m_acompteRamené = ramene;
        marquerModifie();
    }
}

void NewReservationForm::basculerSansDates()
{
    Operation op(*this);
    setHasNoDates(!m_hasNoDates);
    if (m_hasNoDates)
        setHideFromCalendar(true);
}

void NewReservationForm::appliquerTaxeCalculee(double montant)
{
    setTaxeSejour(montant);
}
