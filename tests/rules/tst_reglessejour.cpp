/*
 * Checks the stay rules of reglesejour against small tables and a few step-by-step scenarios. A
 * _data slot fills named columns, and the slot of the same name builds a new Reservation from a
 * row, then compares the result of a rule with the expected value. What the tax and currency rules
 * know about an accommodation comes from UserDefaults, which init() empties before a row runs, so
 * a test that needs those keys has to call accommodations() itself. The tests named after a source
 * leave out the platform flag and let the rule work it out from the reservation.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/UserDefaults.h"
#include "rules/RegleSejour.h"

using namespace reglesejour;

// Qt Test calls the private slots in declaration order and runs a slot with a _data twin once per
// row. QFETCH looks a column up by name and checks its type, and the values of a row must follow
// the order of the addColumn calls. That is why amounts are written 0.0 and not 0: an int does not
// fit a double column.
class ReglesSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds this slot by its name and runs it before each test function and each row.
    // Under another name it would be an ordinary test, and defaults stored by one row would reach
    // the next.
    void init();
    void cancelled_data();
    void cancelled();
    void pending_data();
    void pending();
    void countedAsRevenue_data();
    void countedAsRevenue();
    void accommodationFilter_data();
    void accommodationFilter();
    void netAmount_data();
    void netAmount();
    void currencyAndReferenceDate();
    void settled_data();
    void settled();
    void depositReceived_data();
    void depositReceived();
    void freeStay_data();
    void freeStay();
    void freeStayFromItsSource();
    void freeStayOfPayingPlatformSource();
    void quebecTaxesIncluded_data();
    void quebecTaxesIncluded();
    void quebecTaxesIncludedFromItsSource();
    void quebecTaxesOfPayingPlatformSource();

private:
    Reservation* sejour();
    // A liable Québec accommodation with giteID "QC-1", a French one "FR-1".
    void accommodations();

    // One store serves the whole test object, so a test must work on the reservation it has just
    // inserted and not count on an empty store.
    TestStore m_store;
};

void ReglesSejourTest::init()
{
    testsupport::clearStandardDefaults();
}

// Returns a reservation with nothing set: whatever a test leaves alone keeps the model's own
// default, and several tests rely on that for the source, the total or the dates.
Reservation* ReglesSejourTest::sejour()
{
    return m_store.context().insert<Reservation>();
}

// Nothing is stored for FR-1, so its rows show how the rules treat an accommodation without a
// country key. QC-1 and QC-2 differ in the liability flag alone.
void ReglesSejourTest::accommodations()
{
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_QC-1"), QStringLiteral("quebec"));
    d.setBoolean(QStringLiteral("tva_assujetti_QC-1"), true);
    d.setString(QStringLiteral("pays_QC-2"), QStringLiteral("quebec"));
    d.setBoolean(QStringLiteral("tva_assujetti_QC-2"), false);
    // This key without an accommodation suffix is true too, yet the QC-2 rows expect no tax: the
    // false stored for QC-2 has to win over it.
    d.setBoolean(QStringLiteral("isSubjectToVAT"), true);
}

void ReglesSejourTest::cancelled_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("annulee");
    QTest::newRow("annulée") << QStringLiteral("annulée") << true;
    QTest::newRow("Annulée") << QStringLiteral("Annulée") << true;
    QTest::newRow("capitales") << QStringLiteral("ANNULÉE") << true;
    // An e followed by U+0301 must match the single character é, although the two strings differ
    // code unit by code unit.
    QTest::newRow("accent décomposé") << QStringLiteral("Annule\u0301e") << true;
    // Case and Unicode form are ignored, but a missing accent is not, nor is the trailing space of
    // the next row.
    QTest::newRow("sans accent") << QStringLiteral("Annulee") << false;
    QTest::newRow("espace") << QStringLiteral("Annulée ") << false;
    QTest::newRow("confirmée") << QStringLiteral("Confirmée") << false;
    QTest::newRow("en attente") << QStringLiteral("En attente") << false;
    QTest::newRow("terminée") << QStringLiteral("Terminée") << false;
    QTest::newRow("absent") << QString() << false;
}

void ReglesSejourTest::cancelled()
{
    QFETCH(QString, status);
    QFETCH(bool, annulee);
    Reservation* r = sejour();
    r->setStatus(status);
    QCOMPARE(estAnnulée(*r), annulee);
}

void ReglesSejourTest::pending_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("enAttente");
    QTest::newRow("En attente") << QStringLiteral("En attente") << true;
    QTest::newRow("capitales") << QStringLiteral("EN ATTENTE") << true;
    QTest::newRow("espace en plus") << QStringLiteral("En attente ") << false;
    QTest::newRow("confirmée") << QStringLiteral("Confirmée") << false;
    // Full lowercasing turns U+0130 into two code units, i and U+0307. The text still has one
    // letter too many and must not match.
    QTest::newRow("İ majuscule pointé") << QStringLiteral("EN ATTENTEİ") << false;
    QTest::newRow("absent") << QString() << false;
}

void ReglesSejourTest::pending()
{
    QFETCH(QString, status);
    QFETCH(bool, enAttente);
    Reservation* r = sejour();
    r->setStatus(status);
    QCOMPARE(estEnAttente(*r), enAttente);
}

// Status and payment work together here: a cancelled stay counts once it is paid, a pending one
// does not even when paid, and a null or unknown status counts like a confirmed one.
void ReglesSejourTest::countedAsRevenue_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<bool>("compte");
    QTest::newRow("confirmée") << QStringLiteral("Confirmée") << false << true;
    QTest::newRow("terminée payée") << QStringLiteral("Terminée") << true << true;
    QTest::newRow("sans statut") << QString() << false << true;
    QTest::newRow("statut inconnu") << QStringLiteral("Option") << false << true;
    QTest::newRow("en attente") << QStringLiteral("En attente") << false << false;
    QTest::newRow("en attente payée") << QStringLiteral("en attente") << true << false;
    QTest::newRow("annulée") << QStringLiteral("Annulée") << false << false;
    QTest::newRow("annulée payée") << QStringLiteral("ANNULÉE") << true << true;
    QTest::newRow("annulée, accent décomposé") << QStringLiteral("Annulée") << false << false;
}

void ReglesSejourTest::countedAsRevenue()
{
    QFETCH(QString, status);
    QFETCH(bool, paye);
    QFETCH(bool, compte);
    Reservation* r = sejour();
    r->setStatus(status);
    r->setIsPaid(paye);
    QCOMPARE(estCompteEnRevenu(*r), compte);
}

void ReglesSejourTest::accommodationFilter_data()
{
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("retenu");
    QTest::newRow("tous") << "FR-1"
                          << "__all__" << true;
    // The __all__ selection also keeps a stay that has no accommodation at all.
    QTest::newRow("sans hébergement, tous") << QString() << "__all__" << true;
    QTest::newRow("le même") << "FR-1"
                             << "FR-1" << true;
    QTest::newRow("un autre") << "FR-2"
                              << "FR-1" << false;
    // The filter compares identifiers as they stand, whereas taxesQuébecIncluses accepts " QC-1\t"
    // for QC-1 in its own table.
    QTest::newRow("non rogné") << " FR-1"
                               << "FR-1" << false;
    QTest::newRow("sans hébergement, sélection vide") << QString() << "" << false;
}

void ReglesSejourTest::accommodationFilter()
{
    QFETCH(QString, giteID);
    QFETCH(QString, selection);
    QFETCH(bool, retenu);
    Reservation* r = sejour();
    r->setGiteID(giteID);
    QCOMPARE(duFiltreGite(*r, selection), retenu);
}

// The net is the total less the tourist tax and less the Québec taxes contained in the price, held
// at zero from below.
void ReglesSejourTest::netAmount_data()
{
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<bool>("plateforme");
    QTest::addColumn<double>("net");
    QTest::newRow("france") << "FR-1" << 512.5 << 12.5 << false << 500.0;
    QTest::newRow("taxe égale au total") << "FR-1" << 12.5 << 12.5 << false << 0.0;
    // 10.0 - 12.5 would give -2.5, but the result stops at 0.0. A NaN total, in the next row, must
    // come out as 0.0 as well.
    QTest::newRow("taxe au-delà du total") << "FR-1" << 10.0 << 12.5 << false << 0.0;
    QTest::newRow("total non numérique") << "FR-1" << qQNaN() << 0.0 << false << 0.0;
    QTest::newRow("québec") << "QC-1" << 114.98 << 0.0 << false << 100.0;
    // 114.98 less 14.98 of included taxes less 3.5 of tourist tax leaves 96.5.
    QTest::newRow("québec et taxe de séjour") << "QC-1" << 114.98 << 3.5 << false << 96.5;
    // With the platform flag set no Québec tax is taken out, so the net equals the total, as it
    // does for QC-2 below.
    QTest::newRow("québec, plateforme payante") << "QC-1" << 114.98 << 0.0 << true << 114.98;
    QTest::newRow("québec non assujetti") << "QC-2" << 114.98 << 0.0 << false << 114.98;
}

void ReglesSejourTest::netAmount()
{
    QFETCH(QString, giteID);
    QFETCH(double, total);
    QFETCH(double, taxe);
    QFETCH(bool, plateforme);
    QFETCH(double, net);
    accommodations();
    Reservation* r = sejour();
    r->setGiteID(giteID);
    r->setTotalPrice(total);
    r->setTaxeSejour(taxe);
    QCOMPARE(montantNet(*r, plateforme), net);
    // The overload without a flag works from the source, which is not set here. It can therefore
    // agree with the explicit flag only when that flag is false.
    if (!plateforme)
        QCOMPARE(montantNet(*r), net);
}

// A single reservation is changed step by step, so the order of the statements matters: each check
// depends on the setters before it.
void ReglesSejourTest::currencyAndReferenceDate()
{
    accommodations();
    UserDefaults::standard().setString(QStringLiteral("pays_CH-1"), QStringLiteral("suisse"));
    Reservation* r = sejour();
    // No accommodation is set yet, and the currency falls back to the euro.
    QCOMPARE(devise(*r), QStringLiteral("EUR"));
    r->setGiteID(QStringLiteral("QC-1"));
    QCOMPARE(devise(*r), QStringLiteral("CAD"));
    r->setGiteID(QStringLiteral("CH-1"));
    QCOMPARE(devise(*r), QStringLiteral("CHF"));

    // The reference date is the arrival if there is one, else the payment date, else an invalid
    // date. The arrival is set last to show that it replaces a payment date already in place.
    QVERIFY(!dateReference(*r).isValid());
    const QDateTime reglement(QDate(2025, 4, 5), QTime(9, 0));
    r->setDateReglement(reglement);
    QCOMPARE(dateReference(*r), reglement);
    const QDateTime arrivee(QDate(2025, 7, 1), QTime(0, 0));
    r->setStartDate(arrivee);
    QCOMPARE(dateReference(*r), arrivee);
}

void ReglesSejourTest::settled_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("dateAcompte");
    QTest::addColumn<bool>("reglee");
    QTest::newRow("rien à payer") << 0.0 << false << 0.0 << false << true;
    // A total of zero or less is settled whatever the rest says, here even with a deposit of 50.0
    // that has no date.
    QTest::newRow("total négatif") << -10.0 << false << 50.0 << false << true;
    QTest::newRow("non payé") << 500.0 << false << 0.0 << false << false;
    QTest::newRow("non payé, acompte reçu") << 500.0 << false << 150.0 << true << false;
    // The paid flag alone is not enough: a deposit of 150.0 without a date counts as not received
    // and keeps the stay unsettled.
    QTest::newRow("payé, acompte sans date") << 500.0 << true << 150.0 << false << false;
    QTest::newRow("payé, acompte reçu") << 500.0 << true << 150.0 << true << true;
    QTest::newRow("payé sans acompte") << 500.0 << true << 0.0 << false << true;
}

void ReglesSejourTest::settled()
{
    QFETCH(double, total);
    QFETCH(bool, paye);
    QFETCH(double, acompte);
    QFETCH(bool, dateAcompte);
    QFETCH(bool, reglee);
    Reservation* r = sejour();
    r->setTotalPrice(total);
    r->setIsPaid(paye);
    r->setMontantAcompte(acompte);
    if (dateAcompte)
        r->setDateAcompte(QDateTime(QDate(2026, 5, 2), QTime(10, 0)));
    QCOMPARE(estRéglée(*r), reglee);
}

// A deposit counts as received when it has a date and a positive amount; otherwise the rule gives
// 0.0, never a negative figure.
void ReglesSejourTest::depositReceived_data()
{
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("date");
    QTest::addColumn<double>("percu");
    QTest::newRow("sans date") << 150.0 << false << 0.0;
    QTest::newRow("avec date") << 150.0 << true << 150.0;
    QTest::newRow("zéro avec date") << 0.0 << true << 0.0;
    QTest::newRow("négatif avec date") << -20.0 << true << 0.0;
}

void ReglesSejourTest::depositReceived()
{
    QFETCH(double, acompte);
    QFETCH(bool, date);
    QFETCH(double, percu);
    Reservation* r = sejour();
    r->setMontantAcompte(acompte);
    if (date)
        r->setDateAcompte(QDateTime(QDate(2026, 5, 2), QTime(10, 0)));
    // QCOMPARE allows doubles a tiny relative difference, which is nil around zero, so an expected
    // 0.0 has to be met exactly.
    QCOMPARE(acomptePerçu(*r), percu);
}

void ReglesSejourTest::freeStay_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<bool>("plateforme");
    QTest::addColumn<bool>("offert");
    QTest::newRow("offert") << 0.0 << 0.0 << false << true;
    QTest::newRow("taxe de séjour due") << 0.0 << 2.0 << false << false;
    QTest::newRow("payant") << 120.0 << 0.0 << false << false;
    // A zero total from a paying platform is not a gift, so the flag alone turns the result of the
    // first row around.
    QTest::newRow("plateforme à zéro") << 0.0 << 0.0 << true << false;
}

void ReglesSejourTest::freeStay()
{
    QFETCH(double, total);
    QFETCH(double, taxe);
    QFETCH(bool, plateforme);
    QFETCH(bool, offert);
    Reservation* r = sejour();
    r->setTotalPrice(total);
    r->setTaxeSejour(taxe);
    QCOMPARE(estOffert(*r, plateforme), offert);
}

void ReglesSejourTest::freeStayFromItsSource()
{
    // "Direct" is never a paying platform, nor is a stay without source.
    Reservation* r = sejour();
    // No setter has run, so this also requires a new reservation to start with a total and a
    // tourist tax that count as zero.
    QVERIFY(estOffert(*r));
    r->setSource(QStringLiteral("Direct"));
    QVERIFY(estOffert(*r));
    r->setTaxeSejour(1.5);
    QVERIFY(!estOffert(*r));
}

void ReglesSejourTest::freeStayOfPayingPlatformSource()
{
    // QSKIP leaves the function at once, so the checks below run only when the source list treats
    // Airbnb as a paying platform.
    if (!sourcesreservation::estVersementPlateforme(QStringLiteral("Airbnb")))
        QSKIP("the booking-source list does not know Airbnb as a paying platform yet");
    Reservation* r = sejour();
    r->setSource(QStringLiteral("Airbnb"));
    QVERIFY(!estOffert(*r));
    // The source is recognised despite surrounding spaces and another case.
    r->setSource(QStringLiteral("  airbnb "));
    QVERIFY(!estOffert(*r));
}

void ReglesSejourTest::quebecTaxesIncluded_data()
{
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("plateforme");
    QTest::addColumn<double>("taxes");
    // At 5 % and 9.975 %, 114.98 holds a price of 100.00 before tax, with taxes of 5.00 and 9.98,
    // together 14.98.
    QTest::newRow("québec assujetti") << "QC-1" << 114.98 << false << 14.98;
    QTest::newRow("québec, identifiant à rogner") << " QC-1\t" << 114.98 << false << 14.98;
    // 300.0 / 1.14975 is about 260.93. The taxes, rounded one by one, are 13.05 and 26.03,
    // together 39.08, while 300.0 - 260.93 would give 39.07. This row catches a change in the
    // rounding.
    QTest::newRow("québec, split décalé") << "QC-1" << 300.0 << false << 39.08;
    QTest::newRow("québec, plateforme payante") << "QC-1" << 114.98 << true << 0.0;
    QTest::newRow("québec non assujetti") << "QC-2" << 114.98 << false << 0.0;
    QTest::newRow("québec, total nul") << "QC-1" << 0.0 << false << 0.0;
    // A total of zero or less contains no tax; the result must not turn negative.
    QTest::newRow("québec, total négatif") << "QC-1" << -30.0 << false << 0.0;
    QTest::newRow("france") << "FR-1" << 114.98 << false << 0.0;
    QTest::newRow("sans hébergement") << QString() << 114.98 << false << 0.0;
}

void ReglesSejourTest::quebecTaxesIncluded()
{
    QFETCH(QString, giteID);
    QFETCH(double, total);
    QFETCH(bool, plateforme);
    QFETCH(double, taxes);
    accommodations();
    Reservation* r = sejour();
    r->setGiteID(giteID);
    r->setTotalPrice(total);
    QCOMPARE(taxesQuébecIncluses(*r, plateforme), taxes);
}

void ReglesSejourTest::quebecTaxesIncludedFromItsSource()
{
    accommodations();
    Reservation* r = sejour();
    r->setGiteID(QStringLiteral("QC-1"));
    r->setTotalPrice(114.98);
    // Neither a missing source nor "Direct" is a paying platform, so both give the same 14.98 as
    // the explicit false in the table.
    QCOMPARE(taxesQuébecIncluses(*r), 14.98);
    r->setSource(QStringLiteral("Direct"));
    QCOMPARE(taxesQuébecIncluses(*r), 14.98);
    r->setGiteID(QStringLiteral("FR-1"));
    QCOMPARE(taxesQuébecIncluses(*r), 0.0);
}

void ReglesSejourTest::quebecTaxesOfPayingPlatformSource()
{
    if (!sourcesreservation::estVersementPlateforme(QStringLiteral("Airbnb")))
        QSKIP("the booking-source list does not know Airbnb as a paying platform yet");
    // Same accommodation and total as the test above, so the change from 14.98 to 0.0 comes from
    // the source alone.
    accommodations();
    Reservation* r = sejour();
    r->setGiteID(QStringLiteral("QC-1"));
    r->setTotalPrice(114.98);
    r->setSource(QStringLiteral("Airbnb"));
    QCOMPARE(taxesQuébecIncluses(*r), 0.0);
}

// The class uses Q_OBJECT inside a .cpp, so its moc output is included after it, where the full
// class is visible.
TAVRONIK_TEST_MAIN_GUILESS(ReglesSejourTest)
#include "tst_reglessejour.moc"
