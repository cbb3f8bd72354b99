/*
 * Produces the annex that describes an accommodation as PDF bytes, either laid out from a stored
 * text or read from a stored PDF, as pdfDescriptif chooses by mode. figerDescriptif saves that
 * result at the stay's frozen path, and annexeDuSejour later prefers this copy when the stay has
 * contract terms. fusionnerPDF appends an annex to a contract, and envoyerDescriptifParMail
 * attaches one to a mail draft. An annex that cannot be had is nullopt throughout.
 */
#include "documents/EtatDescriptifAnnexe.h"

#include "documents/EtatDescriptifFichiers.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/Espaces.h"
#include "platform/MailDraft.h"
#include "platform/PrivateFolders.h"
#include "platform/pdf/CouleurDocument.h"
#include "platform/pdf/DocumentPdf.h"
#include "platform/pdf/PagesPdf.h"
#include "platform/pdf/TexteLong.h"
#include "rules/Graphemes.h"
#include "rules/NomFichier.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace etatdescriptifannexe {

namespace {

// The annex's own accent, lighter than the palette's coral.
QColor corailAnnexe()
{
    return couleurdocument::accent();
}

StyleTexte style(double taille, QFont::Weight graisse, const QColor& couleur,
                 StyleTexte::Alignement alignement = StyleTexte::Alignement::Gauche)
{
    StyleTexte s;
    s.police = policedocument::police(taille, graisse);
    s.couleur = couleur;
    s.alignement = alignement;
    return s;
}

// One identification row, only when the value is not blank.
void ajouterLigne(const QString& libelle, const QString& valeur, TexteLong& texte)
{
    const QString v = valeur.trimmed();
    if (v.isEmpty())
        return;
    texte.ajouterParagraphe(libelle + QStringLiteral(" : ") + v, style(10, QFont::Normal, Qt::black), 0, 2);
}

void ajouterTexteAnnexe(const QString& annexe, TexteLong& texte)
{
    // Every kind of line break, a blank line between CR and LF included.
    static const QRegularExpression finDeLigne(QStringLiteral("[\\n\\x{000B}\\x{000C}\\r\\x{0085}\\x{2028}\\x{2029}]"));
    const StyleTexte titre = style(11, QFont::Bold, corailAnnexe());
    const StyleTexte corps = style(10, QFont::Normal, Qt::black);
    for (const QString& ligne : annexe.split(finDeLigne)) {
        // The trimmed form serves for the tests and for titles; body lines are added as they
        // stand, with their indentation.
        const QString t = espaces::sansEspacesAuxBords(ligne);
        if (t.isEmpty())
            continue; // the paragraph spaces make the gaps
        if (estTitreAnnexe(t))
            texte.ajouterParagraphe(t, titre, 10, 4);
        else
            texte.ajouterParagraphe(ligne, corps, 0, 2);
    }
}

// A missing accommodation and one with an empty name both get the fallback.
QString nomOu(const Settings* gite, const QString& sinon)
{
    const QString nom = gite ? gite->giteName() : QString();
    return nom.isEmpty() ? sinon : nom;
}

// The annex the guest gets: the one frozen with the stay's contract when it
// has one, else the one in force; a stay not frozen loses any stale copy.
std::optional<QByteArray> annexeDuSejour(const Reservation& sejour, const Settings* gite)
{
    if (sejour.contractTerms().isEmpty()) {
        etatdescriptiffichiers::supprimerDescriptifFige(sejour);
        return pdfDescriptif(gite);
    }
    // A frozen copy that is absent or cannot be read is no failure: the annex in force takes its
    // place.
    if (const std::optional<QString> fige = etatdescriptiffichiers::urlFige(sejour)) {
        QByteArray octets;
        if (QFileInfo(*fige).isFile() && readWholeFile(*fige, &octets))
            return octets;
    }
    return pdfDescriptif(gite);
}

} // namespace

// « ÉQUIPEMENTS » is a title. « CUISINE : » fails on its colon, « Cuisine » differs from its
// upper-case form, and a line of more than 60 graphemes is taken for body text.
bool estTitreAnnexe(const QString& ligne)
{
    const QString t = espaces::sansEspacesAuxBords(ligne);
    if (t.isEmpty() || graphemes::nombre(t) > 60 || t.contains(QLatin1Char(':')))
        return false;
    // Whole code points are tested, since a letter outside the basic plane takes two QChars.
    // Without the need for a letter, a line of digits or dashes would equal its upper-case form
    // and pass for a title.
    const QList<uint> points = t.toUcs4();
    const bool lettre =
        std::any_of(points.begin(), points.end(), [](uint c) { return graphemes::estAlphabetique(char32_t(c)); });
    return lettre && graphemes::majuscules(t) == t;
}

// The accommodation may be null: the annex then carries a generic name and no identification rows.
// Returns nullopt when the PDF document cannot be set up.
std::optional<QByteArray> genererPDFDescriptif(const QString& texte, const Settings* gite)
{
    TexteLong document;
    document.ajouterParagraphe(QStringLiteral("ANNEXE — ÉTAT DESCRIPTIF DE LA LOCATION"),
                               style(15, QFont::Bold, corailAnnexe(), StyleTexte::Alignement::Centre), 0, 4);
    document.ajouterParagraphe(nomOu(gite, QStringLiteral("Hébergement")),
                               style(12, QFont::Bold, Qt::black, StyleTexte::Alignement::Centre), 0, 14);
    document.ajouterParagraphe(QStringLiteral("IDENTIFICATION"), style(11, QFont::Bold, corailAnnexe()), 6, 4);
    if (gite) {
        ajouterLigne(QStringLiteral("Adresse"), gite->address(), document);
        // A capacity of zero or less counts as not filled in, as a blank value does for the text
        // rows.
        if (gite->maxCapacity() > 0)
            ajouterLigne(QStringLiteral("Capacité d'accueil"),
                         QString::number(gite->maxCapacity()) + QStringLiteral(" personne(s) maximum"), document);
        ajouterLigne(QStringLiteral("Classement"), gite->classement(), document);
        ajouterLigne(QStringLiteral("N° d'enregistrement"), gite->registrationNumber(), document);
        ajouterLigne(QStringLiteral("Loueur"), gite->ownerName(), document);
    }
    ajouterTexteAnnexe(texte, document);
    document.ajouterParagraphe(
        QStringLiteral("Document remis au locataire avant la conclusion du contrat, dont il fait partie intégrante."),
        style(8.5, QFont::Normal, QColor::fromRgbF(0.35f, 0.35f, 0.35f)), 16, 2);

    DocumentPdf pdf(DocumentPdf::Repere::OrigineEnBas);
    if (!pdf.estValide())
        return std::nullopt;
    // A4 inset by 50 points on every side. The closing note never ends the
    // annex on a page of its own or with a lone last line: the two lines
    // before it go with it.
    pdf.dessinerTextePagine(document.document(), QRectF(50, 50, 495, 742), 3);
    return pdf.terminer();
}

// One nullopt covers an accommodation with no mode, a blank text, and a PDF that has no path or
// cannot be read, so callers need a single check but cannot tell these cases apart.
std::optional<QByteArray> pdfDescriptif(const Settings* gite)
{
    const std::optional<etatdescriptiffichiers::Mode> mode = etatdescriptiffichiers::lireModeDescriptif(gite);
    if (mode == etatdescriptiffichiers::Mode::texte) {
        const QString texte = etatdescriptiffichiers::lireTexteDescriptif(gite).value_or(QString()).trimmed();
        if (texte.isEmpty())
            return std::nullopt;
        return genererPDFDescriptif(texte, gite);
    }
    if (mode == etatdescriptiffichiers::Mode::pdf) {
        const std::optional<QString> chemin = etatdescriptiffichiers::urlPDFDescriptif(gite);
        QByteArray octets;
        if (!chemin || !readWholeFile(*chemin, &octets))
            return std::nullopt;
        return octets;
    }
    return std::nullopt;
}

void figerDescriptif(const Reservation& sejour, const Settings* gite)
{
    const std::optional<QString> fige = etatdescriptiffichiers::urlFige(sejour);
    if (!fige)
        return;
    // The earlier copy goes first, so that a stay whose accommodation has no annex now does not
    // keep an old one. annexeDuSejour then turns to the annex in force.
    QFile::remove(*fige);
    if (const std::optional<QByteArray> annexe = pdfDescriptif(gite))
        writeFileAtomically(*fige, *annexe);
}

bool annexeLisible(const QByteArray& annexe)
{
    return pagespdf::estLisible(annexe);
}

// The contract comes back unchanged when there is no annex, when the annex is not readable as a
// PDF or when appending fails, so a bad annex does not cost the contract.
QByteArray fusionnerPDF(const QByteArray& contrat, const std::optional<QByteArray>& annexe)
{
    if (!annexe || !annexeLisible(*annexe))
        return contrat;
    return pagespdf::ajouterPages(contrat, *annexe).value_or(contrat);
}

// Returns false when there is no annex, no folder or no written attachment. Past that point it
// returns true even if no mail application opens, that case being handed to
// signalerSansMessagerie.
bool envoyerDescriptifParMail(Reservation& sejour, const Settings* gite)
{
    const std::optional<QByteArray> annexe = annexeDuSejour(sejour, gite);
    if (!annexe)
        return false;
    // The mail application reads the attachment when the owner sends the
    // message, maybe after Tavronik has quit: the folder kept across quits.
    const QString dossier = privatefolders::lastingFolder();
    if (dossier.isEmpty())
        return false;
    const QString slug = nomfichier::slugNomFichier(gite ? gite->giteName() : QString());
    // An empty slug gets a name of its own, without the trailing underscore.
    const QString nom =
        slug.isEmpty() ? QStringLiteral("Etat_descriptif.pdf")
                       : nomfichier::nomFichierBorne(QStringLiteral("Etat_descriptif_"), slug, QStringLiteral(".pdf"));
    const std::optional<QString> chemin = nomfichier::cheminDansDossier(dossier, nom);
    if (!chemin || !writeFileAtomically(*chemin, *annexe))
        return false;

    const QString logement = nomOu(gite, QStringLiteral("le logement"));
    const QString client = nomDuClient(sejour);
    maildraft::Brouillon brouillon;
    const Client* voyageur = sejour.client();
    // The client's address comes before the stay's, which serves when there is no client or the
    // client's address is empty. The recipient stays empty if both are.
    brouillon.destinataire = voyageur && !voyageur->email().isEmpty() ? voyageur->email() : sejour.email();
    brouillon.sujet = QStringLiteral("État descriptif – ") + logement;
    // The space is added only with a name, so that an unknown guest is greeted with « Bonjour, ».
    brouillon.corps = QStringLiteral("Bonjour") + (client.isEmpty() ? QString() : QLatin1Char(' ') + client) +
                      QStringLiteral(",\n\nVeuillez trouver ci-joint l'état descriptif de ") + logement +
                      QStringLiteral(" pour votre séjour.\n\nCordialement,\n") + (gite ? gite->ownerName() : QString());
    brouillon.piecesJointes = {*chemin};
    // Without a mail application, the owner is shown a copy to keep beside
    // the accommodation's état descriptif files, the attachment itself living
    // in a private cache.
    if (const std::optional<QString> descriptifs = etatdescriptiffichiers::dossierDescriptifs())
        brouillon.copieAGarder = maildraft::copieDans(*descriptifs, nom, *annexe);
    if (!maildraft::ouvrir(brouillon))
        maildraft::signalerSansMessagerie(brouillon);
    return true;
}

QString nomDuClient(const Reservation& sejour)
{
    if (const Client* client = sejour.client()) {
        // Trimming after the join copes with a missing part: an empty first name and « Durand »
        // give « Durand ». Two empty names give an empty string, and the stay's guestName is used
        // instead.
        const QString nom = espaces::sansEspacesAuxBords(client->firstName() + QLatin1Char(' ') + client->lastName());
        if (!nom.isEmpty())
            return nom;
    }
    return sejour.guestName();
}

} // namespace etatdescriptifannexe
