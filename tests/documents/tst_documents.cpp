#include "ArbreDocuments.h"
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

#include <QRegularExpression>

using attributions::Attributions;
using attributions::GiteDocument;

namespace {

QStringList noms(const QList<listedocuments::FichierDocument>& documents)
{
    QStringList resultat;
    for (const auto& d : documents)
        resultat.append(d.nom);
    return resultat;
}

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

QStringList fichiersMisDeCote(const QString& dossier)
{
    return QDir(dossier).entryList({attributions::kNomFichier + QStringLiteral(".illisible-*")},
                                   QDir::Files | QDir::Hidden);
}

} // namespace

// The attribution file, the names, the listings and the page's operations on
// a real temporary data folder.
class DocumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testsupport::clearStandardDefaults(); }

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
    void filtreEtSection();
    void sectionSansIdentifiant();
    void importCopieEtAttribue();
    void importAnnuleCreeLeDossier();
    void depotDeplaceOuCopie();
    void depotParUnLien();
    void depotRefuseDansSoiMeme();
    void ongletDeplaceToujours();
    void sansDossierRefuse();
    void suppression();
};

void DocumentsTest::cleAttribution_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("cle");
    QTest::newRow("category") << "/d/Documents/Contrats/Bail.pdf"
                              << "Contrats/Bail.pdf";
    QTest::newRow("root") << "/d/Documents/Notes.pdf"
                          << "Notes.pdf";
    QTest::newRow("dots cleaned") << "/d/Documents/Autres/../Contrats/./Bail.pdf"
                                  << "Contrats/Bail.pdf";
    QTest::newRow("outside") << "/tmp/Bail.pdf"
                             << "Bail.pdf";
    QTest::newRow("prefix only") << "/d/Documents2/Bail.pdf"
                                 << "Bail.pdf";
}

void DocumentsTest::cleAttribution()
{
    QFETCH(QString, document);
    QFETCH(QString, cle);
    QCOMPARE(attributions::cleAttribution(document, QStringLiteral("/d/Documents/")), cle);
}

void DocumentsTest::lectureIllisibleDonneVide_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::newRow("array") << QByteArray("[\"a\"]");
    QTest::newRow("number value") << QByteArray("{\"a.pdf\": 3}");
    QTest::newRow("junk") << QByteArray("{\"a.pdf\": ");
}

void DocumentsTest::lectureIllisibleDonneVide()
{
    QFETCH(QByteArray, contenu);
    QTemporaryDir dossier;
    ArbreDocuments::fichier(dossier.filePath(attributions::kNomFichier), contenu);
    QVERIFY(attributions::lireAttributions(dossier.path()).isEmpty());
    QVERIFY(attributions::lireAttributions(dossier.filePath(QStringLiteral("absent"))).isEmpty());
}

void DocumentsTest::ecritureTrieeEtIndentee()
{
    QTemporaryDir dossier;
    const Attributions a{{QStringLiteral("Contrats/b.pdf"), QStringLiteral("B")},
                         {QStringLiteral("a.pdf"), QStringLiteral("A")}};
    QVERIFY(attributions::enregistrerAttributions(a, dossier.path()));
    const QByteArray octets = ArbreDocuments::contenu(dossier.filePath(attributions::kNomFichier));
    // Each slash escaped.
    QCOMPARE(octets, QByteArray("{\n    \"Contrats\\/b.pdf\": \"B\",\n    \"a.pdf\": \"A\"\n}\n"));
    QCOMPARE(attributions::lireAttributions(dossier.path()), a);
    // Slashes left as they are, as other writers put them, read the same.
    ArbreDocuments::fichier(dossier.filePath(attributions::kNomFichier), "{\"Contrats/b.pdf\": \"B\"}");
    QCOMPARE(attributions::lireAttributions(dossier.path()).value(QStringLiteral("Contrats/b.pdf")), u"B");
}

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
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\xF0\x9F\x98\x80.png") << QStringLiteral("A")
                                            << QByteArray("\"\xF0\x9F\x98\x80.png\": \"A\"");
}

void DocumentsTest::ecritureDesTextes()
{
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(QByteArray, ligne);
    QTemporaryDir dossier;
    const Attributions a{{cle, valeur}, {QStringLiteral("0.pdf"), QStringLiteral("Z")}};
    QVERIFY(attributions::enregistrerAttributions(a, dossier.path()));
    QCOMPARE(ArbreDocuments::contenu(dossier.filePath(attributions::kNomFichier)),
             QByteArray("{\n    \"0.pdf\": \"Z\",\n    ") + ligne + QByteArray("\n}\n"));
    QCOMPARE(attributions::lireAttributions(dossier.path()), a);
    QVERIFY(attributions::enregistrerAttributions({}, dossier.path()));
    QCOMPARE(ArbreDocuments::contenu(dossier.filePath(attributions::kNomFichier)), QByteArray("{\n}\n"));
}

void DocumentsTest::fichierIllisibleMisDeCoteAvantEcriture()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(attributions::kNomFichier);
    ArbreDocuments::fichier(chemin, "[\"a.pdf\", \"B\"]");
    QVERIFY(attributions::modifierAttributions(dossier.path(), [](Attributions& a) {
        QVERIFY(a.isEmpty());
        a.insert(QStringLiteral("c.pdf"), QStringLiteral("C"));
    }));
    QCOMPARE(attributions::lireAttributions(dossier.path()), (Attributions{{"c.pdf", "C"}}));
    const QStringList cote = fichiersMisDeCote(dossier.path());
    QCOMPARE(cote.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("\\.illisible-\\d{8}-\\d{6}$")).match(cote.first()).hasMatch(),
             qPrintable(cote.first()));
    QCOMPARE(ArbreDocuments::contenu(dossier.filePath(cote.first())), QByteArray("[\"a.pdf\", \"B\"]"));
    // A readable file is simply replaced.
    QVERIFY(attributions::enregistrerAttributions({}, dossier.path()));
    QCOMPARE(fichiersMisDeCote(dossier.path()).size(), 1);
}

void DocumentsTest::resolution_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<Attributions>("attributions");
    QTest::addColumn<QList<GiteDocument>>("gites");
    QTest::addColumn<QString>("attendu"); // null: none

    const GiteDocument gite{"G1", "Gîte"};
    const GiteDocument mer{"M1", "Vue mer"};
    const QString doc = QStringLiteral("/d/Documents/Contrats/Contrat_Vue-mer_gite-juillet.pdf");
    QTest::newRow("explicit") << doc << Attributions{{"Contrats/Contrat_Vue-mer_gite-juillet.pdf", "X"}}
                              << QList<GiteDocument>{gite} << "X";
    QTest::newRow("empty value falls back to slug")
        << doc << Attributions{{"Contrats/Contrat_Vue-mer_gite-juillet.pdf", ""}} << QList<GiteDocument>{gite} << "G1";
    QTest::newRow("slug Gite, case ignored")
        << "/d/Documents/gite-juillet.pdf" << Attributions{} << QList<GiteDocument>{gite} << "G1";
    QTest::newRow("accent counts") << "/d/Documents/Gîte.pdf" << Attributions{} << QList<GiteDocument>{gite}
                                   << QString();
    QTest::newRow("first of two slugs") << doc << Attributions{} << QList<GiteDocument>{mer, gite} << "M1";
    QTest::newRow("first match without id")
        << doc << Attributions{} << QList<GiteDocument>{{QString(), "Vue mer"}, gite} << QString();
    QTest::newRow("no name, punctuation only") << "/d/Documents/---.pdf" << Attributions{}
                                               << QList<GiteDocument>{{"A", QString()}, {"B", " « » "}} << QString();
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
    QCOMPARE(gite.has_value(), !attendu.isNull());
    if (gite)
        QCOMPARE(*gite, attendu);
}

void DocumentsTest::nomUnique_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("presents");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("free") << "Bail.pdf" << QStringList{} << "Bail.pdf";
    QTest::newRow("Bail 3") << "Bail.pdf" << QStringList{"Bail.pdf", "Bail 2.pdf"} << "Bail 3.pdf";
    QTest::newRow("no extension") << "Notes" << QStringList{"Notes"} << "Notes 2";
    QTest::newRow("last dot") << "rapport.final.pdf" << QStringList{"rapport.final.pdf"} << "rapport.final 2.pdf";
    QTest::newRow("leading dot only") << ".profil" << QStringList{".profil"} << ".profil 2";
    QTest::newRow("folder takes the name") << "Photos.png" << QStringList{"Photos.png/"} << "Photos 2.png";
}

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
    QList<listedocuments::FichierDocument> docs{
        {"/a", "Facture 10.pdf", {}}, {"/b", "facture 2.pdf", {}}, {"/c", "Bail.pdf", {}}, {"/d", "Facture 2.pdf", {}}};
    listedocuments::trier(docs);
    QCOMPARE(noms(docs), (QStringList{"Bail.pdf", "facture 2.pdf", "Facture 2.pdf", "Facture 10.pdf"}));

    const QList<GiteDocument> gites{{"1", "Gîte 10"},         {"2", "gîte 2"},  {"3", "Abri"},
                                    {"", "Sans identifiant"}, {"5", QString()}, {QString(), "Absent"}};
    QStringList ordre;
    for (const GiteDocument& g : lignedocument::hébergementsAttribuables(gites))
        ordre.append(g.giteID);
    QCOMPARE(ordre, (QStringList{"5", "3", "2", "1"}));
}

void DocumentsTest::menuDeLaLigne()
{
    const QList<GiteDocument> gites{{"A", "Abri"}, {"B", QString()}};
    QCOMPARE(lignedocument::libelleMenu(gites, QStringLiteral("A")), u"Abri");
    QCOMPARE(lignedocument::libelleMenu(gites, QStringLiteral("Z")), u"Attribuer");
    QCOMPARE(lignedocument::libelleMenu(gites, QStringLiteral("B")), u"Attribuer");
    QCOMPARE(lignedocument::libelleMenu(gites, std::nullopt), u"Attribuer");
    QCOMPARE(lignedocument::nomDansMenu(gites.at(1)), u"Hébergement");
}

void DocumentsTest::typeDeFichier_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("icone");
    QTest::addColumn<int>("couleur"); // CouleurSysteme, -1 for the orange of Pages
    QTest::addColumn<QString>("badge");
    QTest::newRow("pdf") << "RAPPORT.PDF"
                         << "doc.richtext" << int(CouleurSysteme::rouge) << "PDF";
    QTest::newRow("docx") << "lettre.docx"
                          << "doc.text" << int(CouleurSysteme::bleu) << "DOCX";
    QTest::newRow("doc") << "lettre.doc"
                         << "doc.text" << int(CouleurSysteme::gris) << "DOC";
    QTest::newRow("pages") << "notes.pages"
                           << "doc.text.fill" << -1 << "PAGES";
    QTest::newRow("jpeg") << "vue.Jpeg"
                          << "photo" << int(CouleurSysteme::violet) << "JPEG";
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
    QCOMPARE(libelles(page.dynamicCategories()),
             (QStringList{"Tous", "Autres", "Contrats", "Courriers", "Factures PDF", "Photos"}));
    for (const char* nom : {"zeta", "Zèbre", "Archives", ".cache"})
        QDir().mkpath(arbre.documents() + QLatin1Char('/') + QString::fromUtf8(nom));
    QVERIFY(QFile::link(arbre.dehors(), arbre.documents() + QStringLiteral("/Lien")));
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("zeta")));
    QCOMPARE(libelles(page.dynamicCategories()), (QStringList{"Tous", "Archives", "Autres", "Contrats", "Courriers",
                                                              "Factures PDF", "Photos", "Zèbre", "zeta"}));
    QCOMPARE(page.selectedCategory(), DocumentCategory::dossier(QStringLiteral("zeta")));
    // The selected folder gone (and the default ones): "Tous" at the next reload.
    QVERIFY(QDir(arbre.documents() + QStringLiteral("/zeta")).removeRecursively());
    QVERIFY(QDir(arbre.documents() + QStringLiteral("/Photos")).removeRecursively());
    page.rechargerDocuments();
    QCOMPARE(page.selectedCategory(), DocumentCategory::tous());
    QVERIFY(QFileInfo(arbre.documents() + QStringLiteral("/Photos")).isDir());
}

void DocumentsTest::listage()
{
    ArbreDocuments arbre;
    const QString d = arbre.documents();
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/REÇU.PDF"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/2024/mars/Bail 10.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Bail 2.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/notes.txt"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Notes"));
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/.cache/cache.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Racine.png"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/.cache.pdf"));
    ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Lié.pdf"));
    QVERIFY(QFile::link(arbre.dehors(), d + QStringLiteral("/Autres/lien")));
    QVERIFY(QFile::link(arbre.dehors(), d + QStringLiteral("/Autres/lien.pdf")));

    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    QCOMPARE(noms(page.files()), (QStringList{"Bail 2.pdf", "Bail 10.pdf", "Racine.png", "REÇU.PDF"}));
    QVERIFY(page.files().first().dateCréation.has_value());
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("Contrats")));
    QCOMPARE(noms(page.files()), (QStringList{"Bail 2.pdf", "REÇU.PDF"}));
}

void DocumentsTest::filtreEtSection()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    const QString d = arbre.documents();
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/libre.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/autre.pdf"));
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();

    // One accommodation under "__all__": filtered on it.
    QCOMPARE(page.titreHébergement(), u"ABRI");
    QCOMPARE(noms(page.listes().filtres), QStringList{"Contrat_Abri_1.pdf"});
    QCOMPARE(noms(page.listes().nonAttribues), (QStringList{"autre.pdf", "libre.pdf"}));

    Settings* b = arbre.gite(QStringLiteral("Bergerie"));
    page.attribuerDocument(d + QStringLiteral("/Autres/autre.pdf"), GiteDocument::depuis(*b));
    QCOMPARE(attributions::lireAttributions(d).value(QStringLiteral("Autres/autre.pdf")), b->giteID());
    QCOMPARE(page.titreHébergement(), u"TOUS LES HÉBERGEMENTS");
    QVERIFY(!page.giteFiltré());
    QCOMPARE(page.listes().filtres.size(), 3);
    QVERIFY(page.listes().nonAttribues.isEmpty());

    arbre.selection->setSelectedID(abri->giteID());
    // Attributed to the other one: in neither list.
    QCOMPARE(noms(page.listes().filtres), QStringList{"Contrat_Abri_1.pdf"});
    QCOMPARE(noms(page.listes().nonAttribues), QStringList{"libre.pdf"});
    QCOMPARE(page.giteIDPourDocument(d + QStringLiteral("/Autres/autre.pdf")), b->giteID());

    arbre.selection->setSelectedID(QStringLiteral("supprimé"));
    QCOMPARE(page.titreHébergement(), u"TOUS LES HÉBERGEMENTS");
    QCOMPARE(page.listes().filtres.size(), 3);

    // Clearing leaves the slug rule.
    page.attribuerDocument(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf"), std::nullopt);
    QCOMPARE(page.giteIDPourDocument(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf")), abri->giteID());
}

void DocumentsTest::sectionSansIdentifiant()
{
    ArbreDocuments arbre;
    arbre.gite(QStringLiteral("Abri"), QString());
    const QString d = arbre.documents();
    ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Contrat_Abri_1.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/libre.pdf"));
    ArbreDocuments::fichier(d + QStringLiteral("/Autres/autre.pdf"));
    attributions::enregistrerAttributions({{"Autres/autre.pdf", "B"}}, d);
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();

    // The only accommodation, without identifier: every document in the
    // list, those of none in the section as well.
    QVERIFY(page.giteFiltré());
    QCOMPARE(page.titreHébergement(), u"ABRI");
    QCOMPARE(noms(page.listes().filtres), (QStringList{"autre.pdf", "Contrat_Abri_1.pdf", "libre.pdf"}));
    QCOMPARE(noms(page.listes().nonAttribues), (QStringList{"Contrat_Abri_1.pdf", "libre.pdf"}));
}

void DocumentsTest::importCopieEtAttribue()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    const QString bail = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Bail.pdf"), "neuf");
    const QString notes = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Notes"));
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/Bail.pdf"), "ancien");
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/Bail 2.pdf"), "ancien");

    RecordingPanelPresenter panneaux;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    int apres = 0;
    page.importerDocuments(nullptr, [&] { ++apres; });
    QCOMPARE(panneaux.openRequests.size(), 1);
    const OpenPanelRequest& demande = panneaux.openRequests.first();
    QCOMPARE(demande.title, u"Importer des documents");
    QVERIFY(demande.multiple);
    QCOMPARE(demande.allowedTypes.first().extensions, (QStringList{"pdf", "png", "jpg", "jpeg", "docx", "pages"}));
    QVERIFY(panneaux.answerOpen({bail, notes, arbre.dehors() + QStringLiteral("/absent.pdf")}));
    QCOMPARE(apres, 1);

    const QString autres = arbre.documents() + QStringLiteral("/Autres/");
    QCOMPARE(ArbreDocuments::contenu(autres + QStringLiteral("Bail 3.pdf")), QByteArray("neuf"));
    QCOMPARE(ArbreDocuments::contenu(autres + QStringLiteral("Bail.pdf")), QByteArray("ancien"));
    QVERIFY(QFileInfo::exists(autres + QStringLiteral("Notes")));
    QVERIFY(QFileInfo::exists(bail));
    const Attributions a = attributions::lireAttributions(arbre.documents());
    QCOMPARE(a, (Attributions{{"Autres/Bail 3.pdf", abri->giteID()}, {"Autres/Notes", abri->giteID()}}));
    QCOMPARE(noms(page.files()), (QStringList{"Bail 2.pdf", "Bail 3.pdf", "Bail.pdf"}));
}

void DocumentsTest::importAnnuleCreeLeDossier()
{
    ArbreDocuments arbre;
    RecordingPanelPresenter panneaux;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    QDir().mkpath(arbre.documents() + QStringLiteral("/Neuf"));
    page.chargerCatégories();
    page.choisirCatégorie(DocumentCategory::dossier(QStringLiteral("Neuf")));
    QVERIFY(QDir(arbre.documents() + QStringLiteral("/Neuf")).removeRecursively());
    bool apres = false;
    page.importerDocuments(nullptr, [&] { apres = true; });
    QVERIFY(QFileInfo(arbre.documents() + QStringLiteral("/Neuf")).isDir());
    QVERIFY(panneaux.answerOpen({}));
    QVERIFY(!apres);
}

void DocumentsTest::depotDeplaceOuCopie()
{
    ArbreDocuments arbre;
    Settings* abri = arbre.gite(QStringLiteral("Abri"));
    arbre.gite(QStringLiteral("Bergerie"));
    arbre.selection->setSelectedID(abri->giteID());
    const QString d = arbre.documents();
    const QString contrat = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Contrat.pdf"));
    const QString libre = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Libre.pdf"));
    attributions::enregistrerAttributions({{"Contrats/Contrat.pdf", "B"}}, d);
    const QString dehors = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Photo.png"));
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
    QCOMPARE(attributions::lireAttributions(d),
             (Attributions{
                 {"Photos/Contrat.pdf", "B"}, {"Photos/Photo.png", abri->giteID()}, {"Photos/Plans", abri->giteID()}}));
    QCOMPARE(noms(page.files()), (QStringList{"Contrat.pdf", "Libre.pdf", "Photo.png"}));

    // Dropped back on its own tab: nothing changes.
    page.déposerFichiers({d + QStringLiteral("/Photos/Libre.pdf")});
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Photos/Libre.pdf")));
    QVERIFY(!QFileInfo::exists(d + QStringLiteral("/Photos/Libre 2.pdf")));
    // With "Tous", into "Autres".
    page.choisirCatégorie(DocumentCategory::tous());
    page.déposerFichiers({d + QStringLiteral("/Photos/Contrat.pdf")});
    QCOMPARE(attributions::lireAttributions(d).value(QStringLiteral("Autres/Contrat.pdf")), u"B");
}

void DocumentsTest::depotParUnLien()
{
    // The Documents folder reached through a link, the files given by their
    // real path: still a move inside the tree, the attribution carried.
    ArbreDocuments arbre;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    const QString reel = arbre.tmp.filePath(QStringLiteral("Reel"));
    QVERIFY(QDir().rename(arbre.racine(), reel));
    QVERIFY(QFile::link(reel, arbre.racine()));
    const QString bail = ArbreDocuments::fichier(reel + QStringLiteral("/Documents/Contrats/Bail.pdf"));
    attributions::enregistrerAttributions({{"Contrats/Bail.pdf", "A"}}, arbre.documents());
    page.rechargerDocuments();
    page.déposerFichiers({bail});
    QVERIFY(!QFileInfo::exists(bail));
    QVERIFY(QFileInfo::exists(reel + QStringLiteral("/Documents/Autres/Bail.pdf")));
    QCOMPARE(attributions::lireAttributions(arbre.documents()), (Attributions{{"Autres/Bail.pdf", "A"}}));
}

void DocumentsTest::depotRefuseDansSoiMeme()
{
    ArbreDocuments arbre;
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/a.pdf"));
    // "Autres" onto the page under "Tous" (into itself), the whole tree, and
    // the data folder that holds it: nothing copied, nothing lost.
    page.déposerFichiers({arbre.documents() + QStringLiteral("/Autres"), arbre.documents(), arbre.racine()});
    page.déplacerVersCatégorie(arbre.documents() + QStringLiteral("/Autres"), std::nullopt);
    QCOMPARE(QDir(arbre.documents() + QStringLiteral("/Autres")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"a.pdf"});
    QCOMPARE(QDir(arbre.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5);
}

void DocumentsTest::ongletDeplaceToujours()
{
    ArbreDocuments arbre;
    const QString d = arbre.documents();
    PageDocuments page(arbre.context(), *arbre.selection);
    page.rechargerDocuments();
    const QString bail = ArbreDocuments::fichier(d + QStringLiteral("/Contrats/Bail.pdf"));
    attributions::enregistrerAttributions({{"Contrats/Bail.pdf", "A"}}, d);
    page.déplacerVersCatégorie(bail, QStringLiteral("Contrats"));
    QVERIFY(QFileInfo::exists(bail));
    page.déplacerVersCatégorie(bail, std::nullopt);
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Autres/Bail.pdf")));
    QCOMPARE(attributions::lireAttributions(d), (Attributions{{"Autres/Bail.pdf", "A"}}));
    // From outside the tree, a tab moves too.
    const QString dehors = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Bail.pdf"));
    page.déplacerVersCatégorie(dehors, QStringLiteral("Courriers"));
    QVERIFY(!QFileInfo::exists(dehors));
    QVERIFY(QFileInfo::exists(d + QStringLiteral("/Courriers/Bail.pdf")));
}

void DocumentsTest::sansDossierRefuse()
{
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
    QVERIFY(panneaux.openRequests.isEmpty());
    page.déposerFichiers({bail});
    page.déplacerVersCatégorie(bail, std::nullopt);
    QCOMPARE(alertes.alertsShown.size(), 2);
    QCOMPARE(alertes.alertsShown.at(0).title, u"Import impossible");
    QCOMPARE(alertes.alertsShown.at(1).title, u"Dépôt impossible");
    QVERIFY(QFileInfo::exists(bail));
    QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("Bail*.pdf")}, QDir::Files), QStringList{});
}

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
    page.demanderSuppressionDocument(bail);
    QCOMPARE(alertes.alertsShown.first().title, u"Supprimer le document ?");
    QCOMPARE(alertes.alertsShown.first().text, u"Le fichier \"Bail.pdf\" sera déplacé dans la corbeille.");
    QVERIFY(bureau.trashed.isEmpty());

    // The trash refuses: a second confirmation; "Annuler" keeps file and key.
    bureau.trashFailure = QStringLiteral("pas de corbeille sur ce volume");
    alertes.choices = {0, 1};
    page.demanderSuppressionDocument(bail);
    QCOMPARE(bureau.trashed, QStringList{bail});
    QCOMPARE(alertes.alertsShown.size(), 3);
    QVERIFY(alertes.alertsShown.last().text.contains(u"pas de corbeille sur ce volume"));
    QCOMPARE(alertes.alertsShown.last().buttons.first().role, AlertRequest::Role::Destructive);
    QVERIFY(QFileInfo::exists(bail));
    QCOMPARE(attributions::lireAttributions(d).size(), 2);

    // Confirmed: deleted for good, its key dropped, the other kept.
    alertes.choices = {0, 0};
    page.demanderSuppressionDocument(bail);
    QVERIFY(!QFileInfo::exists(bail));
    QCOMPARE(attributions::lireAttributions(d), (Attributions{{"Contrats/Autre.pdf", "B"}}));
    QCOMPARE(noms(page.files()), QStringList{"Autre.pdf"});

    // Moved to the trash (the recorder leaves the file: the key stays).
    bureau.trashFailure.clear();
    alertes.choices = {0};
    page.demanderSuppressionDocument(autre);
    QCOMPARE(alertes.alertsShown.size(), 6);
    QCOMPARE(attributions::lireAttributions(d).size(), 1);
}

TAVRONIK_TEST_MAIN_GUILESS(DocumentsTest)
#include "tst_documents.moc"
