/*
 * Tests the preference store, which keeps typed values in a JSON file, moves large ones into files
 * of their own and writes changes at the end of an event loop turn. The usual pattern is to change
 * values through one store and read them through a second one on the same path. Such a second
 * store also sees changes the first has not written yet, so tests about timing look at the files,
 * hasPendingWrite() or writeStats() before opening it. Other tests put damaged files in place
 * first and check what is kept, reset or set aside.
 */
#include "ConsoleCapture.h"
#include "EcrituresLimitees.h"
#include "TestMain.h"

#include "platform/ErreurSysteme.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

class UserDefaultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesKeepTheirTypeAcrossReload_data();
    void valuesKeepTheirTypeAcrossReload();
    void absentAndPresentStayApart();
    void typedReadsConvertNumbers();
    void everyWriteSignalsAndLands();
    void changesOfOneTurnAreWrittenOnce();
    void heldWritesWaitForTheLastRelease();
    void nothingPendingIsLostAtExit_data();
    void nothingPendingIsLostAtExit();
    void largeValuesLiveInTheirOwnFiles();
    void largeValuesAreEncodedOverSeveralTurns_data();
    void largeValuesAreEncodedOverSeveralTurns();
    void aChangeWhileEncodingIsTheOneWritten_data();
    void aChangeWhileEncodingIsTheOneWritten();
    void largeValueFileThatCannotBeReadIsSetAside_data();
    void largeValueFileThatCannotBeReadIsSetAside();
    void unreadableFileIsSetAsideNotOverwritten_data();
    void unreadableFileIsSetAsideNotOverwritten();
    void unreadableFileSetsAsideTheValueFilesItNames();
    void undecodableMemberAloneIsReset_data();
    void undecodableMemberAloneIsReset();
    void flushReportsAFailedWrite();
    void unsupportedValuesAreRefused();
    void standardStoreLivesInConfigFolder();
    void outOfRangeNumbersClampAndBadDatesReadAbsent();
    void loneSurrogateIsWrittenAsReplacementCharacter();
    void aChangeIsCountedOnlyWhenTheValueDiffers_data();
    void aChangeIsCountedOnlyWhenTheValueDiffers();
};

// The expected type is that of the value read back, not of the value given: an int comes back as a
// 64-bit integer, while a bool or a whole double may not turn into an integer.
void UserDefaultsTest::valuesKeepTheirTypeAcrossReload_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expectedType");

    QTest::newRow("bool true") << QVariant(true) << int(QMetaType::Bool);
    QTest::newRow("bool false") << QVariant(false) << int(QMetaType::Bool);
    QTest::newRow("int") << QVariant(42) << int(QMetaType::LongLong);
    // 2^53 + 1, the first whole number that a double cannot hold. Passing through an ordinary JSON
    // number would bring it back as 9007199254740992.
    QTest::newRow("int 64 bits") << QVariant(qint64(9007199254740993LL)) << int(QMetaType::LongLong);
    QTest::newRow("double whole") << QVariant(20.0) << int(QMetaType::Double);
    QTest::newRow("double") << QVariant(9.975) << int(QMetaType::Double);
    QTest::newRow("text") << QVariant(QStringLiteral("Gîte « Les Prés »")) << int(QMetaType::QString);
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << int(QMetaType::QString);
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. 0xFF is not valid UTF-8, so the bytes cannot be stored as they are in JSON text.
    QTest::newRow("data") << QVariant(QByteArray("\x00\x01\xff", 3)) << int(QMetaType::QByteArray);
    // The milliseconds must survive too. In Paris the clock skips from 2:00 to 3:00 on this day,
    // so 2:30 exists in UTC but not as a local time there.
    QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 3, 29), QTime(2, 30, 15, 250), QTimeZone::utc()))
                          << int(QMetaType::QDateTime);
    QTest::newRow("array") << QVariant(QVariantList{1, QStringLiteral("a"), true, 2.5}) << int(QMetaType::QVariantList);
    QTest::newRow("dictionary") << QVariant(QVariantMap{{QStringLiteral("n"), 1}, {QStringLiteral("b"), false}})
                                << int(QMetaType::QVariantMap);
}

void UserDefaultsTest::valuesKeepTheirTypeAcrossReload()
{
    QFETCH(QVariant, value);
    QFETCH(int, expectedType);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    {
        UserDefaults d(path);
        // No turn of the event loop follows, so the change is still pending when the block ends,
        // and the destructor has to write it.
        QVERIFY(d.setValue(QStringLiteral("k"), value));
    }
    // A new store on the same file reads it as a new process would.
    UserDefaults again(path);
    QVERIFY(again.contains(QStringLiteral("k")));
    const QVariant back = again.value(QStringLiteral("k"));
    QCOMPARE(back.typeId(), expectedType);
    // Containers are checked member by member for type, because comparing variants by value may
    // take 1 and 1.0 as equal. The integer inside is expected as 64 bits, like one stored on its
    // own.
    if (expectedType == QMetaType::QVariantList) {
        const QVariantList l = back.toList();
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0].typeId(), int(QMetaType::LongLong));
        QCOMPARE(l[1].toString(), QStringLiteral("a"));
        QCOMPARE(l[2].typeId(), int(QMetaType::Bool));
        QCOMPARE(l[3].typeId(), int(QMetaType::Double));
    } else if (expectedType == QMetaType::QVariantMap) {
        QCOMPARE(back.toMap().value(QStringLiteral("n")).typeId(), int(QMetaType::LongLong));
        QCOMPARE(back.toMap().value(QStringLiteral("b")).typeId(), int(QMetaType::Bool));
    } else if (expectedType == QMetaType::QDateTime) {
        QCOMPARE(back.toDateTime(), value.toDateTime());
    } else if (expectedType == QMetaType::LongLong) {
        QCOMPARE(back.toLongLong(), value.toLongLong());
    } else {
        QCOMPARE(back, value);
    }
}

// False, 0.0 and an empty text are values in their own right. contains() must find them after a
// reload, and the optional result of string() tells an empty text from a missing key.
void UserDefaultsTest::absentAndPresentStayApart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    {
        UserDefaults d(path);
        d.setBoolean(QStringLiteral("faux"), false);
        d.setDouble(QStringLiteral("zero"), 0.0);
        d.setString(QStringLiteral("vide"), QString());
    }
    UserDefaults d(path);
    QVERIFY(d.contains(QStringLiteral("faux")));
    QVERIFY(d.contains(QStringLiteral("zero")));
    QVERIFY(d.contains(QStringLiteral("vide")));
    QVERIFY(!d.contains(QStringLiteral("absent")));
    QCOMPARE(d.string(QStringLiteral("vide")), std::optional<QString>(QString()));
    QCOMPARE(d.string(QStringLiteral("absent")), std::nullopt);
    d.remove(QStringLiteral("zero"));
    // The removal has not been written when this second store opens, yet the key must already be
    // gone for it.
    QVERIFY(!UserDefaults(path).contains(QStringLiteral("zero")));
}

// Numbers convert into each other: 5.5 reads as the integer 5 and 7 reads as true. Other kinds do
// not, so a text asked for as data, or an integer as a date, gives nothing. An absent key gives
// false or 0.0.
void UserDefaultsTest::typedReadsConvertNumbers()
{
    QTemporaryDir dir;
    UserDefaults d(dir.filePath(QStringLiteral("prefs.json")));
    d.setInteger(QStringLiteral("i"), 7);
    d.setDouble(QStringLiteral("d"), 5.5);
    d.setString(QStringLiteral("s"), QStringLiteral("texte"));
    QCOMPARE(d.doubleValue(QStringLiteral("i")), 7.0);
    QCOMPARE(d.integer(QStringLiteral("d")), 5);
    QCOMPARE(d.boolean(QStringLiteral("i")), true);
    QCOMPARE(d.boolean(QStringLiteral("absent")), false);
    QCOMPARE(d.doubleValue(QStringLiteral("absent")), 0.0);
    QCOMPARE(d.data(QStringLiteral("s")), std::nullopt);
    QCOMPARE(d.date(QStringLiteral("i")), std::nullopt);
}

void UserDefaultsTest::everyWriteSignalsAndLands()
{
    QTemporaryDir dir;
    // The folder sub does not exist yet. The store has to create it on its first write.
    const QString path = dir.filePath(QStringLiteral("sub/prefs.json"));
    UserDefaults d(path);
    QSignalSpy spy(&d, &UserDefaults::changed);
    d.setString(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(spy.count(), 1);
    QTRY_VERIFY(QFile::exists(path));
    // Writing the same text again is still announced, although the value does not change.
    d.setString(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(spy.count(), 2);
    // The second argument lists keys to remove. Two new values and one removal in a single call
    // give one signal, so the count goes from 2 to 3.
    d.setValues({{QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}}, {QStringLiteral("a")});
    QCOMPARE(spy.count(), 3);
    // A second store on the file sees what the first has not written yet.
    UserDefaults again(path);
    QCOMPARE(again.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
}

void UserDefaultsTest::changesOfOneTurnAreWrittenOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    UserDefaults d(path);
    QSignalSpy spy(&d, &UserDefaults::changed);
    // Five changes before the event loop turns: a is set and removed, b is written twice with
    // different types, c once. Each gives its signal, but the file written later shows just the
    // last state, with b as a double and c.
    d.setString(QStringLiteral("a"), QStringLiteral("1"));
    d.setInteger(QStringLiteral("b"), 2);
    d.setDouble(QStringLiteral("b"), 2.0);
    d.remove(QStringLiteral("a"));
    d.setBoolean(QStringLiteral("c"), true);
    // Signals and reads at once; the file only at the end of the turn.
    QCOMPARE(spy.count(), 5);
    QVERIFY(!d.contains(QStringLiteral("a")));
    QCOMPARE(d.value(QStringLiteral("b")).typeId(), int(QMetaType::Double));
    QVERIFY(!QFile::exists(path));
    QVERIFY(d.hasPendingWrite());
    QCoreApplication::processEvents();
    QVERIFY(!d.hasPendingWrite());
    // The five changes cost one file write. This is read before the second store opens, so that
    // the count shows the work of the event loop turn alone.
    QCOMPARE(d.writeStats().files, 1);
    UserDefaults again(path);
    QCOMPARE(again.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(again.value(QStringLiteral("b")).typeId(), int(QMetaType::Double));

    // The same value again changes nothing on disk, but is still announced.
    d.setBoolean(QStringLiteral("c"), true);
    QCOMPARE(spy.count(), 6);
    QVERIFY(!d.hasPendingWrite());
    // An integer over an equal double is a change of type.
    d.setInteger(QStringLiteral("b"), 2);
    QCoreApplication::processEvents();
    QCOMPARE(d.writeStats().files, 2);
    QCOMPARE(UserDefaults(path).value(QStringLiteral("b")).typeId(), int(QMetaType::LongLong));
}

void UserDefaultsTest::heldWritesWaitForTheLastRelease()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    UserDefaults d(path);
    // This change is already waiting to be written when the holds begin, so a hold must also stop
    // a write that was planned before it.
    d.setString(QStringLiteral("a"), QStringLiteral("1"));
    // Held after a change of this turn, and held twice: nothing is written
    // until both holds are released, but the values read at once.
    d.holdWrites();
    d.holdWrites();
    d.setString(QStringLiteral("b"), QStringLiteral("2"));
    QCoreApplication::processEvents();
    QCOMPARE(d.writeStats().files, 0);
    QCOMPARE(d.string(QStringLiteral("b")), std::optional<QString>(QStringLiteral("2")));
    // The first of two releases. One hold remains, and a turn of the event loop still writes
    // nothing.
    d.releaseWrites();
    QCoreApplication::processEvents();
    QCOMPARE(d.writeStats().files, 0);
    QVERIFY(d.hasPendingWrite());
    d.releaseWrites();
    // Written at the end of the turn of the last release, once.
    QVERIFY(!QFile::exists(path));
    QCoreApplication::processEvents();
    QCOMPARE(d.writeStats().files, 1);
    QCOMPARE(UserDefaults(path).keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // A write asked for now is not held back.
    d.holdWrites();
    d.setInteger(QStringLiteral("c"), 3);
    // flush() writes in spite of the hold and takes the count of files from 1 to 2. The hold
    // itself goes on until the release below.
    d.flush();
    QCOMPARE(d.writeStats().files, 2);
    QCOMPARE(UserDefaults(path).integer(QStringLiteral("c")), 3);
    // Released with nothing pending: nothing more is written.
    d.releaseWrites();
    QCoreApplication::processEvents();
    QCOMPARE(d.writeStats().files, 2);
}

// Each mode is a different way for a process to end with changes still in memory. They cannot be
// tried inside the test process, so the name is passed to a helper program.
void UserDefaultsTest::nothingPendingIsLostAtExit_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("quit right after a change") << QStringLiteral("quit");
    QTest::newRow("quit with writes held") << QStringLiteral("held");
    QTest::newRow("change after the event loop") << QStringLiteral("after-loop");
    QTest::newRow("exit() right after a change") << QStringLiteral("exit");
    QTest::newRow("no event loop at all") << QStringLiteral("no-loop");
}

void UserDefaultsTest::nothingPendingIsLostAtExit()
{
    QFETCH(QString, mode);
    QTemporaryDir dir;
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The helper's standard store follows XDG_CONFIG_HOME, which sends its file into this
    // temporary folder and not into the user's own settings.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    helper.setProcessEnvironment(env);
    // The helper's messages go straight to the output of the test, where they help to explain a
    // failure.
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.start(QStringLiteral(DEFAULTS_EXIT_HELPER), {mode});
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    UserDefaults written(dir.filePath(QStringLiteral("Tavronik/preferences.json")));
    // Both kinds of storage must be complete: a short text in the main file and 100000 bytes of
    // data. If the data is absent, value_or() makes the size 0 and the comparison fails plainly.
    QCOMPARE(written.string(QStringLiteral("petit")), std::optional<QString>(QStringLiteral("dernier")));
    QCOMPARE(written.data(QStringLiteral("grand")).value_or(QByteArray()).size(), 100000);
}

namespace {
// 2000 short texts, enough for the store to give the value its own file, yet quicker to build and
// compare than hugeValue().
QVariantMap largeMap()
{
    QVariantMap events;
    for (int i = 0; i < 2000; ++i)
        events.insert(QStringLiteral("sejour-%1").arg(i), QStringLiteral("evenement-%1@tavronik").arg(i));
    return events;
}
} // namespace

namespace {
// A value of 100,000 members: far more than one turn of encoding.
QVariant hugeValue(const QString& kind, int variant = 0)
{
    // The kind "dictionary" gives a map, anything else a list. The variant changes the values but
    // not the keys or the number of members: it ends each text of the map and is added to the
    // integers of the list.
    constexpr int kMembers = 100000;
    if (kind == QLatin1String("dictionary")) {
        QVariantMap m;
        for (int i = 0; i < kMembers; ++i)
            m.insert(QStringLiteral("séjour-%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("calendrier/évènement \"%1\"\n%2").arg(i).arg(variant));
        // Members that escape, sort or encode apart.
        m.insert(QStringLiteral("Ümlaut 😀"), QVariantList{1, 2.5, true});
        // A tab has to be escaped in JSON and sorts before the letters, while Ü sorts after them
        // and the emoji takes two UTF-16 units. They put the special cases at both ends of the
        // long run of plain members.
        m.insert(QStringLiteral("\t"), QVariantMap{{QStringLiteral("n"), qint64(-3)}});
        return m;
    }
    QVariantList l;
    for (int i = 0; i < kMembers; ++i)
        l.append(i % 3 == 0 ? QVariant(qint64(i + variant)) : QVariant(QStringLiteral("n°%1").arg(i)));
    return l;
}

// A file that cannot be opened gives empty bytes, just like an empty file.
QByteArray fileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void UserDefaultsTest::largeValuesAreEncodedOverSeveralTurns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("dictionary") << QStringLiteral("dictionary");
    QTest::newRow("array") << QStringLiteral("array");
}

void UserDefaultsTest::largeValuesAreEncodedOverSeveralTurns()
{
    QFETCH(QString, kind);
    const QVariant value = hugeValue(kind);
    const QString key = QStringLiteral("calendrier_sync_evenements");
    const QString valueFile = QStringLiteral("prefs.calendrier_sync_evenements.json");

    // The same value written at once, as at quit.
    QTemporaryDir atOnce;
    {
        // flush() encodes the whole value in one go. The resulting file is the reference for the
        // one encoded in steps below.
        UserDefaults d(atOnce.filePath(QStringLiteral("prefs.json")));
        d.setValue(key, value);
        QVERIFY(d.flush());
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    UserDefaults d(path);
    d.setValue(key, value);
    d.setString(QStringLiteral("selectedGiteID"), QStringLiteral("g1"));
    // The end of the turn only begins the encoding: the loop turns meanwhile.
    QCoreApplication::processEvents();
    // After one turn not even the small text has been written: the count is still 0, because the
    // main file waits for the large value that it refers to.
    QVERIFY(d.hasPendingWrite());
    QCOMPARE(d.writeStats().files, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.hasPendingWrite(), 20000);
    // Written once, each file whole, with the very bytes of a write at once.
    QCOMPARE(d.writeStats().files, 2);
    QCOMPARE(fileContent(dir.filePath(valueFile)), fileContent(atOnce.filePath(valueFile)));
    UserDefaults again(path);
    QCOMPARE(again.value(key), value);
    QCOMPARE(again.string(QStringLiteral("selectedGiteID")), std::optional<QString>(QStringLiteral("g1")));
}

void UserDefaultsTest::aChangeWhileEncodingIsTheOneWritten_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("set again") << QStringLiteral("set");
    QTest::newRow("removed") << QStringLiteral("remove");
    QTest::newRow("written now") << QStringLiteral("flush");
    QTest::newRow("writes held") << QStringLiteral("hold");
}

// The encoding is started and left half done, then disturbed in one of four ways. Whatever
// happens, the store must end with the newest value on disk and never with the one whose encoding
// was under way.
void UserDefaultsTest::aChangeWhileEncodingIsTheOneWritten()
{
    QFETCH(QString, change);
    const QString key = QStringLiteral("calendrier_sync_evenements");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    UserDefaults d(path);
    d.setValue(key, hugeValue(QStringLiteral("dictionary")));
    // A single turn begins the encoding without finishing it, which the next line confirms. If the
    // value were small enough for one turn, the changes below would come too late to test
    // anything.
    QCoreApplication::processEvents();
    QVERIFY(d.hasPendingWrite());

    // For the flush and hold cases the value does not change, so the original is expected. The
    // other two cases replace it.
    QVariant expected = hugeValue(QStringLiteral("dictionary"));
    if (change == QLatin1String("set")) {
        expected = hugeValue(QStringLiteral("dictionary"), 1);
        d.setValue(key, expected);
    } else if (change == QLatin1String("remove")) {
        expected = QVariant();
        d.remove(key);
    } else if (change == QLatin1String("flush")) {
        QVERIFY(d.flush());
        QVERIFY(!d.hasPendingWrite());
        // flush() has to finish the job at once, with the value file and the main file making 2.
        // The wait further down then ends immediately.
        QCOMPARE(d.writeStats().files, 2);
    } else {
        // Held midway: nothing is written until the release.
        d.holdWrites();
        // Twenty turns would be ample time to go on encoding and write something if the hold did
        // not apply to work already begun.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(d.writeStats().files, 0);
        d.releaseWrites();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!d.hasPendingWrite(), 20000);
    QCOMPARE(UserDefaults(path).value(key), expected);
    // An invalid variant stands for the removed key. Its value file must not exist either, not
    // even as a remnant of the interrupted encoding.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("prefs.calendrier_sync_evenements.json"))), expected.isValid());
}

void UserDefaultsTest::largeValuesLiveInTheirOwnFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    const QByteArray copy(300000, 'f');
    UserDefaults d(path);
    d.setString(QStringLiteral("selectedGiteID"), QStringLiteral("g1"));
    d.setValue(QStringLiteral("calendrier_sync_evenements"), largeMap());
    d.setData(QStringLiteral("Copie factures"), copy);
    d.flush();
    const QString mapFile = dir.filePath(QStringLiteral("prefs.calendrier_sync_evenements.json"));
    // The file name comes from the main file's name and the key, with the space written as %20.
    // Data is stored raw under .data, so its size is exactly the 300000 bytes given, while the map
    // goes to a .json file.
    const QString copyFile = dir.filePath(QStringLiteral("prefs.Copie%20factures.data"));
    QVERIFY(QFile::exists(mapFile));
    QCOMPARE(QFileInfo(copyFile).size(), copy.size());
    // The main file holds the short text and a mention of the two value files, not their content.
    QVERIFY(QFileInfo(path).size() < 1024);

    // A small change writes the main file only.
    const UserDefaults::WriteStats before = d.writeStats();
    d.setString(QStringLiteral("selectedGiteID"), QStringLiteral("g2"));
    d.flush();
    // Changing one short text costs one file and less than 1 KB. The 300000 bytes of data and the
    // map are not written again.
    QCOMPARE(d.writeStats().files - before.files, 1);
    QVERIFY(d.writeStats().bytes - before.bytes < 1024);
    {
        UserDefaults again(path);
        QCOMPARE(again.dictionary(QStringLiteral("calendrier_sync_evenements")), std::optional(largeMap()));
        QCOMPARE(again.data(QStringLiteral("Copie factures")), std::optional(copy));
        QCOMPARE(again.string(QStringLiteral("selectedGiteID")), std::optional<QString>(QStringLiteral("g2")));
    }

    // Small again, or removed: back in the main file, its own file gone.
    d.setValue(QStringLiteral("calendrier_sync_evenements"), QVariantMap{{QStringLiteral("s"), QStringLiteral("e")}});
    d.remove(QStringLiteral("Copie factures"));
    d.flush();
    QVERIFY(!QFile::exists(mapFile));
    QVERIFY(!QFile::exists(copyFile));
    UserDefaults again(path);
    QCOMPARE(again.dictionary(QStringLiteral("calendrier_sync_evenements"))->size(), 1);
    QVERIFY(!again.contains(QStringLiteral("Copie factures")));
}

void UserDefaultsTest::largeValueFileThatCannotBeReadIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    // The last row is valid JSON with a known tag, but 3 is not a dictionary. It has to be treated
    // like text that does not parse.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not json") << QByteArray("{ pas du json") << true;
    QTest::newRow("bad tag") << QByteArray(R"({"dict": 3})") << true;
}

void UserDefaultsTest::largeValueFileThatCannotBeReadIsSetAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    const QString mapFile = dir.filePath(QStringLiteral("prefs.calendrier_sync_evenements.json"));
    {
        UserDefaults d(path);
        d.setBoolean(QStringLiteral("calendrier_sync_actif"), true);
        d.setValue(QStringLiteral("calendrier_sync_evenements"), largeMap());
    }
    // The main file still names the value file at this point. It is now gone, or replaced by the
    // bad content of the row.
    QVERIFY(QFile::remove(mapFile));
    if (present) {
        QFile f(mapFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Set up before the store opens, because the warning is printed while the files are being
    // read.
    ConsoleCapture capture;
    UserDefaults d(path);
    // The other keys are kept; the lost value is absent, not empty.
    QVERIFY(d.boolean(QStringLiteral("calendrier_sync_actif")));
    QVERIFY(!d.contains(QStringLiteral("calendrier_sync_evenements")));
    QCOMPARE(capture.output.size(), 1);
    QVERIFY(capture.output.first().startsWith(QStringLiteral("⚠️ Préférence « calendrier_sync_evenements »")));
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("prefs.calendrier_sync_evenements.json.illisible-*")});
    // A missing file leaves nothing to set aside, so no copy is expected in that row. In the
    // others the bad content must be preserved byte for byte.
    QCOMPARE(aside.size(), present ? 1 : 0);
    if (present) {
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
    // The main file stops naming it.
    d.flush();
    QFile main(path);
    QVERIFY(main.open(QIODevice::ReadOnly));
    QVERIFY(!main.readAll().contains("calendrier_sync_evenements"));
}

void UserDefaultsTest::unreadableFileIsSetAsideNotOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    // In the first two rows there is no JSON object at all. In the others the object has a single
    // member and it cannot be decoded, so nothing usable remains and the file counts as unreadable
    // as a whole.
    QTest::newRow("not json") << QByteArray("{ pas du json");
    QTest::newRow("json array") << QByteArray("[1, 2]");
    QTest::newRow("untyped member") << QByteArray(R"({"a": 1})");
    QTest::newRow("bad tag") << QByteArray(R"({"a": {"int": true}})");
    // The path climbs out of the folder of the preferences. A value file must lie beside the main
    // file, and the next row shows that it may not be the main file itself either.
    QTest::newRow("value file elsewhere") << QByteArray(R"({"a": {"file": "prefs.a/../../autre.json"}})");
    QTest::newRow("value file is itself") << QByteArray(R"({"a": {"file": "prefs.json"}})");
}

void UserDefaultsTest::unreadableFileIsSetAsideNotOverwritten()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    ConsoleCapture capture;
    UserDefaults d(path);
    QVERIFY(d.keys().isEmpty());
    QCOMPARE(capture.output.size(), 1);
    QVERIFY(capture.output.first().startsWith(QStringLiteral("⚠️ Préférences illisibles")));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("prefs.json.illisible-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    // The store is usable after the incident: a new value is saved under the normal name, while
    // the old content stays in its copy.
    d.setBoolean(QStringLiteral("x"), true);
    QVERIFY(UserDefaults(path).boolean(QStringLiteral("x")));
}

void UserDefaultsTest::unreadableFileSetsAsideTheValueFilesItNames()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    const QString copyFile = dir.filePath(QStringLiteral("prefs.copie.data"));
    const QByteArray copy(100000, 'c');
    {
        UserDefaults d(path);
        d.setData(QStringLiteral("copie"), copy);
    }
    // The file exists as soon as the store is destroyed, which shows that the destructor writes
    // the value files too.
    QVERIFY(QFile::exists(copyFile));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // What is left of the main file names no value file. The store must find prefs.copie.data
        // without its help.
        f.write("{ tronqué");
    }
    ConsoleCapture capture;
    UserDefaults d(path);
    QVERIFY(!d.contains(QStringLiteral("copie")));
    // A new value under the same key leaves the owner's copy aside untouched.
    d.setData(QStringLiteral("copie"), QByteArray(100000, 'n'));
    d.flush();
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("prefs.copie.data.illisible-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), copy);
    QCOMPARE(UserDefaults(path).data(QStringLiteral("copie")), std::optional(QByteArray(100000, 'n')));
}

void UserDefaultsTest::undecodableMemberAloneIsReset_data()
{
    QTest::addColumn<QByteArray>("member");
    // 20 digits, beyond the largest 64-bit integer, 9223372036854775807. It must be refused and
    // not cut down to a number that fits.
    QTest::newRow("integer out of range") << QByteArray(R"({"int": "99999999999999999999"})");
    QTest::newRow("unknown tag") << QByteArray(R"({"quaternion": 1})");
    // One bad item loses the whole array. Integers are stored as text, such as "7" in the test
    // below, so a bare 3 under the tag int does not count as one.
    QTest::newRow("bad item in an array") << QByteArray(R"({"array": [{"bool": true}, {"int": 3}]})");
    QTest::newRow("value file elsewhere") << QByteArray(R"({"file": "prefs.a/../../autre.json"})");
}

void UserDefaultsTest::undecodableMemberAloneIsReset()
{
    QFETCH(QByteArray, member);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    // The damaged member stands between two good ones, so the reading has to go on after it and
    // not merely keep what came before.
    const QByteArray content = R"({"garde": {"string": "oui"}, "abimee": )" + member + R"(, "compte": {"int": "7"}})";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    {
        ConsoleCapture capture;
        UserDefaults d(path);
        QCOMPARE(d.string(QStringLiteral("garde")), std::optional(QStringLiteral("oui")));
        QCOMPARE(d.integer(QStringLiteral("compte")), 7);
        QVERIFY(!d.contains(QStringLiteral("abimee")));
        // The store remembers which keys it gave up, so that a caller can tell the user what was
        // lost.
        QCOMPARE(d.clesRemisesAZero(), QStringList{QStringLiteral("abimee")});
        // The raw text of the lost member stays in a copy of the whole file.
        const std::optional<QString> copie = d.fichierMisDeCote();
        QVERIFY(copie);
        QVERIFY(copie->startsWith(path + QStringLiteral(".illisible-")));
        QFile kept(*copie);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        QVERIFY(d.flush());
    }
    // Written back without it: the next opening finds nothing to reset.
    UserDefaults again(path);
    // The flush above wrote the file without the bad member. Otherwise each opening would report
    // the same loss and make another copy.
    QVERIFY(again.clesRemisesAZero().isEmpty());
    QVERIFY(!again.fichierMisDeCote());
    QCOMPARE(again.string(QStringLiteral("garde")), std::optional(QStringLiteral("oui")));
}

void UserDefaultsTest::flushReportsAFailedWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    UserDefaults d(path);
    // 200 characters, long enough to run into the write limit set below.
    d.setString(QStringLiteral("signet"), QString(200, QLatin1Char('s')));
    QString raison;
    {
        ConsoleCapture capture;
        EcrituresLimitees plein;
        QVERIFY(!d.flush(&raison));
    }
    QCOMPARE(raison, erreursysteme::cause(EFBIG));
    // A failed write keeps its changes pending. Were they marked as written, the second flush
    // would have nothing to do and the text would be lost.
    QVERIFY(d.hasPendingWrite());
    raison.clear();
    QVERIFY(d.flush(&raison));
    // A successful flush must leave the reason empty. It was cleared beforehand because the
    // failure had filled it.
    QVERIFY(raison.isEmpty());
    QCOMPARE(UserDefaults(path).string(QStringLiteral("signet")), std::optional(QString(200, QLatin1Char('s'))));
    // With nothing pending, flush() counts as a success.
    QVERIFY(d.flush());
}

void UserDefaultsTest::unsupportedValuesAreRefused()
{
    QTemporaryDir dir;
    UserDefaults d(dir.filePath(QStringLiteral("prefs.json")));
    QVERIFY(!d.setValue(QStringLiteral("p"), QVariant(QPoint(1, 2))));
    // The point is hidden inside a list, so the check has to go down into containers. The list is
    // refused as a whole, not stored without the item.
    QVERIFY(!d.setValue(QStringLiteral("l"), QVariant(QVariantList{QVariant(QPoint(1, 2))})));
    QVERIFY(!d.contains(QStringLiteral("p")));
    QVERIFY(!d.contains(QStringLiteral("l")));
}

void UserDefaultsTest::outOfRangeNumbersClampAndBadDatesReadAbsent()
{
    // A hand-edited or shared file can hold any number.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"grand": {"double": 1e300}, "petit": {"double": -1e300}, "date": {"date": 9.2e15}})");
    }
    UserDefaults d(path);
    // Converting 1e300 straight to a 64-bit integer is undefined behaviour in C++, so the store
    // has to clamp first. The limits are near 9.22e18 on either side, and anything beyond 9e18 is
    // accepted here.
    QVERIFY(d.integer(QStringLiteral("grand")) > qint64(9e18));
    QVERIFY(d.integer(QStringLiteral("petit")) < -qint64(9e18));
    // The number decodes, so the key is present, but no date can be made of it. contains() being
    // true is thus no promise that a typed read returns something.
    QVERIFY(d.contains(QStringLiteral("date")));
    QCOMPARE(d.date(QStringLiteral("date")), std::nullopt);
}

void UserDefaultsTest::loneSurrogateIsWrittenAsReplacementCharacter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    UserDefaults d(path);
    const QString expected = QStringLiteral("a\uFFFDb");
    // 0xDC00 is half of a surrogate pair and has no UTF-8 form of its own. The replacement happens
    // when the value is set, so memory and file agree from the start.
    d.setString(QStringLiteral("nom"), QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b"));
    QCOMPARE(d.string(QStringLiteral("nom")), expected);
    QCOMPARE(UserDefaults(path).string(QStringLiteral("nom")), expected);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file must hold the UTF-8 bytes of U+FFFD itself, not an escape sequence.
    QVERIFY(f.readAll().contains(expected.toUtf8()));
}

void UserDefaultsTest::standardStoreLivesInConfigFolder()
{
    // The path is compared with XDG_CONFIG_HOME as it stands in the environment of the test run.
    QCOMPARE(UserDefaults::standard().filePath(),
             QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Tavronik/preferences.json"));
}

TAVRONIK_TEST_MAIN_GUILESS(UserDefaultsTest)
#include "tst_userdefaults.moc"

void UserDefaultsTest::aChangeIsCountedOnlyWhenTheValueDiffers_data()
{
    QTest::addColumn<QVariant>("avant");
    QTest::addColumn<QVariant>("apres");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QVariant>("lu");
    QVariantMap carte;
    for (int i = 0; i < 500; ++i)
        carte.insert(QStringLiteral("resa-%1").arg(i), QStringLiteral("calendrier/évènement-%1").arg(i));
    // The same 500 entries with a single one replaced, which a comparison by size or by keys would
    // miss.
    QVariantMap autre = carte;
    autre.insert(QStringLiteral("resa-250"), QStringLiteral("calendrier/évènement-autre"));
    QVariantMap copie;
    // Each text is copied character by character into a new QString. Plain copies would share
    // their data with the first map, and a comparison could then succeed on the pointers without
    // looking at the text.
    for (auto it = carte.cbegin(); it != carte.cend(); ++it)
        copie.insert(it.key(), QString(it.value().toString().data(), it.value().toString().size()));
    const QVariant entier = QVariantMap{{QStringLiteral("n"), QVariant(qint64(1))}};
    const QVariant reel = QVariantMap{{QStringLiteral("n"), QVariant(1.0)}};
    const QString seul(QChar(0xD800));
    QTest::newRow("the same map, built again") << QVariant(carte) << QVariant(copie) << false << QVariant(carte);
    QTest::newRow("one member changed") << QVariant(carte) << QVariant(autre) << true << QVariant(autre);
    QTest::newRow("an integer member becomes a double") << entier << reel << true << reel;
    // The int 1 is stored as 64 bits, so it equals the value already there. Comparing types before
    // that conversion would count a change at each such write.
    QTest::newRow("an int member, stored as 64 bits")
        << entier << QVariant(QVariantMap{{QStringLiteral("n"), QVariant(1)}}) << false << entier;
    QTest::newRow("a nested list member changed")
        << QVariant(QVariantMap{{QStringLiteral("l"), QVariantList{QStringLiteral("a"), true}}})
        << QVariant(QVariantMap{{QStringLiteral("l"), QVariantList{QStringLiteral("a"), false}}}) << true
        << QVariant(QVariantMap{{QStringLiteral("l"), QVariantList{QStringLiteral("a"), false}}});
    // The lone surrogate becomes U+FFFD when it is stored, which is the value already held. The
    // comparison must therefore be made on the converted value.
    QTest::newRow("a lone surrogate member, replaced")
        << QVariant(QVariantMap{{QStringLiteral("t"), QString(QChar(0xFFFD))}})
        << QVariant(QVariantMap{{QStringLiteral("t"), seul}}) << false
        << QVariant(QVariantMap{{QStringLiteral("t"), QString(QChar(0xFFFD))}});
}

// A write of the value already stored changes nothing (a large map is not
// written again); any difference, a member's type included, is a change. The
// value reads back as it is stored.
void UserDefaultsTest::aChangeIsCountedOnlyWhenTheValueDiffers()
{
    QFETCH(QVariant, avant);
    QFETCH(QVariant, apres);
    QFETCH(bool, change);
    QFETCH(QVariant, lu);
    QTemporaryDir dir;
    UserDefaults d(dir.filePath(QStringLiteral("prefs.json")));
    d.setValues({{QStringLiteral("v"), avant}});
    // The first value is written out so that hasPendingWrite() below can only be speaking of the
    // second.
    QVERIFY(d.flush());
    const quint64 compte = d.changeCount();
    d.setValues({{QStringLiteral("v"), apres}});
    // The counter and the pending flag must agree: an equal value moves neither, a different one
    // moves both.
    QCOMPARE(d.changeCount() != compte, change);
    QCOMPARE(d.hasPendingWrite(), change);
    const QVariant stocke = d.value(QStringLiteral("v"));
    QCOMPARE(stocke, lu);
    const QVariantMap membres = stocke.toMap();
    const QVariantMap attendus = lu.toMap();
    // Comparing the maps above may accept 1 for 1.0, so the type of each member is checked on its
    // own. The loop follows the expected members, and one that is missing gives an invalid variant
    // whose type does not match.
    for (auto it = attendus.cbegin(); it != attendus.cend(); ++it)
        QCOMPARE(membres.value(it.key()).typeId(), it.value().typeId());
}
