/*
 * Checks the repairs GiteBootstrap makes at start, the name and colour shown for an accommodation,
 * the palette, and how the selected accommodation is remembered. The bootstrap tests put
 * incomplete records in a TestStore, run it once and look at the records, the log line and the
 * number of saves. The name and colour tests are driven by tables of rows. The selection tests
 * need no store, only a preference file in a temporary folder. No state is shared between tests,
 * as each builds what it needs.
 */
#include "ConsoleCapture.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/GiteBootstrap.h"
#include "model/GiteSelection.h"
#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

class GitesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyStoreGetsOneAccommodation();
    void orphanStaysJoinTheFirstAccommodation();
    void nothingToRepairMeansNoSave();
    void repairedAccommodationsTakeTheirPosition();
    void displayName_data();
    void displayName();
    void colour_data();
    void colour();
    void paletteOrderAndKeys();
    void selectionIsSavedAtEveryAssignment();
    void selectionStartsFromDefaults();
};

// An empty store receives one accommodation with the default name, position 0 and a new
// identifier, and is saved.
void GitesTest::emptyStoreGetsOneAccommodation()
{
    TestStore store;
    ConsoleCapture capture;
    const auto result = GiteBootstrap::run(store.context());
    QCOMPARE(result.gites, 1);
    QVERIFY(result.saved);
    QCOMPARE(capture.systemLog,
             QStringList{QStringLiteral("GiteBootstrap : 1 gîte(s), 0 réservation(s) rattachée(s)")});
    store.reopen();
    const QList<Settings*> gites = store.context().fetch<Settings>();
    QCOMPARE(gites.size(), 1);
    QCOMPARE(gites.first()->giteName(), QStringLiteral("Mon Hébergement"));
    QCOMPARE(gites.first()->sortOrder(), 0);
    // Identifiers are UUIDs in capitals without braces, whereas QUuid::toString() gives lower case
    // with braces by default. Stays are matched on this text, so its form matters.
    static const QRegularExpression upperUuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QVERIFY(upperUuid.match(gites.first()->giteID()).hasMatch());
}

// Stays without an identifier go to the accommodation with the lowest position, not to the one
// created first: "Premier" (1) is added after "Deuxième" (5) and still receives them.
void GitesTest::orphanStaysJoinTheFirstAccommodation()
{
    TestStore store;
    Settings* second = store.addGite(QStringLiteral("Deuxième"), 5);
    Settings* first = store.addGite(QStringLiteral("Premier"), 1);
    store.addStay(QString(), QDate(2026, 1, 1), QDate(2026, 1, 2));
    // An empty identifier that is not null must be treated like an absent one, so both kinds are
    // present.
    store.addStay(QString(QLatin1String("")), QDate(2026, 1, 3), QDate(2026, 1, 4));
    store.addStay(QString(), QDate(2026, 1, 5), QDate(2026, 1, 6));
    Reservation* attached = store.addStay(second->giteID(), QDate(2026, 2, 1), QDate(2026, 2, 2));
    QVERIFY(store.context().save());

    ConsoleCapture capture;
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    const auto result = GiteBootstrap::run(store.context());
    QCOMPARE(result.reservationsRattachees, 3);
    // Three stays are repaired in a single save, so listeners are notified once.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(capture.systemLog,
             QStringList{QStringLiteral("GiteBootstrap : 2 gîte(s), 3 réservation(s) rattachée(s)")});
    for (Reservation* r : store.context().fetch<Reservation>()) {
        if (r != attached)
            QCOMPARE(r->giteID(), first->giteID());
    }
    // A stay that already has an accommodation is not moved.
    QCOMPARE(attached->giteID(), second->giteID());
}

void GitesTest::nothingToRepairMeansNoSave()
{
    TestStore store;
    Settings* a = store.addGite(QStringLiteral("A"));
    store.addStay(a->giteID(), QDate(2026, 1, 1), QDate(2026, 1, 2));
    Settings* spaces = store.addGite(QStringLiteral("B"), 1);
    spaces->setGiteID(QStringLiteral("  ")); // spaces count as an identifier
    QVERIFY(store.context().save());
    ConsoleCapture capture;
    // Created after the test's own save, so any signal counted here would come from the bootstrap.
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    const auto result = GiteBootstrap::run(store.context());
    QVERIFY(!result.saved);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(spaces->giteID(), QStringLiteral("  "));
    // The log line is written even when nothing had to be repaired.
    QCOMPARE(capture.systemLog,
             QStringList{QStringLiteral("GiteBootstrap : 2 gîte(s), 0 réservation(s) rattachée(s)")});
}

void GitesTest::repairedAccommodationsTakeTheirPosition()
{
    TestStore store;
    Settings* kept = store.addGite(QStringLiteral("Gardé"), 1);
    // Inserted directly, without addGite(), so that it has no identifier. That is what makes the
    // bootstrap repair it.
    Settings* noId = store.context().insert<Settings>();
    noId->setSortOrder(4);
    Settings* noIdFirst = store.context().insert<Settings>();
    noIdFirst->setSortOrder(0);
    QVERIFY(store.context().save());
    GiteBootstrap::run(store.context());
    // Sorted: noIdFirst (0), kept (1), noId (4): repaired ones take their position.
    QCOMPARE(noIdFirst->sortOrder(), 0);
    QCOMPARE(kept->sortOrder(), 1);
    // Position 4 becomes 2, its index in the sorted list of three. The repaired record at 0 keeps
    // its value because its index is 0 as well.
    QCOMPARE(noId->sortOrder(), 2);
    QVERIFY(!noId->giteID().isEmpty());
    QVERIFY(noId->giteID() != noIdFirst->giteID());
}

// A null name and one made of spaces both give the placeholder. Otherwise spaces and line breaks
// are trimmed at the ends, and markup is left as it is.
void GitesTest::displayName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << QString() << QStringLiteral("Hébergement sans nom");
    QTest::newRow("two spaces") << QStringLiteral("  ") << QStringLiteral("Hébergement sans nom");
    QTest::newRow("trimmed") << QStringLiteral("  Le Gîte\n") << QStringLiteral("Le Gîte");
    QTest::newRow("kept") << QStringLiteral("Studio <b>") << QStringLiteral("Studio <b>");
}

void GitesTest::displayName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    TestStore store;
    Settings* s = store.context().insert<Settings>();
    s->setGiteName(name);
    QCOMPARE(s->nomAffiche(), shown);
}

// A known key wins over the position: "green" is used although order 0 would give blue. Keys are
// matched exactly, without trimming or ignoring case; otherwise the position modulo 12 picks the
// entry, so 13 gives index 1, pink.
void GitesTest::colour_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("expectedKey");
    QTest::newRow("key") << QStringLiteral("green") << 0 << QStringLiteral("green");
    QTest::newRow("capital B falls back on order 13") << QStringLiteral("Blue") << 13 << QStringLiteral("pink");
    QTest::newRow("absent key") << QString() << 2 << QStringLiteral("green");
    QTest::newRow("trailing space") << QStringLiteral("teal ") << 11 << QStringLiteral("gray");
    // In C++ -1 % 12 is -1, which would index outside the list. The position has to wrap round to
    // 11, the last entry, gray.
    QTest::newRow("negative order stays in the palette") << QString() << -1 << QStringLiteral("gray");
}

void GitesTest::colour()
{
    QFETCH(QString, key);
    QFETCH(int, order);
    QFETCH(QString, expectedKey);
    TestStore store;
    Settings* s = store.context().insert<Settings>();
    s->setColorKey(key);
    s->setSortOrder(order);
    // The expected key is looked up in the palette, so a row must name a key that exists there.
    QCOMPARE(s->couleurGite(), Palette::entryForKey(expectedKey)->colour);
}

void GitesTest::paletteOrderAndKeys()
{
    const QList<PaletteEntry>& p = Palette::paletteSources();
    QCOMPARE(p.size(), 12);
    QCOMPARE(p.first().key, QStringLiteral("blue"));
    QCOMPARE(p.first().label, QStringLiteral("Bleu"));
    QCOMPARE(p.last().key, QStringLiteral("gray"));
    // The same address on both calls: the list is built once, and references to its entries stay
    // valid.
    QCOMPARE(&Palette::paletteSources(), &p);
    QSet<QString> keys;
    for (const PaletteEntry& e : p)
        keys.insert(e.key);
    // The set drops duplicates, so 12 means that no key occurs twice. The position of an entry
    // matters too, since accommodations without a key are coloured by it.
    QCOMPARE(keys.size(), 12);
    // Unknown keys give the standard gray.
    QCOMPARE(Palette::colourForKey(QStringLiteral("Blue")), p.last().colour);
    QCOMPARE(Palette::colourForKey(QString()), p.last().colour);
    QCOMPARE(Palette::colourForKey(QStringLiteral("mint")), p[8].colour);
    // Channels run from 0 to 1, so 200 out of 255 is about 0.78.
    QCOMPARE(Palette::coral(), (Rgb{200 / 255.0, 105 / 255.0, 60 / 255.0}));
}

// Assigning the value already selected still emits the signal and writes the preference. Skipping
// equal values would leave the key unwritten on the first choice of "__all__".
void GitesTest::selectionIsSavedAtEveryAssignment()
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("p.json")));
    GiteSelection selection(defaults, GiteSelection::kTous);
    QSignalSpy published(&selection, &GiteSelection::selectedIDChanged);
    QSignalSpy written(&defaults, &UserDefaults::changed);
    selection.setSelectedID(QStringLiteral("__all__"));
    QCOMPARE(published.count(), 1);
    QCOMPARE(written.count(), 1);
    QCOMPARE(defaults.string(QStringLiteral("selectedGiteID")), std::optional<QString>(QStringLiteral("__all__")));
    selection.setSelectedID(QStringLiteral("ABC"));
    // A second UserDefaults on the same file sees the new value, so it had already reached the
    // disk.
    QCOMPARE(UserDefaults(defaults.filePath()).string(QStringLiteral("selectedGiteID")),
             std::optional<QString>(QStringLiteral("ABC")));
}

// Without a saved choice the selection covers all accommodations, and merely reading it does not
// write the key. The caller owns the object returned, hence the unique_ptr.
void GitesTest::selectionStartsFromDefaults()
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("p.json")));
    std::unique_ptr<GiteSelection> none(GiteSelection::fromDefaults(defaults));
    QCOMPARE(none->selectedID(), QStringLiteral("__all__"));
    QVERIFY(!defaults.contains(QStringLiteral("selectedGiteID")));
    defaults.setString(QStringLiteral("selectedGiteID"), QStringLiteral("XYZ"));
    std::unique_ptr<GiteSelection> saved(GiteSelection::fromDefaults(defaults));
    // The saved identifier is taken as it is; no store is consulted here to see whether such an
    // accommodation exists.
    QCOMPARE(saved->selectedID(), QStringLiteral("XYZ"));
}

TAVRONIK_TEST_MAIN_GUILESS(GitesTest)
#include "tst_gites.moc"
