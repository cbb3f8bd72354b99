/*
 * Carries a save from the text still being typed to the written stay, then notes what the window
 * must do next. The order is fixed: commit the fields, check the values, confirm overlaps, obtain
 * the stay, fill it, link the guest and write; a refusal at one step skips those after it. The
 * contract and invoice actions wrap the same save and add their request only if it succeeded. The
 * iCalendar export stands apart and reports its failure later.
 */
#include "stays/form/NewReservationForm.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "stays/TextesReservations.h"
#include "stays/form/NewReservationFormInterne.h"

#include <QScopedValueRollback>

void NewReservationForm::validerChampEnSaisie()
{
    // What is typed in the focused field counts as confirmed.
    for (size_t i = 0; i < saisiemontantssejour::kNombreChamps; ++i)
        validerTexte(ChampMontant(i));
    if (m_saisies.focus(ChampMontant::montant))
        recalculerTaxeSejour();
    if (m_saisies.focus(ChampMontant::menage)) {
        recalculerPrix();
        // Needed even after recalculerPrix(), which leaves before its tax step when the price is
        // manual.
        recalculerTaxeSejour();
    }
    if (m_saisies.focus(ChampMontant::acompte))
        plafonnerAcompte();
}

enregistrementsejour::Valeurs NewReservationForm::valeursEnregistrement() const
{
    enregistrementsejour::Valeurs v;
    v.guestName = m_etat.voyageur.guestName;
    v.phone = m_etat.voyageur.phone;
    v.email = m_etat.voyageur.email;
    // The resolved identifier, not the raw one: a form with no accommodation chosen saves the
    // first one's.
    v.giteID = giteIDSejour();
    v.hasNoDates = m_etat.sejour.hasNoDates;
    v.startDate = m_etat.sejour.startDate;
    v.endDate = m_etat.sejour.endDate;
    v.hideFromCalendar = m_etat.sejour.hideFromCalendar;
    v.status = m_etat.sejour.status;
    v.source = m_etat.sejour.source;
    v.nbAdultes = m_etat.sejour.nbAdultes;
    v.nbMineurs = m_etat.sejour.nbMineurs;
    v.saison = m_etat.sejour.saison;
    v.isPriceManual = m_etat.tarif.isPriceManual;
    v.fraisMenage = m_etat.tarif.fraisMenage;
    v.taxeManuelle = m_etat.tarif.taxeManuelle;
    v.taxeCollecteePlateforme = m_etat.tarif.taxeCollecteePlateforme;
    v.depotGarantie = m_etat.tarif.depotGarantie;
    v.depotMode = m_etat.tarif.depotMode;
    v.montants = montantsSejour();
    v.dateAcompte = m_etat.reglements.dateAcompte;
    v.dateSolde = m_etat.reglements.dateSolde;
    v.dateReglement = m_etat.reglements.dateReglement;
    v.paymentMethod = m_etat.reglements.paymentMethod;
    v.notes = m_etat.annexes.notes;
    v.codeDevise = codeDevise();
    return v;
}

void NewReservationForm::ecrireSejour(Reservation& r)
{
    enregistrementsejour::ecrire(valeursEnregistrement(), r);
}

bool NewReservationForm::enregistrer(bool fermer)
{
    Operation op(*this);
    // The alerts are modal: a second click cannot start another save meanwhile.
    if (m_enregistrementEnCours)
        return false;
    // Puts the flag back to false on leaving the function, whichever way the save ends, so that a
    // refused save can be tried again.
    QScopedValueRollback<bool> garde(m_enregistrementEnCours, true);
    Client* const clientAvant = m_etat.voyageur.selectedClient;

    // The steps sit in a lambda so that an early return ends only the save: the guest comparison
    // after it also runs when a step has failed.
    const bool enregistre = [&] {
        validerChampEnSaisie();
        if (!m_sauvegarde.accepter(valeursEnregistrement()))
            return false;
        // Run again now because committing the fields and the owner's edits may have changed the
        // form; the confirmation below must show the present conflicts.
        verifierChevauchements();
        if (!m_sauvegarde.confirmerChevauchement(m_etat.annexes.conflits, giteSelectionne()))
            return false;
        // Asked for only once both checks have passed, so a refused save gets no stay to fill.
        Reservation* sejour = m_sauvegarde.sejourAEcrire(sejourEnregistre());
        if (!sejour)
            return false;
        ecrireSejour(*sejour);
        if (m_sauvegarde.lierClient(m_etat.voyageur, *sejour))
            marquerModifie();
        if (!m_sauvegarde.ecrire(m_etat.voyageur))
            return false;
        // Set only after a successful write. From then on sejourEnregistre() returns this stay,
        // and saving the same form again updates it instead of asking for a new one.
        if (!m_reservation)
            m_reservationCréée = sejour;
        marquerModifie();
        return true;
    }();

    // A guest found by e-mail fills the guest fields once the save is over.
    if (m_etat.voyageur.selectedClient != clientAvant)
        m_reactions->executer(Gestionnaire::client);
    if (enregistre && fermer)
        m_demandeFermeture = true;
    return enregistre;
}

bool NewReservationForm::enregistrerPuisGenererContrat()
{
    // Stays open around the one enregistrer() opens, so the contract request is noted before the
    // outermost operation ends.
    Operation op(*this);
    if (!enregistrer(false))
        return false;
    // Not null here: a successful save leaves either the stay the form was opened on or the one
    // just created.
    m_demandeContrat = sejourEnregistre();
    return true;
}

bool NewReservationForm::enregistrerPuisFacturer()
{
    Operation op(*this);
    if (!enregistrer(false))
        return false;
    m_etat.annexes.reservationPourFacture = sejourEnregistre();
    m_demandeFacture = true;
    marquerModifie();
    return true;
}

bool NewReservationForm::enregistrerFichierICal(const QString& chemin, const QString& texte)
{
    // No path means nothing is written and no alert is shown.
    if (chemin.isEmpty())
        return false;
    QString erreur;
    if (writeFileAtomically(chemin, texte.toUtf8(), &erreur))
        return true;
    // The error text is captured by value because the alert runs after this function has returned
    // and its local variable is gone.
    differer(*m_tacheAlerteExport, [erreur] {
        alerts::inform(textesreservations::kTitreExportImpossible, erreur, AlertRequest::Style::Warning);
    });
    return false;
}
