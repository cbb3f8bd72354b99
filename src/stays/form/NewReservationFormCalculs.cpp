/*
 * Turns the form's current values into prices, taxes, defaults and overlap warnings, and puts the
 * results back into the form. The recomputations gather a plain snapshot, pass it to free
 * functions, then store the answer through the group setters, whose change handlers may start
 * further recomputations. Flags such as isPriceManual, menageModifié and depotModifié decide
 * whether an automatic value may replace the present one, so they have to be set or cleared before
 * the step that tests them. Fields written directly in m_etat bypass the setters and need
 * marquerModifie() beside them.
 */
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
#include "stays/form/ChevauchementsSejour.h"

#include <algorithm>
#include <cmath>

Settings* NewReservationForm::giteSelectionne() const
{
    const QList<Settings*> liste = gites();
    for (Settings* g : liste) {
        // Qt treats a null and an empty QString as equal, so without the isNull() test a form with
        // an empty giteID would match an accommodation that has no identifier.
        if (!g->giteID().isNull() && g->giteID() == m_etat.sejour.giteID)
            return g;
    }
    return liste.isEmpty() ? nullptr : liste.first();
}

// A snapshot, not a live view: a caller that has just set a price or a fee must call this again to
// have it taken into account, as recalculerTaxeSejour does after recalculerPrix.
calculssejour::Sejour NewReservationForm::valeursCalculs() const
{
    calculssejour::Sejour s;
    s.nuits = calculssejour::nuits(m_etat.sejour.hasNoDates, m_etat.sejour.startDate, m_etat.sejour.endDate);
    s.nbAdultes = m_etat.sejour.nbAdultes;
    s.nbMineurs = m_etat.sejour.nbMineurs;
    s.saison = m_etat.sejour.saison;
    s.versementPlateforme = versementPlateforme();
    s.isPriceManual = m_etat.tarif.isPriceManual;
    s.prix = m_etat.tarif.totalPrice;
    s.fraisMenage = m_etat.tarif.fraisMenage;
    s.taxeSejour = m_etat.tarif.taxeSejour;
    s.taxeManuelle = m_etat.tarif.taxeManuelle;
    s.taxeCollecteePlateforme = m_etat.tarif.taxeCollecteePlateforme;
    s.acompte = m_etat.reglements.montantAcompte;
    s.acomptePaye = m_etat.reglements.isAcomptePaye;
    s.soldePaye = m_etat.reglements.isPaid;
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
    return sourcesreservation::estVersementPlateforme(m_etat.sejour.source);
}

bool NewReservationForm::estSejourOffert() const
{
    // Asked at each redraw of most fields: the stay's values are gathered
    // only once the price and the tax are both typed by hand.
    return m_etat.tarif.isPriceManual && m_etat.tarif.taxeManuelle && calculssejour::sejourOffert(valeursCalculs());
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
    if (m_etat.tarif.menageModifié)
        return;
    // An accommodation without a default fee leaves the present fee as it is; it is not reset to
    // 0.
    const std::optional<double> frais = calculssejour::menageParDefaut(giteSelectionne());
    if (!frais)
        return;
    // Noted before the fee itself, so that its change handler sees no edit.
    m_etat.tarif.ménageAuto = frais;
    marquerModifie();
    m_modifTarif.setFraisMenage(*frais);
}

void NewReservationForm::appliquerDepotParDefaut()
{
    Operation op(*this);
    if (m_etat.tarif.depotModifié)
        return;
    const std::optional<calculssejour::DepotParDefaut> depot = calculssejour::depotParDefaut(giteSelectionne());
    if (!depot)
        return;
    // Both automatic values are noted before either setter runs, so a handler set off by the first
    // setter already finds the amount and the mode together.
    m_etat.tarif.dépôtAuto = depot->montant;
    m_etat.tarif.modeDépôtAuto = depot->mode;
    marquerModifie();
    m_modifTarif.setDepotGarantie(depot->montant);
    m_modifTarif.setDepotMode(depot->mode);
}

void NewReservationForm::recalculerPrix()
{
    Operation op(*this);
    // Loading must not replace stored amounts, and a manual price is kept. This return also skips
    // the tax step below, so callers that need the tax in that case ask for it themselves.
    if (m_etat.annexes.chargementEnCours || m_etat.tarif.isPriceManual)
        return;
    if (const std::optional<double> prix = calculssejour::prixRecalcule(giteSelectionne(), valeursCalculs())) {
        m_modifTarif.setTotalPrice(*prix);
        // The tax comes after the price because its snapshot carries totalPrice; in the other
        // order it would be worked out from the previous price.
        recalculerTaxeSejour();
    }
}

void NewReservationForm::recalculerTaxeSejour()
{
    Operation op(*this);
    if (m_etat.annexes.chargementEnCours)
        return;
    // taxeManuelle is not tested here: it travels in the snapshot, and an empty result leaves the
    // tax untouched.
    if (const std::optional<double> taxe = calculssejour::taxeRecalculee(giteSelectionne(), valeursCalculs()))
        m_modifTarif.setTaxeSejour(*taxe);
}

void NewReservationForm::sourceModifiee()
{
    Operation op(*this);
    // The manual flag goes first, so that a recalculerPrix() set off by the fee's setter stops at
    // its guard. Marking the fee as modified then keeps appliquerMenageParDefaut() from replacing
    // the 0.
    if (versementPlateforme()) {
        // The owner types the net amount paid out, the cleaning fee within it.
        m_modifTarif.setIsPriceManual(true);
        m_modifTarif.setFraisMenage(0);
        m_modifTarif.setMenageModifié(true);
        return;
    }
    // Both flags are cleared first, since each of the two calls below returns at once while its
    // flag is set. The fee precedes the price because the price's snapshot includes it. This
    // branch also runs between two sources that are not platforms, so a manual price gives way
    // there too.
    m_modifTarif.setIsPriceManual(false);
    m_modifTarif.setMenageModifié(false);
    appliquerMenageParDefaut();
    recalculerPrix();
}

void NewReservationForm::basculerSejourOffert()
{
    Operation op(*this);
    // The amounts from before the offer are not kept anywhere: leaving it rebuilds the fee,
    // deposit, price and tax from the accommodation, and does not itself set montantAcompte again.
    if (estSejourOffert()) {
        m_modifTarif.setIsPriceManual(false);
        m_modifTarif.setTaxeManuelle(false);
        m_modifReglements.setIsPaid(false);
        m_modifTarif.setMenageModifié(false);
        m_modifTarif.setDepotModifié(false);
        appliquerMenageParDefaut();
        appliquerDepotParDefaut();
        recalculerPrix();
        // Not redundant: recalculerPrix() reaches the tax only when it obtains a price.
        recalculerTaxeSejour();
        return;
    }
    // The two manual flags come before the zeros, otherwise a recomputation set off by one of the
    // setters could put a calculated price or tax back.
    m_modifTarif.setIsPriceManual(true);
    m_modifTarif.setTaxeManuelle(true);
    m_modifTarif.setTotalPrice(0);
    m_modifTarif.setFraisMenage(0);
    m_modifTarif.setMenageModifié(true);
    m_modifTarif.setTaxeSejour(0);
    m_modifReglements.setMontantAcompte(0);
    m_modifReglements.setIsAcomptePaye(false);
    m_modifTarif.setDepotGarantie(0);
    m_modifTarif.setDepotModifié(true);
    m_modifReglements.setIsPaid(true);
}

QString NewReservationForm::giteIDSejour() const
{
    // Unlike giteSelectionne(), an identifier that matches no accommodation is kept: with "X"
    // unknown, this returns "X" while giteSelectionne() gives the first accommodation.
    if (!m_etat.sejour.giteID.isEmpty())
        return m_etat.sejour.giteID;
    const QList<Settings*> liste = gites();
    return liste.isEmpty() ? QStringLiteral("") : modificationssejour::texteNonNul(liste.first()->giteID());
}

namespace {

// The stays by accommodation for the overlap check, shared by every opening
// of the form until the store changes.
const QHash<QString, QList<Reservation*>>& sejoursParGite(ObjectContext& context)
{
    static GenerationCache<int, QHash<QString, QList<Reservation*>>> cache;
    // The constant key 0 makes the whole map a single entry; the fetch and the grouping run only
    // when that entry has to be built.
    return cache.get(context, 0, [&] { return chevauchementssejour::parGite(context.fetch<Reservation>()); });
}

} // namespace

void NewReservationForm::verifierChevauchements()
{
    Operation op(*this);
    QList<Reservation*> trouves;
    // A stay without dates, cancelled, or with a departure not after its arrival has no overlaps.
    // The empty list still goes through the comparison below, which clears conflicts found
    // earlier.
    if (!m_etat.sejour.hasNoDates && m_etat.sejour.status != chevauchementssejour::kStatutAnnule &&
        m_etat.sejour.endDate > m_etat.sejour.startDate) {
        const QString giteID = giteIDSejour();
        // value() yields an empty list for an accommodation without stays and, unlike operator[],
        // adds nothing to the shared map.
        trouves = chevauchementssejour::chevauchements(sejoursParGite(m_context).value(giteID), giteID,
                                                       m_etat.sejour.startDate.toMSecsSinceEpoch(),
                                                       m_etat.sejour.endDate.toMSecsSinceEpoch(), sejourEnregistre());
    }
    // Not QList's operator==: with one list empty and never allocated, Qt 6.4
    // hands a null pointer to memcmp (undefined, caught by UBSan).
    if (trouves.size() == m_etat.annexes.conflits.size() &&
        std::equal(trouves.cbegin(), trouves.cend(), m_etat.annexes.conflits.cbegin()))
        return;
    // Reached only when the list differs in size, order or content, so an unchanged check does not
    // mark the form as modified.
    m_etat.annexes.conflits = trouves;
    marquerModifie();
}

QString NewReservationForm::texteConflits() const
{
    return chevauchementssejour::texteConflits(m_etat.annexes.conflits);
}

void NewReservationForm::plafonnerAcompte()
{
    Operation op(*this);
    const double plafond = calculssejour::plafondAcompte(valeursCalculs());
    // Decided before the setter changes the amount. With a ceiling of 300, an amount of 350
    // becomes 300 and acompteRamené turns true; a later call finds 300, which is not above 300,
    // and clears it.
    const bool ramene = m_etat.reglements.montantAcompte > plafond;
    if (ramene)
        m_modifReglements.setMontantAcompte(plafond);
    if (m_etat.reglements.acompteRamené != ramene) {
        m_etat.reglements.acompteRamené = ramene;
        marquerModifie();
    }
}

void NewReservationForm::basculerSansDates()
{
    Operation op(*this);
    m_modifSejour.setHasNoDates(!m_etat.sejour.hasNoDates);
    // Reads the value just toggled. Removing the dates hides the stay from the calendar, but
    // restoring them leaves hideFromCalendar as it is.
    if (m_etat.sejour.hasNoDates)
        m_modifSejour.setHideFromCalendar(true);
}

void NewReservationForm::appliquerTaxeCalculee(double montant)
{
    // Neither taxeManuelle nor a load in progress is tested here, unlike in the recomputations:
    // the amount given is set as it stands.
    m_modifTarif.setTaxeSejour(montant);
}
