#include "invoices/FactureMail.h"

#include "invoices/FactureNomFichier.h"

#include "invoices/TextesFactures.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/MailDraft.h"
#include "platform/PrivateFolders.h"
#include "rules/NomFichier.h"

namespace facturemail {

void envoyerFactureParMail(const QByteArray& pdf, const FactureSaisonniere& facture, const QString& destinataire,
                           const QString& nomBien, const std::optional<QString>& dossierAGarder)
{
    maildraft::Brouillon brouillon;
    // The mail application reads the attachment when the owner sends the
    // message, maybe after Tavronik has quit: it lives in the folder kept
    // across quits, not in the temporary one removed at exit. A file that
    // could not be written is never attached (a missing file, or an older
    // invoice of the same name), and a message that says the invoice is
    // attached does not open without it: the owner is told instead.
    const QString dossier = privatefolders::lastingFolder();
    const QString fichier = maildraft::nomPieceJointe(
        facturenomfichier::nomFichierFacture(nomBien, facture.numero, QStringLiteral(".pdf")));
    const std::optional<QString> chemin =
        dossier.isEmpty() ? std::nullopt : nomfichier::cheminDansDossier(dossier, fichier);
    QString erreur =
        dossier.isEmpty() ? textesfactures::kDossierPriveImpossible : textesfactures::kNomFichierInvalide.arg(fichier);
    if (!chemin || !writeFileAtomically(*chemin, pdf, &erreur)) {
        alerts::inform(textesfactures::kTitreExportImpossible, erreur);
        return;
    }
    brouillon.piecesJointes = {*chemin};
    if (dossierAGarder) {
        // The invoice as "Enregistrer PDF" keeps it, for the owner to attach.
        const QString nomGarde = facturenomfichier::nomFichierFacture(nomBien, facture.numero, QStringLiteral(".pdf"));
        brouillon.copieAGarder = maildraft::copieDans(*dossierAGarder, nomGarde, pdf);
    }
    brouillon.destinataire = destinataire;
    const QString periode = facture.periodeCourte();
    const QString nom = nomBien.trimmed();
    const QString debutSujet =
        nom.isEmpty() ? QStringLiteral("Facture de location") : QStringLiteral("Facture de location ") + nom;
    brouillon.sujet = debutSujet + QStringLiteral(" – ") + periode;
    brouillon.corps = QStringLiteral("Bonjour,\n\nVeuillez trouver ci-joint votre facture pour votre séjour ") +
                      periode + QStringLiteral(".\n\nCordialement,");
    // Without xdg-email at all, as when it finds no mail application.
    if (!maildraft::ouvrir(brouillon))
        maildraft::signalerSansMessagerie(brouillon);
}

} // namespace facturemail
