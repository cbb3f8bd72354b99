/*
 * Checks the figures behind the reservation form: counts, nights, price, tourist tax, Quebec
 * taxes, free stays and the defaults taken from an accommodation. init() builds a new store and
 * accommodation before each test and each table row, and cleanup() drops them, so a test may
 * change m_gite without affecting the next. sejour() supplies the common stay, to which a test
 * adds what it needs. In the tables an empty optional means that the function gives no amount,
 * which is a different answer from 0.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Settings.h"
#include "stays/form/CalculsSejour.h"

#include <climits>
#include <optional>

using calculssejour::Sejour;

// This type and the next serve as data columns, so both must be known to the meta-type system
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(Saison)

namespace {

// A stay of `nuits` nights, two adults, neither price nor tax typed by hand.
Sejour sejour(int nuits, double prix = 0, double menage = 0)
{
    Sejour s;
    s.nuits = nuits;
    // The expected tourist tax of 9 rests on this number: 2 adults for 3 nights at 1.50.
    s.nbAdultes = 2;
    s.prix = prix;
    s.fraisMenage = menage;
    return s;
}

} // namespace

// What the reservation form recomputes, from plain values and one accommodation.
class CalculsSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void compteBorne_data();
    void compteBorne();
    void occupants_data();
    void occupants();
    void nuits();
    void prixRecalcule_data();
    void prixRecalcule();
    void taxeRecalculee_data();
    void taxeRecalculee();
    void taxesQuebec();
    void sejourOffert_data();
    void sejourOffert();
    void plafondAcompte_data();
    void plafondAcompte();
    void defautsDuGite_data();
    void defautsDuGite();

private:
    // Held in an optional so that the store can be destroyed and built again between rows while
    // the test object lives on.
    std::optional<TestStore> m_store;
    // 80 a night in middle season, nothing in high season, a cleaning fee of
    // 40, a tourist tax of 1.50 per adult and night.
    Settings* m_gite = nullptr;
};

// Qt Test calls this before every row, not once per table. The high season is deliberately left
// without a price, since a row of prixRecalcule_data() relies on that.
void CalculsSejourTest::init()
{
    testsupport::clearStandardDefaults();
    m_store.emplace();
    m_gite = m_store->addGite(QStringLiteral("Les Tilleuls"));
    m_gite->setMidSeasonPrice(80);
    m_gite->setCleaningFee(40);
    m_gite->setTaxeSejourMode(QStringLiteral("forfait"));
    m_gite->setTaxeSejourTarif(1.5);
}

// The pointer came from the store, so it is reset before the store goes. The defaults are cleared
// last, which also covers anything written while the store still existed.
void CalculsSejourTest::cleanup()
{
    m_gite = nullptr;
    m_store.reset();
    testsupport::clearStandardDefaults();
}

// Counts are limited to 0 through 32767, the range of a signed 16-bit number without its
// negatives. 32768 must give 32767 and not wrap round to a negative value.
void CalculsSejourTest::compteBorne_data()
{
    QTest::addColumn<int>("compte");
    QTest::addColumn<int>("borne");
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("lowest int") << INT_MIN << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ordinary") << 12 << 12;
    QTest::newRow("highest stored") << 32767 << 32767;
    QTest::newRow("above 16 bits") << 32768 << 32767;
    QTest::newRow("highest int") << INT_MAX << 32767;
}

void CalculsSejourTest::compteBorne()
{
    QFETCH(int, compte);
    QFETCH(int, borne);
    QCOMPARE(calculssejour::compteBorne(compte), borne);
}

void CalculsSejourTest::occupants_data()
{
    QTest::addColumn<int>("adultes");
    QTest::addColumn<int>("mineurs");
    QTest::addColumn<int>("occupants");
    QTest::newRow("both") << 2 << 3 << 5;
    QTest::newRow("no minor") << 4 << 0 << 4;
    // Each count is raised to 0 separately before adding: -2 adults and 1 minor give 1, whereas
    // adding first would give -1.
    QTest::newRow("negative adults count as none") << -2 << 1 << 1;
    QTest::newRow("negative minors count as none") << 2 << -5 << 2;
}

void CalculsSejourTest::occupants()
{
    QFETCH(int, adultes);
    QFETCH(int, mineurs);
    QFETCH(int, occupants);
    Sejour s;
    s.nbAdultes = adultes;
    s.nbMineurs = mineurs;
    QCOMPARE(calculssejour::occupants(s), occupants);
}

void CalculsSejourTest::nuits()
{
    const QDateTime arrivee = QDate(2026, 8, 5).startOfDay();
    const QDateTime depart = QDate(2026, 8, 12).startOfDay();
    // From the 5th to the 12th makes 7 nights, the day of departure not counted. With true as
    // first argument, the same dates give 0.
    QCOMPARE(calculssejour::nuits(false, arrivee, depart), 7);
    QCOMPARE(calculssejour::nuits(true, arrivee, depart), 0);
}

// The price is nights times the nightly rate plus the cleaning fee: 3 x 80 + 40 = 280. The result
// is empty when there is nothing to compute from or when the price was typed by hand.
void CalculsSejourTest::prixRecalcule_data()
{
    QTest::addColumn<bool>("avecGite");
    QTest::addColumn<Saison>("saison");
    QTest::addColumn<int>("nuits");
    QTest::addColumn<double>("menage");
    QTest::addColumn<bool>("manuel");
    QTest::addColumn<std::optional<double>>("prix");
    QTest::newRow("grid with cleaning fee")
        << true << Saison(Saison::moyenne) << 3 << 40.0 << false << std::optional<double>(280);
    // The fee is read from the stay and not from the accommodation, whose own fee is still 40: a
    // waived fee gives 3 x 80 = 240.
    QTest::newRow("cleaning fee waived") << true << Saison(Saison::moyenne) << 3 << 0.0 << false
                                         << std::optional<double>(240);
    QTest::newRow("negative cleaning fee counts as 0")
        << true << Saison(Saison::moyenne) << 3 << -15.0 << false << std::optional<double>(240);
    QTest::newRow("typed by hand") << true << Saison(Saison::moyenne) << 3 << 40.0 << true << std::optional<double>();
    // No nights means no price, rather than the 40 of the cleaning fee alone.
    QTest::newRow("no night") << true << Saison(Saison::moyenne) << 0 << 40.0 << false << std::optional<double>();
    // A season without a rate also gives no result, so the fee is not mistaken for the full price.
    QTest::newRow("season without price")
        << true << Saison(Saison::haute) << 3 << 40.0 << false << std::optional<double>();
    QTest::newRow("no accommodation") << false << Saison(Saison::moyenne) << 3 << 40.0 << false
                                      << std::optional<double>();
}

void CalculsSejourTest::prixRecalcule()
{
    QFETCH(bool, avecGite);
    QFETCH(Saison, saison);
    QFETCH(int, nuits);
    QFETCH(double, menage);
    QFETCH(bool, manuel);
    QFETCH(std::optional<double>, prix);
    Sejour s = sejour(nuits, 0, menage);
    s.saison = saison;
    s.isPriceManual = manuel;
    QCOMPARE(calculssejour::prixRecalcule(avecGite ? m_gite : nullptr, s), prix);
}

// The columns taxe and due answer two questions: which amount to put in, and whether a tax applies
// at all. For a tax typed by hand they differ: no new amount is given, yet a tax is due.
void CalculsSejourTest::taxeRecalculee_data()
{
    QTest::addColumn<bool>("avecTaxe"); // the accommodation has a tourist tax
    QTest::addColumn<bool>("collectee");
    QTest::addColumn<bool>("manuelle");
    QTest::addColumn<std::optional<double>>("taxe");
    QTest::addColumn<bool>("due");
    QTest::newRow("computed") << true << false << false << std::optional<double>(9) << true;
    QTest::newRow("typed by hand") << true << false << true << std::optional<double>() << true;
    QTest::newRow("collected by the platform") << true << true << false << std::optional<double>(0) << false;
    // Collection by the platform is stronger than the manual flag: the result is 0, not empty, so
    // an amount typed earlier is replaced.
    QTest::newRow("collected, typed by hand before") << true << true << true << std::optional<double>(0) << false;
    QTest::newRow("accommodation without tax") << false << false << false << std::optional<double>(0) << false;
}

void CalculsSejourTest::taxeRecalculee()
{
    QFETCH(bool, avecTaxe);
    QFETCH(bool, collectee);
    QFETCH(bool, manuelle);
    QFETCH(std::optional<double>, taxe);
    QFETCH(bool, due);
    // Overrides the mode chosen in init(); the next row starts with a new accommodation and has
    // the flat tax again.
    if (!avecTaxe)
        m_gite->setTaxeSejourMode(QStringLiteral("aucune"));
    Sejour s = sejour(3, 280, 40);
    s.taxeCollecteePlateforme = collectee;
    s.taxeManuelle = manuelle;
    QCOMPARE(calculssejour::taxeRecalculee(m_gite, s), taxe);
    // Only the presence of a value is checked here, not its amount.
    QCOMPARE(calculssejour::taxeDue(m_gite, s).has_value(), due);
}

void CalculsSejourTest::taxesQuebec()
{
    RéglagesFiscaux quebec;
    quebec.pays = PaysHébergement::quebec;
    quebec.assujetti = true;
    Sejour s = sejour(3, 1000);
    s.taxeSejour = 35;
    // The base is the price plus the tourist tax, 1000 + 35.
    const TaxesQuebec attendues = quebec.taxesQuebec(1035);
    // Without this check, the comparisons below would also pass if both sides were 0.
    QVERIFY(attendues.tps > 0 && attendues.tvq > 0);
    QCOMPARE(calculssejour::taxesQuebec(quebec, s).tps, attendues.tps);
    QCOMPARE(calculssejour::taxesQuebec(quebec, s).tvq, attendues.tvq);

    // A negative amount adds nothing to the base.
    s.taxeSejour = -20;
    // The -20 counts as 0, so the base is 1000 and not 980.
    QCOMPARE(calculssejour::taxesQuebec(quebec, s).tps, quebec.taxesQuebec(1000).tps);

    s.versementPlateforme = true;
    // A payout by the platform brings both taxes to 0, although the settings are still those of a
    // taxable accommodation.
    QCOMPARE(calculssejour::taxesQuebec(quebec, s).tps, 0.0);
    QCOMPARE(calculssejour::taxesQuebec(quebec, s).tvq, 0.0);

    // montants() passes on what it is given: the -20 is not raised to 0, and the taxes come from
    // the argument, even though the stay is now marked as a payout.
    const montantssejour::Montants m = calculssejour::montants(s, attendues);
    QCOMPARE(m.prix, 1000.0);
    QCOMPARE(m.taxeSejour, -20.0);
    QCOMPARE(m.taxesQuebec.tvq, attendues.tvq);
}

// A stay is free only if price and tax are both set by hand, no platform pays out and all three
// amounts are 0. Each row after the first breaks exactly one of these conditions.
void CalculsSejourTest::sejourOffert_data()
{
    QTest::addColumn<bool>("prixManuel");
    QTest::addColumn<bool>("taxeManuelle");
    QTest::addColumn<bool>("plateforme");
    QTest::addColumn<double>("prix");
    QTest::addColumn<double>("menage");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<bool>("offert");
    QTest::newRow("all zero by hand") << true << true << false << 0.0 << 0.0 << 0.0 << true;
    QTest::newRow("price from the grid") << false << true << false << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("tax computed") << true << false << false << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("paid out by a platform") << true << true << true << 0.0 << 0.0 << 0.0 << false;
    // One cent is enough to make the stay a paid one.
    QTest::newRow("a price") << true << true << false << 0.01 << 0.0 << 0.0 << false;
    QTest::newRow("a cleaning fee") << true << true << false << 0.0 << 40.0 << 0.0 << false;
    QTest::newRow("a tax") << true << true << false << 0.0 << 0.0 << 1.5 << false;
}

void CalculsSejourTest::sejourOffert()
{
    QFETCH(bool, prixManuel);
    QFETCH(bool, taxeManuelle);
    QFETCH(bool, plateforme);
    QFETCH(double, prix);
    QFETCH(double, menage);
    QFETCH(double, taxe);
    QFETCH(bool, offert);
    Sejour s = sejour(3, prix, menage);
    s.isPriceManual = prixManuel;
    s.taxeManuelle = taxeManuelle;
    s.versementPlateforme = plateforme;
    s.taxeSejour = taxe;
    QCOMPARE(calculssejour::sejourOffert(s), offert);
}

// The deposit may reach the price but not the tourist tax: the ceiling is 480, not 489. A negative
// price gives a ceiling of 0.
void CalculsSejourTest::plafondAcompte_data()
{
    QTest::addColumn<double>("prix");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<double>("plafond");
    QTest::newRow("the price, tax left out") << 480.0 << 9.0 << 480.0;
    QTest::newRow("negative price") << -10.0 << 9.0 << 0.0;
}

void CalculsSejourTest::plafondAcompte()
{
    QFETCH(double, prix);
    QFETCH(double, taxe);
    QFETCH(double, plafond);
    Sejour s = sejour(3, prix);
    s.taxeSejour = taxe;
    QCOMPARE(calculssejour::plafondAcompte(s), plafond);
}

// The payment mode is trimmed, and one with nothing left becomes "Non précisé". A negative
// cleaning fee becomes 0, while the security deposit is expected back as it was set.
void CalculsSejourTest::defautsDuGite_data()
{
    QTest::addColumn<double>("frais");
    QTest::addColumn<double>("depot");
    QTest::addColumn<QString>("modeGite");
    QTest::addColumn<double>("menage");
    QTest::addColumn<QString>("mode");
    QTest::newRow("as set") << 40.0 << 300.0 << QStringLiteral("Virement") << 40.0 << QStringLiteral("Virement");
    QTest::newRow("mode trimmed") << 40.0 << 300.0 << QStringLiteral("  Espèces ") << 40.0 << QStringLiteral("Espèces");
    QTest::newRow("no mode") << 40.0 << 0.0 << QString() << 40.0 << QStringLiteral("Non précisé");
    QTest::newRow("blank mode") << 40.0 << 150.0 << QStringLiteral("   ") << 40.0 << QStringLiteral("Non précisé");
    QTest::newRow("negative fee") << -5.0 << 150.0 << QStringLiteral("Virement") << 0.0 << QStringLiteral("Virement");
}

void CalculsSejourTest::defautsDuGite()
{
    QFETCH(double, frais);
    QFETCH(double, depot);
    QFETCH(QString, modeGite);
    QFETCH(double, menage);
    QFETCH(QString, mode);
    m_gite->setCleaningFee(frais);
    m_gite->setSecurityDeposit(depot);
    m_gite->setDepositDefaultMode(modeGite);
    QCOMPARE(calculssejour::menageParDefaut(m_gite), std::optional<double>(menage));
    const std::optional<calculssejour::DepotParDefaut> d = calculssejour::depotParDefaut(m_gite);
    // QVERIFY leaves the method on failure, so the lines below never read an empty optional.
    QVERIFY(d);
    QCOMPARE(d->montant, depot);
    QCOMPARE(d->mode, mode);
    // Without an accommodation there is no default at all, which the caller can tell apart from a
    // fee of 0.
    QCOMPARE(calculssejour::menageParDefaut(nullptr), std::nullopt);
    QVERIFY(!calculssejour::depotParDefaut(nullptr));
}

TAVRONIK_TEST_MAIN_GUILESS(CalculsSejourTest)
#include "tst_calculssejour.moc"
