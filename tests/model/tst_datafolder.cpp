/*
 * Runs the datafolder functions against real folders under a temporary home and compares the path
 * returned, the preferences left behind and the lines printed. Most tests follow one path: build a
 * root with makeRoot(), store its bookmark in a UserDefaults file, call the function, then read
 * both back. Two further areas are the alert shown for a store that cannot be opened and the alert
 * for preferences that could not be read. The temporary home and m_prefs outlive a single test, so
 * cleanup() clears Documents and the tests use preference files of their own. A failed QVERIFY or
 * QCOMPARE leaves the test function at once, which is why existence is checked before a value is
 * dereferenced.
 */
#include "ConsoleCapture.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"

#include "model/DataFolder.h"
#include "model/TavroPersistence.h"
#include "platform/FolderBookmark.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
const QString kStore = datafolder::kCleSignetStockage;
const QString kDocs = datafolder::kCleSignetDocuments;

// A root folder holding Data/Tavronik.sqlite, under the temporary home.
QString makeRoot(const QString& relative, bool withStore = true)
{
    // The path is relative to the temporary home, so "NAS/Tavronik" becomes <home>/NAS/Tavronik.
    // Roots built here lie outside Documents and are not removed by cleanup(); mkpath() accepts a
    // folder that is already there.
    const QString root = QDir(testsupport::temporaryHome()).filePath(relative);
    QDir().mkpath(root + QStringLiteral("/Data"));
    if (withStore) {
        QFile f(root + QStringLiteral("/Data/Tavronik.sqlite"));
        // Opening for writing creates an empty file, or empties one left at the same root by an
        // earlier test. An empty file is enough where the path alone is compared.
        f.open(QIODevice::WriteOnly);
    }
    // Links are resolved so that the root can be compared as text with the paths datafolder
    // reports. canonicalFilePath() returns an empty string for a path that does not exist, so this
    // has to come after mkpath().
    return QFileInfo(root).canonicalFilePath();
}

// Parent of the default Tavronik tree. The path is only put together here; the folder itself
// appears when datafolder or a test creates it.
QString homeDocuments()
{
    return QDir(testsupport::temporaryHome()).filePath(QStringLiteral("Documents"));
}
} // namespace

// Qt Test runs the private slots in the order declared, takes the rows of a test from the slot of
// the same name ending in _data, and calls cleanup() after each test and each row.
class DataFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void noBookmarkMeansDefaultFolder();
    void bookmarkStates_data();
    void bookmarkStates();
    void treeAndFirstBookmarks();
    void existingBookmarksAreKept();
    void failingCategoryFolderStopsTheTree();
    void damagedStoreLeadsToTheAlertUntouched_data();
    void damagedStoreLeadsToTheAlertUntouched();
    void rootInUseStaysForTheProcess();
    void partlyUnreadablePreferencesNameTheKeysReset();

private:
    // Holds the preference files of nearly all the tests and lives as long as the test object. Two
    // tests sharing a file name would see each other's keys.
    QTemporaryDir m_prefs;
};

// Removes the default tree so that the next test or row starts without one. Bookmarks already
// written to m_prefs are left alone.
void DataFolderTest::cleanup()
{
    QDir(homeDocuments()).removeRecursively();
}

// With no bookmark the result is nullopt, which stands for the default folder, and nothing is
// printed: this is a normal start, not an error.
void DataFolderTest::noBookmarkMeansDefaultFolder()
{
    UserDefaults defaults(m_prefs.filePath(QStringLiteral("none.json")));
    ConsoleCapture capture;
    QCOMPARE(datafolder::calculerUrlDossierStockage(defaults), std::nullopt);
    QVERIFY(capture.output.isEmpty());
    // Asking for the default path also creates the folder that holds the store, as the next check
    // shows. Other tests rely on this side effect.
    QCOMPARE(datafolder::dossierDonneesParDefaut(), homeDocuments() + QStringLiteral("/Tavronik/Data/Tavronik.sqlite"));
    QVERIFY(QFileInfo(homeDocuments() + QStringLiteral("/Tavronik/Data")).isDir());
}

// The columns say what bookmarkStates() expects: whether the root is used, how the single printed
// line begins (empty for silence), whether the key is still there, and whether its bytes changed.
void DataFolderTest::bookmarkStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("usesRoot");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("bookmarkKept");
    QTest::addColumn<bool>("bookmarkRewritten");

    QTest::newRow("valid") << "valid" << true << QString() << true << false;
    // A stale bookmark still leads to its root, silently, but is replaced by a fresh one.
    QTest::newRow("stale") << "stale" << true << QString() << true << true;
    // The three trash rows differ only in where the trash lies. In all of them the default folder
    // is used, a warning names the root, and the bookmark is dropped even though the folder and
    // its store still exist.
    QTest::newRow("macOS trash") << "trash-mac" << false << QStringLiteral("⚠️ Signet vers la corbeille ignoré : ")
                                 << false << false;
    QTest::newRow("home trash") << "trash-home" << false << QStringLiteral("⚠️ Signet vers la corbeille ignoré : ")
                                << false << false;
    QTest::newRow("volume trash") << "trash-volume" << false
                                  << QStringLiteral("⚠️ Signet vers la corbeille ignoré : ") << false << false;
    // Unlike a folder in the trash, one that cannot be found keeps its bookmark, so the choice is
    // not lost while a disk is away.
    QTest::newRow("missing folder") << "missing" << false
                                    << QStringLiteral("Erreur de résolution du signet du dossier de stockage") << true
                                    << false;
    // The root exists here but holds no store, as an empty mount point would. It is reported just
    // like a missing folder, and the bookmark is kept.
    QTest::newRow("unmounted volume") << "no-store" << false
                                      << QStringLiteral("Erreur de résolution du signet du dossier de stockage") << true
                                      << false;
    // No branch of bookmarkStates() matches this state, so data stays as constructed. The key is
    // present but leads nowhere: the default folder is used without a message, and the key is not
    // removed.
    QTest::newRow("empty data") << "empty" << false << QString() << true << false;
}

void DataFolderTest::bookmarkStates()
{
    QFETCH(QString, state);
    QFETCH(bool, usesRoot);
    QFETCH(QString, line);
    QFETCH(bool, bookmarkKept);
    QFETCH(bool, bookmarkRewritten);

    // One preference file per state, so that a bookmark kept by one row is not found by the next.
    UserDefaults defaults(m_prefs.filePath(state + QStringLiteral(".json")));
    QString root;
    QByteArray data;
    if (state == QLatin1String("valid")) {
        root = makeRoot(QStringLiteral("NAS/Tavronik"));
        data = *folderbookmark::create(root);
    } else if (state == QLatin1String("stale")) {
        root = makeRoot(QStringLiteral("Disque/Tavronik"));
        data = root.toUtf8(); // an older plain-path record
    } else if (state == QLatin1String("trash-mac")) {
        root = makeRoot(QStringLiteral(".Trash/Tavronik"));
        data = *folderbookmark::create(root);
    } else if (state == QLatin1String("trash-home")) {
        root = makeRoot(QStringLiteral(".local/share/Trash/files/Tavronik"));
        data = *folderbookmark::create(root);
    } else if (state == QLatin1String("trash-volume")) {
        root = makeRoot(QStringLiteral("media/cle/.Trash-1000/files/Tavronik"));
        data = *folderbookmark::create(root);
    } else if (state == QLatin1String("missing")) {
        root = makeRoot(QStringLiteral("Parti/Tavronik"));
        // The bookmark is taken while the folder exists and the folder is removed afterwards. The
        // record is therefore well formed and fails only because its target is gone.
        data = *folderbookmark::create(root);
        QDir(root).removeRecursively();
    } else if (state == QLatin1String("no-store")) {
        // Without a store, Data is still created, so the missing file is the one difference from
        // the valid row.
        root = makeRoot(QStringLiteral("mnt/nas"), false);
        data = *folderbookmark::create(root);
    }
    defaults.setData(kStore, data);

    // Capturing starts after the setup, so the output checked below comes from the calculation and
    // the checks that follow it.
    ConsoleCapture capture;
    const std::optional<QString> url = datafolder::calculerUrlDossierStockage(defaults);
    if (usesRoot)
        QCOMPARE(url, std::optional<QString>(root + QStringLiteral("/Data/Tavronik.sqlite")));
    else
        QCOMPARE(url, std::nullopt);
    if (line.isEmpty()) {
        QVERIFY(capture.output.isEmpty());
    } else {
        // Exactly one line: a problem with the bookmark must not be reported twice.
        QCOMPARE(capture.output.size(), 1);
        QVERIFY2(capture.output.first().startsWith(line), qPrintable(capture.output.first()));
        // The trash warning ends with the root, so the whole line can be compared. For the
        // resolution error only the beginning is fixed by the test.
        if (line.startsWith(QStringLiteral("⚠️")))
            QCOMPARE(capture.output.first(), line + root);
    }
    QCOMPARE(defaults.contains(kStore), bookmarkKept);
    // The stored bytes are read only when the key is expected to be there. A difference from data
    // means the bookmark was rewritten: true for "stale", false for the other kept rows.
    if (bookmarkKept)
        QCOMPARE(*defaults.data(kStore) != data, bookmarkRewritten);
    // The replacement must resolve to the same root and no longer count as stale, otherwise it
    // would be rewritten at the next calculation too.
    if (bookmarkRewritten) {
        const auto again = folderbookmark::resolve(*defaults.data(kStore));
        QVERIFY(again && !again->stale);
        QCOMPARE(again->path, root);
    }
    // No store is ever created under a root that did not hold one.
    if (state == QLatin1String("no-store"))
        QVERIFY(!QFile::exists(root + QStringLiteral("/Data/Tavronik.sqlite")));
}

// Covers a first start with empty preferences: the whole tree is built, one success line is
// printed and both bookmarks are recorded.
void DataFolderTest::treeAndFirstBookmarks()
{
    UserDefaults defaults(m_prefs.filePath(QStringLiteral("tree.json")));
    ConsoleCapture capture;
    datafolder::initialiserDossierDocuments(defaults);
    const QString root = homeDocuments() + QStringLiteral("/Tavronik");
    QVERIFY(QFileInfo(root + QStringLiteral("/Data")).isDir());
    for (const QString& name : {QStringLiteral("Contrats"), QStringLiteral("Factures PDF"), QStringLiteral("Courriers"),
                                QStringLiteral("Photos"), QStringLiteral("Autres")})
        QVERIFY2(QFileInfo(root + QStringLiteral("/Documents/") + name).isDir(), qPrintable(name));
    QCOMPARE(capture.output,
             QStringList{QStringLiteral("📁 Dossier Tavronik initialisé avec succès à l'emplacement : ") + root});
    // The store bookmark points to the root, not to Data or to the file.
    // calculerUrlDossierStockage() adds /Data/Tavronik.sqlite itself, so recording a deeper folder
    // would break the lookup below.
    QCOMPARE(folderbookmark::resolve(*defaults.data(kStore))->path, root);
    QCOMPARE(folderbookmark::resolve(*defaults.data(kDocs))->path, root + QStringLiteral("/Documents"));

    // The first start's store bookmark then leads to the default store.
    QFile(root + QStringLiteral("/Data/Tavronik.sqlite")).open(QIODevice::WriteOnly);
    // The store file had to be created first: a bookmarked root without one gives nullopt, as the
    // "unmounted volume" row shows.
    QCOMPARE(datafolder::calculerUrlDossierStockage(defaults),
             std::optional<QString>(root + QStringLiteral("/Data/Tavronik.sqlite")));
}

// The two bookmarks are handled separately: the store bookmark already present is kept byte for
// byte, while the missing documents bookmark is still added.
void DataFolderTest::existingBookmarksAreKept()
{
    UserDefaults defaults(m_prefs.filePath(QStringLiteral("kept.json")));
    const QString elsewhere = makeRoot(QStringLiteral("NAS/Ailleurs"));
    const QByteArray bookmark = *folderbookmark::create(elsewhere);
    defaults.setData(kStore, bookmark);
    datafolder::initialiserDossierDocuments(defaults);
    QCOMPARE(*defaults.data(kStore), bookmark);
    QVERIFY(defaults.contains(kDocs));
    // The default tree is built even when the data folder is elsewhere.
    QVERIFY(QFileInfo(homeDocuments() + QStringLiteral("/Tavronik/Documents/Autres")).isDir());
}

// The category folders are made in order: Contrats, Factures PDF, Courriers, Photos, Autres.
// Blocking the fourth shows that the work stops there and that what was already made is not
// undone.
void DataFolderTest::failingCategoryFolderStopsTheTree()
{
    UserDefaults defaults(m_prefs.filePath(QStringLiteral("fail.json")));
    const QString documents = homeDocuments() + QStringLiteral("/Tavronik/Documents");
    QVERIFY(QDir().mkpath(documents));
    QFile blocker(documents + QStringLiteral("/Photos")); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ConsoleCapture capture;
    datafolder::initialiserDossierDocuments(defaults);
    QCOMPARE(capture.output.size(), 1);
    QVERIFY(
        capture.output.first().startsWith(QStringLiteral("❌ Erreur lors de l'initialisation du dossier Tavronik : ")));
    // Courriers comes just before the blocked Photos and exists; Autres comes just after and must
    // not.
    QVERIFY(QFileInfo(documents + QStringLiteral("/Courriers")).isDir());
    QVERIFY(!QFileInfo::exists(documents + QStringLiteral("/Autres")));
    // Neither bookmark is recorded after a failure, so the preferences never point to a half-built
    // tree.
    QVERIFY(!defaults.contains(kStore));
    QVERIFY(!defaults.contains(kDocs));
}

// The choice column is the index of the button pressed, 0 being Quitter. In the local row the
// scripted answer is 1 although only one button is offered, and the result must still not be a
// restart.
void DataFolderTest::damagedStoreLeadsToTheAlertUntouched_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("restart");
    QTest::newRow("autre dossier, Quitter") << false << 0 << false;
    QTest::newRow("autre dossier, Revenir au dossier local") << false << 1 << true;
    // The local store itself: going back to it would end in this alert again.
    QTest::newRow("dossier local") << true << 1 << false;
}

void DataFolderTest::damagedStoreLeadsToTheAlertUntouched()
{
    QFETCH(bool, local);
    QFETCH(int, choice);
    QFETCH(bool, restart);
    // The local one reached through its bookmark and a link: still the local one.
    QFile::link(homeDocuments() + QStringLiteral("/Tavronik"), testsupport::temporaryHome() + QStringLiteral("/lien"));
    // In the local row <home>/Documents/Tavronik/Data/Tavronik.sqlite becomes
    // <home>/lien/Data/Tavronik.sqlite, so comparing paths as text would not recognise the local
    // store. dossierDonneesParDefaut() also creates the folders the link points to, without which
    // the file could not be written through it.
    const QString path =
        local ? datafolder::dossierDonneesParDefaut().replace(homeDocuments() + QStringLiteral("/Tavronik"),
                                                              testsupport::temporaryHome() + QStringLiteral("/lien"))
              : makeRoot(QStringLiteral("NAS/Tavronik")) + QStringLiteral("/Data/Tavronik.sqlite");
    // 20 bytes repeated 300 times give 6000 bytes, well past the SQLite header and without its
    // signature. An empty file would not do, since SQLite takes that for a new database.
    const QByteArray junk = QByteArray("pas une base SQLite ").repeated(300);
    {
        // The inner block closes the file, and so flushes it, before it is opened as a database.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    QString error;
    QVERIFY(!TavroPersistence::ouvrirFichier(path, &error));
    const std::optional<QString> tried(path);

    UserDefaults defaults(m_prefs.filePath(QStringLiteral("alert.json")));
    // The content is not a real bookmark; the test looks only at whether the key is still present
    // afterwards.
    defaults.setData(kStore, QByteArray("signet"));
    RecordingAlertPresenter presenter;
    presenter.choices = {choice};
    // True means that the application should start again on the local folder. Quitting, or having
    // no such button, gives false.
    QCOMPARE(datafolder::demanderApresOuvertureImpossible(error, tried, defaults), restart);
    QCOMPARE(presenter.alertsShown.size(), 1);
    const AlertRequest& alert = presenter.alertsShown.first();
    QCOMPARE(alert.style, AlertRequest::Style::Critical);
    QCOMPARE(alert.title, QStringLiteral("Impossible d'ouvrir la base de données"));
    QCOMPARE(alert.text, QStringLiteral("Emplacement : ") + path + QStringLiteral("\n\n") + error +
                             QStringLiteral("\n\nVos données n'ont pas été modifiées. Si la base se trouve sur un "
                                            "disque réseau (NAS), vérifiez qu'il est bien connecté, puis relancez "
                                            "Tavronik."));
    // The number of buttons is checked before they are indexed. The second exists only when the
    // failing store is not the local one.
    QCOMPARE(alert.buttons.size(), local ? 1 : 2);
    QCOMPARE(alert.buttons[0].title, QStringLiteral("Quitter"));
    QCOMPARE(alert.buttons[0].role, AlertRequest::Role::Default);
    if (!local)
        QCOMPARE(alert.buttons[1].title, QStringLiteral("Revenir au dossier local"));
    // Going back to the local folder removes the bookmark, so the next start no longer leads to
    // the damaged store. Quitting keeps it, and the same folder is tried again.
    QCOMPARE(defaults.contains(kStore), !restart);

    // Read back in full to show that neither the failed opening nor the alert changed a byte of
    // the file.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), junk);

    // Without a path, the alert says so.
    presenter.choices = {0};
    // With an unknown location the way back to the local folder is not offered either: Quitter is
    // the only button.
    datafolder::demanderApresOuvertureImpossible(QStringLiteral("e"), std::nullopt, defaults);
    QVERIFY(presenter.alertsShown.last().text.startsWith(QStringLiteral("Emplacement : inconnu\n\ne\n\n")));
    QCOMPARE(presenter.alertsShown.last().buttons.size(), 1);
    // The link lies outside Documents, so cleanup() does not remove it, and QFile::link() would
    // not replace it in the next row.
    QFile::remove(testsupport::temporaryHome() + QStringLiteral("/lien"));
}

void DataFolderTest::rootInUseStaysForTheProcess()
{
    // Started on the local default (no bookmark yet).
    QString error;
    // Opening the store is what fixes the root for the process. The pointer is kept so that the
    // store stays open during both comparisons.
    std::unique_ptr<TavroPersistence> persistence = TavroPersistence::ouvrir(&error, nullptr);
    QVERIFY2(persistence, qPrintable(error));
    // Taken after the opening, because the canonical path of a folder that does not exist yet
    // would be empty.
    const std::optional<QString> locale(QFileInfo(homeDocuments() + QStringLiteral("/Tavronik")).canonicalFilePath());

    // The storage card then records another root holding a store (a link, a
    // migration) or removes the bookmark (back to local): what is saved
    // beside the store goes on going to the root in use until the next start,
    // never into the other folder's documents.
    UserDefaults defaults(m_prefs.filePath(QStringLiteral("root-in-use.json")));
    // The other root holds a store and its bookmark is valid, so nothing but the root already in
    // use can explain why the answer stays local.
    defaults.setData(kStore, *folderbookmark::create(makeRoot(QStringLiteral("nas/Tavronik"))));
    QCOMPARE(datafolder::racineDuSignetStockage(defaults), locale);
    defaults.remove(kStore);
    QCOMPARE(datafolder::racineDuSignetStockage(defaults), locale);
    persistence.reset();
}

// One readable and one unreadable entry share a file, to show that damage to one key does not
// reset the others.
void DataFolderTest::partlyUnreadablePreferencesNameTheKeysReset()
{
    const QString path = QDir(testsupport::temporaryHome()).filePath(QStringLiteral("prefs-abimees.json"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each key maps to an object naming the type of its value. The string entry is sound,
        // while "9e99" does not fit an integer, so only the second key falls back to its default.
        f.write(R"({"customConditions": {"string": "Mes conditions"}, )"
                R"("rappels_reglement_affiche_le": {"int": "9e99"}})");
    }
    ConsoleCapture capture;
    UserDefaults defaults(path);
    RecordingAlertPresenter alertes;
    datafolder::recupererPreferencesMisesDeCote(defaults);
    QCOMPARE(alertes.alertsShown.size(), 1);
    const AlertRequest& a = alertes.alertsShown.first();
    QCOMPARE(a.title, QStringLiteral("Les préférences étaient illisibles"));
    // Checked first because the expected text below dereferences it.
    QVERIFY(defaults.fichierMisDeCote());
    QCOMPARE(a.text, QStringLiteral("Certaines préférences de Tavronik ne pouvaient plus être lues et repartent de "
                                    "leur valeur par défaut : « rappels_reglement_affiche_le ». Les autres réglages "
                                    "sont conservés. Le fichier d'origine a été copié sous « %1 ».")
                         .arg(*defaults.fichierMisDeCote()));
    // The sound entry is still readable from the same object, which bears out what the alert
    // promises.
    QCOMPARE(defaults.string(QStringLiteral("customConditions")), std::optional(QStringLiteral("Mes conditions")));
}

TAVRONIK_TEST_MAIN_GUILESS(DataFolderTest)
#include "tst_datafolder.moc"
