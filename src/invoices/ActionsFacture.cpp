/*
 * Each output action first refuses an invoice without issuer data, then builds the complete
 * document in memory, and only then touches a folder, a panel or the mail. Saving and previewing
 * share one file name and one write helper, and differ in the folder: a fixed one under the data
 * root, or a new one for each preview. Results come back as a path or none, except for the HTML
 * export, which reports through a callback because the save panel answers that way. Deletion
 * stands apart: it asks first, then leaves the removal to the store.
 */
#include "invoices/ActionsFacture.h"

#include "invoices/FactureHtml.h"
#include "invoices/FactureMail.h"
#include "invoices/FactureNomFichier.h"
#include "invoices/FacturePdf.h"
#include "invoices/FactureStore.h"
#include "invoices/TextesFactures.h"
#include "model/DataFolder.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/DesktopFiles.h"
#include "platform/Panels.h"
#include "platform/PrivateFolders.h"
#include "rules/NomFichier.h"

#include <QDir>
#include <QUuid>

namespace actionsfacture {
namespace {

// True means the caller must stop. Each caller returns on it before using *infos, which would be
// undefined behaviour on an empty optional.
bool signalerGiteManquant(const Infos& infos)
{
    if (infos)
        return false;
    alerts::inform(QStringLiteral("Hébergement manquant"),
                   QStringLiteral("Cette facture n'est rattachée à aucun hébergement. Modifiez-la et sélectionnez son "
                                  "hébergement pour générer le PDF."));
    return true;
}

QString nomPDF(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos)
{
    return facturenomfichier::nomFichierFacture(infos.nomBien, facture.numero, QStringLiteral(".pdf"));
}

// The file written whole at the path; false with the reason otherwise (also
// for a name that would not stay inside its folder).
bool ecrireDans(const QString& dossier, const QString& nom, const QByteArray& octets, QString* chemin, QString* erreur)
{
    // The name is joined to the folder by cheminDansDossier, never by hand, since it is built from
    // the property name and the invoice number. On a refusal *chemin is left untouched and nothing
    // is written.
    const std::optional<QString> cible = nomfichier::cheminDansDossier(dossier, nom);
    if (!cible) {
        *erreur = textesfactures::kNomFichierInvalide.arg(nom);
        return false;
    }
    *chemin = *cible;
    return writeFileAtomically(*cible, octets, erreur);
}

} // namespace

// Worked out again at each call, so a change of the stored location applies to the next save
// without a restart.
QString racineDonnees(const UserDefaults& defaults)
{
    return datafolder::racineDuSignetStockage(defaults).value_or(datafolder::racineParDefaut());
}

QString dossierFacturesPDF(const UserDefaults& defaults)
{
    return QDir(racineDonnees(defaults)).filePath(QStringLiteral("Documents/Factures PDF"));
}

std::optional<QString> enregistrerPDF(const FactureSaisonniere& facture, const Infos& infos,
                                      const UserDefaults& defaults)
{
    if (signalerGiteManquant(infos))
        return std::nullopt;
    // Generated before the folder is made: when there is no PDF, the disk is left as it was.
    const std::optional<QByteArray> pdf = facturepdf::genererPDFFacture(facture, *infos);
    if (!pdf)
        return std::nullopt;
    const QString dossier = dossierFacturesPDF(defaults);
    // A folder that cannot be made shows as the failure of the write.
    QDir().mkpath(dossier);
    QString chemin;
    QString erreur;
    // chemin is filled even when the write itself fails, so only the returned value tells whether
    // the file can be opened.
    if (!ecrireDans(dossier, nomPDF(facture, *infos), *pdf, &chemin, &erreur)) {
        console::print(QStringLiteral("Erreur lors de l'enregistrement automatique du PDF : ") + erreur);
        alerts::inform(textesfactures::kTitreEnregistrementImpossible,
                       QStringLiteral("La facture n'a pas pu être enregistrée dans le dossier Documents.\n\n") +
                           erreur);
        return std::nullopt;
    }
    desktopfiles::openFile(chemin);
    alerts::inform(QStringLiteral("Confirmation"),
                   QStringLiteral("Facture enregistrée avec succès dans le dossier « Factures PDF » de la section "
                                  "« Documents »."),
                   AlertRequest::Style::Informational);
    return chemin;
}

// Without issuer data the function leaves before the panel is shown, and fini is not called at
// all; a caller must not wait for it in that case.
void exporterHTML(const FactureSaisonniere& facture, const Infos& infos, QObject* contexte,
                  std::function<void(const std::optional<QString>&)> fini)
{
    if (signalerGiteManquant(infos))
        return;
    // Drawn before the panel, with the settings of now.
    const QByteArray html = facturehtml::texteHTMLFacture(facture, *infos).toUtf8();
    SavePanelRequest demande;
    demande.title = QStringLiteral("Exporter la facture (HTML)");
    demande.proposedName =
        facturenomfichier::nomFichierFacture(infos->nomBien, facture.numero, QStringLiteral(".html"));
    demande.allowedTypes = {FileType{QStringLiteral("Page HTML"), {QStringLiteral("html"), QStringLiteral("htm")}}};
    // html and fini are captured by value because the answer may come after this function has
    // returned; facture and infos are references and must not be used inside the lambda.
    panels::showSavePanel(demande, contexte, [html, fini](const std::optional<QString>& choisi) {
        std::optional<QString> ecrit;
        if (choisi) {
            QString erreur;
            if (writeFileAtomically(*choisi, html, &erreur)) {
                desktopfiles::openFile(*choisi);
                // Set only after a successful write, so a cancelled panel and a failed write both
                // reach fini as none.
                ecrit = choisi;
            } else {
                alerts::inform(textesfactures::kTitreExportImpossible, erreur);
            }
        }
        // fini is empty by default, and calling an empty std::function throws.
        if (fini)
            fini(ecrit);
    });
}

void envoyerParMail(const FactureSaisonniere& facture, const Infos& infos, const UserDefaults& defaults)
{
    if (signalerGiteManquant(infos))
        return;
    const std::optional<QByteArray> pdf = facturepdf::genererPDFFacture(facture, *infos);
    if (!pdf)
        return;
    // The PDF goes as bytes, not as a file; the folder is passed along for the case where it has
    // to be written.
    facturemail::envoyerFactureParMail(*pdf, facture, facture.emailContact, infos->nomBien,
                                       dossierFacturesPDF(defaults));
}

std::optional<QString> apercu(const FactureSaisonniere& facture, const Infos& infos)
{
    if (signalerGiteManquant(infos))
        return std::nullopt;
    const std::optional<QByteArray> pdf = facturepdf::genererPDFFacture(facture, *infos);
    if (!pdf)
        return std::nullopt;
    QString erreur;
    QString chemin;
    const QString prive = privatefolders::lastingFolder();
    // An empty private folder gives an empty path, which the test below catches before mkpath. The
    // new UUID gives each preview its own folder, so two previews of one invoice have the same
    // file name without one replacing the other.
    const QString dossier = prive.isEmpty()
                                ? QString()
                                : QDir(prive).filePath(QStringLiteral("Tavronik-") +
                                                       QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (dossier.isEmpty() || !QDir().mkpath(dossier)) {
        erreur = QStringLiteral("Le dossier de l'aperçu n'a pas pu être créé.");
    } else if (ecrireDans(dossier, nomPDF(facture, *infos), *pdf, &chemin, &erreur)) {
        desktopfiles::openFile(chemin);
        return chemin;
    }
    // Both failures end here with erreur filled: by the folder message above, or by ecrireDans.
    alerts::inform(textesfactures::kTitreApercuImpossible, erreur);
    return std::nullopt;
}

bool demanderSuppression(FactureStore& store, const FactureSaisonniere& facture)
{
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Supprimer cette facture ?");
    demande.text =
        QStringLiteral("La facture N° ") + facture.numero + QStringLiteral(" sera définitivement supprimée.");
    demande.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                       {QStringLiteral("Supprimer"), AlertRequest::Role::Destructive}};
    // 1 is the position of "Supprimer" in the list above, counted from 0. Reordering the buttons
    // means changing this number; any other answer leaves the invoice in place.
    if (alerts::presenter().showAlert(demande) != 1)
        return false;
    QString erreur;
    if (store.remove(facture, &erreur))
        return true;
    alerts::inform(textesfactures::kTitreSuppressionImpossible, erreur);
    return false;
}

} // namespace actionsfacture
