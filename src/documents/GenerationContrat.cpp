/*
 * Turns a stay into a saved contract PDF in two stages. genererContrat checks the owner, then
 * freezes and draws at once while the records are at hand, and leaves the save to a zero-delay
 * timer with copies of what it needs. enregistrerContrat tries the contracts folder first and
 * falls back to a save panel, and the caller's callback travels along to whichever of the two
 * writes the file. The only state kept between calls is the replaceable drawing function, which
 * figerEtDessiner looks up each time.
 */
#include "documents/GenerationContrat.h"

#include "documents/ConditionsContrat.h"
#include "documents/PdfContrat.h"
#include "documents/TextesContrat.h"
#include "documents/TextesDocuments.h"
#include "model/DataFolder.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/NotificationCentre.h"
#include "platform/Panels.h"
#include "platform/UserDefaults.h"
#include "rules/DatesFrancaises.h"
#include "rules/NomFichier.h"
#include "ui/OuvertureHebergement.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

namespace generationcontrat {
namespace {

// Shared by the dated and the undated file name, so that the two differ only in their ending.
QString partieNom(const QString& nomLocataire, const Settings* gite)
{
    return nomfichier::prefixeFichierGite(gite) + nomfichier::nomFichierVoyageur(nomLocataire);
}

// Returned by reference so that setDessinForTesting can assign it; it starts empty, which
// figerEtDessiner takes as the real drawing.
Dessin& dessin()
{
    static Dessin d;
    return d;
}

// The object the deferred steps depend on: the caller's, else the application.
QObject* garant(QObject* contexte)
{
    // A step deferred without a contexte is thus tied to the application and still runs.
    return contexte ? contexte : QCoreApplication::instance();
}

// The lambda owns copies of the name, the bytes and the callback, so it doesn't rely on the
// caller's references still being there when the panel answers.
void ecrireDepuisPanneau(const QString& nomLocataire, const QString& nomPropose, const QByteArray& pdf,
                         QObject* contexte, std::function<void()> contratEnregistre)
{
    SavePanelRequest panneau;
    panneau.title = QStringLiteral("Enregistrer le contrat");
    panneau.proposedName = nomPropose;
    panneau.allowedTypes = {FileType{QStringLiteral("Document PDF"), {QStringLiteral("pdf")}}};
    panels::showSavePanel(
        panneau, contexte,
        [nomLocataire, pdf, termine = std::move(contratEnregistre)](const std::optional<QString>& chemin) {
            // Without a chosen path nothing is written, so neither the notice nor the callback may
            // run.
            if (!chemin)
                return;
            QString erreur;
            // A failed write ends here with its message: the panel isn't shown again and the
            // callback doesn't run.
            if (!writeFileAtomically(*chemin, pdf, &erreur)) {
                alerts::inform(textesdocuments::kTitreEnregistrementImpossible, erreur);
                return;
            }
            notifier(QStringLiteral("Contrat généré"),
                     QStringLiteral("Le contrat de ") + nomLocataire + QStringLiteral(" a été enregistré."));
            // Calling an empty std::function throws, hence the test.
            if (termine)
                termine();
        });
}

} // namespace

QString nomFichierContrat(const QString& nomLocataire, const Settings* gite, const QDateTime& arrivee)
{
    // A stay arriving on 4 July 2025 gives the ending "_2025-07-04.pdf"; an invalid date takes the
    // day from appclock instead.
    const QDateTime jour = arrivee.isValid() ? arrivee : appclock::now();
    return nomfichier::nomFichierBorne(QStringLiteral("Contrat_"), partieNom(nomLocataire, gite),
                                       QStringLiteral("_") + datesfrancaises::formater(jour, u"yyyy-MM-dd") +
                                           QStringLiteral(".pdf"));
}

QString nomProposeContrat(const QString& nomLocataire, const Settings* gite)
{
    return nomfichier::nomFichierBorne(QStringLiteral("Contrat_"), partieNom(nomLocataire, gite),
                                       QStringLiteral(".pdf"));
}

void setDessinForTesting(Dessin d)
{
    // Stays in force for every later drawing, those of genererContrat included, until it is set
    // again.
    dessin() = std::move(d);
}

std::optional<QByteArray> figerEtDessiner(Reservation& sejour, const Settings* gite)
{
    // Must come before the drawing, which reads the conditions from the stay. The freeze isn't
    // undone when the drawing then fails.
    conditionscontrat::figerConditionsContrat(sejour, gite);
    if (const Dessin& d = dessin())
        return d(sejour, gite);
    return pdfcontrat::pdfContrat(sejour, gite);
}

std::optional<QString> dossierContrats(const UserDefaults& defaults)
{
    const std::optional<QString> racine = datafolder::racineDuSignetStockage(defaults);
    if (!racine)
        return std::nullopt;
    // Only builds the path; the folder may not exist yet, and enregistrerContrat creates it.
    return QDir(*racine).filePath(QStringLiteral("Documents/Contrats"));
}

void genererContrat(Reservation& sejour, Settings* gite, QObject* contexte, std::function<void()> contratEnregistre)
{
    QObject* const suite = garant(contexte);
    // A name made only of spaces counts as missing, because it is trimmed first.
    if (!gite || gite->ownerName().trimmed().isEmpty()) {
        // The identifier, not the record: the accommodation may be deleted
        // by the next turn of the event loop.
        const std::optional<QString> giteID = gite ? std::optional<QString>(gite->giteID()) : std::nullopt;
        // The timer is dropped if its receiver is destroyed first. The cast gives a null parent
        // when contexte isn't a widget.
        QTimer::singleShot(0, suite, [giteID, parent = QPointer<QObject>(contexte)] {
            signalerProprietaireManquant(giteID, qobject_cast<QWidget*>(parent.data()));
        });
        return;
    }
    const std::optional<QByteArray> pdf = figerEtDessiner(sejour, gite);
    // A failed drawing stops everything here, without an alert, a save or a callback.
    if (!pdf)
        return;
    // Everything the save needs, taken now: the stay or the accommodation may
    // be gone by the next turn of the event loop.
    const QString nom = textescontrat::nomLocataire(sejour);
    const QString fichier = nomFichierContrat(nom, gite, sejour.startDate());
    const QString propose = nomProposeContrat(nom, gite);
    // The lambda is mutable so that the callback can be moved out of it; a const capture would be
    // copied instead.
    QTimer::singleShot(0, suite,
                       [nom, fichier, propose, octets = *pdf, ctx = QPointer<QObject>(contexte),
                        termine = std::move(contratEnregistre)]() mutable {
                           enregistrerContrat(nom, fichier, propose, octets, ctx, std::move(termine));
                       });
}

void signalerProprietaireManquant(const std::optional<QString>& giteID, QWidget* parent)
{
    const QString titre = QStringLiteral("Propriétaire manquant");
    const QString texte = QStringLiteral("Veuillez renseigner le nom et l'adresse du propriétaire dans la carte "
                                         "« Propriétaire » de la page Hébergements avant de générer le contrat.");
    // The way to the card, when there is an accommodation to open it on.
    if (!giteID || !ouverturehebergement::ouvreurProprietaire().installe()) {
        // Without an accommodation or an installed opener, a button to the card would lead
        // nowhere, so the alert is plain.
        alerts::inform(titre, texte);
        return;
    }
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = titre;
    alerte.text = texte;
    alerte.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                      {kOuvrirCarteProprietaire, AlertRequest::Role::Default}};
    // 1 is the position, counted from 0, of the card's button in the list above; changing the
    // order of the buttons means changing this number.
    if (alerts::presenter().showAlert(alerte) == 1)
        ouverturehebergement::ouvreurProprietaire().appeler(*giteID, parent);
}

void enregistrerContrat(const QString& nomLocataire, const QString& nomFichier, const QString& nomPropose,
                        const QByteArray& pdf, QObject* contexte, std::function<void()> contratEnregistre)
{
    const std::optional<QString> dossierContrat = dossierContrats(UserDefaults::standard());
    if (dossierContrat) {
        // The result isn't tested: if the folder can't be made, the write below fails and the
        // panel takes over.
        QDir().mkpath(*dossierContrat);
        // Set beforehand for the case where cheminDansDossier gives no path: the && then skips the
        // write, which would otherwise fill in the message.
        QString erreur = QStringLiteral("nom de fichier invalide");
        const std::optional<QString> chemin = nomfichier::cheminDansDossier(*dossierContrat, nomFichier);
        if (chemin && writeFileAtomically(*chemin, pdf, &erreur)) {
            notifier(QStringLiteral("Contrat généré"), QStringLiteral("Le contrat de ") + nomLocataire +
                                                           QStringLiteral(" a été enregistré dans le dossier "
                                                                          "Contrats."));
            if (contratEnregistre)
                contratEnregistre();
            // Leaving here keeps the panel from opening after a successful write.
            return;
        }
        console::print(QStringLiteral("Erreur d'enregistrement du contrat : ") + erreur);
    }
    // Reached without a usable folder or after a failed write; the callback hasn't run yet on
    // either path, so it can be handed over whole.
    ecrireDepuisPanneau(nomLocataire, nomPropose, pdf, contexte, std::move(contratEnregistre));
}

void notifier(const QString& titre, const QString& corps)
{
    NotificationRequest demande;
    // A fresh identifier each time, so two contracts saved in a row give two distinct notices.
    demande.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    demande.title = titre;
    demande.body = corps;
    demande.sound = true;
    NotificationCentre::shared().addRequest(demande);
}

} // namespace generationcontrat
