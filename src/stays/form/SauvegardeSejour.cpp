/*
 * Carries a save from the check of the values to the write in the store. lierClient and ecrire
 * belong together: the first notes in m_clientAEcrire the guest it makes or updates, and the
 * second keeps it in m_clientCréé only once the write has succeeded. The objects prepared before
 * the write live in the context, so a failed save rolls them back.
 */
#include "stays/form/SauvegardeSejour.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "stays/TextesReservations.h"
#include "stays/form/ChevauchementsSejour.h"

#include <optional>
#include <utility>

void afficherAlerte(const QString& titre, const QString& message)
{
    alerts::inform(titre, message, AlertRequest::Style::Warning);
}

bool SauvegardeSejour::accepter(const enregistrementsejour::Valeurs& valeurs) const
{
    if (const std::optional<enregistrementsejour::Refus> r = enregistrementsejour::refus(valeurs)) {
        afficherAlerte(r->titre, r->message);
        return false;
    }
    return true;
}

bool SauvegardeSejour::confirmerChevauchement(const QList<Reservation*>& conflits, const Settings* gite) const
{
    if (conflits.isEmpty())
        return true;
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Ces dates sont déjà réservées");
    demande.text = QStringLiteral("« ") + (gite ? gite->nomAffiche() : QStringLiteral("cet hébergement")) +
                   QStringLiteral(" » est déjà occupé sur tout ou partie de cette période :\n\n") +
                   chevauchementssejour::texteConflits(conflits) +
                   QStringLiteral("\n\nEnregistrer malgré tout créerait une double réservation.");
    demande.buttons = {{QStringLiteral("Modifier les dates"), AlertRequest::Role::Default},
                       {QStringLiteral("Enregistrer quand même"), AlertRequest::Role::Normal}};
    // 1 is the position of "Enregistrer quand même" in the list above, so changing the order of
    // the buttons means changing this test. Any other answer stops the save.
    return alerts::presenter().showAlert(demande) == 1;
}

Reservation* SauvegardeSejour::sejourAEcrire(Reservation* sejourEnregistre) const
{
    if (!sejourEnregistre)
        return m_context.insert<Reservation>();
    // Deleted meanwhile: writing into it would save nothing and still look
    // like a success.
    if (sejourEnregistre->context() != &m_context) {
        afficherAlerte(textesreservations::kTitreEnregistrementImpossible,
                       QStringLiteral("Cette réservation a été supprimée entre-temps."));
        return nullptr;
    }
    return sejourEnregistre;
}

bool SauvegardeSejour::lierClient(clientsejour::Voyageur& voyageur, Reservation& sejour)
{
    // A guest deleted from the directory meanwhile is no longer linked.
    if (voyageur.selectedClient && voyageur.selectedClient->context() != &m_context)
        voyageur.selectedClient = nullptr;

    // Only a guest found by the address typed sets this, so the caller can tell that the choice
    // was made here and not by the owner. The search comes after the check above, so a deleted
    // guest can be replaced by another with that address.
    bool trouve = false;
    if (!voyageur.selectedClient) {
        if (Client* c = clientsejour::clientDeLAdresse(m_context, voyageur.email)) {
            voyageur.selectedClient = c;
            trouve = true;
        }
    }
    // Cleared first, so that a guest noted by an earlier call is not taken for this one when a
    // chosen guest is linked.
    m_clientAEcrire = nullptr;
    if (Client* choisi = voyageur.selectedClient)
        clientsejour::lierChoisi(*choisi, voyageur.adresseClient, sejour);
    else
        // The guest made by an earlier save of this form is updated, not made again.
        m_clientAEcrire = clientsejour::lierNouveau(m_context, voyageur, m_clientCréé, sejour);
    return trouve;
}

bool SauvegardeSejour::ecrire(clientsejour::Voyageur& voyageur)
{
    // Taken out before the write, so that nothing remains noted whether it succeeds or fails.
    Client* const cree = std::exchange(m_clientAEcrire, nullptr);
    QString erreur;
    if (!m_context.save(&erreur)) {
        m_context.rollback();
        // Tested after the rollback, which can remove the chosen guest from the context; the form
        // must not go on pointing to it.
        if (voyageur.selectedClient && voyageur.selectedClient->context() != &m_context)
            voyageur.selectedClient = nullptr;
        afficherAlerte(textesreservations::kTitreEnregistrementImpossible, erreur);
        return false;
    }
    // Remembered only now: a guest from a failed save is gone with the rollback, and a later save
    // would try to update it. When a chosen guest was linked, the one remembered before stays.
    if (cree)
        m_clientCréé = cree;
    return true;
}
