/*
 * Checks the copying and probing of store files on real files in temporary folders. Copies are
 * taken from a live context or from a file on disk, then judged from outside the storefiles code:
 * row counts over a separate SQLite connection, raw bytes and folder listings. The probe runs over
 * a table of file kinds, prepared on disk just before, and must name the kind without changing the
 * file. Each test builds its own folder and store, so their order does not matter.
 */
#include "RawSql.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavronikModel.h"
#include "platform/ObjectContext.h"
#include "platform/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using storefiles::StoreProbe;

namespace {

// A file that cannot be opened gives the same empty array as a 0-byte file. Callers that must tell
// the two apart also compare the folder listing.
QByteArray contenu(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The count of rows of a table, read through a connection of its own.
int lignes(const QString& path, const QString& table)
{
    // Stays -1 when the open or the query fails, so a missing table cannot pass for an empty one,
    // which gives 0.
    int n = -1;
    {
        // The inner block destroys the query and the connection object before removeDatabase(),
        // which Qt asks for: a connection still in use there gives a warning and broken queries.
        // Removing it also frees the fixed name for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compte"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compte"));
    return n;
}

} // namespace

class StoreFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void liveCopyIsCompleteAndChecked();
    void copyNeverReplacesNorLeavesAnything();
    void probeTellsWhatAFileIs_data();
    void probeTellsWhatAFileIs();
};

void StoreFilesTest::liveCopyIsCompleteAndChecked()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("Le Gîte"));
    store.addStay(gite->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 5));
    QVERIFY(store.context().save());
    // An unsaved change is not in the store, so not in the copy either.
    store.addStay(gite->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 5));

    QTemporaryDir cible;
    const QString copie = cible.filePath(QStringLiteral("Copie.sqlite"));
    QString erreur;
    QVERIFY2(storefiles::copyStore(store.context(), copie, &erreur), qPrintable(erreur));
    // Two stays were added but only one was saved, so 1 is the committed state; 2 would mean the
    // pending stay had leaked into the copy.
    QCOMPARE(lignes(copie, QStringLiteral("Reservation")), 1);
    QCOMPARE(lignes(copie, QStringLiteral("Settings")), 1);
    // Only the copy: no temporary file or journal left beside it.
    QCOMPARE(QDir(cible.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Copie.sqlite")});

    const StoreProbe probe = storefiles::probeStore(copie, tavronikModel());
    QCOMPARE(probe.state, StoreProbe::State::Store);
    // The probe reports the identifier in upper case without braces, so the context's own is put
    // in that form first. The copy keeps the identity of its source.
    QCOMPARE(probe.storeUUID, store.context().storeUUID().toString(QUuid::WithoutBraces).toUpper());
    QVERIFY(probe.missingTables.isEmpty());

    // A store file no context has open copies the same way.
    const QString seconde = cible.filePath(QStringLiteral("Seconde.sqlite"));
    QVERIFY2(storefiles::copyStoreFile(copie, seconde, &erreur), qPrintable(erreur));
    QCOMPARE(lignes(seconde, QStringLiteral("Reservation")), 1);
}

void StoreFilesTest::copyNeverReplacesNorLeavesAnything()
{
    TestStore store;
    QTemporaryDir cible;
    const QString existant = cible.filePath(QStringLiteral("Existant.sqlite"));
    {
        // The block closes the file, so its bytes are on disk before the copy is tried and before
        // they are read back.
        QFile f(existant);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("déjà là");
    }
    QString erreur;
    QVERIFY(!storefiles::copyStore(store.context(), existant, &erreur));
    // Tied to the French wording of the message: rewording it in the copy code breaks this line.
    QVERIFY(erreur.contains(QStringLiteral("existe déjà")));
    QCOMPARE(contenu(existant), QByteArray("déjà là"));

    // A folder that does not exist: refused, nothing made.
    erreur.clear();
    QVERIFY(!storefiles::copyStore(store.context(), cible.filePath(QStringLiteral("absent/Copie.sqlite")), &erreur));
    QVERIFY(!erreur.isEmpty());
    // AllEntries lists folders too, so an "absent" folder created on the way would show here.
    QCOMPARE(QDir(cible.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Existant.sqlite")});

    // A source that is not a store.
    erreur.clear();
    // The few bytes of text written above serve as the bad source. The target name is free, so the
    // refusal can only come from the source.
    QVERIFY(!storefiles::copyStoreFile(existant, cible.filePath(QStringLiteral("Copie.sqlite")), &erreur));
    QVERIFY(!erreur.isEmpty());
    QVERIFY(!QFile::exists(cible.filePath(QStringLiteral("Copie.sqlite"))));
}

void StoreFilesTest::probeTellsWhatAFileIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<StoreProbe::State>("state");
    // The version the probe must report; 0 stands for a file from which none can be read.
    QTest::addColumn<int>("version");
    QTest::newRow("our store") << "store" << StoreProbe::State::Store << tavronikModel().version;
    QTest::newRow("older store, tables missing") << "older" << StoreProbe::State::Store << 0;
    // One above the model's version is the smallest step that must count as newer.
    QTest::newRow("newer store") << "newer" << StoreProbe::State::Newer << tavronikModel().version + 1;
    QTest::newRow("foreign SQLite file") << "foreign" << StoreProbe::State::Foreign << 0;
    QTest::newRow("0-byte file") << "empty" << StoreProbe::State::Empty << 0;
    QTest::newRow("not a database") << "junk" << StoreProbe::State::Unreadable << 0;
    QTest::newRow("missing") << "missing" << StoreProbe::State::Missing << 0;
}

void StoreFilesTest::probeTellsWhatAFileIs()
{
    QFETCH(QString, kind);
    QFETCH(StoreProbe::State, state);
    QFETCH(int, version);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Tavronik.sqlite"));
    // These three kinds start as a true copy of a saved store; the last two are then altered by
    // raw SQL. The source store is destroyed at the end of the block, before the probe runs.
    if (kind == QLatin1String("store") || kind == QLatin1String("newer") || kind == QLatin1String("older")) {
        TestStore store;
        store.addGite(QStringLiteral("Gîte"));
        QVERIFY(store.context().save());
        QVERIFY(storefiles::copyStore(store.context(), chemin));
        // Writes the row's expected version into the file, so the value stored and the value
        // checked below cannot drift apart.
        if (kind == QLatin1String("newer"))
            testsupport::rawSql(chemin, {QStringLiteral("UPDATE tavronik_meta SET value = '%1' WHERE key = "
                                                        "'schema_version'")
                                             .arg(version)});
        // Without its version row the file must read as version 0, and without Client it must
        // report a missing table, yet it still counts as a store.
        if (kind == QLatin1String("older"))
            testsupport::rawSql(chemin, {QStringLiteral("DELETE FROM tavronik_meta WHERE key = 'schema_version'"),
                                         QStringLiteral("DROP TABLE Client")});
    } else if (kind == QLatin1String("foreign")) {
        testsupport::rawSql(chemin, {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, texte TEXT)"),
                                     QStringLiteral("INSERT INTO notes (texte) VALUES ('à garder')")});
    } else if (kind != QLatin1String("missing")) {
        // Serves both "empty" and "junk": opening for writing creates the file, which stays at 0
        // bytes unless the junk is written.
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("junk"))
            f.write(QByteArray(4096, 'x'));
    }

    // State before the probe. For "missing" this is an empty array, an invalid time and an empty
    // list, so the same comparisons at the end would catch a file created by the probe.
    const QByteArray avant = contenu(chemin);
    const QDateTime modifie = QFileInfo(chemin).lastModified();
    const QStringList fichiers = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
    QTest::qWait(20); // a write would move the time

    const StoreProbe probe = storefiles::probeStore(chemin, tavronikModel());
    QCOMPARE(probe.state, state);
    QCOMPARE(probe.schemaVersion, version);
    // Holds both ways: an unreadable file must come with a text, and the other states, even
    // Missing and Foreign, must leave it empty.
    QCOMPARE(probe.errorText.isEmpty(), state != StoreProbe::State::Unreadable);
    // Client is reported for files that open as a database without it, the 0-byte one included. A
    // missing or unreadable file must not list it.
    QCOMPARE(probe.missingTables.contains(QStringLiteral("Client")),
             kind == QLatin1String("older") || kind == QLatin1String("foreign") || kind == QLatin1String("empty"));

    // Nothing written: same bytes, same time, no journal beside it.
    QCOMPARE(contenu(chemin), avant);
    QCOMPARE(QFileInfo(chemin).lastModified(), modifie);
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), fichiers);
}

TAVRONIK_TEST_MAIN_GUILESS(StoreFilesTest)
#include "tst_storefiles.moc"
