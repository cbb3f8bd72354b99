/*
 * Checks the mirroring of some user defaults into a JSON file in a shared data folder, through
 * which computers exchange those settings. An Ordinateur pairs its own defaults with a
 * ReglagesPartages object, and those made by ordinateur() in one test share the path fichier(), so
 * what one exports another can import. Some tests call exporterReglages() and importerReglages()
 * directly; others call demarrer(), after which a change of the defaults schedules a delayed
 * export and an activation of the application triggers an import. init() gives each test a new
 * folder, so no file is carried over from the test before.
 */
#include "ConsoleCapture.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/ReglagesPartages.h"
#include "model/TavroPersistence.h"
#include "platform/AppActivation.h"
#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// One computer: its own user defaults, the data folder it shares.
struct Ordinateur
{
    // The path is captured by value because the function is called long after this constructor's
    // parameter is gone.
    Ordinateur(const QString& prefs, const QString& fichier)
        : defaults(prefs), reglages(defaults, [fichier] { return std::optional<QString>(fichier); })
    {}
    // Must stay declared before reglages, which is built on it: members are constructed in
    // declaration order and destroyed in reverse.
    UserDefaults defaults;
    ReglagesPartages reglages;
};

QByteArray lire(const QString& path)
{
    QByteArray bytes;
    readWholeFile(path, &bytes);
    return bytes;
}

void ecrire(const QString& path, const QByteArray& bytes)
{
    QVERIFY(writeFileAtomically(path, bytes));
}

// A modification time that no write during a test can produce, so a file that still carries it has
// not been rewritten.
const QDateTime kAutrefois(QDate(2020, 1, 1), QTime(12, 0));

} // namespace

class ReglagesPartagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void mirroredKeys_data();
    void mirroredKeys();
    void fileFormat();
    void roundTripBetweenTwoComputers();
    void fileWinsAtStartThenLocalValuesAreAdded();
    void importOfOneMember_data();
    void importOfOneMember();
    void invalidMemberImportsNothing_data();
    void invalidMemberImportsNothing();
    void equalValuesAreNotWrittenAgain();
    void importSchedulesNoExport();
    void importAtEachActivation();
    void burstOfChangesGivesOneWriteAfterTheLast();
    void unchangedBytesLeaveTheFileAlone();
    void unreadableFileIsLeftUntouched_data();
    void unreadableFileIsLeftUntouched();
    void removedKeyLeavesTheFileButComesBack();
    void numberThatJsonCannotHoldStopsTheExport();
    void noLocationDoesNothing();
    void processWideMirrorSitsBesideTheStore();

private:
    // The file name has to agree with the one urlFichierReglages() derives from the store's
    // folder; processWideMirrorSitsBesideTheStore() compares the two.
    QString fichier() const { return m_dir->filePath(QStringLiteral("Data/reglages_hebergements.json")); }
    // The name selects the defaults file, so two computers in one test need different names. The
    // shared file is the same for both.
    std::unique_ptr<Ordinateur> ordinateur(const QString& name)
    {
        return std::make_unique<Ordinateur>(m_dir->filePath(name + QStringLiteral(".json")), fichier());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void ReglagesPartagesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The defaults files lie in the folder above, so Data holds nothing but what the mirror puts
    // there; noLocationDoesNothing() relies on finding it empty.
    QDir(m_dir->path()).mkpath(QStringLiteral("Data"));
}

void ReglagesPartagesTest::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder and its contents.
    m_dir.reset();
}

// A key is shared either by its whole name or by a prefix that an accommodation's identifier
// follows. Both tests respect case, and the prefix must stand at the very start, so
// "x_pays_default" is refused.
void ReglagesPartagesTest::mirroredKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("VAT number") << "vatNumber" << true;
    QTest::newRow("TVQ number") << "tvqNumber" << true;
    QTest::newRow("older VAT liability") << "isSubjectToVAT" << true;
    QTest::newRow("older VAT rate") << "vatRate" << true;
    QTest::newRow("payment modes") << "modes_reglement_perso" << true;
    QTest::newRow("country of default") << "pays_default" << true;
    QTest::newRow("VAT liability of a gite") << "tva_assujetti_6F1C2D7E-0000-4000-8000-000000000001" << true;
    QTest::newRow("VAT rate") << "tva_rate_G" << true;
    QTest::newRow("VAT mention") << "tva_mention_G" << true;
    QTest::newRow("tax beneficiary") << "taxe_beneficiaire_G" << true;
    QTest::newRow("minors") << "taxe_mineurs_G" << true;
    QTest::newRow("rooms") << "taxe_chambres_G" << true;
    QTest::newRow("case counts") << "VatNumber" << false;
    QTest::newRow("prefix case counts") << "Pays_default" << false;
    QTest::newRow("key that only contains a prefix") << "x_pays_default" << false;
    QTest::newRow("common conditions") << "customConditions" << false;
    QTest::newRow("booking sources") << "sourcesList" << false;
    QTest::newRow("selection") << "selectedGiteID" << false;
}

void ReglagesPartagesTest::mirroredKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, mirrored);
    QCOMPARE(ReglagesPartages::estPartagee(key), mirrored);
}

void ReglagesPartagesTest::fileFormat()
{
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setDouble(QStringLiteral("tva_rate_default"), 10);
    a->defaults.setString(QStringLiteral("pays_default"), QStringLiteral("france"));
    a->reglages.exporterReglages();
    // The exact bytes matter, since an export compares them to decide whether to write. Keys come
    // out sorted although they were set in the other order, a text is held under "s" and a number
    // under "d", and the double 10 has no decimal part.
    QCOMPARE(lire(fichier()), QByteArray("{\n"
                                         "    \"pays_default\": {\n"
                                         "        \"s\": \"france\"\n"
                                         "    },\n"
                                         "    \"tva_rate_default\": {\n"
                                         "        \"d\": 10\n"
                                         "    }\n"
                                         "}\n"));
}

void ReglagesPartagesTest::roundTripBetweenTwoComputers()
{
    auto a = ordinateur(QStringLiteral("a"));
    auto b = ordinateur(QStringLiteral("b"));
    const QString gite = QStringLiteral("tva_assujetti_G1");
    a->defaults.setString(QStringLiteral("pays_G1"), QStringLiteral("québec"));
    a->defaults.setBoolean(gite, true);
    // The file has one kind of number, so this integer 3 reaches the other computer as the double
    // 3.0.
    a->defaults.setInteger(QStringLiteral("taxe_chambres_G1"), 3);
    a->defaults.setDouble(QStringLiteral("vatRate"), 5.5);
    a->defaults.setString(QStringLiteral("modes_reglement_perso"), QStringLiteral("Wero\nChèques-vacances"));
    a->defaults.setString(QStringLiteral("customConditions"), QStringLiteral("Conditions de A"));
    // The key is a shared one, but a byte array has no form in the file, so the entry is left out
    // of the export.
    a->defaults.setData(QStringLiteral("tva_mention_G1"), QByteArray("binaire"));
    a->reglages.exporterReglages();

    b->reglages.importerReglages();
    QCOMPARE(b->defaults.value(QStringLiteral("pays_G1")), QVariant(QStringLiteral("québec")));
    // The kind is checked beside the value: a Boolean has to arrive as a Boolean, not as a number
    // or a text.
    QCOMPARE(b->defaults.value(gite).typeId(), QMetaType::Bool);
    QCOMPARE(b->defaults.boolean(gite), true);
    QCOMPARE(b->defaults.value(QStringLiteral("taxe_chambres_G1")).typeId(), QMetaType::Double);
    QCOMPARE(b->defaults.doubleValue(QStringLiteral("taxe_chambres_G1")), 3.0);
    QCOMPARE(b->defaults.value(QStringLiteral("vatRate")), QVariant(5.5));
    QCOMPARE(b->defaults.string(QStringLiteral("modes_reglement_perso")), QStringLiteral("Wero\nChèques-vacances"));
    QVERIFY(!b->defaults.contains(QStringLiteral("customConditions")));
    QVERIFY(!b->defaults.contains(QStringLiteral("tva_mention_G1")));

    // And back: what the second computer changes, the first one imports.
    b->defaults.setBoolean(gite, false);
    b->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR12345678901"));
    b->reglages.exporterReglages();
    a->reglages.importerReglages();
    QCOMPARE(a->defaults.value(gite), QVariant(false));
    QCOMPARE(a->defaults.string(QStringLiteral("vatNumber")), QStringLiteral("FR12345678901"));
    // The file never held this key, and an import removes nothing that the file lacks.
    QCOMPARE(a->defaults.string(QStringLiteral("customConditions")), QStringLiteral("Conditions de A"));
    // The first computer keeps its integer: the file's 3 compares equal to it.
    QCOMPARE(a->defaults.value(QStringLiteral("taxe_chambres_G1")).typeId(), QMetaType::LongLong);
}

void ReglagesPartagesTest::fileWinsAtStartThenLocalValuesAreAdded()
{
    ecrire(fichier(), R"({"pays_default": {"s": "suisse"}})");
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setString(QStringLiteral("pays_default"), QStringLiteral("belgique"));
    a->defaults.setString(QStringLiteral("tvqNumber"), QStringLiteral("1234567890TQ0001"));
    // The start imports first and exports afterwards. In the opposite order "belgique" would
    // replace "suisse" in the file for every computer; this way the file's country wins, and the
    // local TVQ number, which the file lacks, is added to it.
    a->reglages.demarrer();
    QCOMPARE(a->defaults.string(QStringLiteral("pays_default")), QStringLiteral("suisse"));
    const auto file = ReglagesPartages::decoder(lire(fichier()));
    // decoder() gives no value for bytes it cannot read, so this has to hold before the members
    // are looked at.
    QVERIFY(file);
    QCOMPARE(file->value(QStringLiteral("pays_default")).s, QStringLiteral("suisse"));
    QCOMPARE(file->value(QStringLiteral("tvqNumber")).s, QStringLiteral("1234567890TQ0001"));
}

void ReglagesPartagesTest::importOfOneMember_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QVariant>("expected"); // invalid: nothing written
    QTest::newRow("text") << QByteArray(R"({"s": "luxembourg"})") << QVariant(QStringLiteral("luxembourg"));
    QTest::newRow("number") << QByteArray(R"({"d": 2})") << QVariant(2.0);
    // When a member holds several values, "b" is taken before "d" and "d" before "s": here true is
    // imported and 2 is ignored.
    QTest::newRow("Boolean wins over a number") << QByteArray(R"({"b": true, "d": 2})") << QVariant(true);
    QTest::newRow("number wins over a text") << QByteArray(R"({"d": 8.1, "s": "x"})") << QVariant(8.1);
    QTest::newRow("other members ignored") << QByteArray(R"({"x": [1], "s": "a"})") << QVariant(QStringLiteral("a"));
    // A null counts as not being there, so the next kind in the order is used; any other value of
    // the wrong type makes the whole file invalid.
    QTest::newRow("null is absent") << QByteArray(R"({"b": null, "s": "a"})") << QVariant(QStringLiteral("a"));
    // An object without a value is no error: its key is passed over and stays unset.
    QTest::newRow("empty object is skipped") << QByteArray("{}") << QVariant();
}

void ReglagesPartagesTest::importOfOneMember()
{
    QFETCH(QByteArray, member);
    QFETCH(QVariant, expected);
    // The second member is well formed, but its key is not a shared one, so it must be ignored
    // even though the file offers it.
    ecrire(fichier(), "{\"pays_G\": " + member + ", \"customConditions\": {\"s\": \"pas ici\"}}");
    auto a = ordinateur(QStringLiteral("a"));
    a->reglages.importerReglages();
    QCOMPARE(a->defaults.value(QStringLiteral("pays_G")), expected);
    // QVariant compares numbers across types, so an integer 2 would pass for 2.0; the type is
    // therefore compared too, except where nothing is expected.
    if (expected.isValid())
        QCOMPARE(a->defaults.value(QStringLiteral("pays_G")).typeId(), expected.typeId());
    QVERIFY(!a->defaults.contains(QStringLiteral("customConditions")));
}

// An import is all or nothing. The rows, apart from the empty file, contain a well-formed
// vatNumber "FR1", which must not be taken over when something else in the file is wrong.
void ReglagesPartagesTest::invalidMemberImportsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("b holds a string") << QByteArray(R"({"vatNumber": {"s": "FR1"}, "pays_G": {"b": "oui"}})");
    QTest::newRow("d holds a Boolean") << QByteArray(R"({"vatNumber": {"s": "FR1"}, "vatRate": {"d": true}})");
    QTest::newRow("s holds a number") << QByteArray(R"({"vatNumber": {"s": "FR1"}, "tvqNumber": {"s": 12}})");
    QTest::newRow("member is not an object") << QByteArray(R"({"vatNumber": {"s": "FR1"}, "vatRate": 20})");
    QTest::newRow("not an object") << QByteArray(R"([{"vatNumber": {"s": "FR1"}}])");
    QTest::newRow("invalid JSON") << QByteArray(R"({"vatNumber": {"s": "FR1"})");
    QTest::newRow("empty file") << QByteArray();
}

void ReglagesPartagesTest::invalidMemberImportsNothing()
{
    QFETCH(QByteArray, file);
    ecrire(fichier(), file);
    auto a = ordinateur(QStringLiteral("a"));
    // Differs from the file's "FR1", so even a partial import would show, both in the value and in
    // the signal count.
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR0"));
    QSignalSpy changed(&a->defaults, &UserDefaults::changed);
    ConsoleCapture console;
    a->reglages.importerReglages();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(a->defaults.string(QStringLiteral("vatNumber")), QStringLiteral("FR0"));
    // A refused file is passed over silently, with nothing on the console or in the system log.
    QVERIFY(console.output.isEmpty());
    QVERIFY(console.systemLog.isEmpty());
}

void ReglagesPartagesTest::equalValuesAreNotWrittenAgain()
{
    ecrire(fichier(), R"({"taxe_chambres_G": {"d": 3}, "tva_assujetti_G": {"b": false}, "pays_G": {"s": "france"}})");
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setInteger(QStringLiteral("taxe_chambres_G"), 3);
    a->defaults.setBoolean(QStringLiteral("tva_assujetti_G"), false);
    a->defaults.setString(QStringLiteral("pays_G"), QStringLiteral("france"));
    QSignalSpy changed(&a->defaults, &UserDefaults::changed);
    a->reglages.importerReglages();
    QCOMPARE(changed.count(), 0);
    // Had the equal value been written again, the integer would have turned into the file's
    // double.
    QCOMPARE(a->defaults.value(QStringLiteral("taxe_chambres_G")).typeId(), QMetaType::LongLong);

    // A value of another kind under the key is replaced.
    a->defaults.setString(QStringLiteral("taxe_chambres_G"), QStringLiteral("3"));
    // The text "3" does not equal the number 3, so this time the file's value is written, as a
    // double.
    a->reglages.importerReglages();
    QCOMPARE(a->defaults.value(QStringLiteral("taxe_chambres_G")), QVariant(3.0));
}

void ReglagesPartagesTest::importSchedulesNoExport()
{
    auto a = ordinateur(QStringLiteral("a"));
    a->reglages.demarrer();
    // The start does its own export at once and leaves none waiting.
    QVERIFY(!a->reglages.exportEnAttente());
    ecrire(fichier(), R"({"vatNumber": {"s": "BE0123456789"}})");
    a->reglages.importerReglages();
    QCOMPARE(a->defaults.string(QStringLiteral("vatNumber")), QStringLiteral("BE0123456789"));
    // The import has just changed the defaults, which would normally schedule an export; its own
    // writes must not count, or each import would be followed by an export.
    QVERIFY(!a->reglages.exportEnAttente());
    // Any other change does schedule one.
    a->defaults.setString(QStringLiteral("customConditions"), QStringLiteral("x"));
    QVERIFY(a->reglages.exportEnAttente());
}

void ReglagesPartagesTest::importAtEachActivation()
{
    auto a = ordinateur(QStringLiteral("a"));
    auto b = ordinateur(QStringLiteral("b"));
    a->reglages.demarrer();
    // This computer is not started, so its change reaches the file through the explicit export
    // below.
    b->defaults.setString(QStringLiteral("tva_mention_G"), QStringLiteral("TVA non applicable, art. 293 B du CGI"));
    b->reglages.exporterReglages();
    // A started mirror does not follow the file by itself: the new value is in the file, but it
    // comes in with the next activation.
    QVERIFY(!a->defaults.contains(QStringLiteral("tva_mention_G")));
    AppActivation::instance().notifyBecameActive();
    QCOMPARE(a->defaults.string(QStringLiteral("tva_mention_G")),
             QStringLiteral("TVA non applicable, art. 293 B du CGI"));
}

void ReglagesPartagesTest::burstOfChangesGivesOneWriteAfterTheLast()
{
    auto a = ordinateur(QStringLiteral("a"));
    a->reglages.demarrer();
    // The start creates the file even when there is no shared value to put in it.
    QVERIFY(QFileInfo::exists(fichier()));
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR1"));
    QTest::qWait(200);
    QVERIFY(!lire(fichier()).contains("FR1"));
    // The second change restarts the delay. If it did not, the export due 500 ms after the first
    // change would come about 300 ms after this one, and the check against 475 (500 less 5 %)
    // would fail.
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR2"));
    QElapsedTimer sinceLast;
    sinceLast.start();
    // The waiting macro runs the event loop between its attempts, which is what lets the export
    // timer fire.
    QTRY_VERIFY_WITH_TIMEOUT(lire(fichier()).contains("FR2"), 3000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(sinceLast.elapsed() >= 475, qPrintable(QString::number(sinceLast.elapsed())));
    QVERIFY(!a->reglages.exportEnAttente());
    // Only one write: nothing is pending that would bring a removed file back.
    QFile::remove(fichier());
    // Longer than the 500 ms delay, so a second export still waiting would have recreated the file
    // by the end.
    QTest::qWait(700);
    QVERIFY(!QFileInfo::exists(fichier()));
}

void ReglagesPartagesTest::unchangedBytesLeaveTheFileAlone()
{
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR1"));
    a->reglages.demarrer();
    const QByteArray before = lire(fichier());
    {
        // The file must be open for its time to be set. ReadWrite keeps the content, which
        // WriteOnly would truncate, and the block closes the file before the export looks at it.
        QFile f(fichier());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(kAutrefois, QFileDevice::FileModificationTime));
    }
    // A change of a key that is not mirrored still schedules an export.
    a->defaults.setString(QStringLiteral("customConditions"), QStringLiteral("Conditions"));
    // Shows that an export really is due; without this, the unchanged time below would prove
    // nothing.
    QVERIFY(a->reglages.exportEnAttente());
    QTRY_VERIFY_WITH_TIMEOUT(!a->reglages.exportEnAttente(), 3000);
    // The export ran and produced the same bytes, so it did not write: the old time is still
    // there.
    QCOMPARE(QFileInfo(fichier()).lastModified(), kAutrefois);
    QCOMPARE(lire(fichier()), before);
}

void ReglagesPartagesTest::unreadableFileIsLeftUntouched_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a folder stands in the file's place
    QTest::newRow("a folder in its place") << QByteArray();
    // The length is given because the first byte is zero, where a C string would end: two bytes, a
    // space and seven letters make 10.
    QTest::newRow("not JSON") << QByteArray("\x00\xff garbage", 10);
    QTest::newRow("member of the wrong shape") << QByteArray(R"({"vatNumber": {"s": 1}})");
}

void ReglagesPartagesTest::unreadableFileIsLeftUntouched()
{
    QFETCH(QByteArray, content);
    // Creates a folder under the file's own name, so that it exists but cannot be read as a file.
    if (content.isEmpty())
        QVERIFY(QDir().mkpath(fichier()));
    else
        ecrire(fichier(), content);
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR1"));
    // Two exports are attempted, one by the start and one called directly below. Neither may
    // replace content that could not be decoded, even though there is a local value to save.
    a->reglages.demarrer();
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR2"));
    a->reglages.exporterReglages();
    if (content.isEmpty())
        QVERIFY(QFileInfo(fichier()).isDir());
    else
        QCOMPARE(lire(fichier()), content);
    // The failed import and exports leave the local value as it was last set.
    QCOMPARE(a->defaults.string(QStringLiteral("vatNumber")), QStringLiteral("FR2"));
}

void ReglagesPartagesTest::removedKeyLeavesTheFileButComesBack()
{
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR1"));
    a->defaults.setString(QStringLiteral("tvqNumber"), QStringLiteral("TQ"));
    a->reglages.exporterReglages();
    auto b = ordinateur(QStringLiteral("b"));
    b->reglages.importerReglages();

    a->defaults.remove(QStringLiteral("vatNumber"));
    // The export removes from the file a key that its own defaults no longer have.
    a->reglages.exporterReglages();
    QVERIFY(!ReglagesPartages::decoder(lire(fichier()))->contains(QStringLiteral("vatNumber")));
    // A key missing from the file is not taken as a deletion, so the second computer keeps "FR1"
    // and its next export would put the key back.
    b->reglages.importerReglages();
    QCOMPARE(b->defaults.string(QStringLiteral("vatNumber")), QStringLiteral("FR1"));

    // Removed here while the file still holds it: the import brings it back.
    b->defaults.remove(QStringLiteral("tvqNumber"));
    b->reglages.importerReglages();
    QCOMPARE(b->defaults.string(QStringLiteral("tvqNumber")), QStringLiteral("TQ"));
}

void ReglagesPartagesTest::numberThatJsonCannotHoldStopsTheExport()
{
    auto a = ordinateur(QStringLiteral("a"));
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR1"));
    a->reglages.exporterReglages();
    const QByteArray before = lire(fichier());
    // JSON has no infinity, and one such value stops the export as a whole: the valid change to
    // "FR2" below does not reach the file either, which keeps its earlier bytes.
    a->defaults.setDouble(QStringLiteral("vatRate"), std::numeric_limits<double>::infinity());
    a->defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR2"));
    a->reglages.exporterReglages();
    QCOMPARE(lire(fichier()), before);
    // NaN equals nothing, so an import always writes over it.
    ReglagesPartages::Valeur nan;
    nan.d = std::nan("");
    QVERIFY(!(nan == nan));
}

void ReglagesPartagesTest::noLocationDoesNothing()
{
    UserDefaults defaults(m_dir->filePath(QStringLiteral("a.json")));
    defaults.setString(QStringLiteral("vatNumber"), QStringLiteral("FR1"));
    // The location is asked for through a function that may give no path; the start then neither
    // imports nor exports, and raises no error.
    ReglagesPartages reglages(defaults, [] { return std::optional<QString>(); });
    // Created after the number is set, so the spy counts what the start itself changes.
    QSignalSpy changed(&defaults, &UserDefaults::changed);
    reglages.demarrer();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Data"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void ReglagesPartagesTest::processWideMirrorSitsBesideTheStore()
{
    // Holds while no shared store is installed, since the mirror's location depends on it.
    QVERIFY(!ReglagesPartages::urlFichierReglages());
    const QString store = m_dir->filePath(QStringLiteral("Data/Tavronik.sqlite"));
    // From here on the mirror has a location, in the folder of the store file.
    TavroPersistence::installShared(TavroPersistence::ouvrirFichier(store));
    QCOMPARE(ReglagesPartages::urlFichierReglages(), fichier());

    // The process-wide mirror outlives the test: give it the process-wide defaults.
    testsupport::clearStandardDefaults();
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setString(QStringLiteral("pays_default"), QStringLiteral("belgique"));
    ReglagesPartages& mirror = ReglagesPartages::demarrerReglagesPartages(defaults);
    // A second call returns the mirror that is already running instead of starting another on the
    // same file.
    QCOMPARE(&ReglagesPartages::demarrerReglagesPartages(defaults), &mirror);
    // No file existed, so the start had nothing to import and wrote the local value at once.
    QCOMPARE(ReglagesPartages::decoder(lire(fichier()))->value(QStringLiteral("pays_default")).s,
             QStringLiteral("belgique"));
    defaults.setString(QStringLiteral("pays_default"), QStringLiteral("france"));
    QVERIFY(mirror.exportEnAttente());
    QTRY_VERIFY_WITH_TIMEOUT(lire(fichier()).contains("france"), 3000);
    // Withdraws the shared store before cleanup() deletes the folder that contains its file.
    TavroPersistence::installShared(nullptr);
}

TAVRONIK_TEST_MAIN_GUILESS(ReglagesPartagesTest)
#include "tst_reglagespartages.moc"
