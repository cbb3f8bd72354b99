#pragma once

#include "invoices/FactureSaisonniere.h"
#include "platform/pdf/StyleTexte.h"
#include "rules/ReglagesFiscaux.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

class DocumentPdf;
class Settings;
class UserDefaults;

// What the renderings of an invoice (PDF, HTML, e-mail) share: the issuer
// data, the choice of the fiscal settings and the settings value that every
// money text of a rendering reads, and the long date text. Main thread only:
// renderings share reglagesParDefaut and must never overlap.
namespace FactureService {

// The issuer of an invoice, as printed: the owner and the accommodation.
struct InfosBailleur
{
    QString nom;
    QString adresseProprietaire;
    QString nomBien;
    QString adresseBien;  // PDF only
    QString siret;        // printed after the country's company-identifier label
    int capaciteBien = 0; // printed when at least 1
    QString numeroEnregistrement;
    QString classement;
    std::optional<QString> giteID; // second choice of the fiscal-settings key

    friend bool operator==(const InfosBailleur&, const InfosBailleur&) = default;
};

// An owner field of the accommodation trimmed of white space and line breaks
// when something is left, else the common text stored under the key
// ("ownerName", "ownerAddress", "ownerSiret") as stored, else empty.
QString valeurProprietaire(const QString& valeur, const QString& cle, const UserDefaults& defaults);

// The issuer data of one accommodation: the owner fields falling back to the
// common ones of the user defaults, the display name (Settings::nomAffiche),
// the address as stored, the capacity, the registration number and the
// classement trimmed.
InfosBailleur infosBailleur(const Settings& gite, const UserDefaults& defaults);

// The issuer data of an invoice: that of the first accommodation whose giteID
// equals the invoice's exactly; none when the invoice has no giteID or its
// accommodation no longer exists (the outputs then say so).
std::optional<InfosBailleur> infosBailleurDeFacture(const FactureSaisonniere& facture, const QList<Settings*>& gites,
                                                    const UserDefaults& defaults);

// The settings of the rendering under way. Created on first use from the key
// "default"; each rendering first sets it to reglagesFiscauxFacture and reads
// every country, label, number and mention from it; it is not restored after.
RéglagesFiscaux& reglagesParDefaut();

// The fiscal settings of an invoice: the key is its giteID when not empty
// (untrimmed), else the issuer's giteID when there is one (even empty), else
// "default".
RéglagesFiscaux reglagesFiscauxFacture(const FactureSaisonniere& facture, const InfosBailleur& infos);

// The money text of a rendering: the amount in the currency of
// reglagesParDefaut with exactly 2 decimals ("1 234,50 €").
QString texteMontant(double montant);

// "5 juillet 2025", in the local time zone.
QString formaterDateLongue(const QDateTime& date);

// One text block of the invoice page (origin at the top left): laid out in a
// column of that width and at most 400 points high (the lines beyond are
// left out), from y down; x is the column's left edge, or its centre for a
// centred text. Returns the height used; 0 when the document could not be
// made.
double dessinerTexte(DocumentPdf& page, const QString& texte, const QFont& police, const QColor& couleur,
                     StyleTexte::Alignement alignement, double x, double y, double largeur);

// The PDF of an invoice: an A4 page in points (more pages when its lines
// run past the footer, each with the footer); none when the PDF could not
// be made. Sets reglagesParDefaut to the invoice's settings.
std::optional<QByteArray> genererPDFFacture(const FactureSaisonniere& facture, const InfosBailleur& infos);
// That PDF written atomically to the path: false with the reason otherwise.
bool ecrirePDFFacture(const FactureSaisonniere& facture, const InfosBailleur& infos, const QString& chemin,
                      QString* erreur = nullptr);

// The HTML document of an invoice (self-contained: inline style sheet, no
// image, no script), every text of the owner or the guest escaped. Sets
// reglagesParDefaut to the invoice's settings.
QString texteHTMLFacture(const FactureSaisonniere& facture, const InfosBailleur& infos);
// That document written atomically in UTF-8 to the path.
bool ecrireHTMLFacture(const FactureSaisonniere& facture, const InfosBailleur& infos, const QString& chemin,
                       QString* erreur = nullptr);
// That document written to nomFichierFacture(…, ".html", "Facture_") in the
// private folder kept across quits, for the save panel to copy it; its path,
// or none when it could not be written.
std::optional<QString> genererHTMLFacture(const FactureSaisonniere& facture, const InfosBailleur& infos);
// The security-deposit part of the HTML totals, empty without a deposit
// above 0; in the currency of reglagesParDefaut.
QString ligneDepotGarantieHTML(const FactureSaisonniere& facture);
// "&", "<", ">" and '"' as entities, in that order; single quotes kept.
QString echapperHTML(const QString& texte);

// The file name of an invoice: debut ("Facture-"), the file-name slug of the
// accommodation's name followed by "_" when it is not empty, the number as
// typed with "/", "\", NUL and control characters turned into "-", and the
// extension (".pdf"). Within 255 bytes: the slug is cut first, the number
// only when it alone is too long.
QString nomFichierFacture(const QString& nomBien, const QString& numero, const QString& extension,
                          const QString& debut = QStringLiteral("Facture-"));

// An e-mail draft of the invoice in the owner's mail application: the PDF
// written under nomFichierFacture(nomBien, numero, ".pdf") in the private
// folder kept across quits (it must outlive the draft, and the application),
// and attached; when it cannot be written, "Export impossible" with the
// reason and no draft. The subject "Facture de location ",
// the trimmed name, " – " and the period; the body; the recipient when it is
// a plain address. The attachment's name carries no quote, comma or control
// character (maildraft::nomPieceJointe). Without a mail application, the
// invoice is written under nomFichierFacture(nomBien, numero, ".pdf") into
// dossierAGarder ("Factures PDF") and shown there.
void envoyerFactureParMail(const QByteArray& pdf, const FactureSaisonniere& facture, const QString& destinataire,
                           const QString& nomBien, const std::optional<QString>& dossierAGarder = std::nullopt);

} // namespace FactureService
