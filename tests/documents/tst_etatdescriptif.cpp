/*
 * Checks the descriptive annex of an accommodation from its files on disk to the e-mail that
 * carries it. An accommodation has up to three files sharing one key: the mode, the typed text and
 * the imported PDF; the mode decides which of the other two becomes the annex in force. That annex
 * can be frozen as a copy for one saved stay, merged behind a contract or sent as an attachment.
 * The functions under test find their folder through the shared store, so a case installs one with
 * Banc before calling them. PDFs are compared byte by byte when they must pass through untouched,
 * and by extracted text when they are rendered.
 */
#include "LecturePdf.h"
#include "PdfChiffre.h"
#include "RecordingAlertPresenter.h"
#include "RecordingDesktopFiles.h"
#include "TestMain.h"
#include "TestStore.h"

#include "documents/EtatDescriptifAnnexe.h"
#include "documents/EtatDescriptifFichiers.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/AtomicFile.h"
#include "platform/MailDraft.h"
#include "platform/PrivateFolders.h"
#include "platform/pdf/DocumentPdf.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

using etatdescriptiffichiers::Mode;
using pdfchiffre::pdfChiffre;
using pdfchiffre::sortieQpdf;

namespace {

// A store installed as the shared one: the état descriptif folder lies
// beside it.
struct Banc
{
    // The folder member is already built when this body runs, so its path can be used for the
    // store file.
    Banc()
    {
        TavroPersistence::installShared(TavroPersistence::ouvrirFichier(dossier.filePath(QStringLiteral("T.sqlite"))));
    }
    // This body runs before the folder member is destroyed, so the store is no longer the shared
    // one when its directory is deleted. The case without a folder also counts on no store being
    // left installed.
    ~Banc() { TavroPersistence::installShared(nullptr); }

    ObjectContext& context() { return TavroPersistence::shared().viewContext(); }
    // Dereferenced without a check: valid only while the store is installed.
    QString descriptifs() { return *etatdescriptiffichiers::dossierDescriptifs(); }

    // A fresh identifier by default, so two accommodations never share files by accident. Cases
    // about the key pass their own.
    Settings* gite(const QString& nom, const QString& id = QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        Settings* s = context().insert<Settings>();
        s->setGiteID(id);
        s->setGiteName(nom);
        return s;
    }
    // A saved stay, which has its key.
    Reservation* sejour(const Settings* g)
    {
        Reservation* r = context().insert<Reservation>();
        // Without an accommodation the stay gets a null identifier.
        r->setGiteID(g ? g->giteID() : QString());
        r->setGuestName(QStringLiteral("Voyageur"));
        // Saved outside the assertion, because Q_ASSERT does not evaluate its expression in a
        // release build and the stay would then have no key.
        const bool enregistre = context().save();
        Q_ASSERT(enregistre);
        return r;
    }

    // Deletes the directory with the store and the files made in it when the bench goes out of
    // scope.
    QTemporaryDir dossier;
};

// The bytes of the file; empty when it cannot be read.
QByteArray lire(const QString& chemin)
{
    QByteArray octets;
    readWholeFile(chemin, &octets);
    return octets;
}

// Must return void, since QVERIFY leaves by a plain return. A failure marks the test as failed but
// returns from this helper alone.
void ecrire(const QString& chemin, const QByteArray& octets)
{
    QVERIFY(writeFileAtomically(chemin, octets));
}

// A PDF with one line of text on each page.
QByteArray pdfDePages(const QStringList& pages)
{
    DocumentPdf doc;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The document starts with a page, so a new one is asked for from the second text on: two
        // texts give two pages, not three.
        if (i > 0)
            doc.nouvellePage();
        doc.dessinerTexte(pages[i], StyleTexte{}, QRectF(60, 60, 400, 40));
    }
    // A failed rendering becomes an empty array, which the comparisons that follow would show.
    return doc.terminer().value_or(QByteArray());
}

// Well formed but without pages, so it tells a check on the page count from a check on the syntax.
QByteArray pdfSansPage()
{
    QPDF document;
    document.emptyPDF();
    return sortieQpdf(document);
}

// The fixtures of an imported PDF, by name.
QByteArray fixture(const QString& nom)
{
    // Made once: a PDF carries its creation second, and cases compare the
    // bytes of two fixtures taken at different moments.
    static const QByteArray valide = pdfDePages({QStringLiteral("Annexe importée")});
    if (nom == QLatin1String("valide"))
        return valide;
    // Has no PDF header: the content must decide, not the file name.
    if (nom == QLatin1String("texte"))
        return "Ceci n'est qu'un texte nommé .pdf\n";
    // A PDF is read from the cross-reference data at its end, and keeping the first third cuts
    // that off.
    if (nom == QLatin1String("tronque"))
        return valide.left(valide.size() / 3);
    // Needs a password to open, so it is refused.
    if (nom == QLatin1String("motDePasse"))
        return pdfChiffre(valide, "ouvrir", "proprietaire");
    // The opening password is empty, so readers open it without asking although it is encrypted.
    // It must be accepted like a plain PDF.
    if (nom == QLatin1String("restreint"))
        return pdfChiffre(valide, "", "proprietaire");
    if (nom == QLatin1String("sansPage"))
        return pdfSansPage();
    return {};
}

// -1 means the bytes do not load, which keeps an unreadable document apart from one with zero
// pages.
int nombrePages(const QByteArray& pdf)
{
    lecturepdf::Document d(pdf);
    return d.estCharge() ? d.pdf.pageCount() : -1;
}

// Line breaks and runs of spaces become single spaces, so expected texts do not depend on where
// the layout wraps.
QString texteDe(const QByteArray& pdf)
{
    return lecturepdf::pdftotext(pdf).simplified();
}

// Records the drafts handed to the mail application and answers as told.
struct Messagerie
{
    // The launcher captures this object, so it must stay in place until the destructor takes the
    // launcher away.
    Messagerie()
    {
        maildraft::definirLanceur([this](const maildraft::Brouillon& b) {
            brouillons.append(b);
            // Read at the moment of the call, so later checks see the bytes as they were handed
            // over even if the file changes afterwards.
            pieces.append(b.piecesJointes.isEmpty() ? QByteArray() : lire(b.piecesJointes.first()));
            return lancee;
        });
    }
    // Without this the launcher would keep a pointer to a dead object for the next case.
    ~Messagerie() { maildraft::definirLanceur({}); }

    QList<maildraft::Brouillon> brouillons;
    QList<QByteArray> pieces;
    // The launcher's answer: false stands for a mail command that could not be started.
    bool lancee = true;
};

} // namespace

// The état descriptif files of an accommodation, the annex rendered from its
// text or imported, frozen on a stay, appended to a contract and e-mailed.
class EtatDescriptifTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleGite_data();
    void cleGite();
    void modes();
    void fichierDeMode_data();
    void fichierDeMode();
    void texte();
    void import_data();
    void import();
    void retraitDuPdf_data();
    void retraitDuPdf();
    void sansDossier();

    void titres_data();
    void titres();
    void annexeLonguePaginee();
    void identification_data();
    void identification();
    void annexeEnVigueur_data();
    void annexeEnVigueur();
    void gel();
    void fusion_data();
    void fusion();

    void mail_data();
    void mail();
    void mailDestinataire_data();
    void mailDestinataire();
    void mailSansMessagerie_data();
    void mailSansMessagerie();
    void nomDuClient_data();
    void nomDuClient();
};

void EtatDescriptifTest::cleGite_data()
{
    QTest::addColumn<bool>("avecGite");
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QString>("cle");
    const QString id = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    QTest::newRow("identifiant") << true << id << id;
    // Surrounding blanks are trimmed, so an identifier typed with spaces finds the same files.
    QTest::newRow("espaces et tabulations autour") << true << QStringLiteral(" \t") + id + QStringLiteral("  ") << id;
    QTest::newRow("sans identifiant") << true << QString() << QStringLiteral("default");
    // Null, empty and blank identifiers are separate rows, because QString tells null from empty
    // while the key must not.
    QTest::newRow("vide") << true << QString(QStringLiteral("")) << QStringLiteral("default");
    QTest::newRow("blanc") << true << QStringLiteral(" \t ") << QStringLiteral("default");
    QTest::newRow("sans hébergement") << false << QString() << QStringLiteral("default");
}

void EtatDescriptifTest::cleGite()
{
    QFETCH(bool, avecGite);
    QFETCH(QString, giteID);
    QFETCH(QString, cle);
    Banc b;
    Settings* g = avecGite ? b.gite(QStringLiteral("Gîte"), giteID) : nullptr;
    QCOMPARE(etatdescriptiffichiers::cleGite(g), cle);
    // The file name is the key plus the extension, so the key alone links an accommodation to its
    // files.
    QCOMPARE(etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("txt")),
             QDir(b.descriptifs()).filePath(cle + QStringLiteral(".txt")));
}

void EtatDescriptifTest::modes()
{
    QCOMPARE(etatdescriptiffichiers::tousLesModes(), (QList<Mode>{Mode::aucun, Mode::texte, Mode::pdf}));
    // Round trip: the text written for a mode must be read back as the same mode.
    for (Mode m : etatdescriptiffichiers::tousLesModes())
        QCOMPARE(etatdescriptiffichiers::modeDepuisTexte(etatdescriptiffichiers::texteMode(m)), m);
    QCOMPARE(etatdescriptiffichiers::modeDepuisTexte(QStringLiteral("texte")), Mode::texte);
    // Mode names are case sensitive, and an unknown one gives no mode instead of a default.
    QVERIFY(!etatdescriptiffichiers::modeDepuisTexte(QStringLiteral("Texte")));
    QVERIFY(!etatdescriptiffichiers::modeDepuisTexte(QString()));

    // Written compact: the one member, no space, no line feed.
    Banc b;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::pdf, g);
    const QByteArray octets = lire(*etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("json")));
    QCOMPARE(octets, QByteArray(R"({"mode":"pdf"})"));
    // One brace, six bytes for the quoted name, a colon, five for the quoted value and a brace: 1
    // + 6 + 1 + 5 + 1 = 14. A final line feed would make it 15.
    QCOMPARE(octets.size(), 14);
    for (Mode m : etatdescriptiffichiers::tousLesModes()) {
        // Each pass overwrites the mode left by the previous one, so this also proves that saving
        // replaces the file.
        etatdescriptiffichiers::enregistrerModeDescriptif(m, g);
        QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(g), m);
    }
}

void EtatDescriptifTest::fichierDeMode_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("mode"); // -1: none
    QTest::newRow("texte") << QByteArray(R"({"mode":"texte"})") << int(Mode::texte);
    // Spacing and an extra member are accepted as long as the extra value is a string.
    QTest::newRow("espaces et autre membre texte")
        << QByteArray("{ \"autre\": \"x\",\n \"mode\": \"pdf\" }") << int(Mode::pdf);
    QTest::newRow("capitales") << QByteArray(R"({"mode": "PDF"})") << -1;
    QTest::newRow("autre valeur") << QByteArray(R"({"mode":"html"})") << -1;
    QTest::newRow("sans membre mode") << QByteArray(R"({"autre":"texte"})") << -1;
    // The mode itself is valid here, but one member that is not a string makes the whole file
    // unreadable.
    QTest::newRow("membre qui n'est pas un texte") << QByteArray(R"({"mode":"texte","version":1})") << -1;
    QTest::newRow("mode nombre") << QByteArray(R"({"mode":2})") << -1;
    QTest::newRow("tableau") << QByteArray(R"(["texte"])") << -1;
    QTest::newRow("illisible") << QByteArray("{\"mode\":\"tex") << -1;
    QTest::newRow("vide") << QByteArray() << -1;
}

void EtatDescriptifTest::fichierDeMode()
{
    QFETCH(QByteArray, contenu);
    QFETCH(int, mode);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    // Written directly and not through the saving function, which could not produce these
    // contents.
    ecrire(*etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("json")), contenu);
    const std::optional<Mode> lu = etatdescriptiffichiers::lireModeDescriptif(g);
    // The optional is flattened to an int so that one column can express both a mode and its
    // absence.
    QCOMPARE(lu ? int(*lu) : -1, mode);
}

void EtatDescriptifTest::texte()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    // No file yet, so there is no value; this differs from the empty text further down.
    QVERIFY(!etatdescriptiffichiers::lireTexteDescriptif(g));
    // Kept as typed: leading spaces, accents, the last line feed.
    const QString texte = QStringLiteral("  ÉQUIPEMENTS\nLave-linge : oui – non\n");
    etatdescriptiffichiers::enregistrerTexteDescriptif(texte, g);
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(g), texte);
    const QString chemin = *etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("txt"));
    QCOMPARE(lire(chemin), texte.toUtf8()); // no byte-order mark
    etatdescriptiffichiers::enregistrerTexteDescriptif(QString(), g);
    // Saving an empty text truncates the file and does not remove it. Reading then gives an empty
    // string, not the absence of a value.
    QVERIFY(QFile::exists(chemin));
    QCOMPARE(QFileInfo(chemin).size(), 0);
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(g), QString(QStringLiteral("")));
    // Byte 0xE9 followed by a space is not valid UTF-8. The text is refused as a whole and not
    // returned with replacement characters.
    ecrire(chemin, QByteArray("caf\xe9 latin-1"));
    QVERIFY(!etatdescriptiffichiers::lireTexteDescriptif(g));

    // The three files are independent: a new mode keeps the text.
    etatdescriptiffichiers::enregistrerTexteDescriptif(texte, g);
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::aucun, g);
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(g), texte);
}

void EtatDescriptifTest::import_data()
{
    using etatdescriptiffichiers::RefusImportPDF;
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<RefusImportPDF>("refus");
    // For the accepted rows the refusal column is a filler: the test compares the reason only
    // after a refusal.
    QTest::newRow("PDF") << QStringLiteral("valide") << true << RefusImportPDF::illisible;
    QTest::newRow("restreint par le propriétaire") << QStringLiteral("restreint") << true << RefusImportPDF::illisible;
    QTest::newRow("texte nommé .pdf") << QStringLiteral("texte") << false << RefusImportPDF::illisible;
    QTest::newRow("PDF tronqué") << QStringLiteral("tronque") << false << RefusImportPDF::illisible;
    // The one row with its own reason, so that the user can be told about the password and not
    // about a damaged file.
    QTest::newRow("protégé par mot de passe") << QStringLiteral("motDePasse") << false << RefusImportPDF::motDePasse;
    QTest::newRow("sans page") << QStringLiteral("sansPage") << false << RefusImportPDF::illisible;
    QTest::newRow("fichier absent") << QString() << false << RefusImportPDF::illisible;
}

void EtatDescriptifTest::import()
{
    QFETCH(QString, fixture);
    QFETCH(bool, accepte);
    QFETCH(etatdescriptiffichiers::RefusImportPDF, refus);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    // An earlier annex of two pages is in place first, to prove that a refused import does not
    // damage it.
    const QByteArray ancien = pdfDePages({QStringLiteral("Ancienne annexe"), QStringLiteral("page 2")});
    const QString destination = *etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("pdf"));
    ecrire(destination, ancien);
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::texte, g);

    const QString source = b.dossier.filePath(QStringLiteral("choisi.pdf"));
    // The fixture function needs the global scope here, since the fetched variable of the same
    // name hides it. An empty name leaves the source file missing.
    if (!fixture.isEmpty())
        ecrire(source, ::fixture(fixture));
    // Starts as the password reason, so the rows expecting illisible pass only if the import
    // really writes its reason.
    etatdescriptiffichiers::RefusImportPDF raison = etatdescriptiffichiers::RefusImportPDF::motDePasse;
    QCOMPARE(etatdescriptiffichiers::importerPDFDescriptif(source, g, &raison), accepte);
    if (!accepte)
        QCOMPARE(raison, refus);
    // An accepted file is copied byte for byte, restrictions included; after a refusal the earlier
    // annex is still there.
    QCOMPARE(lire(destination), accepte ? lire(source) : ancien);
    // Holds for refused rows too, because the earlier PDF still exists.
    QCOMPARE(etatdescriptiffichiers::urlPDFDescriptif(g), destination);
    // The source stays where it was; the mode is the card's business.
    QCOMPARE(QFile::exists(source), !fixture.isEmpty());
    QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(g), Mode::texte);
    // No temporary file is left beside it.
    QCOMPARE(QDir(b.descriptifs()).entryList(QDir::Files).size(), 2);
}

void EtatDescriptifTest::retraitDuPdf_data()
{
    QTest::addColumn<QString>("refusCorbeille");
    QTest::newRow("à la corbeille") << QString();
    QTest::newRow("corbeille refusée: supprimé") << QStringLiteral("pas de corbeille ici");
}

void EtatDescriptifTest::retraitDuPdf()
{
    QFETCH(QString, refusCorbeille);
    Banc b;
    RecordingDesktopFiles bureau;
    // A message here makes the recording trash refuse, which must lead to a plain deletion.
    bureau.trashFailure = refusCorbeille;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    const QString pdf = *etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("pdf"));
    ecrire(pdf, pdfDePages({QStringLiteral("Annexe")}));
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("Texte gardé"), g);
    etatdescriptiffichiers::supprimerPDFDescriptif(g);
    // The attempt is recorded even when it is refused, so the trash is tried first in both rows.
    QCOMPARE(bureau.trashed, QStringList{pdf});
    // The recording trash leaves a moved file where it was.
    QCOMPARE(QFile::exists(pdf), refusCorbeille.isEmpty());
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(g), QStringLiteral("Texte gardé"));
    bureau.trashed.clear();
    // Removed by hand since the recording trash moves nothing. The second call then meets a
    // missing file and must not bother the trash.
    QFile::remove(pdf);
    etatdescriptiffichiers::supprimerPDFDescriptif(g);
    QVERIFY(bureau.trashed.isEmpty());
    QVERIFY(!etatdescriptiffichiers::urlPDFDescriptif(g));
}

void EtatDescriptifTest::sansDossier()
{
    // No shared store: no folder, reads give nothing, writes do nothing.
    QVERIFY(!TavroPersistence::hasShared());
    // With a store installed, a null accommodation would use the key "default", so the missing
    // result comes from the missing folder alone.
    QVERIFY(!etatdescriptiffichiers::urlFichierDescriptif(nullptr, QStringLiteral("txt")));
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::texte, nullptr);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("x"), nullptr);
    QVERIFY(!etatdescriptiffichiers::lireModeDescriptif(nullptr));
    QVERIFY(!etatdescriptiffichiers::lireTexteDescriptif(nullptr));
    QVERIFY(!etatdescriptifannexe::pdfDescriptif(nullptr));
    // A directory of its own, because Banc would install a store and defeat the case.
    QTemporaryDir d;
    const QString source = d.filePath(QStringLiteral("a.pdf"));
    ecrire(source, fixture(QStringLiteral("valide")));
    // The source is a valid PDF, so it is the lack of a destination that makes the import fail.
    // The reason argument is optional.
    QVERIFY(!etatdescriptiffichiers::importerPDFDescriptif(source, nullptr));
}

// The rows fix the rule for a title: at least one letter, no lowercase letter, no colon and at
// most 60 characters, with leading blanks allowed.
void EtatDescriptifTest::titres_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<bool>("titre");
    QTest::newRow("capitales accentuées") << QStringLiteral("SITUATION DANS LA LOCALITÉ") << true;
    QTest::newRow("espaces devant") << QStringLiteral("   ÉQUIPEMENTS") << true;
    QTest::newRow("chiffres et lettres") << QStringLiteral("CHAMBRE 2") << true;
    // The limit is inclusive: 60 is still a title, 61 is not.
    QTest::newRow("60 caractères") << QString(60, QLatin1Char('A')) << true;
    QTest::newRow("61 caractères") << QString(61, QLatin1Char('A')) << false;
    QTest::newRow("deux-points") << QStringLiteral("WIFI : OUI") << false;
    QTest::newRow("sans lettre") << QStringLiteral("2024") << false;
    QTest::newRow("minuscules") << QStringLiteral("Altitude : 300 m") << false;
    QTest::newRow("une minuscule") << QStringLiteral("LE LOGEMENt") << false;
    // ß counts as a lowercase letter, so a word otherwise in capitals fails.
    QTest::newRow("eszett") << QStringLiteral("STRAßE") << false;
    QTest::newRow("vide") << QString() << false;
    QTest::newRow("blanc") << QStringLiteral(" \t ") << false;
}

void EtatDescriptifTest::titres()
{
    QFETCH(QString, ligne);
    QFETCH(bool, titre);
    QCOMPARE(etatdescriptifannexe::estTitreAnnexe(ligne), titre);
}

void EtatDescriptifTest::annexeLonguePaginee()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Les Tilleuls"));
    g->setOwnerName(QStringLiteral("Marie Dupont"));
    QStringList lignes;
    for (int i = 1; i <= 300; ++i) {
        // True for 1, 26, 51 and so on up to 276, which gives 12 headings numbered 1 to 12, each
        // after a blank line. The annex text is then 300 + 24 = 324 lines.
        if (i % 25 == 1)
            lignes << QString() << QStringLiteral("RUBRIQUE %1").arg(i / 25 + 1);
        lignes << QStringLiteral("Ligne %1 : équipement décrit").arg(i);
    }
    const std::optional<QByteArray> pdf = etatdescriptifannexe::genererPDFDescriptif(lignes.join(QLatin1Char('\n')), g);
    QVERIFY(pdf);
    const QList<lecturepdf::Mot> mots = lecturepdf::mots(*pdf);
    QVERIFY(!mots.isEmpty());
    // Word positions count pages from 0, so the last word's page plus one is the number of pages.
    const int pages = mots.last().page + 1;
    // A range and not an exact number, since the count depends on the metrics of the fonts in use.
    QVERIFY2(pages >= 6 && pages <= 9, qPrintable(QString::number(pages)));
    QCOMPARE(nombrePages(*pdf), pages);

    // Every word inside the frame, A4 inset by 50 points.
    lecturepdf::Document doc(*pdf);
    for (int p = 0; p < pages; ++p)
        QCOMPARE(doc.pdf.pagePointSize(p), QSizeF(595, 842));
    // The frame is 595 - 100 = 495 by 742 points from (50, 50); the rectangle tested is one point
    // larger on each side to absorb rounding in the word boxes.
    for (const lecturepdf::Mot& m : mots)
        QVERIFY2(QRectF(49, 49, 497, 744).contains(m.cadre), qPrintable(m.texte));

    // The texts in order: title, name, identification, each line, footer last.
    QStringList attendus{QStringLiteral("ANNEXE"), QStringLiteral("Tilleuls"), QStringLiteral("IDENTIFICATION"),
                         QStringLiteral("Dupont")};
    for (int i = 1; i <= 300; ++i)
        attendus << QStringLiteral("%1").arg(i);
    attendus << QStringLiteral("intégrante.");
    // Index of the next text to find. It moves on a match only and other words are skipped, so
    // reaching the end proves that the expected texts occur in this order without listing the
    // whole document.
    qsizetype suivant = 0;
    for (const lecturepdf::Mot& m : mots) {
        if (suivant < attendus.size() && m.texte == attendus.at(suivant))
            ++suivant;
    }
    QCOMPARE(suivant, attendus.size());
    QCOMPARE(mots.last().texte, QStringLiteral("intégrante."));
    // The pages fill before the next begins: the first holds most of its frame.
    qreal basPremiere = 0;
    for (const lecturepdf::Mot& m : mots)
        if (m.page == 0)
            basPremiere = std::max(basPremiere, m.cadre.bottom());
    // The frame ends at 842 - 50 = 792, so the lowest word of page one must lie within about 32
    // points of it.
    QVERIFY2(basPremiere > 760, qPrintable(QString::number(basPremiere)));
}

void EtatDescriptifTest::identification_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<int>("capacite");
    QTest::addColumn<QString>("classement");
    QTest::addColumn<QString>("texte");
    // The address carries a leading space and a line feed, and both must be gone from the row.
    QTest::newRow("complète") << QStringLiteral(" 3 rue des Lilas\n") << 6 << QStringLiteral("3 étoiles")
                              << QStringLiteral("IDENTIFICATION Adresse : 3 rue des Lilas Capacité d'accueil : 6 "
                                                "personne(s) maximum Classement : 3 étoiles N° d'enregistrement : "
                                                "REG-42 Loueur : Marie Dupont LE LOGEMENT");
    // A blank address and a capacity of 0 count as not filled in: their rows disappear, label
    // included.
    QTest::newRow("sans capacité ni adresse")
        << QStringLiteral("  \n") << 0 << QStringLiteral("3 étoiles")
        << QStringLiteral("IDENTIFICATION Classement : 3 étoiles N° d'enregistrement : REG-42 Loueur : Marie "
                          "Dupont LE LOGEMENT");
}

void EtatDescriptifTest::identification()
{
    QFETCH(QString, adresse);
    QFETCH(int, capacite);
    QFETCH(QString, classement);
    QFETCH(QString, texte);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Les Tilleuls"));
    g->setAddress(adresse);
    g->setMaxCapacity(qint16(capacite));
    g->setClassement(classement);
    g->setRegistrationNumber(QStringLiteral("REG-42"));
    g->setOwnerName(QStringLiteral("Marie Dupont"));
    // Mixes what the layout must handle: several blank lines, an indented line, and two lines that
    // look like titles but are not.
    const QString annexe = QStringLiteral("LE LOGEMENT\n\n\n  Surface : 40 m²\nWIFI : OUI\n2024");
    const QString lu = texteDe(*etatdescriptifannexe::genererPDFDescriptif(annexe, g));
    // Checks in one string that the rows, the annex text and the closing note follow each other
    // with nothing between them.
    QVERIFY2(lu.contains(texte + QStringLiteral(" Surface : 40 m² WIFI : OUI 2024 Document remis")), qPrintable(lu));
    QVERIFY(lu.startsWith(QStringLiteral("ANNEXE — ÉTAT DESCRIPTIF DE LA LOCATION Les Tilleuls IDENTIFICATION")));

    // Without an accommodation: its generic name and no rows at all.
    const QString seul = texteDe(*etatdescriptifannexe::genererPDFDescriptif(annexe, nullptr));
    QVERIFY2(seul.startsWith(QStringLiteral("ANNEXE — ÉTAT DESCRIPTIF DE LA LOCATION Hébergement IDENTIFICATION LE "
                                            "LOGEMENT Surface")),
             qPrintable(seul));
}

void EtatDescriptifTest::annexeEnVigueur_data()
{
    QTest::addColumn<QByteArray>("mode"); // empty: no mode file
    QTest::addColumn<QString>("texte");   // null: no text file
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("attendu"); // "" none, "texte" rendered text, "pdf" the imported bytes
    const QString texte = QStringLiteral("\n  ÉQUIPEMENTS\nFour : oui\n\n");
    // An imported PDF is present in this row as well, so the mode is what selects the text.
    QTest::newRow("texte") << QByteArray(R"({"mode":"texte"})") << texte << true << QStringLiteral("texte");
    // Blank lines alone are no annex, so an empty page is not produced.
    QTest::newRow("texte de sauts de ligne")
        << QByteArray(R"({"mode":"texte"})") << QStringLiteral("\n\n \n") << true << QString();
    QTest::newRow("texte absent") << QByteArray(R"({"mode":"texte"})") << QString() << true << QString();
    QTest::newRow("pdf") << QByteArray(R"({"mode":"pdf"})") << texte << true << QStringLiteral("pdf");
    // A missing PDF does not fall back on the text, although there is one.
    QTest::newRow("pdf absent") << QByteArray(R"({"mode":"pdf"})") << texte << false << QString();
    QTest::newRow("aucun") << QByteArray(R"({"mode":"aucun"})") << texte << true << QString();
    QTest::newRow("sans fichier de mode") << QByteArray() << texte << true << QString();
    // An unreadable mode behaves like a missing one and gives no annex.
    QTest::newRow("mode illisible") << QByteArray(R"({"mode":"Texte"})") << texte << true << QString();
}

void EtatDescriptifTest::annexeEnVigueur()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, texte);
    QFETCH(bool, pdf);
    QFETCH(QString, attendu);
    Banc b;
    // No accommodation: the files of the key "default".
    const QString base = QDir(b.descriptifs()).filePath(QStringLiteral("default"));
    // Files are written only for the values a row gives, so a missing file and an empty one remain
    // distinct.
    if (!mode.isEmpty())
        ecrire(base + QStringLiteral(".json"), mode);
    if (!texte.isNull())
        ecrire(base + QStringLiteral(".txt"), texte.toUtf8());
    const QByteArray importe = pdfDePages({QStringLiteral("Descriptif importé")});
    if (pdf)
        ecrire(base + QStringLiteral(".pdf"), importe);

    const std::optional<QByteArray> annexe = etatdescriptifannexe::pdfDescriptif(nullptr);
    // Ends the test on a mismatch, so the optional is dereferenced below only when it holds a
    // value.
    QCOMPARE(annexe.has_value(), !attendu.isEmpty());
    // The imported PDF is returned as it is, byte for byte, and not rendered again.
    if (attendu == QLatin1String("pdf"))
        QCOMPARE(*annexe, importe);
    // Compared by text, because a rendered PDF carries its creation time. The blank lines around
    // the typed text leave no trace.
    if (attendu == QLatin1String("texte"))
        QCOMPARE(texteDe(*annexe), QStringLiteral("ANNEXE — ÉTAT DESCRIPTIF DE LA LOCATION Hébergement "
                                                  "IDENTIFICATION ÉQUIPEMENTS Four : oui Document remis au locataire "
                                                  "avant la conclusion du contrat, dont il fait partie intégrante."));
}

void EtatDescriptifTest::gel()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    Reservation* r = b.sejour(g);
    // Available because the stay was saved: the frozen file is named from the stay's key.
    const QString fige = *etatdescriptiffichiers::urlFige(*r);
    const QString importe = *etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("pdf"));
    ecrire(importe, fixture(QStringLiteral("valide")));
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::pdf, g);
    etatdescriptifannexe::figerDescriptif(*r, g);
    // Freezing copies the bytes, so the copy no longer depends on the accommodation's file.
    QCOMPARE(lire(fige), lire(importe));

    // The frozen copy stays when the annex in force changes…
    ecrire(importe, pdfDePages({QStringLiteral("Nouvelle annexe")}));
    QVERIFY(lire(fige) != lire(importe));
    // …and goes when the stay is frozen again without an annex.
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::aucun, g);
    etatdescriptifannexe::figerDescriptif(*r, g);
    QVERIFY(!QFile::exists(fige));

    // A stay never saved has no key: nothing is written.
    Reservation* nouveau = b.context().insert<Reservation>();
    // An annex is in force again, so the missing key is the one thing that can prevent the copy.
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::pdf, g);
    etatdescriptifannexe::figerDescriptif(*nouveau, g);
    // The folder is completely empty, which also confirms that the copy of the first stay is gone.
    QCOMPARE(QDir(*etatdescriptiffichiers::dossierFiges()).entryList(QDir::Files), QStringList());
}

void EtatDescriptifTest::fusion_data()
{
    QTest::addColumn<QString>("annexe"); // a fixture, or null: none
    QTest::addColumn<bool>("contratLisible");
    QTest::addColumn<int>("pages"); // 0: the contract bytes unchanged
    // One contract page plus two annex pages.
    QTest::newRow("annexe de deux pages") << QStringLiteral("deuxPages") << true << 3;
    // The restricted PDF opens without a password, so its page can be added: 1 + 1 = 2.
    QTest::newRow("annexe restreinte") << QStringLiteral("restreint") << true << 2;
    QTest::newRow("sans annexe") << QString() << true << 0;
    QTest::newRow("annexe illisible") << QStringLiteral("texte") << true << 0;
    QTest::newRow("annexe à mot de passe") << QStringLiteral("motDePasse") << true << 0;
    QTest::newRow("annexe sans page") << QStringLiteral("sansPage") << true << 0;
    // The annex is readable here, but it is not returned in place of the contract.
    QTest::newRow("contrat illisible") << QStringLiteral("deuxPages") << false << 0;
}

void EtatDescriptifTest::fusion()
{
    QFETCH(QString, annexe);
    QFETCH(bool, contratLisible);
    QFETCH(int, pages);
    // The unreadable contract has a PDF header and nothing behind it, so a test of the header
    // alone would let it through.
    const QByteArray contrat =
        contratLisible ? pdfDePages({QStringLiteral("Contrat de location")}) : QByteArray("%PDF-1.4 contrat");
    std::optional<QByteArray> octets;
    if (annexe == QLatin1String("deuxPages"))
        octets = pdfDePages({QStringLiteral("Annexe un"), QStringLiteral("Annexe deux")});
    else if (!annexe.isNull())
        octets = fixture(annexe);
    // The readability test must agree with the merge: these two fixtures are the ones that can be
    // added. No annex is passed as empty bytes, which are not readable either.
    QCOMPARE(etatdescriptifannexe::annexeLisible(octets.value_or(QByteArray())),
             annexe == QLatin1String("deuxPages") || annexe == QLatin1String("restreint"));

    const QByteArray fusion = etatdescriptifannexe::fusionnerPDF(contrat, octets);
    if (pages == 0) {
        // When the merge is impossible the contract comes back unchanged, so a bad annex never
        // costs the user the contract.
        QCOMPARE(fusion, contrat);
        return;
    }
    QCOMPARE(nombrePages(fusion), pages);
    // pdftotext counts pages from 1. The contract comes first and the annex last.
    QVERIFY(lecturepdf::pdftotext(fusion, 1).contains(QStringLiteral("Contrat de location")));
    QVERIFY(lecturepdf::pdftotext(fusion, pages).contains(QStringLiteral("Annexe")));
}

void EtatDescriptifTest::mail_data()
{
    QTest::addColumn<bool>("fige");
    QTest::addColumn<bool>("copieFigee");
    QTest::addColumn<bool>("enVigueur");
    QTest::addColumn<QString>("envoye"); // "fige", "vigueur", or "" (no draft)
    QTest::newRow("figé: sa copie") << true << true << true << QStringLiteral("fige");
    QTest::newRow("figé sans copie: celle en vigueur") << true << false << true << QStringLiteral("vigueur");
    // A leftover copy exists but the stay is not frozen, so the annex in force is sent and the
    // copy is deleted.
    QTest::newRow("non figé: celle en vigueur") << false << true << true << QStringLiteral("vigueur");
    QTest::newRow("non figé, sans annexe") << false << true << false << QString();
    QTest::newRow("figé sans copie ni annexe") << true << false << false << QString();
}

void EtatDescriptifTest::mail()
{
    QFETCH(bool, fige);
    QFETCH(bool, copieFigee);
    QFETCH(bool, enVigueur);
    QFETCH(QString, envoye);
    Banc b;
    Messagerie messagerie;
    RecordingDesktopFiles bureau;
    // Accents, spaces and guillemets are there to exercise the attachment's name, expected below
    // as Gite-Les-Tilleuls: the accent is dropped and each run of other characters becomes one
    // hyphen, with none at the end.
    Settings* g = b.gite(QStringLiteral("Gîte « Les Tilleuls »"));
    g->setOwnerName(QStringLiteral("Marie Dupont"));
    Reservation* r = b.sejour(g);
    r->setEmail(QStringLiteral("voyageur@example.org"));
    // The contract terms are what make a stay frozen; the copy on disk alone does not.
    if (fige)
        r->setContractTerms(QStringLiteral("• Conditions"));
    const QString chemin = *etatdescriptiffichiers::urlFige(*r);
    // Its text differs from the annex in force, so the bytes received tell which of the two was
    // sent.
    const QByteArray figee = pdfDePages({QStringLiteral("Annexe figée")});
    if (copieFigee)
        ecrire(chemin, figee);
    if (enVigueur) {
        ecrire(*etatdescriptiffichiers::urlFichierDescriptif(g, QStringLiteral("pdf")),
               fixture(QStringLiteral("valide")));
        etatdescriptiffichiers::enregistrerModeDescriptif(Mode::pdf, g);
    }

    // The result says whether a draft was made; it is false when there is nothing to attach.
    QCOMPARE(etatdescriptifannexe::envoyerDescriptifParMail(*r, g), !envoye.isEmpty());
    // A stay not frozen keeps no stale copy; a frozen one keeps its own.
    QCOMPARE(QFile::exists(chemin), fige && copieFigee);
    QVERIFY(bureau.opened.isEmpty());
    if (envoye.isEmpty()) {
        QVERIFY(messagerie.brouillons.isEmpty());
        return;
    }
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(messagerie.brouillons.size(), 1);
    const maildraft::Brouillon& m = messagerie.brouillons.first();
    QCOMPARE(m.sujet, QStringLiteral("État descriptif – Gîte « Les Tilleuls »"));
    QCOMPARE(m.corps, QStringLiteral("Bonjour Voyageur,\n\nVeuillez trouver ci-joint l'état descriptif de Gîte « Les "
                                     "Tilleuls » pour votre séjour.\n\nCordialement,\nMarie Dupont"));
    QCOMPARE(m.destinataire, QStringLiteral("voyageur@example.org"));
    // In the folder kept across quits: the mail application reads it later.
    QCOMPARE(m.piecesJointes, QStringList{QDir(privatefolders::lastingFolder())
                                              .filePath(QStringLiteral("Etat_descriptif_Gite-Les-"
                                                                       "Tilleuls.pdf"))});
    // The fixture is rendered once and kept, so asking for it again gives the same bytes as the
    // file written above.
    QCOMPARE(messagerie.pieces.first(), envoye == QLatin1String("fige") ? figee : fixture(QStringLiteral("valide")));
}

void EtatDescriptifTest::mailDestinataire_data()
{
    QTest::addColumn<QString>("adresseClient"); // null: no linked guest
    QTest::addColumn<QString>("adresseSejour");
    QTest::addColumn<QString>("destinataire");
    const QString client = QStringLiteral("client@example.org");
    const QString sejour = QStringLiteral("sejour@example.org");
    // The linked guest's address wins over the one typed on the stay.
    QTest::newRow("adresse du client") << client << sejour << client;
    QTest::newRow("client sans adresse") << QString(QStringLiteral("")) << sejour << sejour;
    QTest::newRow("sans client") << QString() << sejour << sejour;
    // A missing address does not stop the draft: it opens without a recipient.
    QTest::newRow("aucune adresse") << QString(QStringLiteral("")) << QString() << QString();
}

void EtatDescriptifTest::mailDestinataire()
{
    QFETCH(QString, adresseClient);
    QFETCH(QString, adresseSejour);
    QFETCH(QString, destinataire);
    Banc b;
    Messagerie messagerie;
    // Without an accommodation: the key "default", the generic label.
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::texte, nullptr);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("ÉQUIPEMENTS"), nullptr);
    Reservation* r = b.sejour(nullptr);
    // Cleared after the save, so the greeting has no name to use.
    r->setGuestName(QString());
    r->setEmail(adresseSejour);
    // A null address means no linked guest at all; an empty one creates a guest without an
    // address, which must fall back on the stay.
    if (!adresseClient.isNull()) {
        Client* c = b.context().insert<Client>();
        c->setEmail(adresseClient);
        r->setClient(c);
    }
    QVERIFY(etatdescriptifannexe::envoyerDescriptifParMail(*r, nullptr));
    const maildraft::Brouillon& m = messagerie.brouillons.first();
    QCOMPARE(m.destinataire, destinataire);
    QCOMPARE(m.sujet, QStringLiteral("État descriptif – le logement"));
    // Without a guest name the greeting is "Bonjour," alone, and without an accommodation no
    // owner's name follows the closing line.
    QCOMPARE(m.corps, QStringLiteral("Bonjour,\n\nVeuillez trouver ci-joint l'état descriptif de le logement pour "
                                     "votre séjour.\n\nCordialement,\n"));
    // With no accommodation name there is no suffix after the base name.
    QCOMPARE(QFileInfo(m.piecesJointes.first()).fileName(), QStringLiteral("Etat_descriptif.pdf"));
    QVERIFY(texteDe(messagerie.pieces.first()).contains(QStringLiteral("IDENTIFICATION ÉQUIPEMENTS")));
}

void EtatDescriptifTest::mailSansMessagerie_data()
{
    QTest::addColumn<bool>("lancee");
    QTest::addColumn<bool>("copiePossible");
    // Two ways to have no mail application: the command cannot start, or it starts and reports the
    // problem later.
    QTest::newRow("xdg-email absent") << false << true;
    QTest::newRow("aucune messagerie configurée") << true << true;
    QTest::newRow("copie impossible") << false << false;
}

void EtatDescriptifTest::mailSansMessagerie()
{
    QFETCH(bool, lancee);
    QFETCH(bool, copiePossible);
    Banc b;
    Messagerie messagerie;
    messagerie.lancee = lancee;
    RecordingDesktopFiles bureau;
    RecordingAlertPresenter alertes;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    etatdescriptiffichiers::enregistrerModeDescriptif(Mode::texte, g);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("Four : oui"), g);
    Reservation* r = b.sejour(g);
    const QString garde = QDir(b.descriptifs()).filePath(QStringLiteral("Etat_descriptif_Gite.pdf"));
    // A file cannot be written over a directory of the same name, which makes the copy fail
    // without touching permissions.
    if (!copiePossible)
        QVERIFY(QDir().mkpath(garde)); // a folder where the copy would go
    QVERIFY(etatdescriptifannexe::envoyerDescriptifParMail(*r, g));
    const maildraft::Brouillon m = messagerie.brouillons.first();
    // xdg-email started, then reported that no mail application is set up:
    // the draft's own answer when it has one, else the usual one.
    if (lancee) {
        // The command has started, so nothing may be told yet: the alert waits for the report made
        // just below.
        QVERIFY(alertes.alertsShown.isEmpty());
        if (m.sansMessagerie)
            m.sansMessagerie();
        else
            maildraft::signalerSansMessagerie(m);
    }
    // Never the private cache, emptied after some days: the owner's copy
    // beside the accommodation's files, shown in the file manager.
    QVERIFY(bureau.opened.isEmpty());
    // One alert whichever way the failure arrived, so the two paths do not both tell the user.
    QCOMPARE(alertes.alertsShown.size(), 1);
    const QString texte = alertes.alertsShown.first().text;
    if (copiePossible) {
        QCOMPARE(bureau.revealed, QStringList{garde});
        // The kept copy is the same document as the attachment handed to the mail command.
        QCOMPARE(lire(garde), messagerie.pieces.first());
        QVERIFY(texte.contains(QStringLiteral("La pièce jointe est enregistrée dans « %1 » et montrée dans le "
                                              "gestionnaire de fichiers, pour que vous la joigniez à votre message.")
                                   .arg(QDir::toNativeSeparators(garde))));
    } else {
        // Nothing to show: the alert says where the attachment is.
        QVERIFY(bureau.revealed.isEmpty());
        QVERIFY(texte.contains(QStringLiteral("La pièce jointe se trouve dans « %1 », pour que vous la joigniez à "
                                              "votre message.")
                                   .arg(QDir::toNativeSeparators(m.piecesJointes.first()))));
    }
}

void EtatDescriptifTest::nomDuClient_data()
{
    QTest::addColumn<QString>("prenom"); // null with nom: no linked guest
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("voyageur");
    QTest::addColumn<QString>("attendu");
    // A linked guest with a name wins over the name typed on the stay.
    QTest::newRow("client") << QStringLiteral("Marie") << QStringLiteral("Curie") << QStringLiteral("M. C.")
                            << QStringLiteral("Marie Curie");
    // Each part is trimmed and a missing first name leaves no space in front.
    QTest::newRow("nom seul") << QString() << QStringLiteral(" Curie\t") << QStringLiteral("M. C.")
                              << QStringLiteral("Curie");
    // A linked guest whose names are blank counts as unnamed, so the stay's own name is used.
    QTest::newRow("client sans nom") << QStringLiteral(" ") << QString() << QStringLiteral("M. C.")
                                     << QStringLiteral("M. C.");
    QTest::newRow("sans client") << QString() << QString() << QStringLiteral("M. C.") << QStringLiteral("M. C.");
    QTest::newRow("personne") << QString() << QString() << QString() << QString();
}

void EtatDescriptifTest::nomDuClient()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, voyageur);
    QFETCH(QString, attendu);
    // A plain test store is enough, since a name needs neither the shared store nor the annex
    // folder.
    TestStore store;
    Reservation* r = store.context().insert<Reservation>();
    r->setGuestName(voyageur);
    // One name that is not null creates the guest, so " " with a null last name still tests a
    // linked guest.
    if (!prenom.isNull() || !nom.isNull()) {
        Client* c = store.context().insert<Client>();
        c->setFirstName(prenom);
        c->setLastName(nom);
        r->setClient(c);
    }
    QCOMPARE(etatdescriptifannexe::nomDuClient(*r), attendu);
}

TAVRONIK_TEST_MAIN_GUI(EtatDescriptifTest)
#include "tst_etatdescriptif.moc"
