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

Settings* NewReservationForm::giteSelectionne() const
{
    const QList<Settings*> liste = gites();
    for (Settings* g : liste) {
        if (!g->giteID().isNull() && g->giteID() == m_giteID)
            return g;
    }
    return liste.isEmpty() ? nullptr : liste.first();
}

calculssejour::Sejour NewReservationForm::valeursCalculs() const
{
    calculssejour::Sejour s;
    s.nuits = calculssejour::nuits(m_hasNoDates, m_startDate, m_endDate);
    s.nbAdultes = m_nbAdultes;
    s.nbMineurs = m_nbMineurs;
    s.saison = m_saison;
    s.versementPlateforme = versementPlateforme();
    s.isPriceManual = m_isPriceManual;
    s.prix = m_totalPrice;
    s.fraisMenage = m_fraisMenage;
    s.taxeSejour = m_taxeSejour;
    s.taxeManuelle = m_taxeManuelle;
    s.taxeCollecteePlateforme = m_taxeCollecteePlateforme;
    s.acompte = m_montantAcompte;
    s.acomptePaye = m_isAcomptePaye;
    s.soldePaye = m_isPaid;
    return s;
}

montantssejour::Montants NewReservationForm::montantsSejour() const
{
    const calculssejour::Sejour s = valeursCalculs();
    const Settings* gite = giteSelectionne();
    const RéglagesFiscaux reglages = reglagesfiscaux::reglagesFiscauxPourGite(gite ? gite->giteID() : QString());
    return calculssejour::montants(s, calculssejour::taxesQuebec(reglages, s));
}

bool NewReservationForm::versementPlateforme() const
{
    return sourcesreservation::estVersementPlateforme(m_source);
}

bool NewReservationForm::estSejourOffert() const
{
    // Asked at each redraw of most fields: the stay's values are gathered
    // only once the price and the tax are both typed by hand.
    return m_isPriceManual && m_taxeManuelle && calculssejour::sejourOffert(valeursCalculs());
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
    if (m_menageModifié)
        return;
    const std::optional<double> frais = calculssejour::menageParDefaut(giteSelectionne());
    if (!frais)
        return;
    // Noted before the fee itself, so that its change handler sees no edit.
    m_ménageAuto = frais;
    marquerModifie();
    setFraisMenage(*frais);
}

void NewReservationForm::appliquerDepotParDefaut()
{
    Operation op(*this);
    if (m_depotModifié)
        return;
    const std::optional<calculssejour::DepotParDefaut> depot = calculssejour::depotParDefaut(giteSelectionne());
    if (!depot)
        return;
    m_dépôtAuto = depot->montant;
    m_modeDépôtAuto = depot->mode;
    marquerModifie();
    setDepotGarantie(depot->montant);
    setDepotMode(depot->mode);
}

void NewReservationForm::recalculerPrix()
{
    Operation op(*this);
    if (m_chargementEnCours || m_isPriceManual)
        return;
    if (const std::optional<double> prix = calculssejour::prixRecalcule(giteSelectionne(), valeursCalculs())) {
        setTotalPrice(*prix);
        recalculerTaxeSejour();
    }
}

void NewReservationForm::recalculerTaxeSejour()
{
    Operation op(*this);
    if (m_chargementEnCours)
        return;
    if (const std::optional<double> taxe = calculssejour::taxeRecalculee(giteSelectionne(), valeursCalculs()))
        setTaxeSejour(*taxe);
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
    if (!m_hasNoDates && m_status != chevauchementssejour::kStatutAnnule && m_endDate > m_startDate) {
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
    const double plafond = calculssejour::plafondAcompte(valeursCalculs());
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
