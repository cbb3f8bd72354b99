#include "invoices/FactureService.h"

#include "platform/AtomicFile.h"
#include "platform/MailDraft.h"
#include "platform/PrivateFolders.h"
#include "rules/NomFichier.h"

namespace FactureService {

void envoyerFactureParMail(const QByteArray& pdf, const FactureSaisonniere& facture, const QString& destinataire,
                           const QString& nomBien)
{
    maildraft::Brouillon brouillon;
    // The mail application reads the attachment when the owner sends the
    // message, maybe after Tavronik has quit: it lives in the folder kept
    // across quits, not in the temporary one removed at exit. A file that
    // could not be written is not attached: neither a missing file (the
    // draft would not open) nor an older invoice of the same name.
    const QString dossier = privatefolders::lastingFolder();
    if (!dossier.isEmpty()) {
        const std::optional<QString> chemin =
            textes::cheminDansDossier(dossier, nomFichierFacture(nomBien, facture.numero, QStringLiteral(".pdf")));
        if (chemin && writeFileAtomically(*chemin, pdf))
            brouillon.piecesJointes = {*chemin};
    }
    brouillon.destinataire = destinataire;
    const QString periode = facture.periodeCourte();
    const QString nom = nomBien.trimmed();
    const QString debutSujet =
        nom.isEmpty() ? QStringLiteral("Facture de location") : QStringLiteral("Facture de location ") + nom;
    brouillon.sujet = debutSujet + QStringLiteral(" – ") + periode;
    brouillon.corps = QStringLiteral("Bonjour,\n\nVeuillez trouver ci-joint votre facture pour votre séjour ") +
                      periode + QStringLiteral(".\n\nCordialement,");
    maildraft::ouvrir(brouillon);
}

} // namespace FactureService
