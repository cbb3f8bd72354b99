#include "stays/form/NewReservationForm.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/TextCompare.h"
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
    for (size_t i = 0; i < m_saisies.size(); ++i)
        validerTexte(ChampMontant(i));
    if (m_montantEnSaisie)
        recalculerTaxeSejour();
    if (m_ménageEnSaisie) {
        recalculerPrix();
        recalculerTaxeSejour();
    }
    if (m_acompteEnSaisie)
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
    if (m_conflits.isEmpty())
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
    v.guestName = m_guestName;
    v.phone = m_phone;
    v.email = m_email;
    v.giteID = giteIDSejour();
    v.hasNoDates = m_hasNoDates;
    v.startDate = m_startDate;
    v.endDate = m_endDate;
    v.hideFromCalendar = m_hideFromCalendar;
    v.status = m_status;
    v.source = m_source;
    v.nbAdultes = m_nbAdultes;
    v.nbMineurs = m_nbMineurs;
    v.saison = m_saison;
    v.isPriceManual = m_isPriceManual;
    v.fraisMenage = m_fraisMenage;
    v.taxeManuelle = m_taxeManuelle;
    v.taxeCollecteePlateforme = m_taxeCollecteePlateforme;
    v.depotGarantie = m_depotGarantie;
    v.depotMode = m_depotMode;
    v.montants = montantsSejour();
    v.dateAcompte = m_dateAcompte;
    v.dateSolde = m_dateSolde;
    v.dateReglement = m_dateReglement;
    v.paymentMethod = m_paymentMethod;
    v.notes = m_notes;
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
    if (m_selectedClient && m_selectedClient->context() != &m_context)
        m_selectedClient = nullptr;

    const QString adresse = m_email.trimmed();
    if (!m_selectedClient && !adresse.isEmpty()) {
        const QList<Client*> trouves = m_context.fetch<Client>(
            {.predicate = [&](const Client& c) { return textcompare::equalsIgnoringCase(c.email(), adresse); },
             .limit = 1});
        if (!trouves.isEmpty()) {
            m_selectedClient = trouves.first();
            marquerModifie();
        }
    }

    if (Client* choisi = m_selectedClient) {
        const QString adressePostale = m_adresseClient.trimmed();
        if (adressePostale != choisi->address())
            choisi->setAddress(adressePostale.isEmpty() ? QString() : adressePostale);
        r.setClient(choisi);
        return nullptr;
    }

    // The guest made by an earlier save of this form is updated, not made again.
    Client* client = m_clientCréé && m_clientCréé->context() == &m_context ? m_clientCréé : nullptr;
    if (!client)
        client = m_context.insert<Client>();
    const auto [prenom, nom] = enregistrementsejour::prenomEtNom(m_guestName);
    client->setFirstName(prenom);
    client->setLastName(nom);
    client->setPhone(m_phone);
    client->setEmail(m_email);
    client->setAddress(m_adresseClient);
    r.setClient(client);
    return client;
}

bool NewReservationForm::enregistrer(bool fermer)
{
    Operation op(*this);
    // The alerts are modal: a second click cannot start another save meanwhile.
    if (m_enregistrementEnCours)
        return false;
    QScopedValueRollback<bool> garde(m_enregistrementEnCours, true);
    Client* const clientAvant = m_selectedClient;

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
            if (m_selectedClient && m_selectedClient->context() != &m_context)
                m_selectedClient = nullptr;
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
    if (m_selectedClient != clientAvant)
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
    m_reservationPourFacture = sejourEnregistre();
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
