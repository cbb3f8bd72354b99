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

bool NewReservationForm::refuser(const QString& titre, const QString& message)
{
    afficherAlerte(titre, message);
    return false;
}

void NewReservationForm::validerChampEnSaisie()
{
    // What is typed in the focused field counts as confirmed.
    for (size_t i = 0; i < saisiemontantssejour::kNombreChamps; ++i)
        validerTexte(ChampMontant(i));
    if (m_saisies.focus(ChampMontant::montant))
        recalculerTaxeSejour();
    if (m_saisies.focus(ChampMontant::menage)) {
        recalculerPrix();
        recalculerTaxeSejour();
    }
    if (m_saisies.focus(ChampMontant::acompte))
        plafonnerAcompte();
}

bool NewReservationForm::verifierAvantEnregistrement()
{
    if (const std::optional<enregistrementsejour::Refus> r = enregistrementsejour::refus(valeursEnregistrement()))
        return refuser(r->titre, r->message);
    return true;
}

bool NewReservationForm::confirmerChevauchement()
{
    verifierChevauchements();
    if (m_etat.annexes.conflits.isEmpty())
        return true;
    const Settings* gite = giteSelectionne();
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Ces dates sont déjà réservées");
    demande.text = QStringLiteral("« ") + (gite ? gite->nomAffiche() : QStringLiteral("cet hébergement")) +
                   QStringLiteral(" » est déjà occupé sur tout ou partie de cette période :\n\n") + texteConflits() +
                   QStringLiteral("\n\nEnregistrer malgré tout créerait une double réservation.");
    demande.buttons = {{QStringLiteral("Modifier les dates"), AlertRequest::Role::Default},
                       {QStringLiteral("Enregistrer quand même"), AlertRequest::Role::Normal}};
    return alerts::presenter().showAlert(demande) == 1;
}

bool NewReservationForm::sejourHorsContexte(const Reservation* sejour) const
{
    return sejour && sejour->context() != &m_context;
}

Reservation* NewReservationForm::sejourAEcrire()
{
    if (Reservation* sejour = sejourEnregistre()) {
        // Deleted meanwhile (from another page): writing into it would save
        // nothing and still look like a success.
        if (sejourHorsContexte(sejour)) {
            refuser(textesreservations::kTitreEnregistrementImpossible,
                    QStringLiteral("Cette réservation a été supprimée entre-temps."));
            return nullptr;
        }
        return sejour;
    }
    return m_context.insert<Reservation>();
}

enregistrementsejour::Valeurs NewReservationForm::valeursEnregistrement() const
{
    enregistrementsejour::Valeurs v;
    v.guestName = m_etat.voyageur.guestName;
    v.phone = m_etat.voyageur.phone;
    v.email = m_etat.voyageur.email;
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

Client* NewReservationForm::lierClient(Reservation& r)
{
    // A guest deleted from the directory meanwhile is no longer linked.
    if (m_etat.voyageur.selectedClient && m_etat.voyageur.selectedClient->context() != &m_context)
        m_etat.voyageur.selectedClient = nullptr;

    if (!m_etat.voyageur.selectedClient) {
        if (Client* trouve = clientsejour::clientDeLAdresse(m_context, m_etat.voyageur.email)) {
            m_etat.voyageur.selectedClient = trouve;
            marquerModifie();
        }
    }
    if (Client* choisi = m_etat.voyageur.selectedClient) {
        clientsejour::lierChoisi(*choisi, m_etat.voyageur.adresseClient, r);
        return nullptr;
    }
    // The guest made by an earlier save of this form is updated, not made again.
    return clientsejour::lierNouveau(m_context, m_etat.voyageur, m_clientCréé, r);
}

bool NewReservationForm::enregistrer(bool fermer)
{
    Operation op(*this);
    // The alerts are modal: a second click cannot start another save meanwhile.
    if (m_enregistrementEnCours)
        return false;
    QScopedValueRollback<bool> garde(m_enregistrementEnCours, true);
    Client* const clientAvant = m_etat.voyageur.selectedClient;

    const bool enregistre = [&] {
        validerChampEnSaisie();
        if (!verifierAvantEnregistrement() || !confirmerChevauchement())
            return false;
        Reservation* sejour = sejourAEcrire();
        if (!sejour)
            return false;
        ecrireSejour(*sejour);
        Client* cree = lierClient(*sejour);
        QString erreur;
        if (!m_context.save(&erreur)) {
            // Nothing half-written stays: the new stay and guest go too.
            m_context.rollback();
            if (m_etat.voyageur.selectedClient && m_etat.voyageur.selectedClient->context() != &m_context)
                m_etat.voyageur.selectedClient = nullptr;
            afficherAlerte(textesreservations::kTitreEnregistrementImpossible, erreur);
            return false;
        }
        if (cree)
            m_clientCréé = cree;
        if (!m_reservation)
            m_reservationCréée = sejour;
        marquerModifie();
        return true;
    }();

    // A guest found by e-mail fills the guest fields once the save is over.
    if (m_etat.voyageur.selectedClient != clientAvant)
        executer(Gestionnaire::client);
    if (enregistre && fermer)
        m_demandeFermeture = true;
    return enregistre;
}

bool NewReservationForm::enregistrerPuisGenererContrat()
{
    Operation op(*this);
    if (!enregistrer(false))
        return false;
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
    if (chemin.isEmpty())
        return false;
    QString erreur;
    if (writeFileAtomically(chemin, texte.toUtf8(), &erreur))
        return true;
    differer(*m_tacheAlerteExport, [erreur] {
        alerts::inform(textesreservations::kTitreExportImpossible, erreur, AlertRequest::Style::Warning);
    });
    return false;
}
