/*
 * Decides which actions a reservation offers and carries out those that send its documents by mail
 * or release its contract texts. elementsMenu only describes the menu as data; the caller runs the
 * chosen action. Sending a contract goes from the guest's address to the drawn PDF, then to a file
 * in a private folder and a mail draft, and stops at the first step that fails. Nothing is kept
 * here between calls: the lasting state is in the reservation and in the files written.
 */
#include "stays/ActionsReservation.h"

#include "documents/ConditionsContrat.h"
#include "documents/EtatDescriptifAnnexe.h"
#include "documents/GenerationContrat.h"
#include "documents/TextesContrat.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/Espaces.h"
#include "platform/PrivateFolders.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"
#include "rules/DatesFrancaises.h"
#include "rules/NomFichier.h"
#include "rules/RegleSejour.h"
#include "stays/LigneReservation.h"
#include "stays/TextesReservations.h"

namespace actionsreservation {

namespace {

// Has neither label nor symbol. The last field is true only for "Supprimer", in elementsMenu.
ElementMenu separateur()
{
    return {Action::separateur, QString(), QString(), false};
}

} // namespace

// The contract and invoice entries exist only for a source equal to kNomDirect. Another source
// gets three elements: "Modifier", a separator and "Supprimer". A direct reservation gets eight,
// or nine once its contract has been generated.
QList<ElementMenu> elementsMenu(const Reservation& reservation)
{
    QList<ElementMenu> elements{{Action::modifier, QStringLiteral("Modifier"), QStringLiteral("pencil"), false}};
    if (reservation.source() == sourcesreservation::kNomDirect) {
        elements.append(separateur());
        elements.append(
            {Action::genererContrat, QStringLiteral("Générer le contrat PDF"), QStringLiteral("doc.text"), false});
        elements.append({Action::envoyerContrat, QStringLiteral("Envoyer le contrat par mail"),
                         QStringLiteral("envelope.badge"), false});
        elements.append({Action::envoyerDescriptif, QStringLiteral("Envoyer l'état descriptif par mail"),
                         QStringLiteral("house.and.flag"), false});
        // Before a first contract there are no frozen texts to drop, so the entry appears only
        // once a generation date is set.
        if (reservation.contractGeneratedAt().isValid()) {
            elements.append({Action::regenerer,
                             QStringLiteral("Régénérer avec les conditions et le descriptif actuels"),
                             QStringLiteral("arrow.triangle.2.circlepath"), false});
        }
        elements.append(
            {Action::creerFacture, QStringLiteral("Créer une facture"), QStringLiteral("doc.text.fill"), false});
    }
    elements.append(separateur());
    elements.append({Action::supprimer, QStringLiteral("Supprimer"), QStringLiteral("trash"), true});
    return elements;
}

namespace {

QString dateLongue(const QDateTime& date)
{
    // A missing date shows as a dash, so the line of the mail that holds it is never left blank.
    if (!date.isValid())
        return QStringLiteral("—");
    return datesfrancaises::longue(date);
}

QString texteHebergement(const Settings* gite)
{
    // Without an accommodation or a name for it, the general word keeps the subject and the
    // "Logement" line readable.
    if (!gite || gite->giteName().isNull())
        return QStringLiteral("L'hébergement");
    return gite->giteName();
}

} // namespace

// Names the attachment from the guest's name alone. The copy kept for the owner gets its name from
// generationcontrat::nomFichierContrat, which also takes the accommodation and the arrival date.
QString nomFichierContrat(const QString& nom)
{
    return nomfichier::nomFichierBorne(QStringLiteral("Contrat_"), nomfichier::nomFichierVoyageur(nom),
                                       QStringLiteral(".pdf"));
}

// Only fills in the draft: the address is not checked and the PDF is not written here.
// envoyerContratParMail does both first, then adds the copy to keep.
maildraft::Brouillon brouillonContrat(const Reservation& reservation, const Settings* gite, const QString& adresse,
                                      const QString& cheminPdf)
{
    const QString nom = reglesejour::nomAffichageClient(reservation);
    const QString hebergement = texteHebergement(gite);
    maildraft::Brouillon b;
    b.destinataire = adresse;
    b.sujet = QStringLiteral("Contrat de location – ") + hebergement + QStringLiteral(" – ") + nom;
    b.corps = QStringLiteral("Bonjour ") + nom +
              QStringLiteral(",\n\nSuite à votre réservation, veuillez trouver ci-joint votre contrat de location "
                             "pour le séjour suivant :\n\n- Logement : ") +
              hebergement + QStringLiteral("\n- Arrivée : ") + dateLongue(reservation.startDate()) +
              QStringLiteral("\n- Départ : ") + dateLongue(reservation.endDate()) +
              QStringLiteral("\n- Montant total : ") + lignereservation::texteMontant(reservation) +
              QStringLiteral("\n\nMerci de nous retourner le contrat signé (précédé de la mention « lu et "
                             "approuvé ») avec votre règlement.\nJe vous enverrai en suivant un lien de paiement "
                             "pour finaliser votre réservation.\n\nN'hésitez pas à nous contacter pour toutes "
                             "questions.\nBien cordialement");
    b.piecesJointes = {cheminPdf};
    return b;
}

// Returns false as soon as a step fails; otherwise the result is that of maildraft::ouvrir.
bool envoyerContratParMail(Reservation& reservation, Settings* gite)
{
    // A reservation without a client is treated like a client without an address: both give an
    // empty string and the same alert.
    const Client* client = reservation.client();
    const QString adresse = client ? client->email() : QString();
    if (adresse.isEmpty()) {
        AlertRequest alerte;
        alerte.style = AlertRequest::Style::Warning;
        alerte.title = QStringLiteral("Aucun email disponible");
        alerte.text = QStringLiteral("Cette réservation n’a pas d’adresse email associée.");
        alerte.buttons = {{QStringLiteral("OK"), AlertRequest::Role::Cancel}};
        alerts::presenter().showAlert(alerte);
        return false;
    }
    // Comes after the address check, so a reservation that cannot be mailed stops before its
    // contract is drawn. If nothing is drawn, this method ends without an alert of its own.
    const std::optional<QByteArray> pdf = generationcontrat::figerEtDessiner(reservation, gite);
    if (!pdf)
        return false;

    // Written in a private folder, never in the shared temporary directory
    // where another user could have put a file or link by that name; the one
    // kept across quits, as the mail application reads the attachment when
    // the message is sent, maybe after Tavronik has quit.
    const QString dossier = privatefolders::lastingFolder();
    // An empty path is the one sign of failure for the three cases below: no folder, a refused
    // name, a failed write. That is why a failed write clears the path, which was already set by
    // then.
    QString erreur;
    QString chemin;
    if (dossier.isEmpty()) {
        erreur = textesreservations::kDossierPriveImpossible;
    } else {
        const QString nom = nomFichierContrat(reglesejour::nomAffichageClient(reservation));
        chemin = nomfichier::cheminDansDossier(dossier, nom).value_or(QString());
        if (chemin.isEmpty())
            erreur = textesreservations::kNomFichierInvalide.arg(nom);
        else if (!writeFileAtomically(chemin, *pdf, &erreur))
            chemin.clear();
    }
    if (chemin.isEmpty()) {
        alerts::inform(textesreservations::kTitreExportImpossible, erreur);
        return false;
    }
    // The file exists by now, so the draft can point to it. The copy to keep is made from the same
    // bytes, so both hold the same contract; with no contracts folder, the draft goes without one.
    maildraft::Brouillon brouillon = brouillonContrat(reservation, gite, adresse, chemin);
    // Without a mail application, the owner is shown the contract where
    // "Générer le contrat PDF" keeps it.
    if (const std::optional<QString> contrats = generationcontrat::dossierContrats(UserDefaults::standard()))
        brouillon.copieAGarder =
            maildraft::copieDans(*contrats,
                                 generationcontrat::nomFichierContrat(textescontrat::nomLocataire(reservation), gite,
                                                                      reservation.startDate()),
                                 *pdf);
    return maildraft::ouvrir(brouillon);
}

QString texteAucunDescriptif(const Settings* gite)
{
    QString texte = QStringLiteral("Rédigez ou joignez l'état descriptif de cet hébergement dans la page "
                                   "Hébergements, carte « État descriptif ».\n\n");
    // The general wording needs a known accommodation outside France. With a null one, the text
    // for France is used.
    if (gite && cachepays::paysDuGite(gite->giteID()) != PaysHébergement::france) {
        texte += QStringLiteral("Un état descriptif du logement, remis au client avant la réservation et annexé au "
                                "contrat, précise ce qui est loué et évite les litiges. Vérifiez les obligations "
                                "propres à votre pays ou à votre région.");
    } else {
        texte += QStringLiteral("En France, un état descriptif doit être remis au client avant la signature et "
                                "annexé au contrat de location saisonnière.");
    }
    return texte;
}

void envoyerEtatDescriptif(Reservation& reservation, Settings* gite)
{
    // A false result is taken to mean that there is no description to send, hence the alert that
    // says where to write one.
    if (etatdescriptifannexe::envoyerDescriptifParMail(reservation, gite))
        return;
    alerts::inform(QStringLiteral("Aucun état descriptif"), texteAucunDescriptif(gite));
}

bool demanderRegeneration(Reservation& reservation)
{
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Régénérer avec les conditions et le descriptif actuels ?");
    demande.text = QStringLiteral(
        "Lors de la première émission du contrat, les conditions générales, les conditions d'annulation et l'état "
        "descriptif annexé ont été figés pour cette réservation. Ils seront effacés : le prochain contrat généré "
        "reprendra les éléments actuels de l'hébergement et les figera à son tour.\n\nÀ utiliser si l'hébergement "
        "a été modifié depuis (nouveau descriptif, conditions corrigées) et que le contrat n'a pas encore été "
        "signé : un contrat déjà signé par le client ne doit pas être réédité avec d'autres conditions ou une "
        "autre annexe.");
    demande.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                       {QStringLiteral("Régénérer"), AlertRequest::Role::Destructive}};
    // Here "Annuler" comes first, so the confirming button is at position 1. Any other answer
    // keeps the frozen texts.
    if (alerts::presenter().showAlert(demande) != 1)
        return false;
    // True therefore needs both the owner's consent and a successful reset. No contract is drawn
    // here: the current texts are taken up the next time one is generated.
    return conditionscontrat::reinitialiserContrat(reservation);
}

} // namespace actionsreservation
