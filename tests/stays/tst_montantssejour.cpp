/*
 * Tests the arithmetic of a stay's amounts in isolation, with no store or form. Each row builds
 * one Montants value, and a single test compares its total, remainder, balance and two flags with
 * the expected figures.
 */
#include "TestMain.h"

#include "stays/form/MontantsSejour.h"

using montantssejour::Montants;

Q_DECLARE_METATYPE(montantssejour::Montants)

namespace {

// The Québec taxes default to an empty value, so rows that do not concern them can leave them out.
Montants montants(double prix, double taxe, double acompte, bool acomptePaye, bool soldePaye, TaxesQuebec quebec = {})
{
    Montants m;
    m.prix = prix;
    m.taxeSejour = taxe;
    m.taxesQuebec = quebec;
    m.acompte = acompte;
    m.acomptePaye = acomptePaye;
    m.soldePaye = soldePaye;
    return m;
}

} // namespace

// The total, what remains and the balance of a stay, from its amounts alone.
class MontantsSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sommes_data();
    void sommes();
};

void MontantsSejourTest::sommes_data()
{
    QTest::addColumn<Montants>("montants");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("reste");
    QTest::addColumn<double>("solde");
    QTest::addColumn<bool>("soldeRestant");
    QTest::addColumn<bool>("acompteEnAttente");

    // 600 + 21 gives the total of 621, and taking off the deposit of 100 gives a balance of 521.
    // The balance does not depend on what has been paid; the remainder does.
    QTest::newRow("nothing paid") << montants(600, 21, 100, false, false) << 621.0 << 621.0 << 521.0 << true << true;
    QTest::newRow("deposit received") << montants(600, 21, 100, true, false) << 621.0 << 521.0 << 521.0 << true
                                      << false;
    QTest::newRow("all received") << montants(600, 21, 100, true, true) << 621.0 << 0.0 << 521.0 << true << false;
    // The balance is noted paid while the deposit is awaited: only the
    // balance counts as received.
    QTest::newRow("balance before the deposit")
        << montants(600, 21, 100, false, true) << 621.0 << 100.0 << 521.0 << true << true;
    // The remainder may go negative, 100 − 150 = −50, while the balance stops at 0.
    QTest::newRow("deposit above the total")
        << montants(100, 0, 150, true, true) << 100.0 << -50.0 << 0.0 << false << false;
    QTest::newRow("no deposit") << montants(80, 0, 0, false, false) << 80.0 << 80.0 << 80.0 << true << false;
    // The remainder ignores the −10, but the balance subtracts it as it is: 80 + 10 = 90.
    QTest::newRow("negative deposit is none")
        << montants(80, 0, -10, true, false) << 80.0 << 80.0 << 90.0 << true << false;
    // 120 + 2.8 + 6.14 + 12.25 = 141.19: both Québec taxes enter the total.
    QTest::newRow("Québec taxes") << montants(120, 2.8, 0, false, false, {6.14, 12.25}) << 141.19 << 141.19 << 141.19
                                  << true << false;
    QTest::newRow("free stay") << montants(0, 0, 0, false, true) << 0.0 << 0.0 << 0.0 << false << false;
}

void MontantsSejourTest::sommes()
{
    QFETCH(Montants, montants);
    QFETCH(double, total);
    QFETCH(double, reste);
    QFETCH(double, solde);
    QFETCH(bool, soldeRestant);
    QFETCH(bool, acompteEnAttente);
    // QCOMPARE allows a tiny relative difference between doubles, but an expected 0.0 has to be
    // met exactly.
    QCOMPARE(montants.total(), total);
    QCOMPARE(montants.resteARegler(), reste);
    QCOMPARE(montants.solde(), solde);
    QCOMPARE(montants.soldeRestant(), soldeRestant);
    QCOMPARE(montants.acompteEnAttente(), acompteEnAttente);
}

TAVRONIK_TEST_MAIN_GUILESS(MontantsSejourTest)
#include "tst_montantssejour.moc"
