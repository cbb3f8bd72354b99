/*
 * Runs what has to follow a change to a watched member of the reservation form: copying a client's
 * details, moving the departure, recalculating price and tax, rechecking overlaps. A single change
 * comes in through declencher, which passes it to executer unless a batch is open, and gerer then
 * picks the handler. A closing batch goes through gererDifferences instead, which compares the
 * live state with the snapshot made by instantane. Handlers read the state directly and write back
 * through the form's modifiers, so one handler can set off another; the running and pending marks
 * in executer keep a handler from nesting inside itself.
 */
#include "stays/form/NewReservationForm.h"

#include "model/Client.h"
#include "stays/form/ChevauchementsSejour.h"
#include "stays/form/DatesSejour.h"
#include "stays/form/NewReservationFormInterne.h"

void NewReservationForm::Reactions::declencher(Gestionnaire g)
{
    // The three focus handlers have no counterpart in the snapshot, so the end of a batch could
    // not catch up on them: they run even while one is open.
    const bool surveille =
        g != Gestionnaire::focusMontant && g != Gestionnaire::focusMenage && g != Gestionnaire::focusAcompte;
    if (lots > 0 && surveille)
        return;
    executer(g);
}

void NewReservationForm::Reactions::executer(Gestionnaire g)
{
    // Marks are kept per handler: the departure handler may run inside the arrival handler, while
    // a second arrival change met on the way is just noted for the loop below.
    const size_t i = size_t(g);
    if (m_enCours[i]) {
        m_relance[i] = true;
        return;
    }
    m_enCours[i] = true;
    // A handler that sets its own member again (a negative count put to 0,
    // "Autre…" putting the previous source back) runs once more with the
    // value it left; the values settle after one or two rounds, the bound
    // only guards against a pair of handlers undoing each other for ever.
    int tours = 0;
    // The mark is cleared before the call, so a mark found afterwards comes from this round. A
    // handler that marks itself in each round runs 8 times: after the eighth, tours reaches 8 and
    // the loop ends.
    do {
        m_relance[i] = false;
        gerer(g);
    } while (m_relance[i] && ++tours < 8);
    m_relance[i] = false;
    m_enCours[i] = false;
}

void NewReservationForm::Reactions::gerer(Gestionnaire g)
{
    switch (g) {
    case Gestionnaire::client:
        clientChoisi();
        break;
    case Gestionnaire::gite:
        giteChoisi();
        break;
    case Gestionnaire::arrivee:
        dateArriveeModifiee();
        break;
    case Gestionnaire::depart:
        dateDepartModifiee();
        break;
    case Gestionnaire::adultes:
        adultesModifies();
        break;
    case Gestionnaire::mineurs:
        mineursModifies();
        break;
    case Gestionnaire::statut:
        statutModifie();
        break;
    case Gestionnaire::source:
        sourceChoisie();
        break;
    case Gestionnaire::saison:
    case Gestionnaire::prixManuel:
        m_f.recalculerPrix();
        break;
    case Gestionnaire::menage:
        menageSaisi(m_f.m_etat.tarif.fraisMenage);
        break;
    case Gestionnaire::taxeCollectee:
    case Gestionnaire::taxeManuelle:
    case Gestionnaire::focusMontant:
        m_f.recalculerTaxeSejour();
        break;
    case Gestionnaire::acomptePaye:
        acomptePayeModifie(m_f.m_etat.reglements.isAcomptePaye);
        break;
    case Gestionnaire::depot:
        depotSaisi(m_f.m_etat.tarif.depotGarantie);
        break;
    case Gestionnaire::modeDepot:
        modeDepotSaisi(m_f.m_etat.tarif.depotMode);
        break;
    case Gestionnaire::focusMenage:
        m_f.recalculerPrix();
        m_f.recalculerTaxeSejour();
        break;
    case Gestionnaire::focusAcompte:
        m_f.plafonnerAcompte();
        break;
    case Gestionnaire::nombre:
        break;
    }
}

NewReservationForm::Instantane NewReservationForm::Reactions::instantane() const
{
    const etatsejour::Etat& e = m_f.m_etat;
    // Filled by position, so the order must follow the members of Instantane. Neighbours of one
    // type, such as the two dates, the two counts or status and source, would swap without a
    // compile error.
    return {e.voyageur.selectedClient, e.sejour.giteID,
            e.sejour.startDate,        e.sejour.endDate,
            e.sejour.nbAdultes,        e.sejour.nbMineurs,
            e.sejour.status,           e.sejour.source,
            e.sejour.saison,           e.tarif.isPriceManual,
            e.tarif.fraisMenage,       e.tarif.taxeCollecteePlateforme,
            e.tarif.taxeManuelle,      e.reglements.isAcomptePaye,
            e.tarif.depotGarantie,     e.tarif.depotMode};
}

void NewReservationForm::Reactions::gererDifferences(const Instantane& avant)
{
    // A reference to the live state, not a copy: a comparison further down sees what earlier
    // handlers wrote. A new arrival can thus move endDate before endDate is compared.
    const etatsejour::Etat& e = m_f.m_etat;
    // In the order of the cards: guest, stay, price and tax, deposit,
    // security deposit.
    if (avant.selectedClient != e.voyageur.selectedClient)
        executer(Gestionnaire::client);
    if (avant.giteID != e.sejour.giteID)
        executer(Gestionnaire::gite);
    if (avant.startDate != e.sejour.startDate)
        executer(Gestionnaire::arrivee);
    if (avant.endDate != e.sejour.endDate)
        executer(Gestionnaire::depart);
    if (avant.nbAdultes != e.sejour.nbAdultes)
        executer(Gestionnaire::adultes);
    if (avant.nbMineurs != e.sejour.nbMineurs)
        executer(Gestionnaire::mineurs);
    if (avant.status != e.sejour.status)
        executer(Gestionnaire::statut);
    if (avant.source != e.sejour.source)
        executer(Gestionnaire::source);
    if (avant.saison != e.sejour.saison)
        executer(Gestionnaire::saison);
    // One direction counts: going from manual to computed needs a new price, while going from
    // computed to manual starts no recalculation here.
    if (avant.isPriceManual && !e.tarif.isPriceManual)
        executer(Gestionnaire::prixManuel);
    if (avant.fraisMenage != e.tarif.fraisMenage)
        executer(Gestionnaire::menage);
    if (avant.taxeCollecteePlateforme != e.tarif.taxeCollecteePlateforme)
        executer(Gestionnaire::taxeCollectee);
    // Same one-way rule for the tax, and skipped when the platform collects it; a change of that
    // flag is handled just above.
    if (avant.taxeManuelle && !e.tarif.taxeManuelle && !e.tarif.taxeCollecteePlateforme)
        executer(Gestionnaire::taxeManuelle);
    if (avant.isAcomptePaye != e.reglements.isAcomptePaye)
        executer(Gestionnaire::acomptePaye);
    if (avant.depotGarantie != e.tarif.depotGarantie)
        executer(Gestionnaire::depot);
    if (avant.depotMode != e.tarif.depotMode)
        executer(Gestionnaire::modeDepot);
}

void NewReservationForm::Reactions::clientChoisi()
{
    const Client* c = m_f.m_etat.voyageur.selectedClient;
    // Deselecting the client leaves the name, phone, email and address as they stand.
    if (!c)
        return;
    m_f.m_modifVoyageur.setGuestName(clientsejour::nomComplet(c));
    m_f.m_modifVoyageur.setPhone(c->phone());
    m_f.m_modifVoyageur.setEmail(c->email());
    m_f.m_modifVoyageur.setAdresseClient(c->address());
}

void NewReservationForm::Reactions::giteChoisi()
{
    // The default cleaning fee goes in before the price and tax, which are recalculated after a
    // change of fee (see menageSaisi).
    m_f.appliquerMenageParDefaut();
    m_f.recalculerPrix();
    m_f.recalculerTaxeSejour();
    m_f.appliquerDepotParDefaut();
    m_f.verifierChevauchements();
}

void NewReservationForm::Reactions::dateArriveeModifiee()
{
    // Moving the arrival from the 10th to the 12th gives avant = 10th and stores the 12th as
    // startDatePrecedente, ready for the next move. The departure is then worked out from both
    // arrivals and the current departure.
    const QDateTime avant = std::exchange(m_f.m_etat.sejour.startDatePrecedente, m_f.m_etat.sejour.startDate);
    m_f.m_modifSejour.setEndDate(
        datessejour::departApresArrivee(avant, m_f.m_etat.sejour.startDate, m_f.m_etat.sejour.endDate));
    m_f.recalculerPrix();
    m_f.verifierChevauchements();
}

void NewReservationForm::Reactions::dateDepartModifiee()
{
    m_f.recalculerPrix();
    m_f.recalculerTaxeSejour();
    m_f.verifierChevauchements();
}

void NewReservationForm::Reactions::adultesModifies()
{
    // Writing the bounded count back may set off this same handler; executer notes it and runs
    // another round, in which the count is already within bounds.
    m_f.m_modifSejour.setNbAdultes(calculssejour::compteBorne(m_f.m_etat.sejour.nbAdultes));
    m_f.recalculerTaxeSejour();
}

void NewReservationForm::Reactions::mineursModifies()
{
    m_f.m_modifSejour.setNbMineurs(calculssejour::compteBorne(m_f.m_etat.sejour.nbMineurs));
    m_f.recalculerTaxeSejour();
}

void NewReservationForm::Reactions::statutModifie()
{
    // Having no dates and being hidden from the calendar are kept for a cancelled stay alone;
    // another status clears both. The overlaps are rechecked in either case.
    if (m_f.m_etat.sejour.status != chevauchementssejour::kStatutAnnule) {
        m_f.m_modifSejour.setHasNoDates(false);
        m_f.m_modifSejour.setHideFromCalendar(false);
    }
    m_f.verifierChevauchements();
}

void NewReservationForm::Reactions::sourceChoisie()
{
    const QString nouvelle = m_f.m_etat.sejour.source;
    // Putting the previous source back may set this handler off again; that second round finds
    // nouvelle equal to previousSource and returns below, so the tax flag is left alone.
    if (nouvelle == NewReservationForm::otherSourceTag) {
        // The picker keeps showing the source it had; the sheet may create another.
        m_f.m_modifSejour.setSource(m_f.m_etat.sejour.previousSource);
        // The form is marked as modified when the sheet goes from hidden to shown, not on a
        // repeated choice; the request for the sheet is raised both times.
        if (!m_f.m_etat.annexes.showNewSource) {
            m_f.m_etat.annexes.showNewSource = true;
            m_f.marquerModifie();
        }
        m_f.m_demandeNouvelleSource = true;
        return;
    }
    if (nouvelle == m_f.m_etat.sejour.previousSource)
        return;
    m_f.m_etat.sejour.previousSource = nouvelle;
    m_f.marquerModifie();
    m_f.sourceModifiee();
    // A source for which collecteDeLaSource has no answer counts as not collected by the platform.
    // The tax is recalculated explicitly, as the flag may keep its value.
    m_f.m_modifTarif.setTaxeCollecteePlateforme(calculssejour::collecteDeLaSource(nouvelle).value_or(false));
    m_f.recalculerTaxeSejour();
}

void NewReservationForm::Reactions::menageSaisi(double nouveau)
{
    // The default written by appliquerMenageParDefaut (ménageAuto first) is no edit.
    if (!m_f.m_etat.tarif.ménageAuto || nouveau != *m_f.m_etat.tarif.ménageAuto)
        m_f.m_modifTarif.setMenageModifié(true);
    // While the field has the focus, price and tax wait; the focusMenage handler recalculates
    // both.
    if (!m_f.m_saisies.focus(ChampMontant::menage)) {
        m_f.recalculerPrix();
        m_f.recalculerTaxeSejour();
    }
}

void NewReservationForm::Reactions::acomptePayeModifie(bool nouveau)
{
    // Unticking a received deposit withdraws the balance too; not while a
    // stored stay is being copied in.
    if (!nouveau && m_f.m_etat.reglements.montantAcompte > 0 && !m_f.m_etat.annexes.chargementEnCours)
        m_f.m_modifReglements.setIsPaid(false);
}

void NewReservationForm::Reactions::depotSaisi(double nouveau)
{
    // With a default of 300, a value of 300 is no edit and 250 is one. Without a default, whatever
    // value arrives counts as an edit.
    if (!m_f.m_etat.tarif.dépôtAuto || nouveau != *m_f.m_etat.tarif.dépôtAuto)
        m_f.m_modifTarif.setDepotModifié(true);
}

void NewReservationForm::Reactions::modeDepotSaisi(const QString& nouveau)
{
    // The mode shares the flag of the amount: editing either one marks the security deposit as
    // modified.
    if (!m_f.m_etat.tarif.modeDépôtAuto || nouveau != *m_f.m_etat.tarif.modeDépôtAuto)
        m_f.m_modifTarif.setDepotModifié(true);
}
