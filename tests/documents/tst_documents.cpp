/*
 * Runs the document code against real files in temporary folders, with Qt Test. The first tests
 * call the attributions, fichiersdocuments, listedocuments and lignedocument functions directly.
 * The later ones build an ArbreDocuments tree, open a PageDocuments on its context and selection,
 * act through the page, then check the disk, the attribution file and the page's lists. The
 * recording presenters stand in for panels, alerts and the desktop: they are declared before the
 * operation they observe, and feed it the prepared answers. A page is reloaded after files are put
 * on disk behind its back, because its lists are compared as they stood at the last reload or
 * operation.
 */
#include "ArbreDocuments.h"
#include "EcrituresLimitees.h"
#include "RecordingAlertPresenter.h"
#include "RecordingDesktopFiles.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "documents/Attributions.h"
#include "documents/DocumentCategory.h"
#include "documents/FichiersDocuments.h"
#include "documents/LigneDocument.h"
#include "documents/ListeDocuments.h"
#include "documents/PageDocuments.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using attributions::Attributions;
using attributions::GiteDocument;

namespace {

// Keeps the order of the list, so comparing the result checks the sort as well as the contents.
QStringList noms(const QList<listedocuments::FichierDocument>& documents)
{
    QStringList resultat;
    for (const auto& d : documents)
        resultat.append(d.nom);
    return resultat;
}

// The same for the page's rows, where the file sits one level down, in the row's document.
QStringList noms(const QList<PageDocuments::Ligne>& lignes)
{
    QStringList resultat;
    for (const auto& l : lignes)
        resultat.append(l.document.nom);
    return resultat;
}

QStringList libelles(const QList<DocumentCategory>& categories)
{
    QStringList resultat;
    for (const auto& c : categories)
        resultat.append(c.rawValue);
    return resultat;
}

// The star stands for the date and time added to the name. Hidden is asked for so that a file
// whose name starts with a dot is still found.
QStringList fichiersMisDeCote(const QString& dossier)
{
    return QDir(dossier).entryList({attributions::kNomFichier + QStringLiteral(".illisible-*")},
                                   QDir::Files | QDir::Hidden);
}

// Matches folders as well as files, since the copy of a folder also goes through a temporary name.
// Hidden and System make leftovers visible that a plain listing would skip, so an empty result
// really means that none is left.
QStringList copiesTemporaires(const QString& dossier)
{
    return QDir(dossier).entryList({fichiersdocuments::kPrefixeTemporaire + QStringLiteral("*")},
                                   QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Dates a file or a folder back by a day, as if an earlier session had left it.
void vieillir(const QString& chemin)
{
    // Both the access and the modification time go back by 24 * 3600 = 86400 seconds, which leaves
    // no doubt about the order of events, whatever the resolution of the file system's clock.
    const timespec hier{std::time(nullptr) - 24 * 3600, 0};
    const timespec dates[2] = {hier, hier};
    // With AT_SYMLINK_NOFOLLOW, a link would have its own dates changed, not those of its target.
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), dates, AT_SYMLINK_NOFOLLOW), 0);
}

// Looks at the entry itself, so a link whose target is missing counts as a link too.
bool estLien(const QString& chemin)
{
    return QFileInfo(chemin).isSymLink();
}

} // namespace

// The attribution file, the names, the listings and the page's operations on
// a real temporary data folder.
class DocumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test and before every row of a data-driven one, so nothing
    // saved in the standard defaults passes from one to the next.
    void init() { testsupport::clearStandardDefaults(); }

    // A slot ending in _data fills the rows for the slot of the same name and is not run as a test
    // of its own. Its column names must match the QFETCH names there.
    void cleAttribution_data();
    void cleAttribution();
    void lectureIllisibleDonneVide_data();
    void lectureIllisibleDonneVide();
    void ecritureTrieeEtIndentee();
    void ecritureDesTextes_data();
    void ecritureDesTextes();
    void fichierIllisibleMisDeCoteAvantEcriture();
    void resolution_data();
    void resolution();
    void nomUnique_data();
    void nomUnique();
    void ordreDesDocumentsEtDesHebergements();
    void menuDeLaLigne();
    void typeDeFichier_data();
    void typeDeFichier();
    void categories();
    void listage();
    void listageSuitLesChangements_data();
    void listageSuitLesChangements();
    void filtreEtSection();
    void sectionSansIdentifiant();
    void importCopieEtAttribue();
    void importAnnuleCreeLeDossier();
    void depotDeplaceOuCopie();
    void depotParUnLien();
    void depotRefuseDansSoiMeme();
    void ongletDeplaceOuCopie();
    void copieTueeEnCours_data();
    void copieTueeEnCours();
    void copieEchoueSansReste();
    void fichiersLaissesDeCote_data();
    void fichiersLaissesDeCote();
    void liensSuivis();
    void liensDansUnDossier();
    void sansDossierRefuse();
    void suppression();
};

// A key is the path relative to the Documents folder, or the bare file name when the document lies
// elsewhere.
void DocumentsTest::cleAttribution_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("cle");
    QTest::newRow("category") << "/d/Documents/Contrats/Bail.pdf"
                              << "Contrats/Bail.pdf";
    QTest::newRow("root") << "/d/Documents/Notes.pdf"
                          << "Notes.pdf";
    // Dot segments are resolved before the folder is stripped: "Autres/../Contrats/./Bail.pdf"
    // becomes "Contrats/Bail.pdf". Otherwise one document could have several keys.
    QTest::newRow("dots cleaned") << "/d/Documents/Autres/../Contrats/./Bail.pdf"
                                  << "Contrats/Bail.pdf";
    QTest::newRow("outside") << "/tmp/Bail.pdf"
                             << "Bail.pdf";
    // "/d/Documents2" starts with the same text as "/d/Documents" but is another folder. The
    // comparison has to stop at a path separator, or the key would begin with "2/".
    QTest::newRow("prefix only") << "/d/Documents2/Bail.pdf"
                                 << "Bail.pdf";
}

// The folder is passed with a trailing slash here and without one in resolution(); both forms have
// to work.
void DocumentsTest::cleAttribution()
{
    QFETCH(QString, document);
    QFETCH(QString, cle);
    QCOMPARE(attributions::cleAttribution(document, QStringLiteral("/d/Documents/")), cle);
}

// Three ways of not being an object of strings: another JSON type at the top, a value that is not
// text, and a text cut short.
void DocumentsTest::lectureIllisibleDonneVide_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::newRow("array") << QByteArray("[\"a\"]");
    QTest::newRow("number value") << QByteArray("{\"a.pdf\": 3}");
    QTest::newRow("junk") << QByteArray("{\"a.pdf\": ");
}

// Reading reports no error: whatever cannot be used gives an empty map.
void DocumentsTest::lectureIllisibleDonneVide()
{
    QFETCH(QByteArray, contenu);
    QTemporaryDir dossier;
    ArbreDocuments::fichier(dossier.filePath(attributions::kNomFichier), contenu);
    QVERIFY(attributions::lireAttributions(dossier.path()).isEmpty());
    // A folder that does not exist reads as empty too, which is the normal state before the first
    // attribution.
    QVERIFY(attributions::lireAttributions(dossier.filePath(QStringLiteral("absent"))).isEmpty());
}

// Pins the exact bytes of the file: keys in order, four spaces of indentation, one entry a line
// and a final line break. "Contrats/b.pdf" precedes "a.pdf" because upper-case letters sort before
// lower-case ones.
void DocumentsTest::ecritureTrieeEtIndentee()
{
    QTemporaryDir dossier;
    const Attributions a{{QStringLiteral("Contrats/b.pdf"), QStringLiteral("B")},
                         {QStringLiteral("a.pdf"), QStringLiteral("A")}};
    QVERIFY(attributions::enregistrerAttributions(a, dossier.path()));
    const QByteArray octets = ArbreDocuments::contenu(dossier.filePath(attributions::kNomFichier));
    // Each slash escaped.
    QCOMPARE(octets, QByteArray("{\n    \"Contrats\\/b.pdf\": \"B\",\n    \"a.pdf\": \"A\"\n}\n"));
    // What was written reads back equal, so the escaping of slashes is undone on the way in.
    QCOMPARE(attributions::lireAttributions(dossier.path()), a);
    // Slashes left as they are, as other writers put them, read the same.
    ArbreDocuments::fichier(dossier.filePath(attributions::kNomFichier), "{\"Contrats/b.pdf\": \"B\"}");
    QCOMPARE(attributions::lireAttributions(dossier.path()).value(QStringLiteral("Contrats/b.pdf")), u"B");
}

// Each row gives a key, a value and the line expected for them, without its indentation.
void DocumentsTest::ecritureDesTextes_data()
{
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QByteArray>("ligne");
    QTest::newRow("accents") << QStringLiteral("Été à Noël.jpg") << QStringLiteral("Gîte")
                             << QByteArray("\"\xC3\x89t\xC3\xA9 \xC3\xA0 No\xC3\xABl.jpg\": \"G\xC3\xAEte\"");
    QTest::newRow("quote and backslash") << QStringLiteral("a \"b\" \\c.pdf") << QString()
                                         << QByteArray("\"a \\\"b\\\" \\\\c.pdf\": \"\"");
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\r\b\f") + QChar(1) + QChar(0x1f) << QStringLiteral("x")
                              << QByteArray("\"a\\tb\\nc\\r\\b\\f\\u0001\\u001f\": \"x\"");
    QTest::newRow("slashes") << QStringLiteral("Factures PDF/2026/F-1.pdf") << QStringLiteral("a/b")
                             << QByteArray("\"Factures PDF\\/2026\\/F-1.pdf\": \"a\\/b\"");
    // A QString holds this character as two UTF-16 units. They have to come out together as one
    // sequence of four UTF-8 bytes, not as two separate halves.
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\xF0\x9F\x98\x80.png") << QStringLiteral("A")
                                            << QByteArray("\"\xF0\x9F\x98\x80.png\": \"A\"");
}

void DocumentsTest::ecritureDesTextes()
{
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(QByteArray, ligne);
    QTemporaryDir dossier;
    // "0.pdf" sorts before every key of the rows, so the tested entry is the last one. That is why
    // the expected text has a comma after the first line and none after the second.
    const Attributions a{{cle, valeur}, {QStringLiteral("0.pdf"), QStringLiteral("Z")}};
    QVERIFY(attributions::enregistrerAttributions(a, dossier.path()));
    QCOMPARE(ArbreDocuments::contenu(dossier.filePath(attributions::kNomFichier)),
             QByteArray("{\n    \"0.pdf\": \"Z\",\n    ") + ligne + QByteArray("\n}\n"));
    QCOMPARE(attributions::lireAttributions(dossier.path()), a);
    // Saving an empty map keeps the file and writes an object without entries, braces on two
    // lines; the previous entries are gone.
    QVERIFY(attributions::enregistrerAttributions({}, dossier.path()));
    QCOMPARE(ArbreDocuments::contenu(dossier.filePath(attributions::kNomFichier)), QByteArray("{\n}\n"));
}

// An unreadable file is renamed before a new one takes its place, so what the owner had in it can
// still be recovered by hand.
void DocumentsTest::fichierIllisibleMisDeCoteAvantEcriture()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(attributions::kNomFichier);
    ArbreDocuments::fichier(chemin, "[\"a.pdf\", \"B\"]");
    // The function receives the map as read, changes it in place, and the result is then saved.
    // Here it starts empty, because the array on disk cannot be read as attributions.
    QVERIFY(attributions::modifierAttributions(dossier.path(), [](Attributions& a) {
        QVERIFY(a.isEmpty());
        a.insert(QStringLiteral("c.pdf"), QStringLiteral("C"));
    }));
    QCOMPARE(attributions::lireAttributions(dossier.path()), (Attributions{{"c.pdf", "C"}}));
    const QStringList cote = fichiersMisDeCote(dossier.path());
    QCOMPARE(cote.size(), 1);
    // The suffix is a date of eight digits and a time of six.
    QVERIFY2(QRegularExpression(QStringLiteral("\\.illisible-\\d{8}-\\d{6}$")).match(cote.first()).hasMatch(),
             qPrintable(cote.first()));
    // The bytes set aside are the old ones, unchanged.
    QCOMPARE(ArbreDocuments::contenu(dossier.filePath(cote.first())), QByteArray("[\"a.pdf\", \"B\"]"));
    // A readable file is simply replaced.
    QVERIFY(attributions::enregistrerAttributions({}, dossier.path()));
    // Still one: the file replaced just before was readable, so it was not set aside.
    QCOMPARE(fichiersMisDeCote(dossier.path()).size(), 1);
}

// The order of the rules: a non-empty value under the document's key wins; failing that, the first
// accommodation whose slug is found in the file name; failing that, none.
void DocumentsTest::resolution_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<Attributions>("attributions");
    QTest::addColumn<QList<GiteDocument>>("gites");
    QTest::addColumn<QString>("attendu"); // null: none

    const GiteDocument gite{"G1", "Gîte"};
    const GiteDocument mer{"M1", "Vue mer"};
    // This name contains the slugs of both accommodations, "Vue-mer" and, with case ignored,
    // "Gite", so the rows can tell which rule or which match wins.
    const QString doc = QStringLiteral("/d/Documents/Contrats/Contrat_Vue-mer_gite-juillet.pdf");
    QTest::newRow("explicit") << doc << Attributions{{"Contrats/Contrat_Vue-mer_gite-juillet.pdf", "X"}}
                              << QList<GiteDocument>{gite} << "X";
    // An empty value counts as no attribution at all, so the file name decides and gives G1.
    QTest::newRow("empty value falls back to slug")
        << doc << Attributions{{"Contrats/Contrat_Vue-mer_gite-juillet.pdf", ""}} << QList<GiteDocument>{gite} << "G1";
    // The slug of "Gîte" loses its accent and is compared without regard to case, so it is found
    // in "gite-juillet".
    QTest::newRow("slug Gite, case ignored")
        << "/d/Documents/gite-juillet.pdf" << Attributions{} << QList<GiteDocument>{gite} << "G1";
    // The file name is not stripped of its accents: "Gîte.pdf" does not contain the slug "Gite",
    // and nothing is found.
    QTest::newRow("accent counts") << "/d/Documents/Gîte.pdf" << Attributions{} << QList<GiteDocument>{gite}
                                   << QString();
    QTest::newRow("first of two slugs") << doc << Attributions{} << QList<GiteDocument>{mer, gite} << "M1";
    // The search ends at the first match even when that accommodation has no identifier. The
    // result is none, not the G1 that comes next.
    QTest::newRow("first match without id")
        << doc << Attributions{} << QList<GiteDocument>{{QString(), "Vue mer"}, gite} << QString();
    // A missing name or one made of punctuation leaves an empty slug. Every text contains the
    // empty text, so such a slug has to be skipped or it would claim all documents.
    QTest::newRow("no name, punctuation only") << "/d/Documents/---.pdf" << Attributions{}
                                               << QList<GiteDocument>{{"A", QString()}, {"B", " « » "}} << QString();
    // The value is returned as stored, without checking that an accommodation has that identifier:
    // the list is empty here and "X" still comes back.
    QTest::newRow("outside keyed by name")
        << "/tmp/Bail.pdf" << Attributions{{"Bail.pdf", "X"}} << QList<GiteDocument>{} << "X";
}

void DocumentsTest::resolution()
{
    QFETCH(QString, document);
    QFETCH(Attributions, attributions);
    QFETCH(QList<GiteDocument>, gites);
    QFETCH(QString, attendu);
    const std::optional<QString> gite =
        attributions::giteDuDocument(document, QStringLiteral("/d/Documents"), attributions, gites);
    // Checked on its own first because QCOMPARE treats a null QString and an empty one as equal;
    // only has_value() separates "none" from an empty identifier.
    QCOMPARE(gite.has_value(), !attendu.isNull());
    if (gite)
        QCOMPARE(*gite, attendu);
}

// A taken name gets a number from 2 upwards, put before the last extension.
void DocumentsTest::nomUnique_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("presents");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("free") << "Bail.pdf" << QStringList{} << "Bail.pdf";
    // "Bail 2.pdf" is taken as well, so counting goes on to 3.
    QTest::newRow("Bail 3") << "Bail.pdf" << QStringList{"Bail.pdf", "Bail 2.pdf"} << "Bail 3.pdf";
    QTest::newRow("no extension") << "Notes" << QStringList{"Notes"} << "Notes 2";
    // Only what follows the last dot is the extension: "rapport.final" keeps its own dot and the
    // number goes after it.
    QTest::newRow("last dot") << "rapport.final.pdf" << QStringList{"rapport.final.pdf"} << "rapport.final 2.pdf";
    // A dot in first place does not start an extension, so the number goes at the end and not
    // before ".profil".
    QTest::newRow("leading dot only") << ".profil" << QStringList{".profil"} << ".profil 2";
    // A trailing slash asks the test to make a folder. A folder holds a name just as a file does,
    // whatever it contains.
    QTest::newRow("folder takes the name") << "Photos.png" << QStringList{"Photos.png/"} << "Photos 2.png";
}

// The answer is a full path inside the folder, not a bare name, and nothing is created there.
void DocumentsTest::nomUnique()
{
    QFETCH(QString, nom);
    QFETCH(QStringList, presents);
    QFETCH(QString, attendu);
    QTemporaryDir dossier;
    for (const QString& p : presents) {
        if (p.endsWith(QLatin1Char('/')))
            QDir().mkpath(dossier.filePath(p));
        else
            ArbreDocuments::fichier(dossier.filePath(p));
    }
    QCOMPARE(fichiersdocuments::nomUnique(nom, dossier.path()), dossier.filePath(attendu));
}

void DocumentsTest::ordreDesDocumentsEtDesHebergements()
{
    // Numbers inside names compare by value, so 2 comes before 10. The two names that differ only
    // by case stay next to each other, ahead of "Facture 10.pdf".
    QList<listedocuments::FichierDocument> docs{
        {"/a", "Facture 10.pdf", {}}, {"/b", "facture 2.pdf", {}}, {"/c", "Bail.pdf", {}}, {"/d", "Facture 2.pdf", {}}};
    listedocuments::trier(docs);
    QCOMPARE(noms(docs), (QStringList{"Bail.pdf", "facture 2.pdf", "Facture 2.pdf", "Facture 10.pdf"}));

    // Entries with an empty or null identifier are dropped, since a document could not be
    // attributed to them. The one without a name sorts first, then "Abri", "gîte 2" and "Gîte 10",
    // again by number and without regard to case.
    const QList<GiteDocument> gites{{"1", "Gîte 10"},         {"2", "gîte 2"},  {"3", "Abri"},
                                    {"", "Sans identifiant"}, {"5", QString()}, {QString(), "Absent"}};
    QStringList ordre;
    for (const GiteDocument& g : lignedocument::hébergementsAttribuables(gites))
        ordre.append(g.giteID);
    QCOMPARE(ordre, (QStringList{"5", "3", "2", "1"}));
}

// The label is the accommodation's name when there is one to show. An unknown identifier, a
// nameless accommodation and no attribution at all give the same "Attribuer".
void DocumentsTest::menuDeLaLigne()
{
    const QList<GiteDocument> gites{{"A", "Abri"}, {"B", QString()}};
    QCOMPARE(lignedocument::libelleMenu(gites, QStringLiteral("A")), u"Abri");
    QCOMPARE(lignedocument::libelleMenu(gites, QStringLiteral("Z")), u"Attribuer");
    QCOMPARE(lignedocument::libelleMenu(gites, QStringLiteral("B")), u"Attribuer");
    QCOMPARE(lignedocument::libelleMenu(gites, std::nullopt), u"Attribuer");
    // Inside the menu a nameless accommodation still needs a text to click on, hence the generic
    // word, which the label of the row does not use.
    QCOMPARE(lignedocument::nomDansMenu(gites.at(1)), u"Hébergement");
}

// Icon and colour follow the extension without regard to case; the badge is that extension in
// capitals, empty when there is none.
void DocumentsTest::typeDeFichier_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("icone");
    // Carried as a number and cast back to CouleurSysteme in the test, which leaves room for a
    // negative value beside the real colours.
    QTest::addColumn<int>("couleur"); // CouleurSysteme, -1 for the orange of Pages
    QTest::addColumn<QString>("badge");
    QTest::newRow("pdf") << "RAPPORT.PDF"
                         << "doc.richtext" << int(CouleurSysteme::rouge) << "PDF";
    QTest::newRow("docx") << "lettre.docx"
                          << "doc.text" << int(CouleurSysteme::bleu) << "DOCX";
    // Same icon as .docx but grey instead of blue.
    QTest::newRow("doc") << "lettre.doc"
                         << "doc.text" << int(CouleurSysteme::gris) << "DOC";
    QTest::newRow("pages") << "notes.pages"
                           << "doc.text.fill" << -1 << "PAGES";
    QTest::newRow("jpeg") << "vue.Jpeg"
                          << "photo" << int(CouleurSysteme::violet) << "JPEG";
    // A HEIC picture gets the generic icon and colour, unlike a JPEG.
    QTest::newRow("heic") << "plan.heic"
                          << "doc" << int(CouleurSysteme::gris) << "HEIC";
    QTest::newRow("none") << "Notes"
                          << "doc" << int(CouleurSysteme::gris) << "";
}

void DocumentsTest::typeDeFichier()
{
    QFETCH(QString, nom);
    QFETCH(QString, icone);
    QFETCH(int, couleur);
    QFETCH(QString, badge);
    QCOMPARE(lignedocument::icôneFichier(nom), icone);
    const Rgb attendue = couleur < 0 ? Rgb{1.0, 0.6, 0.1} : Palette::systeme(CouleurSysteme(couleur));
    QVERIFY(lignedocument::couleurFichier(nom) == attendue);
    QCOMPARE(lignedocument::badge(nom), badge);
}

void DocumentsTest::categories()
{
    ArbreDocuments arbre;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.dossierDocuments();
    // "Tous" comes first and is no folder; after it come the default folders in alphabetical
    // order.
    QCOMPARE(libelles(page.dynamicCategories()),
             (QStringList{"Tous", "Autres", "Contrats", "Courriers", "Factures PDF", "Photos"}));
    // Chosen to try the sort and the filter: a lower-case name, an accent, a plain one, and a
    // hidden folder that must not become a category.
    for (const char* nom : {"zeta", "Zèbre", "Archives", ".cache"})
        QDir().mkpath(arbre.documents() + QLatin1Char('/') + QString::fromUtf8(nom));
    // A link to a folder does not become a category either: "Lien" is missing from the list below.
    QVERIFY(QFile::link(arbre.dehors(), arbre.documents() + QStringLiteral("/Lien")));
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("zeta")));
    // Neither case nor accent breaks the order: "Zèbre" comes before "zeta" because b precedes t.
    QCOMPARE(libelles(page.dynamicCategories()), (QStringList{"Tous", "Archives", "Autres", "Contrats", "Courriers",
                                                              "Factures PDF", "Photos", "Zèbre", "zeta"}));
    QCOMPARE(page.selectedCategory(), DocumentCategory::dossier(QStringLiteral("zeta")));
    // The selected folder gone (and the default ones): "Tous" at the next reload.
    QVERIFY(QDir(arbre.documents() + QStringLiteral("/zeta")).removeRecursively());
    QVERIFY(QDir(arbre.documents() + QStringLiteral("/Photos")).removeRecursively());
    // The selection is only put right here, when the folders are read again. Until then the page
    // still names a folder that is gone.
    page.rechargerDocuments();
    QCOMPARE(page.selectedCategory(), DocumentCategory::tous());
    // A default folder that was deleted is made again by the reload.
    QVERIFY(QFileInfo(arbre.documents() + QStringLiteral("/Photos")).isDir());
}

// Covers what a listing keeps: known extensions in either case, at any depth under "Tous", without
// hidden files, hidden folders or links.
void DocumentsTest::listage()
{
    ArbreDocuments arbre;
    const QString d = arbre.documents();
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/REÇU.PDF"));
    // Two levels down: listed under "Tous", but not under "Contrats", which shows its direct files
    // only.
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/2024/mars/Bail 10.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Bail 2.pdf"));
    // An extension the page does not show, then a file without any: both stay out of the list.
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/notes.txt"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Notes"));
    // The extension is right but the folder is hidden, so the listing does not go into it.
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/.cache/cache.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Racine.png"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/.cache.pdf"));
    // This file lies outside and can only be reached through the two links that follow.
    ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Lié.pdf"));
    QVERIFY(QFile::link(arbre.dehors(), d + QStringLiteral("/Autres/lien")));
    // The link has a listed extension but leads to a folder. Its name alone must not make it a
    // document, nor may the listing follow it to "Lié.pdf".
    QVERIFY(QFile::link(arbre.dehors(), d + QStringLiteral("/Autres/lien.pdf")));

    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    // "Bail 2" precedes "Bail 10" by number, and "Racine" precedes "REÇU" because case does not
    // count.
    QCOMPARE(noms(page.files()), (QStringList{"Bail 2.pdf", "Bail 10.pdf", "Racine.png", "REÇU.PDF"}));
    QVERIFY(page.files().first().dateCréation.has_value());
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("Contrats")));
    QCOMPARE(noms(page.files()), (QStringList{"Bail 2.pdf", "REÇU.PDF"}));
}

// Listed again only when a folder of the tree changed, then as a first
// listing would list it.
void DocumentsTest::listageSuitLesChangements_data()
{
    // True lists the whole tree, false a single folder without what lies below it.
    QTest::addColumn<bool>("arbre");
    // Whether the folders are dated back by a day before the first listing.
    QTest::addColumn<bool>("anciens");
    // A small notation: empty changes nothing, a leading "-" removes a file or folder, a leading
    // ">" renames a file to "Renommé.jpg", and anything else is a file to create, along with the
    // folders it needs.
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QStringList>("attendus");
    // How many times the second call really read the disk, as the module's counter tells. One
    // listing counts once, however many folders it goes through.
    QTest::addColumn<int>("lectures");
    const QStringList depart{"Bail 1.pdf", "Bail 2.pdf", "Scan.jpg"};
    QTest::newRow("nothing changed") << true << true << QString() << depart << 0;
    // Folders changed a moment ago cannot be told from folders that change again within the same
    // tick of the clock, so a listing made then is not reused: one reading though nothing changed.
    QTest::newRow("folders changed just before") << true << false << QString() << depart << 1;
    QTest::newRow("added at the top") << true << true << QStringLiteral("Autres/Avenant.pdf")
                                      << QStringList{"Avenant.pdf", "Bail 1.pdf", "Bail 2.pdf", "Scan.jpg"} << 1;
    // The change is in a subfolder, and only that folder's date moves. Looking at the top folder
    // alone would miss it.
    QTest::newRow("added deep down") << true << true << QStringLiteral("Contrats/2024/Bail 10.pdf")
                                     << QStringList{"Bail 1.pdf", "Bail 2.pdf", "Bail 10.pdf", "Scan.jpg"} << 1;
    QTest::newRow("added in a new folder") << true << true << QStringLiteral("Contrats/2025/Bail 3.pdf")
                                           << QStringList{"Bail 1.pdf", "Bail 2.pdf", "Bail 3.pdf", "Scan.jpg"} << 1;
    QTest::newRow("removed") << true << true << QStringLiteral("-Contrats/2024/Bail 2.pdf")
                             << QStringList{"Bail 1.pdf", "Scan.jpg"} << 1;
    QTest::newRow("folder removed") << true << true << QStringLiteral("-Contrats/2024")
                                    << QStringList{"Bail 1.pdf", "Scan.jpg"} << 1;
    QTest::newRow("renamed") << true << true << QStringLiteral(">Autres/Scan.jpg")
                             << QStringList{"Bail 1.pdf", "Bail 2.pdf", "Renommé.jpg"} << 1;
    QTest::newRow("one folder, nothing changed") << false << true << QString() << QStringList{"Bail 1.pdf"} << 0;
    QTest::newRow("one folder, added") << false << true << QStringLiteral("Contrats/Bail 0.pdf")
                                       << QStringList{"Bail 0.pdf", "Bail 1.pdf"} << 1;
    // A new file changes the date of "2024", not that of "Contrats", and the listing of one folder
    // does not show it: nothing to read again.
    QTest::newRow("one folder, added below it")
        << false << true << QStringLiteral("Contrats/2024/Bail 0.pdf") << QStringList{"Bail 1.pdf"} << 0;
}

void DocumentsTest::listageSuitLesChangements()
{
    QFETCH(bool, arbre);
    QFETCH(bool, anciens);
    QFETCH(QString, changement);
    QFETCH(QStringList, attendus);
    QFETCH(int, lectures);
    ArbreDocuments dossier;
    const QString d = dossier.documents();
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Bail 1.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/2024/Bail 2.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/Scan.jpg"));
    // Has to come after the files are made, since creating an entry changes the date of its
    // folder. Dating a folder back does not touch its parent, so the order in the loop does not
    // matter.
    if (anciens) {
        for (const QString& f :
             {QString(), QStringLiteral("/Contrats"), QStringLiteral("/Contrats/2024"), QStringLiteral("/Autres")})
            vieillir(d + f);
    }
    const QString liste = arbre ? d : d + QStringLiteral("/Contrats");
    const auto lister = [&] {
        return arbre ? listedocuments::listerArbre(liste) : listedocuments::listerDossier(liste);
    };
    // Fills what is remembered. Its result is not needed, and the counter is read after it so that
    // this first reading is not counted.
    lister();
    const int avant = listedocuments::lectures();

    if (changement.startsWith(QLatin1Char('-'))) {
        const QString chemin = d + QLatin1Char('/') + changement.mid(1);
        QVERIFY(QFileInfo(chemin).isDir() ? QDir(chemin).removeRecursively() : QFile::remove(chemin));
    } else if (changement.startsWith(QLatin1Char('>'))) {
        const QString chemin = d + QLatin1Char('/') + changement.mid(1);
        // A rename within one folder: the number of entries stays the same, and only the folder's
        // date shows the change.
        QVERIFY(QFile::rename(chemin, QFileInfo(chemin).absolutePath() + QStringLiteral("/Renommé.jpg")));
    } else if (!changement.isEmpty()) {
        // The helper returns the path it wrote, so a value that is not empty shows that the file
        // was made.
        QVERIFY(!ArbreDocuments::fichier(d + QLatin1Char('/') + changement).isEmpty());
    }
    QCOMPARE(noms(lister()), attendus);
    // Compared after the second listing has run on the line before; the difference is what that
    // call alone cost.
    QCOMPARE(listedocuments::lectures() - avant, lectures);
}

// Follows the two lists of the page, the filtered rows and those attributed to nobody, as
// accommodations, attributions and selection change.
void DocumentsTest::filtreEtSection()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    const QString d = arbre.documents();
    // Attributed through its name alone, since no attribution file exists yet.
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/libre.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/autre.pdf"));
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();

    // One accommodation under "__all__": filtered on it.
    QCOMPARE(page.titreHébergement(), u"ABRI");
    QCOMPARE(noms(page.listes().filtres), QStringList{"Contrat_Abri_1.pdf"});
    // The section holds the documents for which no accommodation is found; they are kept apart
    // from the filtered list, not mixed in.
    QCOMPARE(noms(page.listes().nonAttribues), (QStringList{"autre.pdf", "libre.pdf"}));

    // With a second accommodation, "__all__" no longer means one in particular, so the filter goes
    // away.
    Settings* b = arbre.gite(QStringLiteral("Bergerie"));
    page.attribuerDocument(d + QStringLiteral("/Autres/autre.pdf"), GiteDocument::depuis(*b));
    QCOMPARE(attributions::lireAttributions(d).value(QStringLiteral("Autres/autre.pdf")), b->giteID());
    QCOMPARE(page.titreHébergement(), u"TOUS LES HÉBERGEMENTS");
    QVERIFY(!page.giteFiltré());
    // Without a filter every document is in the main list, even "libre.pdf", which belongs to no
    // one. The section is empty then, or that file would show twice.
    QCOMPARE(page.listes().filtres.size(), 3);
    QVERIFY(page.listes().nonAttribues.isEmpty());

    arbre.selection->setSelectedID(abri->giteID());
    // Attributed to the other one: in neither list.
    QCOMPARE(noms(page.listes().filtres), QStringList{"Contrat_Abri_1.pdf"});
    QCOMPARE(noms(page.listes().nonAttribues), QStringList{"libre.pdf"});
    QCOMPARE(page.giteIDPourDocument(d + QStringLiteral("/Autres/autre.pdf")), b->giteID());

    // An identifier that matches no accommodation is treated as no filter instead of giving an
    // empty page.
    arbre.selection->setSelectedID(QStringLiteral("supprimé"));
    QCOMPARE(page.titreHébergement(), u"TOUS LES HÉBERGEMENTS");
    QCOMPARE(page.listes().filtres.size(), 3);

    // Clearing leaves the slug rule.
    page.attribuerDocument(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf"), std::nullopt);
    QCOMPARE(page.giteIDPourDocument(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf")), abri->giteID());
}

// Without an identifier no document can be matched to the accommodation, so the filter is on, as
// its title shows, but lets everything through.
void DocumentsTest::sectionSansIdentifiant()
{
    ArbreDocuments arbre;
    arbre.gite(QStringLiteral("Abri"), QString());
    const QString d = arbre.documents();
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/libre.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/autre.pdf"));
    // "B" belongs to no accommodation here, yet it counts as an attribution and keeps "autre.pdf"
    // out of the section.
    attributions::enregistrerAttributions({{"Autres/autre.pdf", "B"}}, d);
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();

    // The only accommodation, without identifier: every document in the
    // list, those of none in the section as well.
    QVERIFY(page.giteFiltré());
    QCOMPARE(page.titreHébergement(), u"ABRI");
    QCOMPARE(noms(page.listes().filtres), (QStringList{"autre.pdf", "Contrat_Abri_1.pdf", "libre.pdf"}));
    // "Contrat_Abri_1.pdf" carries the accommodation's name, but the match yields no identifier,
    // so it counts as attributed to nobody.
    QCOMPARE(noms(page.listes().nonAttribues), (QStringList{"Contrat_Abri_1.pdf", "libre.pdf"}));
}

// Goes through the import from the panel to the final alert, with one file to copy, one of a kind
// not listed and one that does not exist.
void DocumentsTest::importCopieEtAttribue()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    // The contents "neuf" and "ancien" tell the imported file from those already there, so an
    // overwrite would show.
    const QString bail = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Bail.pdf"), "neuf");
    const QString notes = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Notes"));
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/Bail.pdf"), "ancien");
    // With "Bail.pdf" and "Bail 2.pdf" both taken, the import has to land on "Bail 3.pdf".
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/Bail 2.pdf"), "ancien");

    RecordingPanelPresenter panneaux;
    RecordingAlertPresenter alertes;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    int apres = 0;
    // Only opens the panel. The copy and the function passed here wait for the answer given below.
    page.importerDocuments(nullptr, [&] { ++apres; });
    QCOMPARE(panneaux.openRequests.size(), 1);
    const OpenPanelRequest& demande = panneaux.openRequests.first();
    QCOMPARE(demande.title, u"Importer des documents");
    QVERIFY(demande.multiple);
    QCOMPARE(demande.allowedTypes.first().extensions, (QStringList{"pdf", "png", "jpg", "jpeg", "docx", "pages"}));
    QVERIFY(panneaux.answerOpen({bail, notes, arbre.dehors() + QStringLiteral("/absent.pdf")}));
    // Called once for the whole lot, even though two of the three files were refused.
    QCOMPARE(apres, 1);

    const QString autres = arbre.documents() + QStringLiteral("/Autres/");
    QCOMPARE(ArbreDocuments::contenu(autres + QStringLiteral("Bail 3.pdf")), QByteArray("neuf"));
    QCOMPARE(ArbreDocuments::contenu(autres + QStringLiteral("Bail.pdf")), QByteArray("ancien"));
    // A file the page would not list is not copied.
    QVERIFY(!QFileInfo::exists(autres + QStringLiteral("Notes")));
    // An import copies: the owner's file stays where it was.
    QVERIFY(QFileInfo::exists(bail));
    const Attributions a = attributions::lireAttributions(arbre.documents());
    // The key uses the name really given to the copy, and the value is the accommodation the page
    // is filtered on. The refused files leave no key.
    QCOMPARE(a, (Attributions{{"Autres/Bail 3.pdf", abri->giteID()}}));
    QCOMPARE(noms(page.files()), (QStringList{"Bail 2.pdf", "Bail 3.pdf", "Bail.pdf"}));
    // The two refusals are gathered in a single alert.
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, u"Import incomplet");
    QVERIFY(copiesTemporaires(autres).isEmpty());
}

// The destination folder is made when the panel is asked for, not when files are chosen, so it
// exists even after a cancelled import.
void DocumentsTest::importAnnuleCreeLeDossier()
{
    ArbreDocuments arbre;
    RecordingPanelPresenter panneaux;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    QDir().mkpath(arbre.documents() + QStringLiteral("/Neuf"));
    // Lets the page learn of the new folder before it is chosen as a category.
    page.chargerCatégories();
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("Neuf")));
    // Removed behind the page's back, while the page still has it selected.
    QVERIFY(QDir(arbre.documents() + QStringLiteral("/Neuf")).removeRecursively());
    bool apres = false;
    page.importerDocuments(nullptr, [&] { apres = true; });
    // Checked before the panel is answered, which shows that asking for it is enough.
    QVERIFY(QFileInfo(arbre.documents() + QStringLiteral("/Neuf")).isDir());
    // An empty list of files is how a cancelled panel answers; the function to run afterwards is
    // then not called.
    QVERIFY(panneaux.answerOpen({}));
    QVERIFY(!apres);
}

// Where a file comes from decides what a drop does: a document of the tree is moved, anything else
// is copied.
void DocumentsTest::depotDeplaceOuCopie()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    // The second accommodation makes the explicit selection necessary, so the filter comes from
    // the selection and not from there being a single one.
    arbre.gite(QStringLiteral("Bergerie"));
    arbre.selection->setSelectedID(abri->giteID());
    const QString d = arbre.documents();
    const QString contrat = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Contrat.pdf"));
    const QString libre = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Libre.pdf"));
    // "B" is no known identifier. It has to travel with the file as it is, and must not be
    // replaced by the one of the filter.
    attributions::enregistrerAttributions({{"Contrats/Contrat.pdf", "B"}}, d);
    const QString dehors = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Photo.png"));
    // The helper makes the folder on the way; the folder itself, not the file in it, is what gets
    // dropped below.
    const QString dossierDehors = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Plans/rdc.png"));

    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("Photos")));
    page.déposerFichiers({contrat, libre, dehors, QFileInfo(dossierDehors).absolutePath()});

    // From the tree: moved, with its attribution, never given the filter's.
    QVERIFY(!QFileInfo::exists(contrat));
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Photos/Contrat.pdf")));
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Photos/Libre.pdf")));
    // From elsewhere: copied, attributed to the filtered accommodation.
    QVERIFY(QFileInfo::exists(dehors));
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Photos/Photo.png")));
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Photos/Plans/rdc.png")));
    // "Libre.pdf" had no attribution and gets none from the move. The copied folder has one key
    // for itself, "Photos/Plans", and none for the file inside.
    QCOMPARE(attributions::lireAttributions(d),
             (Attributions{
                 {"Photos/Contrat.pdf", "B"}, {"Photos/Photo.png", abri->giteID()}, {"Photos/Plans", abri->giteID()}}));
    // "rdc.png" is missing because a tab shows the direct files of its folder, not those of its
    // subfolders.
    QCOMPARE(noms(page.files()), (QStringList{"Contrat.pdf", "Libre.pdf", "Photo.png"}));

    // Dropped back on its own tab: nothing changes.
    page.déposerFichiers({d + QStringLiteral("/Photos/Libre.pdf")});
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Photos/Libre.pdf")));
    QVERIFY(!QFileInfo::exists(d + QStringLiteral("/Photos/Libre 2.pdf")));
    // With "Tous", into "Autres".
    page.choisirCatégorie(DocumentCategory::tous());
    page.déposerFichiers({d + QStringLiteral("/Photos/Contrat.pdf")});
    // The attribution follows a second move too, from the key under "Photos" to the one under
    // "Autres".
    QCOMPARE(attributions::lireAttributions(d).value(QStringLiteral("Autres/Contrat.pdf")), u"B");
}

void DocumentsTest::depotParUnLien()
{
    // The Documents folder reached through a link, the files given by their
    // real path: still a move inside the tree, the attribution carried.
    ArbreDocuments arbre;
    PageDocuments page(arbre.context(), *arbre.selection);
    // Makes the tree before it is renamed, so that there is something for the link to stand for.
    page.rechargerDocuments();
    const QString reel = arbre.tmp.filePath(QStringLiteral("Reel"));
    QVERIFY(QDir().rename(arbre.racine(), reel));
    // The page keeps using the old path, which now goes through the link, while the dropped file
    // is named by the real one. Both have to be resolved before they are compared; as plain text
    // the file would look like one from outside, and would be copied instead of moved.
    QVERIFY(QFile::link(reel, arbre.racine()));
    const QString bail = ArbreDocuments::fichier(reel + QStringLiteral("/Documents/Contrats/Bail.pdf"));
    attributions::enregistrerAttributions({{"Contrats/Bail.pdf", "A"}}, arbre.documents());
    page.rechargerDocuments();
    page.déposerFichiers({bail});
    QVERIFY(!QFileInfo::exists(bail));
    QVERIFY(QFileInfo::exists(reel + QStringLiteral("/Documents/Autres/Bail.pdf")));
    QCOMPARE(attributions::lireAttributions(arbre.documents()), (Attributions{{"Autres/Bail.pdf", "A"}}));
}

// Copying or moving a folder into itself would never end or would lose it, so such drops are
// turned down, through the page as well as through a tab.
void DocumentsTest::depotRefuseDansSoiMeme()
{
    ArbreDocuments arbre;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/a.pdf"));
    // "Autres" onto the page under "Tous" (into itself), the whole tree, and
    // the data folder that holds it: nothing copied, nothing lost.
    page.déposerFichiers({arbre.documents() + QStringLiteral("/Autres"), arbre.documents(), arbre.racine()});
    // No folder given means the "Tous" tab, which files into "Autres": once more the folder into
    // itself.
    page.déplacerVersCatégorie(arbre.documents() + QStringLiteral("/Autres"), std::nullopt);
    QCOMPARE(QDir(arbre.documents() + QStringLiteral("/Autres")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"a.pdf"});
    // Five entries are the five default folders, so no numbered copy appeared beside them.
    QCOMPARE(QDir(arbre.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5);
}

// Dropping on a tab follows the same rule as dropping on the page, with the tab's folder as the
// destination in place of the current category.
void DocumentsTest::ongletDeplaceOuCopie()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    const QString d = arbre.documents();
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    const QString bail = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Bail.pdf"));
    attributions::enregistrerAttributions({{"Contrats/Bail.pdf", "A"}}, d);
    // The file already lies in that tab's folder, so it stays where it is and does not come back
    // as "Bail 2.pdf".
    page.déplacerVersCatégorie(bail, QStringLiteral("Contrats"));
    QVERIFY(QFileInfo::exists(bail));
    // No category means the "Tous" tab, whose files go to "Autres".
    page.déplacerVersCatégorie(bail, std::nullopt);
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Autres/Bail.pdf")));
    QCOMPARE(attributions::lireAttributions(d), (Attributions{{"Autres/Bail.pdf", "A"}}));
    // From outside the tree, the owner's file stays where it is: a copy
    // goes into the tab's folder, given the filtered accommodation.
    const QString dehors = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Bail.pdf"), "dehors");
    page.déplacerVersCatégorie(dehors, QStringLiteral("Courriers"));
    QCOMPARE(ArbreDocuments::contenu(dehors), QByteArray("dehors"));
    QCOMPARE(ArbreDocuments::contenu(d + QStringLiteral("/Courriers/Bail.pdf")), QByteArray("dehors"));
    // The moved file keeps its "A". The copy gets the only accommodation there is, on which the
    // page is filtered.
    QCOMPARE(attributions::lireAttributions(d),
             (Attributions{{"Autres/Bail.pdf", "A"}, {"Courriers/Bail.pdf", abri->giteID()}}));
}

// A copy and a move, of a file and of a folder. A move within one file system is a mere rename
// with nothing to interrupt, hence the second disk.
void DocumentsTest::copieTueeEnCours_data()
{
    QTest::addColumn<bool>("dossier");
    QTest::addColumn<bool>("autreDisque");
    QTest::newRow("file") << false << false;
    QTest::newRow("folder") << true << false;
    QTest::newRow("file moved from another disk") << false << true;
    QTest::newRow("folder moved from another disk") << true << true;
}

// Proves that a copy cut off at any point leaves no half-written document under its final name,
// and that its remains are cleaned up later, but not too early.
void DocumentsTest::copieTueeEnCours()
{
    QFETCH(bool, dossier);
    QFETCH(bool, autreDisque);
    ArbreDocuments arbre;
    // Another file system: a move there is a copy, then a removal.
    QTemporaryDir memoire(QStringLiteral("/dev/shm/tavronik-test-XXXXXX"));
    struct stat ici
    {
    };
    struct stat la
    {
    };
    // The two folders have to be on different devices, or the move would be a rename and write
    // nothing. Where that cannot be arranged the row is skipped, not failed.
    if (autreDisque && (!memoire.isValid() || stat(QFile::encodeName(arbre.tmp.path()).constData(), &ici) != 0 ||
                        stat(QFile::encodeName(memoire.path()).constData(), &la) != 0 || ici.st_dev == la.st_dev))
        QSKIP("no other file system at hand");
    const QString depart = autreDisque ? memoire.path() : arbre.dehors();
    // 1 << 20 is 1048576 bytes, sixteen times the limit of 64 * 1024 = 65536 set below, so the
    // copy cannot finish.
    const QByteArray gros(1 << 20, 'x');
    const QString fichier = ArbreDocuments::fichier(
        depart + (dossier ? QStringLiteral("/Plans/rdc.pdf") : QStringLiteral("/Bail.pdf")), gros);
    // For a folder, the source is the one that holds the large file.
    const QString source = dossier ? QFileInfo(fichier).absolutePath() : fichier;
    const QString autres = arbre.documents() + QStringLiteral("/Autres");
    QVERIFY(QDir().mkpath(autres));
    const QString cible = autres + QLatin1Char('/') + QFileInfo(source).fileName();

    // A copy killed while it writes, as a file grows past 64 KiB; the source
    // of a move stays whole.
    const pid_t enfant = fork();
    // The copy runs in a child process, so the limits and the signal that ends it do not touch the
    // test itself.
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // The death by signal is expected; a core size of zero keeps it from leaving a core file
        // behind.
        const rlimit sansCoeur{0, 0};
        setrlimit(RLIMIT_CORE, &sansCoeur);
        // With the default action the signal kills the process. Were it ignored, the write would
        // fail with an error and the copy could tidy up after itself, which is another case, seen
        // in copieEchoueSansReste().
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limite{};
        // Read first so that only the soft limit changes and the hard one is passed back as it
        // was.
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limite);
        if (autreDisque)
            fichiersdocuments::deplacer(source, cible);
        else
            fichiersdocuments::copier(source, cible);
        // Ends the child without unwinding. Returning from here would run the destructors of its
        // copies of the temporary folders and delete those the parent still works on. It also
        // means that a copy that finished shows as a normal exit, and fails the test.
        _exit(0);
    }
    int statut = 0;
    QCOMPARE(waitpid(enfant, &statut, 0), enfant);
    QVERIFY(WIFSIGNALED(statut));
    // The exact signal matters: another one would mean that the copy crashed before reaching the
    // limit.
    QCOMPARE(WTERMSIG(statut), SIGXFSZ);

    // Nothing under the final name; the torn copy is hidden, never listed.
    QVERIFY(!fichiersdocuments::existe(cible));
    const QStringList restes = copiesTemporaires(autres);
    // Exactly one: the copy of a folder is built whole under one temporary name, not file by file
    // under several.
    QCOMPARE(restes.size(), 1);
    PageDocuments page(arbre.context(), *arbre.selection);
    // This reload sees the fresh leftover and must neither list it nor delete it.
    page.rechargerDocuments();
    QVERIFY(page.files().isEmpty());
    // Written during this session: kept, it may be a copy under way.
    QCOMPARE(copiesTemporaires(autres), restes);
    // Left by an earlier one: removed when the page lists its folder, under
    // "Tous" as under its own tab.
    vieillir(autres + QLatin1Char('/') + restes.first());
    // A second leftover in another folder, made by hand with the prefix and some hexadecimal
    // digits, to check that a reload under "Tous" cleans more than the folder of imports.
    const QString autreReste = arbre.documents() + QStringLiteral("/Photos/") + fichiersdocuments::kPrefixeTemporaire +
                               QStringLiteral("0123456789abcdef");
    ArbreDocuments::fichier(autreReste, "moitié");
    vieillir(autreReste);
    page.rechargerDocuments();
    QVERIFY(copiesTemporaires(autres).isEmpty());
    QVERIFY(!QFileInfo::exists(autreReste));
    // The source is intact in every row, including the moves: it may only be removed once the copy
    // is complete.
    QVERIFY(QFileInfo::exists(fichier));
}

// Here the write fails with an error instead of a signal. The copy then has to remove its own
// remains at once and go on with the next file.
void DocumentsTest::copieEchoueSansReste()
{
    ArbreDocuments arbre;
    const QString gros =
        ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Gros.pdf"), QByteArray(1 << 20, 'x'));
    const QString petit = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Petit.pdf"));
    const QString plans =
        ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Plans/rdc.pdf"), QByteArray(1 << 20, 'x'));
    RecordingAlertPresenter alertes;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    const QString autres = arbre.documents() + QStringLiteral("/Autres");
    {
        // As on a full disk.
        EcrituresLimitees limite(4096);
        // The small file comes between two that exceed the limit, so the first failure must not
        // stop the rest.
        page.importer({gros, petit, QFileInfo(plans).absolutePath()});
    }
    // Hidden and system entries are asked for, so a temporary file or a half-copied folder would
    // show up here.
    QCOMPARE(QDir(autres).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"Petit.pdf"});
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, u"Import incomplet");
    // One line for each thing that was given: the folder is named "Plans", not by the file in it
    // that failed.
    QCOMPARE(alertes.alertsShown.first().text, u"Ces fichiers n'ont pas été ajoutés aux documents :\n"
                                               u"\n« Gros.pdf » : Le fichier dépasse la taille permise sur ce disque."
                                               u"\n« Plans » : Le fichier dépasse la taille permise sur ce disque.");
    QCOMPARE(noms(page.files()), QStringList{"Petit.pdf"});
}

// The same refusals through the three ways in, which must produce the same text and differ in the
// title only.
void DocumentsTest::fichiersLaissesDeCote_data()
{
    // 0 imports, 1 drops on the page, 2 drops on a tab.
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");
    const QString type =
        QStringLiteral("Les documents n'affichent que les fichiers PDF, Word (.doc, .docx), Pages, JPEG et PNG.");
    // Both %1 are replaced by the single arg() call. The refused files appear in the order in
    // which they were given.
    const QString plusieurs = QStringLiteral("Ces fichiers n'ont pas été ajoutés aux documents :\n"
                                             "\n« absent.pdf » : Le fichier ou le dossier est introuvable."
                                             "\n« Notes » : %1\n« script.sh » : %1")
                                  .arg(type);
    const QStringList melange{"Bail.pdf", "absent.pdf", "Notes", "script.sh"};
    const QString un = QStringLiteral("Ce fichier n'a pas été ajouté aux documents :\n\n« script.sh » : ") + type;
    QTest::newRow("import") << 0 << melange << "Import incomplet" << plusieurs;
    QTest::newRow("drop on the page") << 1 << melange << "Dépôt incomplet" << plusieurs;
    QTest::newRow("drop on a tab") << 2 << melange << "Dépôt incomplet" << plusieurs;
    // When nothing at all was added, the title says "impossible" instead of "incomplet", and a
    // single file turns the sentence to the singular.
    QTest::newRow("import of nothing listed") << 0 << QStringList{"script.sh"} << "Import impossible" << un;
    QTest::newRow("drop of nothing listed") << 1 << QStringList{"script.sh"} << "Dépôt impossible" << un;
}

void DocumentsTest::fichiersLaissesDeCote()
{
    QFETCH(int, operation);
    QFETCH(QStringList, fichiers);
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    QStringList chemins;
    for (const QString& nom : fichiers) {
        const QString chemin = arbre.dehors() + QLatin1Char('/') + nom;
        // The missing file is not created, but its path is handed over like the others.
        if (nom != u"absent.pdf")
            ArbreDocuments::fichier(chemin);
        chemins.append(chemin);
    }
    RecordingAlertPresenter alertes;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    if (operation == 0) {
        page.importer(chemins);
    } else if (operation == 1) {
        page.déposerFichiers(chemins);
    } else {
        // As the page hands a tab's drop over: one file at a time, in one lot.
        const PageDocuments::Lot lot(page, PageDocuments::Lot::Genre::Depot);
        // While the lot is alive, refusals are gathered in it and no alert appears; the single
        // alert comes when it goes out of scope at the end of this block. Without it, each call
        // would report on its own.
        for (const QString& chemin : chemins)
            page.déplacerVersCatégorie(chemin, std::nullopt);
        QVERIFY(alertes.alertsShown.isEmpty());
    }
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, titre);
    QCOMPARE(alertes.alertsShown.first().text, texte);
    // Only what the page lists is copied, and attributed.
    const QString autres = arbre.documents() + QStringLiteral("/Autres");
    const bool bail = fichiers.contains(u"Bail.pdf");
    // The complete content of the folder, hidden entries included: a refused file leaves nothing
    // behind.
    QCOMPARE(QDir(autres).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             bail ? QStringList{"Bail.pdf"} : QStringList{});
    const Attributions attendues = bail ? Attributions{{"Autres/Bail.pdf", abri->giteID()}} : Attributions{};
    QCOMPARE(attributions::lireAttributions(arbre.documents()), attendues);
}

// A link that is imported or dropped has to become a real copy of what it points at, or the
// document would be lost when the original is moved or deleted.
void DocumentsTest::liensSuivis()
{
    ArbreDocuments arbre;
    const QString dehors = arbre.dehors();
    ArbreDocuments::fichier(dehors + QStringLiteral("/vrai.pdf"), "vrai");
    ArbreDocuments::fichier(dehors + QStringLiteral("/Bail.pdf"), "dehors");
    QVERIFY(QFile::link(dehors + QStringLiteral("/vrai.pdf"), dehors + QStringLiteral("/absolu.pdf")));
    // A relative target counts from the folder of the link, so this one means the "Bail.pdf"
    // outside.
    QVERIFY(QFile::link(QStringLiteral("Bail.pdf"), dehors + QStringLiteral("/relatif.pdf")));
    QVERIFY(QFile::link(QStringLiteral("nulle-part.pdf"), dehors + QStringLiteral("/casse.pdf")));
    const QString autres = arbre.documents() + QStringLiteral("/Autres/");
    // Another "Bail.pdf" in the destination, with other contents. Were the link copied as it is,
    // it would point at this one, and "dedans" would be read below instead of "dehors".
    ArbreDocuments::fichier(autres + QStringLiteral("Bail.pdf"), "dedans");
    RecordingAlertPresenter alertes;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();

    // Imported as what they point at, not as links that lead elsewhere.
    QCOMPARE(page.importer({dehors + QStringLiteral("/absolu.pdf"), dehors + QStringLiteral("/casse.pdf")}), 1);
    page.déposerFichiers({dehors + QStringLiteral("/relatif.pdf")});
    QVERIFY(!estLien(autres + QStringLiteral("absolu.pdf")));
    QCOMPARE(ArbreDocuments::contenu(autres + QStringLiteral("absolu.pdf")), QByteArray("vrai"));
    QVERIFY(!estLien(autres + QStringLiteral("relatif.pdf")));
    QCOMPARE(ArbreDocuments::contenu(autres + QStringLiteral("relatif.pdf")), QByteArray("dehors"));
    // The broken link is refused and not copied as a link either.
    QVERIFY(!fichiersdocuments::existe(autres + QStringLiteral("casse.pdf")));
    // One alert, from the import with the broken link; the drop that followed went well and showed
    // none.
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().text,
             u"Ce fichier n'a pas été ajouté aux documents :\n\n« casse.pdf » : Le fichier ou le dossier est "
             u"introuvable.");
}

// Inside a dropped folder a link is followed only as long as it stays within that folder. What
// leads out of it, back up, or nowhere is left out and reported.
void DocumentsTest::liensDansUnDossier()
{
    ArbreDocuments arbre;
    const QString dossier = arbre.dehors() + QStringLiteral("/Maison");
    ArbreDocuments::fichier(dossier + QStringLiteral("/a.pdf"), "a");
    ArbreDocuments::fichier(dossier + QStringLiteral("/Plans/rdc.png"), "rdc");
    ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/secret.pdf"), "secret");
    QVERIFY(QFile::link(QStringLiteral("a.pdf"), dossier + QStringLiteral("/copie-a.pdf")));
    // A link to a sibling folder: its contents are copied a second time, under the name of the
    // link.
    QVERIFY(QFile::link(QStringLiteral("Plans"), dossier + QStringLiteral("/Raccourci")));
    // Leads just above the dropped folder. Following it would bring in a file that the owner did
    // not drop.
    QVERIFY(QFile::link(QStringLiteral("../secret.pdf"), dossier + QStringLiteral("/secret.pdf")));
    QVERIFY(QFile::link(QStringLiteral("/"), dossier + QStringLiteral("/racine")));
    // Leads from "Plans" back to the folder that holds it. Followed, it would copy the folder into
    // itself without end.
    QVERIFY(QFile::link(QStringLiteral(".."), dossier + QStringLiteral("/Plans/haut")));
    QVERIFY(QFile::link(QStringLiteral("absent.pdf"), dossier + QStringLiteral("/casse.pdf")));
    // The folder dropped through a link of its own.
    QVERIFY(QFile::link(dossier, arbre.dehors() + QStringLiteral("/Lien vers Maison")));
    RecordingAlertPresenter alertes;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    page.déposerFichiers({arbre.dehors() + QStringLiteral("/Lien vers Maison")});

    // The copy takes the name of the link that was dropped, not that of the folder behind it.
    const QString copie = arbre.documents() + QStringLiteral("/Autres/Lien vers Maison");
    QVERIFY(QFileInfo(copie).isDir());
    QVERIFY(!estLien(copie));
    QStringList trouves;
    // Hidden and system entries are included so that a broken link would be seen too. The iterator
    // does not enter links to folders.
    QDirIterator it(copie, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QVERIFY2(!estLien(chemin), qPrintable(chemin));
        // Paths relative to the copy; the added 1 skips the slash.
        trouves.append(chemin.mid(copie.size() + 1));
    }
    // The default sort goes by character code, capitals before lower case, which puts
    // "Raccourci/rdc.png" ahead of "a.pdf".
    trouves.sort();
    // What links inside the folder point at is copied; the others are left out.
    QCOMPARE(trouves,
             (QStringList{"Plans", "Plans/rdc.png", "Raccourci", "Raccourci/rdc.png", "a.pdf", "copie-a.pdf"}));
    QCOMPARE(ArbreDocuments::contenu(copie + QStringLiteral("/copie-a.pdf")), QByteArray("a"));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, u"Dépôt incomplet");
    // "haut" is reported twice because "Plans" is gone through twice, once directly and once by
    // way of "Raccourci".
    QCOMPARE(alertes.alertsShown.first().text,
             u"Ces fichiers n'ont pas été ajoutés aux documents :\n"
             u"\n« Lien vers Maison/Plans/haut » : Ce lien symbolique mène à un dossier qui le contient."
             u"\n« Lien vers Maison/Raccourci/haut » : Ce lien symbolique mène à un dossier qui le contient."
             u"\n« Lien vers Maison/casse.pdf » : Ce lien symbolique ne mène à aucun fichier."
             u"\n« Lien vers Maison/racine » : Ce lien symbolique mène hors du dossier déposé."
             u"\n« Lien vers Maison/secret.pdf » : Ce lien symbolique mène hors du dossier déposé.");
}

// A store kept in memory has no data folder, so there is no place for documents. Each operation
// must refuse instead of writing to some default location.
void DocumentsTest::sansDossierRefuse()
{
    // Declared before the page, which works on its context, and therefore destroyed after it.
    std::unique_ptr<TavroPersistence> memoire = TavroPersistence::ouvrirFichier(QStringLiteral(":memory:"));
    QVERIFY(memoire);
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    RecordingAlertPresenter alertes;
    RecordingPanelPresenter panneaux;
    PageDocuments page(memoire->viewContext(), selection);
    page.rechargerDocuments();
    QVERIFY(!page.folderURL());
    QTemporaryDir dehors;
    const QString bail = ArbreDocuments::fichier(dehors.filePath(QStringLiteral("Bail.pdf")));
    page.importerDocuments(nullptr, [] {});
    // The refusal comes before the panel: the user is not asked to choose files that could not be
    // kept.
    QVERIFY(panneaux.openRequests.isEmpty());
    page.déposerFichiers({bail});
    page.déplacerVersCatégorie(bail, std::nullopt);
    // Three refused operations, two alerts: one for the import and one for the two drops together.
    QCOMPARE(alertes.alertsShown.size(), 2);
    QCOMPARE(alertes.alertsShown.at(0).title, u"Import impossible");
    QCOMPARE(alertes.alertsShown.at(1).title, u"Dépôt impossible");
    QVERIFY(QFileInfo::exists(bail));
    // An empty folder path could end up as a path in the temporary or current folder. This looks
    // at the top of the temporary folder only; the test's own "Bail.pdf" lies one level below.
    QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("Bail*.pdf")}, QDir::Files), QStringList{});
}

// Goes through the whole deletion: cancelled, refused by the trash and then cancelled, refused and
// then confirmed, and accepted by the trash. The choices are the indexes of the buttons to press,
// one for each alert, with 0 for the first button.
void DocumentsTest::suppression()
{
    ArbreDocuments arbre;
    const QString d = arbre.documents();
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    const QString bail = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Bail.pdf"));
    const QString autre = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Autre.pdf"));
    attributions::enregistrerAttributions({{"Contrats/Bail.pdf", "A"}, {"Contrats/Autre.pdf", "B"}}, d);
    RecordingDesktopFiles bureau;
    RecordingAlertPresenter alertes;

    // Cancelled: nothing asked of the desktop.
    alertes.choices = {1};
    // Button 1 is "Annuler", so the request ends after the first alert.
    page.demanderSuppressionDocument(bail);
    QCOMPARE(alertes.alertsShown.first().title, u"Supprimer le document ?");
    QCOMPARE(alertes.alertsShown.first().text, u"Le fichier \"Bail.pdf\" sera déplacé dans la corbeille.");
    QVERIFY(bureau.trashed.isEmpty());

    // The trash refuses: a second confirmation; "Annuler" keeps file and key.
    bureau.trashFailure = QStringLiteral("pas de corbeille sur ce volume");
    // Two answers for two alerts: agree to the trash, then decline the permanent deletion offered
    // when the trash fails.
    alertes.choices = {0, 1};
    page.demanderSuppressionDocument(bail);
    // The recorder notes the request even when it is set to refuse it.
    QCOMPARE(bureau.trashed, QStringList{bail});
    // One alert from the cancelled attempt and two from this one.
    QCOMPARE(alertes.alertsShown.size(), 3);
    QVERIFY(alertes.alertsShown.last().text.contains(u"pas de corbeille sur ce volume"));
    // The first button of the second alert deletes for good, and is marked as destructive to set
    // it apart from the move to the trash.
    QCOMPARE(alertes.alertsShown.last().buttons.first().role, AlertRequest::Role::Destructive);
    QVERIFY(QFileInfo::exists(bail));
    // Both keys are still there: an attribution is dropped only once its file is gone.
    QCOMPARE(attributions::lireAttributions(d).size(), 2);

    // Confirmed: deleted for good, its key dropped, the other kept.
    alertes.choices = {0, 0};
    page.demanderSuppressionDocument(bail);
    QVERIFY(!QFileInfo::exists(bail));
    QCOMPARE(attributions::lireAttributions(d), (Attributions{{"Contrats/Autre.pdf", "B"}}));
    // The page refreshed its own list after the deletion, without a reload from the test.
    QCOMPARE(noms(page.files()), QStringList{"Autre.pdf"});

    // Moved to the trash (the recorder leaves the file: the key stays).
    bureau.trashFailure.clear();
    alertes.choices = {0};
    page.demanderSuppressionDocument(autre);
    // 1 + 2 + 2 + 1: when the trash accepts the file, no second confirmation follows.
    QCOMPARE(alertes.alertsShown.size(), 6);
    QCOMPARE(attributions::lireAttributions(d).size(), 1);
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included at
// the end, after the declaration, for its slots to be found.
TAVRONIK_TEST_MAIN_GUILESS(DocumentsTest)
#include "tst_documents.moc"
