/*
 * Checks how a stay is priced and measured: the cheapest mix of nights, weeks and months for a
 * season, the text that describes the mix, and the number of nights between two dates. The pricing
 * tests write prices into a Settings record inserted in the store's context, then pass that
 * record, a season and a number of nights to tarifOptimal(). An empty result means that no price
 * can be given. The night counts are tested on local times across both clock changes, so they hold
 * only when the process runs in the Europe/Paris zone.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Settings.h"
#include "rules/Nuits.h"
#include "rules/Saison.h"
#include "rules/TarifOptimal.h"

#include <QElapsedTimer>
#include <QTimeZone>

using namespace nuits;
using namespace tarifoptimal;

namespace {

// No time zone is given, so the result is in the local time of the process, and the hour defaults
// to midnight.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

class TarifTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seasons();
    void cheapestCover_data();
    void cheapestCover();
    void noCover_data();
    void noCover();
    void eachSeasonReadsItsOwnPrices();
    void absurdStayIsNotPriced();
    void coverText_data();
    void coverText();
    void nights_data();
    void nights();

private:
    // Shared by all tests and rows of the run. Each pricing test inserts a new Settings, so prices
    // set by an earlier row cannot show up in a later one.
    TestStore m_store;
};

void TarifTest::seasons()
{
    QStringList raws;
    for (const Saison s : Saison::allCases())
        raws.append(s.rawValue());
    // The order of allCases() is checked too. The outer parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(raws, (QStringList{"basse", "moyenne", "haute"}));
    QCOMPARE(Saison::fromRawValue("haute"), std::optional<Saison>(Saison::haute));
    QVERIFY(!Saison::fromRawValue("Haute"));
    QVERIFY(!Saison::fromRawValue(QString()));
}

void TarifTest::cheapestCover_data()
{
    // The three prices are per unit, and a unit at zero or below is not offered. The expected
    // cover lists months, weeks, nights, then the total.
    QTest::addColumn<double>("nuit");
    QTest::addColumn<double>("semaine");
    QTest::addColumn<double>("mois");
    QTest::addColumn<int>("nuits");
    QTest::addColumn<DecompositionTarif>("attendu");
    QTest::addColumn<QString>("libelle");

    // Reaching 8, 9 and 10 nights by a week from 1, 2 or 3 nights costs the
    // same as adding nights: the tie keeps the nights.
    QTest::newRow("semaine et nuits") << 100.0 << 600.0 << 2000.0 << 10 << DecompositionTarif{0, 1, 3, 900}
                                      << "1 semaine + 3 nuits";
    // Seven nights at 100 cost the same 700 as one week: on a tie the smaller unit wins.
    QTest::newRow("égalité nuits et semaine")
        << 100.0 << 700.0 << 0.0 << 7 << DecompositionTarif{0, 0, 7, 700} << "7 nuits";
    // A cover may be longer than the stay: one week at 400 beats five nights at 500.
    QTest::newRow("semaine pour moins de 7 nuits")
        << 100.0 << 400.0 << 0.0 << 5 << DecompositionTarif{0, 1, 0, 400} << "1 semaine";
    QTest::newRow("semaine et une nuit") << 100.0 << 600.0 << 0.0 << 8 << DecompositionTarif{0, 1, 1, 700}
                                         << "1 semaine + 1 nuit";
    // A month covers 30 nights. Here it costs 2400, against 2600 for 4 weeks and 2 nights.
    QTest::newRow("un mois") << 100.0 << 600.0 << 2400.0 << 30 << DecompositionTarif{1, 0, 0, 2400} << "1 mois";
    QTest::newRow("un mois et une nuit") << 100.0 << 600.0 << 2400.0 << 31 << DecompositionTarif{1, 0, 1, 2500}
                                         << "1 mois + 1 nuit";
    // 30 + 14 + 1 = 45 nights, for 2000 + 2 × 650 + 100 = 3400. Two months would cost 4000.
    QTest::newRow("les trois unités") << 100.0 << 650.0 << 2000.0 << 45 << DecompositionTarif{1, 2, 1, 3400}
                                      << "1 mois + 2 semaines + 1 nuit";
    QTest::newRow("égalité semaines et mois")
        << 100.0 << 600.0 << 2400.0 << 28 << DecompositionTarif{0, 4, 0, 2400} << "4 semaines";
    QTest::newRow("mois pour moins de 30 nuits")
        << 100.0 << 0.0 << 450.0 << 6 << DecompositionTarif{1, 0, 0, 450} << "1 mois";
    QTest::newRow("semaines seules") << 0.0 << 500.0 << 0.0 << 14 << DecompositionTarif{0, 2, 0, 1000} << "2 semaines";
    QTest::newRow("mois seul pour une nuit")
        << 0.0 << 0.0 << 1500.0 << 1 << DecompositionTarif{1, 0, 0, 1500} << "1 mois";
    QTest::newRow("deux mois") << 0.0 << 0.0 << 1000.0 << 60 << DecompositionTarif{2, 0, 0, 2000} << "2 mois";
    // The last 5 nights cost 450 one by one, less than a further week at 500, so the total is 1900
    // + 450 = 2350.
    QTest::newRow("nuits après un mois") << 90.0 << 500.0 << 1900.0 << 35 << DecompositionTarif{1, 0, 5, 2350}
                                         << "1 mois + 5 nuits";
    QTest::newRow("une nuit") << 80.0 << 0.0 << 0.0 << 1 << DecompositionTarif{0, 0, 1, 80} << "1 nuit";
    // 3 × 33.333 = 99.999, which is rounded to 100.
    QTest::newRow("total arrondi au centime")
        << 33.333 << 0.0 << 0.0 << 3 << DecompositionTarif{0, 0, 3, 100} << "3 nuits";
    // If the negative price counted, three nights would come to -150 and win. It is left out, so a
    // week covers them.
    QTest::newRow("prix négatif ignoré") << -50.0 << 300.0 << 0.0 << 3 << DecompositionTarif{0, 1, 0, 300}
                                         << "1 semaine";
}

void TarifTest::cheapestCover()
{
    QFETCH(double, nuit);
    QFETCH(double, semaine);
    QFETCH(double, mois);
    QFETCH(int, nuits);
    QFETCH(DecompositionTarif, attendu);
    QFETCH(QString, libelle);
    Settings* gite = m_store.context().insert<Settings>();
    gite->setMidSeasonPrice(nuit);
    gite->setMidSeasonWeekPrice(semaine);
    gite->setMidSeasonMonthPrice(mois);

    const std::optional<DecompositionTarif> d = tarifOptimal(gite, Saison::moyenne, nuits);
    // Ends the row here when there is no cover, before the optional is dereferenced below.
    QVERIFY(d);
    QCOMPARE(d->mois, attendu.mois);
    QCOMPARE(d->semaines, attendu.semaines);
    QCOMPARE(d->nuits, attendu.nuits);
    QCOMPARE(d->total, attendu.total);
    QCOMPARE(libelleDecomposition(*d), libelle);
}

void TarifTest::noCover_data()
{
    QTest::addColumn<bool>("avecGite");
    QTest::addColumn<double>("prix");
    QTest::addColumn<int>("nuits");
    // Every row has one reason of its own to get no cover, with the other inputs valid.
    QTest::newRow("sans hébergement") << false << 100.0 << 3;
    QTest::newRow("prix nuls") << true << 0.0 << 3;
    QTest::newRow("prix négatifs") << true << -10.0 << 3;
    QTest::newRow("zéro nuit") << true << 100.0 << 0;
    QTest::newRow("nuits négatives") << true << 100.0 << -2;
}

void TarifTest::noCover()
{
    QFETCH(bool, avecGite);
    QFETCH(double, prix);
    QFETCH(int, nuits);
    Settings* gite = m_store.context().insert<Settings>();
    // All three units get the same price, so that no other unit can supply a cover when the price
    // is zero or negative.
    gite->setHighSeasonPrice(prix);
    gite->setHighSeasonWeekPrice(prix);
    gite->setHighSeasonMonthPrice(prix);
    QVERIFY(!tarifOptimal(avecGite ? gite : nullptr, Saison::haute, nuits));
}

void TarifTest::eachSeasonReadsItsOwnPrices()
{
    Settings* gite = m_store.context().insert<Settings>();
    gite->setLowSeasonPrice(50);
    gite->setLowSeasonWeekPrice(300);
    gite->setLowSeasonMonthPrice(1000);
    gite->setMidSeasonPrice(70);
    gite->setMidSeasonWeekPrice(420);
    gite->setMidSeasonMonthPrice(1400);
    gite->setHighSeasonPrice(90);
    gite->setHighSeasonWeekPrice(560);
    gite->setHighSeasonMonthPrice(1800);
    // Eight nights are a week and a night: 300 + 50 = 350 here, then 420 + 70 and 560 + 90. The
    // totals differ by season, so reading another season's prices would show.
    QCOMPARE(tarifOptimal(gite, Saison::basse, 8)->total, 350.0);
    QCOMPARE(tarifOptimal(gite, Saison::moyenne, 8)->total, 490.0);
    QCOMPARE(tarifOptimal(gite, Saison::haute, 8)->total, 650.0);
    QCOMPARE(tarifOptimal(gite, Saison::basse, 30)->total, 1000.0);
    QCOMPARE(tarifOptimal(gite, Saison::haute, 30)->total, 1800.0);
}

void TarifTest::absurdStayIsNotPriced()
{
    Settings* gite = m_store.context().insert<Settings>();
    gite->setMidSeasonPrice(10);
    gite->setMidSeasonWeekPrice(60);
    gite->setMidSeasonMonthPrice(200);

    // The limit itself is still priced. The expected cover is 1217 × 30 + 2 × 7 + 1 = 36525
    // nights, for 243400 + 120 + 10 = 243530.
    const std::optional<DecompositionTarif> longest = tarifOptimal(gite, Saison::moyenne, kNuitsMaximumTarif);
    QVERIFY(longest);
    QCOMPARE(*longest, (DecompositionTarif{1217, 2, 1, 243530}));

    // A typed year 20226: millions of nights, answered at once with nothing.
    const int nuits = nuitsEntreDates(local(2026, 7, 1), local(20226, 7, 1));
    QVERIFY(nuits > kNuitsMaximumTarif);
    QElapsedTimer chrono;
    // Started after the nights are counted, so the 100 ms bound covers tarifOptimal() alone. A
    // search that grew with the number of nights before testing the limit could exceed it.
    chrono.start();
    QVERIFY(!tarifOptimal(gite, Saison::moyenne, nuits));
    QVERIFY(chrono.elapsed() < 100);
}

void TarifTest::coverText_data()
{
    QTest::addColumn<DecompositionTarif>("decomposition");
    QTest::addColumn<QString>("libelle");
    // With no unit at all the text is a dash, not an empty string. The totals in these rows are 0
    // because the text does not show them.
    QTest::newRow("rien") << DecompositionTarif{0, 0, 0, 0} << QStringLiteral("—");
    QTest::newRow("singuliers") << DecompositionTarif{1, 1, 1, 0} << "1 mois + 1 semaine + 1 nuit";
    QTest::newRow("pluriels") << DecompositionTarif{2, 3, 4, 0} << "2 mois + 3 semaines + 4 nuits";
    // A unit at zero disappears together with its plus sign. "mois" is the same in singular and
    // plural.
    QTest::newRow("sans semaine") << DecompositionTarif{12, 0, 2, 0} << "12 mois + 2 nuits";
}

void TarifTest::coverText()
{
    QFETCH(DecompositionTarif, decomposition);
    QFETCH(QString, libelle);
    QCOMPARE(libelleDecomposition(decomposition), libelle);
}

void TarifTest::nights_data()
{
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<QDateTime>("depart");
    QTest::addColumn<int>("nuits");

    QTest::newRow("une semaine") << local(2026, 7, 4) << local(2026, 7, 11) << 7;
    // From 16:00 to 10:00 a week later is 6 days and 18 hours: only complete days count, hence 6.
    QTest::newRow("heures d'arrivée et de départ") << local(2026, 7, 4, 16) << local(2026, 7, 11, 10) << 6;
    QTest::newRow("23 heures après") << local(2026, 6, 1, 10) << local(2026, 6, 2, 9) << 0;
    QTest::newRow("même jour") << local(2026, 6, 1, 8) << local(2026, 6, 1, 20) << 0;
    // A departure before the arrival gives 0, not a negative count.
    QTest::newRow("départ avant l'arrivée") << local(2026, 6, 5) << local(2026, 6, 1) << 0;
    QTest::newRow("même instant") << local(2026, 6, 5) << local(2026, 6, 5) << 0;
    // A null date on either side gives 0 as well.
    QTest::newRow("arrivée absente") << QDateTime() << local(2026, 6, 5) << 0;
    QTest::newRow("départ absent") << local(2026, 6, 5) << QDateTime() << 0;
    // Summer time starts on Sunday 29 March 2026: that night lasts 23 hours.
    QTest::newRow("nuit de 23 heures") << local(2026, 3, 28) << local(2026, 3, 29) << 1;
    // This week lasts 167 hours. Dividing elapsed time by 24 hours would give 6, so days must be
    // counted on the calendar.
    QTest::newRow("semaine du passage à l'heure d'été") << local(2026, 3, 26) << local(2026, 4, 2) << 7;
    QTest::newRow("fin d'après-midi à matinée, mars") << local(2026, 3, 27, 16) << local(2026, 3, 30, 10) << 2;
    // Winter time comes back on Sunday 25 October 2026: a 25-hour day.
    QTest::newRow("nuit de 25 heures") << local(2026, 10, 24) << local(2026, 10, 25) << 1;
    // The opposite trap: more than 24 hours pass, but midnight is not reached again, so no night
    // counts.
    QTest::newRow("24 h 30 dans la journée de 25 heures") << local(2026, 10, 25) << local(2026, 10, 25, 23, 30) << 0;
    QTest::newRow("semaine du passage à l'heure d'hiver") << local(2026, 10, 22) << local(2026, 10, 29) << 7;
    // Instants given in UTC count in the local calendar: midnight 29 March
    // CET to midnight 30 March CEST.
    QTest::newRow("instants en UTC") << QDateTime(QDate(2026, 3, 28), QTime(23, 0), QTimeZone::utc())
                                     << QDateTime(QDate(2026, 3, 29), QTime(22, 0), QTimeZone::utc()) << 1;
}

void TarifTest::nights()
{
    QFETCH(QDateTime, arrivee);
    QFETCH(QDateTime, depart);
    QFETCH(int, nuits);
    // Checked first, because the clock change and UTC rows have these results only in this zone.
    // Otherwise a wrong zone would look like a counting error.
    QCOMPARE(QString::fromLocal8Bit(qgetenv("TZ")), QStringLiteral("Europe/Paris"));
    QCOMPARE(nuitsEntreDates(arrivee, depart), nuits);
}

TAVRONIK_TEST_MAIN_GUILESS(TarifTest)
#include "tst_tarif.moc"
