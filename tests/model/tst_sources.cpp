/*
 * Checks how the list of booking sources is loaded, cached, changed and saved. Loading tries the
 * current file, then the current defaults key, then seeds the built-in list with the sources of an
 * older file or older key; an unreadable place is passed over. Saving writes the defaults and,
 * when a folder is set and its file can be read, the file too, and refreshes the cache at once.
 * The tests put raw JSON in either place, behind the back of the cache, and then look at what the
 * public functions return. Each run has its own sandbox, so their order does not matter.
 */
#include "SourcesSandbox.h"
#include "TestMain.h"

#include "model/SourcesReservation.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using customsource::CustomSource;

namespace {

// Start of the cache tests' timeline; they move the clock by offsets from it rather than waiting.
const QDateTime kNow = SourcesSandbox::kNow;

// Keeps order and duplicates, so a comparison of names also checks the place of each source.
QStringList noms(const QList<CustomSource>& list)
{
    QStringList out;
    for (const CustomSource& s : list)
        out.append(s.name);
    return out;
}

// The order matters: tests reach into the loaded list by position, 0 for Direct, 1 for Airbnb and
// 3 for Wonderbox.
QStringList nomsParDefaut()
{
    return {QStringLiteral("Direct"), QStringLiteral("Airbnb"), QStringLiteral("GreenGo"), QStringLiteral("Wonderbox")};
}

} // namespace

class SourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyStorageGivesTheDefaults();
    void storedEmptyListStaysEmpty();
    void olderListSeedsAfterTheDefaults();
    void olderFileComesBeforeOlderDefault();
    void currentFileComesFirst();
    void filesAreIgnoredWithoutBookmarkedFolder();
    void undecodablePlaceIsPassedOver();
    void missingFlags_data();
    void missingFlags();
    void wrongTypesMakeTheListUnreadable_data();
    void wrongTypesMakeTheListUnreadable();
    void savingWritesBothPlaces();
    void savingLeavesAnUnreadableFileAlone();
    void cacheIsReadAtMostEveryTwoSeconds();
    void savedListIsCachedAtOnce();
    void paymentAndTaxLookups();
    void namesForThePicker_data();
    void namesForThePicker();
    void colours();
    void firstFreeColour();
    void rename_data();
    void rename();
    void renameKeepsPlaceColourAndFlags();
    void flagsAndColourChanges();
    void removal();
    void knownPlatforms_data();
    void knownPlatforms();

private:
    QString fichier(const QString& name) const { return m_sandbox->filePath(name); }
    // Writes the defaults key alone. Neither the cache nor the file hears of it, which is how a
    // change from another computer looks.
    void stocker(const QString& key, const QByteArray& json) { m_defaults->setData(key, json); }
    // Puts a file in the sandbox folder whether or not the storage under test has been told to use
    // that folder.
    void ecrire(const QString& name, const QByteArray& json) { QVERIFY(writeFileAtomically(fichier(name), json)); }

    std::unique_ptr<SourcesSandbox> m_sandbox;
    // Owned by m_sandbox; set in init and not to be used once cleanup has run.
    UserDefaults* m_defaults = nullptr;
};

void SourcesTest::init()
{
    m_sandbox = std::make_unique<SourcesSandbox>();
    m_defaults = &m_sandbox->defaults();
}

void SourcesTest::cleanup()
{
    m_sandbox.reset();
}

void SourcesTest::emptyStorageGivesTheDefaults()
{
    const QList<CustomSource> list = sourcesreservation::chargerSources();
    QCOMPARE(list, sourcesreservation::sourcesParDefaut());
    QCOMPARE(noms(list), nomsParDefaut());
    QCOMPARE(list[0], (CustomSource{QStringLiteral("Direct"), QStringLiteral("blue"), false, false}));
    QCOMPARE(list[3], (CustomSource{QStringLiteral("Wonderbox"), QStringLiteral("purple"), true, false}));
    // Loading must not write: storing the built-in list on a mere read would make it pass for a
    // list the user had saved.
    QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
}

void SourcesTest::storedEmptyListStaysEmpty()
{
    // An empty array is a valid list, unlike an absent key: a user who has no source left must not
    // get the defaults back.
    stocker(sourcesreservation::kCleSourcesList, "[]");
    QCOMPARE(sourcesreservation::chargerSources(), QList<CustomSource>());
}

void SourcesTest::olderListSeedsAfterTheDefaults()
{
    // The older list holds a default name and the same new name twice. Direct is dropped in favour
    // of the built-in record, while both Booking records are kept: 4 + 2 = 6 sources.
    stocker(sourcesreservation::kCleAncienne,
            R"([{"name":"Direct","colorKey":"red"},{"name":"Booking","colorKey":"teal"},)"
            R"({"name":"Booking","colorKey":"mint","versementPlateforme":false}])");
    const QList<CustomSource> list = sourcesreservation::chargerSources();
    QCOMPARE(noms(list), (nomsParDefaut() + QStringList{QStringLiteral("Booking"), QStringLiteral("Booking")}));
    // Blue is the built-in colour; the older record said red, so the built-in record wins as a
    // whole.
    QCOMPARE(list[0].colorKey, QStringLiteral("blue"));
    // Neither flag was given, so both are derived from the name.
    QCOMPARE(list[4], (CustomSource{QStringLiteral("Booking"), QStringLiteral("teal"), true, true}));
    // The given false is kept for the payment, and the missing tax flag is still derived from the
    // name.
    QCOMPARE(list[5], (CustomSource{QStringLiteral("Booking"), QStringLiteral("mint"), false, true}));
    // Nothing is stored until the next change.
    QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
    QVERIFY(!QFileInfo::exists(fichier(sourcesreservation::kFichierSources)));
    // A name that only differs by its capitals is not a default one.
    stocker(sourcesreservation::kCleAncienne, R"([{"name":"airbnb","colorKey":"red"}])");
    // The match with the defaults is exact here, so "airbnb" is added beside "Airbnb": 4 + 1 = 5.
    QCOMPARE(sourcesreservation::chargerSources().size(), 5);
}

void SourcesTest::olderFileComesBeforeOlderDefault()
{
    stocker(sourcesreservation::kCleAncienne, R"([{"name":"Default","colorKey":"red"}])");
    // Both older places are filled with different names, so the last name loaded tells which one
    // was read.
    ecrire(sourcesreservation::kFichierAncien, R"([{"name":"Fichier","colorKey":"red"}])");
    QCOMPARE(noms(sourcesreservation::chargerSources()).last(), QStringLiteral("Fichier"));
}

void SourcesTest::currentFileComesFirst()
{
    stocker(sourcesreservation::kCleSourcesList, R"([{"name":"Defaults","colorKey":"red"}])");
    // Both current places are readable and disagree; the file wins and the two lists are not
    // merged.
    ecrire(sourcesreservation::kFichierSources, R"([{"name":"Fichier","colorKey":"red"}])");
    QCOMPARE(noms(sourcesreservation::chargerSources()), QStringList{QStringLiteral("Fichier")});
}

void SourcesTest::filesAreIgnoredWithoutBookmarkedFolder()
{
    // No folder is given from here on. The files are still written to disk, to show that they are
    // passed over and not merely absent.
    sourcesreservation::utiliserStockage(*m_defaults, std::nullopt);
    ecrire(sourcesreservation::kFichierSources, R"([{"name":"Fichier","colorKey":"red"}])");
    ecrire(sourcesreservation::kFichierAncien, R"([{"name":"Ancien","colorKey":"red"}])");
    QCOMPARE(noms(sourcesreservation::chargerSources()), nomsParDefaut());
    stocker(sourcesreservation::kCleSourcesList, R"([{"name":"Defaults","colorKey":"red"}])");
    QCOMPARE(noms(sourcesreservation::chargerSources()), QStringList{QStringLiteral("Defaults")});

    // Without a folder the save reaches the defaults key alone; the file must still hold its
    // earlier content.
    sourcesreservation::enregistrerSources({{QStringLiteral("Nouvelle"), QStringLiteral("red"), true, false}});
    QCOMPARE(noms(*customsource::decoderSources(*m_defaults->data(sourcesreservation::kCleSourcesList))),
             QStringList{QStringLiteral("Nouvelle")});
    QByteArray file;
    QVERIFY(readWholeFile(fichier(sourcesreservation::kFichierSources), &file));
    QVERIFY(file.contains("Fichier"));
}

void SourcesTest::undecodablePlaceIsPassedOver()
{
    // The record has no colour key, which makes the whole file unreadable, so loading moves on to
    // the defaults key.
    ecrire(sourcesreservation::kFichierSources, R"([{"name":"SansCouleur"}])");
    stocker(sourcesreservation::kCleSourcesList, R"([{"name":"Defaults","colorKey":"red"}])");
    QCOMPARE(noms(sourcesreservation::chargerSources()), QStringList{QStringLiteral("Defaults")});
    // With the second place unreadable as well, the built-in list is what remains.
    stocker(sourcesreservation::kCleSourcesList, "pas du JSON");
    QCOMPARE(noms(sourcesreservation::chargerSources()), nomsParDefaut());
}

void SourcesTest::missingFlags_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("versement");
    QTest::addColumn<bool>("collecte");
    // The name alone decides a missing flag: Direct, in any capitals, is paid to the owner and
    // collects nothing.
    QTest::newRow("direct in any capitals") << QByteArray(R"({"name":"dIRECT","colorKey":"x"})") << false << false;
    // An unknown name counts as a platform that pays out but does not collect the tax.
    QTest::newRow("any other name") << QByteArray(R"({"name":"Mon site","colorKey":"x"})") << true << false;
    QTest::newRow("known platform") << QByteArray(R"({"name":"Booking.com","colorKey":"x"})") << true << true;
    // A null flag is treated as a missing one, not as false and not as a wrong type.
    QTest::newRow("null flags") << QByteArray(R"({"name":"Abritel","colorKey":"x","versementPlateforme":null,)"
                                              R"("collecteTaxeSejour":null})")
                                << true << true;
    // A flag that is present wins over what the name suggests, and an unknown key is ignored so
    // that the record still reads.
    QTest::newRow("given flags") << QByteArray(R"({"name":"Abritel","colorKey":"x","versementPlateforme":false,)"
                                               R"("collecteTaxeSejour":false,"autre":1})")
                                 << false << false;
}

void SourcesTest::missingFlags()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, versement);
    QFETCH(bool, collecte);
    // The decoder takes an array at the top level, so the single record is wrapped in one.
    const auto list = customsource::decoderSources("[" + record + "]");
    QVERIFY(list);
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->first().versementPlateforme, versement);
    QCOMPARE(list->first().collecteTaxeSejour, collecte);
}

void SourcesTest::wrongTypesMakeTheListUnreadable_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("name missing") << QByteArray(R"([{"colorKey":"red"}])");
    QTest::newRow("name not a string") << QByteArray(R"([{"name":3,"colorKey":"red"}])");
    QTest::newRow("colour null") << QByteArray(R"([{"name":"A","colorKey":null}])");
    QTest::newRow("flag as text") << QByteArray(R"([{"name":"A","colorKey":"red","versementPlateforme":"oui"}])");
    // One bad record rejects the good one beside it. A partial list would be saved at the next
    // change and lose the rest for good.
    QTest::newRow("one bad record") << QByteArray(R"([{"name":"A","colorKey":"red"},{"name":"B"}])");
    QTest::newRow("not an array") << QByteArray(R"({"name":"A","colorKey":"red"})");
    QTest::newRow("record not an object") << QByteArray(R"(["A"])");
}

void SourcesTest::wrongTypesMakeTheListUnreadable()
{
    QFETCH(QByteArray, json);
    QVERIFY(!customsource::decoderSources(json));
}

void SourcesTest::savingWritesBothPlaces()
{
    const QList<CustomSource> list{{QStringLiteral("Gîtes de France"), QStringLiteral("green"), true, false},
                                   {QStringLiteral("Direct"), QStringLiteral("blue"), false, false}};
    sourcesreservation::enregistrerSources(list);
    // Exact bytes: keys in alphabetical order and no spaces between them. The two places must hold
    // the same text, so it is compared before decoding.
    const QByteArray expected = R"([{"collecteTaxeSejour":false,"colorKey":"green","name":"Gîtes de France",)"
                                R"("versementPlateforme":true},{"collecteTaxeSejour":false,"colorKey":"blue",)"
                                R"("name":"Direct","versementPlateforme":false}])";
    QCOMPARE(m_defaults->data(sourcesreservation::kCleSourcesList).value_or(QByteArray()), expected);
    QByteArray file;
    QVERIFY(readWholeFile(fichier(sourcesreservation::kFichierSources), &file));
    QCOMPARE(file, expected);
    QCOMPARE(customsource::decoderSources(file), list);
}

void SourcesTest::savingLeavesAnUnreadableFileAlone()
{
    // The text in a flag makes this file unreadable here, though it may mean something to another
    // version, so it must come through a save byte for byte.
    const QByteArray other = R"([{"name":"Autre version","colorKey":"red","versementPlateforme":"parfois"}])";
    ecrire(sourcesreservation::kFichierSources, other);
    // Any change triggers a save; this one starts from the built-in list, as neither place holds a
    // readable one.
    sourcesreservation::definirVersement(QStringLiteral("Airbnb"), false);
    QByteArray file;
    QVERIFY(readWholeFile(fichier(sourcesreservation::kFichierSources), &file));
    QCOMPARE(file, other);
    // The change is kept on this computer.
    QCOMPARE(sourcesreservation::chargerSources()[1].versementPlateforme, false);
}

void SourcesTest::cacheIsReadAtMostEveryTwoSeconds()
{
    // Fills the cache at kNow, the start of its two seconds.
    QCOMPARE(noms(sourcesreservation::sourcesEnCache()), nomsParDefaut());
    stocker(sourcesreservation::kCleSourcesList, R"([{"name":"Autre ordinateur","colorKey":"red"}])");
    // The limit is inclusive: an age of 2000 ms still serves the cached list, 2001 ms reads the
    // storage again.
    appclock::setNowForTesting(kNow.addMSecs(2000));
    QCOMPARE(noms(sourcesreservation::sourcesEnCache()), nomsParDefaut());
    appclock::setNowForTesting(kNow.addMSecs(2001));
    QCOMPARE(noms(sourcesreservation::sourcesEnCache()), QStringList{QStringLiteral("Autre ordinateur")});
    // A clock set back does not keep the cache forever.
    stocker(sourcesreservation::kCleSourcesList, R"([{"name":"Encore","colorKey":"red"}])");
    // The clock is now an hour before the last read. The age is negative, which must count as
    // expired; a plain test for more than two seconds would hold the old list until the clock
    // caught up.
    appclock::setNowForTesting(kNow.addSecs(-3600));
    QCOMPARE(noms(sourcesreservation::sourcesEnCache()), QStringList{QStringLiteral("Encore")});
}

void SourcesTest::savedListIsCachedAtOnce()
{
    // Filled beforehand, so the save has to replace a live cache and not just fill an empty one.
    sourcesreservation::sourcesEnCache();
    sourcesreservation::enregistrerSources({{QStringLiteral("Une"), QStringLiteral("red"), false, false}});
    // Both places are then emptied of the saved list; the name can come from nowhere but the
    // cache.
    stocker(sourcesreservation::kCleSourcesList, "[]");
    QVERIFY(QFile::remove(fichier(sourcesreservation::kFichierSources)));
    QCOMPARE(noms(sourcesreservation::sourcesEnCache()), QStringList{QStringLiteral("Une")});
}

void SourcesTest::paymentAndTaxLookups()
{
    // Payment and tax lookups trim the name and ignore its case, as names typed on old bookings
    // may vary.
    QVERIFY(sourcesreservation::estVersementPlateforme(QStringLiteral("  airbnb \n")));
    QVERIFY(!sourcesreservation::estVersementPlateforme(QStringLiteral("Direct")));
    // A name missing from the list counts as not paid by a platform, the same answer as for
    // Direct.
    QVERIFY(!sourcesreservation::estVersementPlateforme(QStringLiteral("Inconnue")));
    QVERIFY(!sourcesreservation::estVersementPlateforme(QString()));
    QCOMPARE(sourcesreservation::collecteTaxePlateforme(QStringLiteral(" GREENGO")), std::optional<bool>(true));
    QCOMPARE(sourcesreservation::collecteTaxePlateforme(QStringLiteral("wonderbox")), std::optional<bool>(false));
    // The tax lookup keeps three answers: no value means the source is unknown, which false could
    // not say.
    QCOMPARE(sourcesreservation::collecteTaxePlateforme(QStringLiteral("Booking")), std::nullopt);
    // Case is ignored the Unicode way, accents count.
    sourcesreservation::enregistrerSources({{QStringLiteral("Élan"), QStringLiteral("red"), true, true}});
    QVERIFY(sourcesreservation::estVersementPlateforme(QStringLiteral("élan")));
    QVERIFY(!sourcesreservation::estVersementPlateforme(QStringLiteral("Elan")));
}

void SourcesTest::namesForThePicker_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no current name") << QString() << nomsParDefaut();
    // An empty name and a null one are separate rows, since QString tells them apart; neither may
    // add a blank entry.
    QTest::newRow("empty") << QString(QStringLiteral("")) << nomsParDefaut();
    QTest::newRow("listed") << "Airbnb" << nomsParDefaut();
    // A booking can still carry a name that has left the list. It is added at the end so the
    // picker can show it.
    QTest::newRow("renamed since") << "Ancienne" << nomsParDefaut() + QStringList{QStringLiteral("Ancienne")};
    // The match is exact here: "airbnb" is offered in addition to "Airbnb", not replaced by it.
    QTest::newRow("capitals differ") << "airbnb" << nomsParDefaut() + QStringList{QStringLiteral("airbnb")};
}

void SourcesTest::namesForThePicker()
{
    QFETCH(QString, current);
    QFETCH(QStringList, expected);
    QCOMPARE(sourcesreservation::nomsSources(current), expected);
}

void SourcesTest::colours()
{
    QCOMPARE(sourcesreservation::couleurSource(QStringLiteral("Airbnb")),
             Palette::colourForKey(QStringLiteral("pink")));
    const Rgb gris = Palette::colourForKey(QStringLiteral("gray"));
    // Colours are looked up by exact name, unlike the payment and tax flags: other capitals or a
    // trailing space give gray.
    QCOMPARE(sourcesreservation::couleurSource(QStringLiteral("airbnb")), gris);
    QCOMPARE(sourcesreservation::couleurSource(QStringLiteral("Airbnb ")), gris);
    QCOMPARE(sourcesreservation::couleurSource(QString()), gris);
    // The list takes any key, but a key the palette does not know is drawn in gray.
    sourcesreservation::enregistrerSources({{QStringLiteral("Rouge"), QStringLiteral("red"), true, true}});
    QCOMPARE(sourcesreservation::couleurSource(QStringLiteral("Rouge")), gris);
}

void SourcesTest::firstFreeColour()
{
    QCOMPARE(sourcesreservation::premiereCouleurLibre(), QStringLiteral("orange"));
    // One source for each palette colour, so that none is free.
    QList<CustomSource> all;
    for (const PaletteEntry& e : Palette::paletteSources())
        all.append({e.key, e.key, true, false});
    sourcesreservation::enregistrerSources(all);
    // With no colour left the first of the palette is given again.
    QCOMPARE(sourcesreservation::premiereCouleurLibre(), QStringLiteral("blue"));
    // Removing the sixth entry frees teal, and the capital in the first entry's key frees blue,
    // since keys are compared exactly. Blue comes first in the palette, so it is the answer.
    all.removeAt(5);
    all[0].colorKey = QStringLiteral("Blue");
    sourcesreservation::enregistrerSources(all);
    QCOMPARE(sourcesreservation::premiereCouleurLibre(), QStringLiteral("blue"));
    // Blue is taken again, which leaves teal as the one free colour.
    all[0].colorKey = QStringLiteral("blue");
    sourcesreservation::enregistrerSources(all);
    QCOMPARE(sourcesreservation::premiereCouleurLibre(), QStringLiteral("teal"));
}

void SourcesTest::rename_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected"); // empty: refused
    const QStringList refused;
    QTest::newRow("trimmed") << "Airbnb"
                             << "  Airbnb Luxe \n"
                             << QStringList{"Direct", "Airbnb Luxe", "GreenGo", "Wonderbox"};
    // A source may take its own name in other capitals; the duplicate test leaves the renamed
    // source out.
    QTest::newRow("only capitals change") << "Airbnb"
                                          << "AIRBNB" << QStringList{"Direct", "AIRBNB", "GreenGo", "Wonderbox"};
    QTest::newRow("another source's name") << "Airbnb"
                                           << "GREENGO" << refused;
    // Direct keeps its name: the rules for missing flags and for removal recognise it by that
    // name.
    QTest::newRow("from Direct") << "Direct"
                                 << "Mon site" << refused;
    QTest::newRow("empty") << "Airbnb"
                           << "" << refused;
    QTest::newRow("blank") << "Airbnb"
                           << " \t\n"
                           << refused;
    QTest::newRow("unknown old name") << "Booking"
                                      << "Booking.com" << refused;
    // The old name must match exactly, although the new name is compared with the others ignoring
    // case.
    QTest::newRow("old name in other capitals") << "airbnb"
                                                << "Airbnb Luxe" << refused;
    QTest::newRow("Direct's name ignoring case") << "Wonderbox"
                                                 << "direct" << refused;
}

void SourcesTest::rename()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    const bool done = sourcesreservation::renommerSource(from, to);
    QCOMPARE(done, !expected.isEmpty());
    if (done) {
        QCOMPARE(noms(sourcesreservation::chargerSources()), expected);
        // The cache is checked too: a rename must be visible without waiting for the two seconds
        // to pass.
        QCOMPARE(noms(sourcesreservation::sourcesEnCache()), expected);
    } else {
        // A refused rename must not store anything, not even the unchanged list.
        QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
    }
}

void SourcesTest::renameKeepsPlaceColourAndFlags()
{
    // Sets the flag by hand first, so the rename must carry the stored value over; one derived
    // again from the new name would not show what was chosen.
    sourcesreservation::definirCollecte(QStringLiteral("Airbnb"), false);
    QVERIFY(sourcesreservation::renommerSource(QStringLiteral("Airbnb"), QStringLiteral("Abnb")));
    QCOMPARE(sourcesreservation::chargerSources()[1],
             (CustomSource{QStringLiteral("Abnb"), QStringLiteral("pink"), true, false}));
}

void SourcesTest::flagsAndColourChanges()
{
    // Flags: the first source whose name equals ignoring case, untrimmed.
    sourcesreservation::definirVersement(QStringLiteral("wonderbox"), false);
    QCOMPARE(sourcesreservation::chargerSources()[3].versementPlateforme, false);
    sourcesreservation::definirCollecte(QStringLiteral("WONDERBOX"), true);
    QCOMPARE(sourcesreservation::chargerSources()[3].collecteTaxeSejour, true);
    // The list holds no "Direct" rule of its own.
    sourcesreservation::definirVersement(QStringLiteral("Direct"), true);
    // Direct can be given the platform flag like another source; its special meaning applies to
    // missing flags only.
    QCOMPARE(sourcesreservation::chargerSources()[0].versementPlateforme, true);

    // Snapshot before two calls that match no source: the flag lookup does not trim, and the
    // colour lookup does not ignore case.
    const QByteArray stored = *m_defaults->data(sourcesreservation::kCleSourcesList);
    sourcesreservation::definirVersement(QStringLiteral(" wonderbox"), true);
    sourcesreservation::definirCouleurSource(QStringLiteral("wonderbox"), QStringLiteral("mint"));
    QCOMPARE(*m_defaults->data(sourcesreservation::kCleSourcesList), stored);

    sourcesreservation::definirCouleurSource(QStringLiteral("Wonderbox"), QStringLiteral("mint"));
    QCOMPARE(sourcesreservation::chargerSources()[3].colorKey, QStringLiteral("mint"));
}

void SourcesTest::removal()
{
    // Direct cannot be removed, and the refusal comes before anything is stored.
    sourcesreservation::supprimerSource(QStringLiteral("Direct"));
    QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
    // Nobody is named exactly so: nothing removed, the list is stored all the same.
    sourcesreservation::supprimerSource(QStringLiteral("direct"));
    QCOMPARE(noms(*customsource::decoderSources(*m_defaults->data(sourcesreservation::kCleSourcesList))),
             nomsParDefaut());

    // The same name is stored twice, the second time in another colour.
    sourcesreservation::enregistrerSources(
        sourcesreservation::sourcesParDefaut() +
        QList<CustomSource>{{QStringLiteral("GreenGo"), QStringLiteral("red"), true, true}});
    // Removal goes by name, not by position, so both GreenGo records leave: 5 - 2 = 3.
    sourcesreservation::supprimerSource(QStringLiteral("GreenGo"));
    QCOMPARE(noms(sourcesreservation::chargerSources()),
             (QStringList{QStringLiteral("Direct"), QStringLiteral("Airbnb"), QStringLiteral("Wonderbox")}));
}

void SourcesTest::knownPlatforms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("collects");
    // The name is trimmed and compared ignoring case before it is looked for among the known
    // platforms.
    QTest::newRow("Airbnb in capitals with spaces") << " AIRBNB \n" << true;
    QTest::newRow("Booking.com") << "Booking.com" << true;
    // More than the bare platform name is recognised: words after it do not prevent the match.
    QTest::newRow("Airbnb Luxe") << "Airbnb Luxe" << true;
    QTest::newRow("Vrbo") << "Vrbo" << true;
    QTest::newRow("HomeToGo") << "HomeToGo" << true;
    QTest::newRow("GreenGo") << "GreenGo" << true;
    QTest::newRow("Direct") << "Direct" << false;
    QTest::newRow("Gîtes de France") << "Gîtes de France" << false;
    QTest::newRow("Wonderbox") << "Wonderbox" << false;
    // A blank name and a null one match no platform.
    QTest::newRow("blank") << " \t" << false;
    QTest::newRow("no name") << QString() << false;
}

void SourcesTest::knownPlatforms()
{
    QFETCH(QString, name);
    QFETCH(bool, collects);
    QCOMPARE(sourcesreservation::plateformeCollecteTaxe(name), collects);
}

TAVRONIK_TEST_MAIN_GUILESS(SourcesTest)
#include "tst_sources.moc"
