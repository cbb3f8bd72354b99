/*
 * Checks the platform helpers one by one: text comparison and trimming, object identifiers, folder
 * bookmarks, deferred tasks, private folders, local days, atomic writes and the French wording of
 * failures. A slot ending in _data supplies rows, and Qt Test calls the test of the same name once
 * per row, which reads its columns with QFETCH. File tests work in a QTemporaryDir of their own,
 * except privateFolders, which uses the folders the helpers really return. The TZ variable and the
 * named database connection are put back before the final comparisons, because a failed QCOMPARE
 * leaves the function at once.
 */
#include "EcrituresLimitees.h"
#include "TestMain.h"

#include "platform/AtomicFile.h"

#include "platform/Clock.h"
#include "platform/DeferredTask.h"
#include "platform/ErreurSysteme.h"
#include "platform/Espaces.h"
#include "platform/FolderBookmark.h"
#include "platform/FuseauHoraire.h"
#include "platform/LocalDay.h"
#include "platform/ObjectID.h"
#include "platform/PrivateFolders.h"
#include "platform/TextCompare.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>

class PlatformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caseFolding_data();
    void caseFolding();
    void objectIdText_data();
    void objectIdText();
    void bookmarkStates();
    void deferredTaskKeepsOnlyTheLatest();
    void trimmedOfSpacesAndTabs_data();
    void trimmedOfSpacesAndTabs();
    void privateFolders();
    void lastingFolderDropsOldFiles();
    void localDayMatchesQtAroundClockChanges_data();
    void localDayMatchesQtAroundClockChanges();
    void systemZoneNamedOnlyWithoutTZ_data();
    void systemZoneNamedOnlyWithoutTZ();
    void atomicWriteFailureKeepsTheOldFile_data();
    void atomicWriteFailureKeepsTheOldFile();
    void systemErrorsToldInFrench_data();
    void systemErrorsToldInFrench();
    void fileFailuresToldInFrench();
    void busFailuresToldInFrench_data();
    void busFailuresToldInFrench();
    void storeFailuresToldInFrench_data();
    void storeFailuresToldInFrench();
    void storeConnectionFailuresToldInFrench_data();
    void storeConnectionFailuresToldInFrench();
};

// Case is folded and nothing else. É equals é, even when written as E followed by the combining
// accent U+0301, while e against é, or one trailing space, still makes two different texts.
void PlatformTest::caseFolding_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("accented capital") << QStringLiteral("ÉLODIE@EXEMPLE.FR") << QStringLiteral("élodie@exemple.fr")
                                      << true;
    QTest::newRow("accents count") << QStringLiteral("elodie") << QStringLiteral("élodie") << false;
    QTest::newRow("decomposed") << QStringLiteral("E\u0301mile") << QStringLiteral("émile") << true;
    QTest::newRow("spaces count") << QStringLiteral("a ") << QStringLiteral("a") << false;
}

void PlatformTest::caseFolding()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(textcompare::equalsIgnoringCase(a, b), equal);
    // The list holds an unrelated "x" before b, so the search has to go past its first item. It
    // must give the same answer as the direct comparison for each row, the decomposed accent
    // included.
    QCOMPARE(textcompare::containsIgnoringCase({QStringLiteral("x"), b}, a), equal);
}

// The permanent form has a UUID as its host and ends in p and a number, such as p12. The temporary
// form has an empty host, hence the three slashes, and ends in t and a UUID. Row p0 is refused
// although its shape is right, and so is a well-formed identifier under another scheme.
void PlatformTest::objectIdText_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("temporary");
    QTest::newRow("permanent") << QStringLiteral("x-tavronik://6B8E3C0A-1F2D-4C3B-9A8E-0123456789AB/Reservation/p12")
                               << true << false;
    QTest::newRow("temporary") << QStringLiteral("x-tavronik:///Client/t6B8E3C0A-1F2D-4C3B-9A8E-0123456789AB") << true
                               << true;
    QTest::newRow("row zero") << QStringLiteral("x-tavronik://6B8E3C0A-1F2D-4C3B-9A8E-0123456789AB/Reservation/p0")
                              << false << false;
    QTest::newRow("other scheme") << QStringLiteral("x-coredata://6B8E3C0A-1F2D-4C3B-9A8E-0123456789AB/Reservation/p1")
                                  << false << false;
    QTest::newRow("junk") << QStringLiteral("résa") << false << false;
}

void PlatformTest::objectIdText()
{
    QFETCH(QString, uri);
    QFETCH(bool, valid);
    QFETCH(bool, temporary);
    const ObjectID id = ObjectID::fromURI(uri);
    QCOMPARE(id.isValid(), valid);
    // A refused text is checked for nothing beyond isValid(). An accepted one must give back
    // exactly the text it was parsed from, so parsing may not change the capitals of the UUID or
    // drop the empty host.
    if (valid) {
        QCOMPARE(id.isTemporary(), temporary);
        QCOMPARE(id.uriText(), uri);
    }
}

// Follows one folder through the states of a bookmark: fresh, stale but still leading to the
// folder, and unresolvable. The stale cases come from records written by hand, the fresh one from
// create().
void PlatformTest::bookmarkStates()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Racine"));
    QVERIFY(QDir().mkpath(folder));

    const auto data = folderbookmark::create(folder);
    QVERIFY(data);
    auto resolved = folderbookmark::resolve(*data);
    QVERIFY(resolved);
    // The temporary directory may itself be reached through a link, so the expected path is the
    // canonical one and not the text held in folder.
    QCOMPARE(resolved->path, QFileInfo(folder).canonicalFilePath());
    QVERIFY(!resolved->stale);

    // An older plain-path record still leads to the folder, but is stale.
    resolved = folderbookmark::resolve(folder.toUtf8());
    QVERIFY(resolved);
    QVERIFY(resolved->stale);

    // Through a link: resolves to the folder itself, stale.
    const QString link = dir.filePath(QStringLiteral("Lien"));
    QVERIFY(QFile::link(folder, link));
    // This record has the JSON form but names the link. The path that comes back must be that of
    // Racine, not Lien, and the stale flag reports that the recorded text no longer matches it.
    resolved = folderbookmark::resolve(QByteArray(R"({"path":")") + link.toUtf8() + QByteArray(R"("})"));
    QVERIFY(resolved);
    QVERIFY(resolved->stale);
    QCOMPARE(resolved->path, QFileInfo(folder).canonicalFilePath());

    // An empty record and a relative path give no result at all, rather than something resolved
    // against the current directory.
    QVERIFY(!folderbookmark::resolve(QByteArray()));
    QVERIFY(!folderbookmark::resolve(QByteArray("relative/path")));
    // The removal comes last because canonicalFilePath() returns an empty string for a folder that
    // does not exist, which would spoil the comparisons above. From here the bookmark that
    // resolved at the start gives nothing, and create() refuses the missing folder too.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!folderbookmark::resolve(*data));
    QVERIFY(!folderbookmark::create(folder));
}

void PlatformTest::deferredTaskKeepsOnlyTheLatest()
{
    DeferredTask task(20);
    QStringList ran;
    task.schedule([&] { ran << QStringLiteral("premier"); });
    task.schedule([&] { ran << QStringLiteral("second"); });
    // Both calls were made without a turn of the event loop between them, so neither task has run
    // yet. The second replaces the first instead of queueing behind it: the list ends with one
    // item, not two.
    QVERIFY(task.isPending());
    QTRY_COMPARE(ran, QStringList{QStringLiteral("second")});
    task.schedule([&] { ran << QStringLiteral("annulé"); });
    task.cancel();
    // The wait outlasts the delay of 20 given to the task, so a cancelled task that still ran
    // would have added its word to the list by now.
    QTest::qWait(60);
    QCOMPARE(ran, QStringList{QStringLiteral("second")});
}

void PlatformTest::trimmedOfSpacesAndTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("spaces and tabs") << QStringLiteral(" \t gîte 2 \t") << QStringLiteral("gîte 2");
    // U+00A0, U+202F and U+2009 are trimmed like an ordinary space. French typography puts such
    // characters around numbers and punctuation, so they easily come along with pasted text.
    QTest::newRow("no-break spaces") << QStringLiteral("\u00A0G1\u202F\u2009") << QStringLiteral("G1");
    QTest::newRow("inner spaces kept") << QStringLiteral("Le  Gîte") << QStringLiteral("Le  Gîte");
    // A line break is part of the stored text (an identifier typed so keeps its key).
    QTest::newRow("line breaks stay") << QStringLiteral("\nG1 \r\n") << QStringLiteral("\nG1 \r\n");
    QTest::newRow("break inside spaces") << QStringLiteral(" \n ") << QStringLiteral("\n");
    // QCOMPARE treats a null and an empty QString as equal, so this row and the next accept either
    // one from the function.
    QTest::newRow("only spaces") << QStringLiteral(" \t\u00A0") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void PlatformTest::trimmedOfSpacesAndTabs()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(espaces::sansEspacesAuxBords(text), trimmed);
}

void PlatformTest::privateFolders()
{
    // Private means that the path is a directory and that none of the six group and other
    // permission bits is set. The owner's own bits are not looked at.
    const auto prive = [](const QString& path) {
        const QFileInfo info(path);
        return info.isDir() &&
               (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther)) == QFile::Permissions();
    };
    const QString temporaire = privatefolders::temporaryFolder();
    QVERIFY(prive(temporaire));
    // A second call must find the same folder again, not make a new one with another name.
    QCOMPARE(privatefolders::temporaryFolder(), temporaire);
    QVERIFY(temporaire.startsWith(QDir::tempPath()));
    // Removed behind our back: made again.
    QVERIFY(QDir(temporaire).removeRecursively());
    QVERIFY(prive(privatefolders::temporaryFolder()));

    const QString durable = privatefolders::lastingFolder();
    QVERIFY(prive(durable));
    // The expected path is built from XDG_CACHE_HOME, so the variable has to be set when the test
    // runs. Otherwise the expected text would start at the root of the disk.
    QCOMPARE(durable, qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/Tavronik/private"));
    // Opened up by someone: closed again.
    QVERIFY(QFile::setPermissions(durable, QFile::Permissions(0x7777)));
    QCOMPARE(privatefolders::lastingFolder(), durable);
    QVERIFY(prive(durable));
}

void PlatformTest::lastingFolderDropsOldFiles()
{
    QTemporaryDir dossier;
    // Sets the modification time back by a number of days. The error_code overload is used so that
    // a failure comes back as false and fails the QVERIFY of the caller instead of throwing
    // through the test.
    const auto vieillir = [&](const QString& nom, int jours) {
        std::error_code ec;
        std::filesystem::last_write_time(dossier.filePath(nom).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * jours),
                                         ec);
        return !ec;
    };
    const auto fichier = [&](const QString& nom, int jours) {
        const QString chemin = dossier.filePath(nom);
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("x");
        // The file is closed before its time is set back. Bytes still in the buffer would
        // otherwise be written at closing and bring the modification time back to now.
        f.close();
        return vieillir(nom, jours);
    };
    // The limit used below is 7 days. Ages of 6 and 1 stay, ages of 8, 9 and 10 go, with old files
    // both at the top and inside subfolders.
    QVERIFY(fichier(QStringLiteral("recent.pdf"), 6));
    QVERIFY(fichier(QStringLiteral("ancien.pdf"), 8));
    QVERIFY(fichier(QStringLiteral("annexes/ancienne.pdf"), 9));
    QVERIFY(fichier(QStringLiteral("garde/recente.pdf"), 1));
    QVERIFY(fichier(QStringLiteral("garde/ancienne.pdf"), 10));
    // The old folder emptied of its file goes with it.
    QVERIFY(vieillir(QStringLiteral("annexes"), 9));

    // The result counts files: those of 8, 9 and 10 days make 3. The folder annexes disappears as
    // well but is not part of the number, while garde stays because it still holds a recent file.
    QCOMPARE(privatefolders::removeFilesOlderThan(dossier.path(), QDateTime::currentDateTime().addDays(-7)), 3);
    QDir d(dossier.path());
    QCOMPARE(d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral("garde"), QStringLiteral("recent.pdf")}));
    QCOMPARE(QDir(dossier.filePath(QStringLiteral("garde"))).entryList(QDir::Files),
             QStringList{QStringLiteral("recente.pdf")});
}

// Every quarter of an hour over the days of the clock changes of the zone
// the suite runs in (Europe/Paris, America/Montreal), and over days before
// 1970: the cached offsets give Qt's own local day and offset.
void PlatformTest::localDayMatchesQtAroundClockChanges_data()
{
    // The day given is the eve of the change or of the new year, and the four-day window of the
    // test covers both sides of it. Europe changes its clocks on 29 March and 25 October 2026,
    // North America on 8 March and 1 November.
    QTest::addColumn<QDate>("jour");
    QTest::newRow("spring, Europe") << QDate(2026, 3, 28);
    QTest::newRow("autumn, Europe") << QDate(2026, 10, 24);
    QTest::newRow("spring, America") << QDate(2026, 3, 7);
    QTest::newRow("autumn, America") << QDate(2026, 10, 31);
    QTest::newRow("new year") << QDate(2026, 12, 31);
    QTest::newRow("before 1970") << QDate(1969, 12, 31);
}

void PlatformTest::localDayMatchesQtAroundClockChanges()
{
    QFETCH(QDate, jour);
    // The window opens 12 hours before midnight UTC of the given day. For 28 March 2026 it runs
    // from noon UTC on the 27th to noon UTC on the 31st, around the European change at 01:00 UTC
    // on the 29th.
    const qint64 debut = QDateTime(jour, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() - 12 * 3600 * 1000;
    // The step is 7 minutes, which gives 823 instants over the 96 hours. As 7 does not divide 60,
    // the samples fall on different minutes from one hour to the next. In the 1969 row the values
    // start below zero and cross it, where a division that rounds toward zero would pick the wrong
    // day.
    for (qint64 ms = debut; ms < debut + 4LL * 24 * 3600 * 1000; ms += 7 * 60 * 1000) {
        const QDateTime attendu = QDateTime::fromMSecsSinceEpoch(ms);
        QCOMPARE(localday::localDate(ms), attendu.date());
        QCOMPARE(localday::utcOffsetSeconds(ms), attendu.offsetFromUtc());
    }
}

void PlatformTest::systemZoneNamedOnlyWithoutTZ_data()
{
    // The optional keeps an unset variable apart from one set to an empty text. An unset TZ gets a
    // value, while an existing one, even empty, has to stay as it was.
    QTest::addColumn<std::optional<QByteArray>>("avant");
    QTest::addColumn<QByteArray>("apres");
    QTest::newRow("absent") << std::optional<QByteArray>() << QByteArray(":/etc/localtime");
    QTest::newRow("a zone") << std::optional<QByteArray>("Europe/Paris") << QByteArray("Europe/Paris");
    // Empty means UTC to the C library.
    QTest::newRow("empty") << std::optional<QByteArray>("") << QByteArray();
}

void PlatformTest::systemZoneNamedOnlyWithoutTZ()
{
    QFETCH(std::optional<QByteArray>, avant);
    QFETCH(QByteArray, apres);
    // The value TZ had before the test is kept, with absence as nullopt, since the environment is
    // shared by the tests that run later in this process.
    const std::optional<QByteArray> initial =
        qEnvironmentVariableIsSet("TZ") ? std::optional<QByteArray>(qgetenv("TZ")) : std::nullopt;
    const auto definir = [](const std::optional<QByteArray>& valeur) {
        if (valeur)
            qputenv("TZ", *valeur);
        else
            qunsetenv("TZ");
    };
    definir(avant);
    // The offset is read once before and once after the call: naming the system's zone may change
    // the text of TZ, but not the local time that results from it.
    const int decalage = QDateTime::currentDateTime().offsetFromUtc();
    fuseauhoraire::nommerFuseauSysteme();
    const QByteArray obtenu = qgetenv("TZ");
    const int decalageApres = QDateTime::currentDateTime().offsetFromUtc();
    // TZ is restored before the comparisons. A failing QCOMPARE returns at once and would leave
    // the row's zone in place for the following tests.
    definir(initial);
    QCOMPARE(obtenu, apres);
    QCOMPARE(decalageApres, decalage);
}

void PlatformTest::atomicWriteFailureKeepsTheOldFile_data()
{
    // Both sizes are well above the limit of 64 set by the test. The short content can fail as
    // late as the flush, the long one already while it is being written, and either must be
    // reported.
    QTest::addColumn<int>("taille");
    // Below and above the size that a device buffers before writing.
    QTest::newRow("short content") << 1000;
    QTest::newRow("long content") << 100000;
}

void PlatformTest::atomicWriteFailureKeepsTheOldFile()
{
    QFETCH(int, taille);
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("fichier.txt"));
    // This first write happens without a limit and gives the old content that the failed write
    // must leave alone.
    QVERIFY(writeFileAtomically(chemin, "ancien"));
    QString erreur;
    // Starts as true so that the check below can pass only if the call really returned false.
    bool ecrit = true;
    {
        // The limit lasts as long as this block, so reading the file back and listing the folder
        // happen under normal conditions.
        EcrituresLimitees limite(64);
        ecrit = writeFileAtomically(chemin, QByteArray(taille, 'x'), &erreur);
    }
    QVERIFY(!ecrit);
    QVERIFY(!erreur.isEmpty());
    QByteArray lu;
    QVERIFY(readWholeFile(chemin, &lu));
    QCOMPARE(lu, QByteArray("ancien"));
    // The folder must show the target and nothing else: a failed write may not leave a
    // half-written file lying beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fichier.txt")});
}

void PlatformTest::systemErrorsToldInFrench_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("attendu");
    // Several codes may share a sentence: a full disk and an exhausted quota both read as a full
    // disk, since the remedy for the user is the same.
    QTest::newRow("full disk") << ENOSPC << QStringLiteral("Le disque est plein.");
    QTest::newRow("quota") << EDQUOT << QStringLiteral("Le disque est plein.");
    QTest::newRow("refused") << EACCES << QStringLiteral("L'accès à ce fichier ou à ce dossier est refusé.");
    QTest::newRow("read-only") << EROFS << QStringLiteral("Le disque ou le dossier est en lecture seule.");
    QTest::newRow("missing") << ENOENT << QStringLiteral("Le fichier ou le dossier est introuvable.");
    QTest::newRow("volume gone") << ENOTCONN << QStringLiteral("Le disque ou le partage réseau n'est plus disponible.");
    // A code without a French cause keeps the system's words, as a detail only.
    QTest::newRow("unknown")
        << 4242 << QStringLiteral("Une erreur inattendue du système est survenue (détail : Unknown error 4242).");
    QTest::newRow("nothing") << 0 << QStringLiteral("Une erreur inattendue du système est survenue.");
}

void PlatformTest::systemErrorsToldInFrench()
{
    QFETCH(int, code);
    QFETCH(QString, attendu);
    // The system's own words are passed beside the code, as a caller would do. Code 0 comes with
    // an empty text, so the expected sentence has no detail in brackets.
    const QString systeme = code ? QString::fromLocal8Bit(std::strerror(code)) : QString();
    QCOMPARE(erreursysteme::texte(code, systeme), attendu);
}

void PlatformTest::fileFailuresToldInFrench()
{
    // Here the sentences come out of the real file functions instead of a table of codes: a
    // missing parent folder, a missing file, then a write cut off by the limit.
    QTemporaryDir dir;
    QString erreur;
    QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("absent/fichier.txt")), "x", &erreur));
    QCOMPARE(erreur, QStringLiteral("Le fichier ou le dossier est introuvable."));
    QByteArray lu;
    QVERIFY(!readWholeFile(dir.filePath(QStringLiteral("absent.txt")), &lu, &erreur));
    QCOMPARE(erreur, QStringLiteral("Le fichier ou le dossier est introuvable."));
    {
        EcrituresLimitees limite(64);
        QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("gros.txt")), QByteArray(100000, 'x'), &erreur));
    }
    // The write of 100000 bytes under a limit of 64 must be told as EFBIG. The expected text is
    // taken from cause(), so a new wording there does not break this test.
    QCOMPARE(erreur, erreursysteme::cause(EFBIG));
}

void PlatformTest::busFailuresToldInFrench_data()
{
    QTest::addColumn<QString>("systeme");
    QTest::addColumn<QString>("attendu");
    // The start of this sentence is the service name that the test passes to serviceBureau(), so
    // the two texts must be changed together.
    const QString absent = QStringLiteral("Le service d'agenda du bureau ne répond pas.");
    QTest::newRow("service gone mid-call")
        << QStringLiteral("GDBus.Error:org.freedesktop.DBus.Error.NoReply: Message recipient disconnected from "
                          "message bus without replying")
        << absent;
    // The same failure without its D-Bus error name in front. It has to be recognized by the words
    // of the message alone.
    QTest::newRow("service gone, name stripped")
        << QStringLiteral("Message recipient disconnected from message bus without replying") << absent;
    QTest::newRow("service not started")
        << QStringLiteral("GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
                          "org.gnome.evolution.dataserver.Calendar8 was not provided by any .service files")
        << absent;
    QTest::newRow("no answer in time")
        << QStringLiteral("Timeout was reached")
        << QStringLiteral("Le service d'agenda du bureau a mis trop de temps à répondre.");
    QTest::newRow("refused")
        << QStringLiteral("GDBus.Error:org.freedesktop.DBus.Error.AccessDenied: Rejected send message")
        << QStringLiteral("Le service d'agenda du bureau a refusé l'accès.");
    // A message that matches no known failure is not hidden: it ends up as the detail of the
    // general sentence.
    QTest::newRow("anything else")
        << QStringLiteral("Invalid object")
        << QStringLiteral("Une erreur inattendue du système est survenue (détail : Invalid object).");
}

void PlatformTest::busFailuresToldInFrench()
{
    QFETCH(QString, systeme);
    QFETCH(QString, attendu);
    QCOMPARE(erreursysteme::serviceBureau(QStringLiteral("Le service d'agenda du bureau"), systeme), attendu);
}

// SQLite's result codes, primary or extended, with the errno it read when
// the disk refused.
void PlatformTest::storeFailuresToldInFrench_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("codeSysteme");
    QTest::addColumn<QString>("systeme");
    QTest::addColumn<QString>("attendu");
    const QString enUsage = QStringLiteral("Le fichier de données est utilisé par un autre programme.");
    const QString endommage = QStringLiteral("Le fichier de données est endommagé.");
    const QString absent = QStringLiteral("Le disque ou le partage réseau n'est plus disponible.");
    // The columns are the SQLite code, the errno, SQLite's message and the expected sentence. An
    // errno of 0 means that none is known, and the SQLite code then decides alone.
    QTest::newRow("full") << 13 << 0 << QStringLiteral("database or disk is full")
                          << QStringLiteral("Le disque est plein.");
    QTest::newRow("read-only") << 8 << 0 << QStringLiteral("attempt to write a readonly database")
                               << QStringLiteral("Le disque ou le dossier est en lecture seule.");
    // An extended code keeps the primary one in its low 8 bits. 8 | (4 << 8) is 1032, and 1032 &
    // 0xFF is 8 again, so the sentence is the one of plain read-only.
    QTest::newRow("read-only, moved") << (8 | (4 << 8)) << 0
                                      << QStringLiteral("attempt to write a readonly database")
                                      << QStringLiteral("Le disque ou le dossier est en lecture seule.");
    QTest::newRow("permission") << 3 << 0 << QStringLiteral("access permission denied")
                                << QStringLiteral("L'accès à ce fichier ou à ce dossier est refusé.");
    QTest::newRow("authorization") << 23 << 0 << QStringLiteral("authorization denied")
                                   << QStringLiteral("L'accès à ce fichier ou à ce dossier est refusé.");
    QTest::newRow("does not open") << 14 << 0 << QStringLiteral("unable to open database file")
                                   << QStringLiteral("Le fichier ou le dossier est introuvable.");
    // The same SQLite code as the row above, but with an errno. EACCES is more precise than
    // "unable to open" and turns the answer from missing into refused.
    QTest::newRow("does not open, refused")
        << 14 << EACCES << QStringLiteral("unable to open database file")
        << QStringLiteral("L'accès à ce fichier ou à ce dossier est refusé.");
    QTest::newRow("disk I/O") << 10 << 0 << QStringLiteral("disk I/O error") << absent;
    // 10 | (3 << 8) is 778, whose low 8 bits give 10, the general I/O error. Without an errno it
    // is told as a disk or share that has gone, and the rows below show which errno values change
    // that.
    QTest::newRow("write, extended") << (10 | (3 << 8)) << 0 << QStringLiteral("disk I/O error") << absent;
    QTest::newRow("write, disk fault")
        << (10 | (3 << 8)) << EIO << QStringLiteral("disk I/O error")
        << QStringLiteral("Le disque a signalé une erreur de lecture ou d'écriture.");
    QTest::newRow("write, file too large") << (10 | (3 << 8)) << EFBIG << QStringLiteral("disk I/O error")
                                           << erreursysteme::cause(EFBIG);
    // 4242 has no French cause of its own, so the answer falls back to the sentence chosen from
    // the SQLite code and not to the general one with a detail.
    QTest::newRow("write, errno without a text") << (10 | (3 << 8)) << 4242 << QStringLiteral("disk I/O error")
                                                 << absent;
    QTest::newRow("busy") << 5 << 0 << QStringLiteral("database is locked") << enUsage;
    QTest::newRow("locked") << 6 << 0 << QStringLiteral("database table is locked") << enUsage;
    QTest::newRow("corrupt") << 11 << 0 << QStringLiteral("database disk image is malformed") << endommage;
    QTest::newRow("not a database") << 26 << 0 << QStringLiteral("file is not a database") << endommage;
    QTest::newRow("other") << 19 << 0 << QStringLiteral("UNIQUE constraint failed: t.x")
                           << QStringLiteral("Une erreur inattendue du système est survenue "
                                             "(détail : UNIQUE constraint failed: t.x).");
    // A negative code stands for an error that carries no SQLite result, such as a wrong number of
    // bound values. Its message is kept as the detail.
    QTest::newRow("no code") << -1 << 0 << QStringLiteral("Parameter count mismatch")
                             << QStringLiteral("Une erreur inattendue du système est survenue "
                                               "(détail : Parameter count mismatch).");
}

void PlatformTest::storeFailuresToldInFrench()
{
    QFETCH(int, code);
    QFETCH(int, codeSysteme);
    QFETCH(QString, systeme);
    QFETCH(QString, attendu);
    // The message comes before the errno in this call, while the columns have them the other way
    // round.
    QCOMPARE(erreursysteme::sqlite(code, systeme, codeSysteme), attendu);
}

// Through Qt's driver: a file that is not a database, a write to a store
// opened read-only, a store in a folder that does not exist.
void PlatformTest::storeConnectionFailuresToldInFrench_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("lectureSeule");
    QTest::addColumn<bool>("dossierAbsent");
    QTest::addColumn<QString>("attendu");
    // Holds the bytes of a real database with its table t. They outlive the temporary folder they
    // are read from, and the read-only row writes them into a new file.
    QByteArray base;
    {
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("base.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preparation"));
            db.setDatabaseName(chemin);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The table must exist, otherwise the INSERT of the read-only row would fail for want
            // of a table and not because the store is read-only.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (x TEXT)")));
            db.close();
        }
        // Qt wants a connection removed only once no QSqlDatabase or QSqlQuery uses it any more.
        // The inner block ends their lives first.
        QSqlDatabase::removeDatabase(QStringLiteral("preparation"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        base = f.readAll();
    }
    QTest::newRow("not a database") << QByteArray(8192, 'x') << false << false
                                    << QStringLiteral("Le fichier de données est endommagé.");
    QTest::newRow("read-only") << base << true << false
                               << QStringLiteral("Le disque ou le dossier est en lecture seule.");
    QTest::newRow("folder missing") << QByteArray() << false << true
                                    << QStringLiteral("Le fichier ou le dossier est introuvable.");
}

void PlatformTest::storeConnectionFailuresToldInFrench()
{
    QFETCH(QByteArray, contenu);
    QFETCH(bool, lectureSeule);
    QFETCH(bool, dossierAbsent);
    QFETCH(QString, attendu);
    QTemporaryDir dir;
    const QString chemin =
        dir.filePath(dossierAbsent ? QStringLiteral("absent/base.sqlite") : QStringLiteral("base.sqlite"));
    // With the folder missing there is nowhere to write, so the content of that row is not used
    // and SQLite finds no directory to create the file in.
    if (!dossierAbsent) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
    }
    QString erreur;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("essai"));
        // The options have to be set before open(), as they have no effect on a connection that is
        // already open.
        if (lectureSeule)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(chemin);
        // SQLite reads the file only when a statement needs it, so a file of junk can open without
        // complaint and fail at the INSERT. The error is therefore taken from the connection or
        // from the query, whichever failed first.
        if (!db.open()) {
            erreur = erreursysteme::sqlite(db);
        } else {
            QSqlQuery q(db);
            QVERIFY(!q.exec(QStringLiteral("INSERT INTO t (x) VALUES ('a')")));
            // The error is turned into text while the query is still alive, before the connection
            // is closed.
            erreur = erreursysteme::sqlite(q);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("essai"));
    // Compared after the connection has been removed, so that a wrong sentence in one row does not
    // leave the name "essai" registered for the next.
    QCOMPARE(erreur, attendu);
}

TAVRONIK_TEST_MAIN_GUILESS(PlatformTest)
#include "tst_platform.moc"
