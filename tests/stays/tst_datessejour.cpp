/*
 * Checks the two date rules of the stay form as plain functions, with no form built. QtTest pairs
 * each test method with the _data method of the same name and runs it once per row. The dates made
 * by le() are in local time, so the summer time rows depend on the zone the test runs in.
 */
#include "TestMain.h"

#include "stays/form/DatesSejour.h"

namespace {

QDateTime le(int mois, int jour, int heure, int minute = 0)
{
    return QDateTime(QDate(2026, mois, jour), QTime(heure, minute));
}

} // namespace

// The dates of the reservation form: a day picked without time, and the
// departure that follows the arrival.
class DatesSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void avecJour_data();
    void avecJour();
    void departApresArrivee_data();
    void departApresArrivee();
};

void DatesSejourTest::avecJour_data()
{
    QTest::addColumn<QDateTime>("actuelle");
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QDateTime>("attendue");
    QTest::newRow("time of day kept") << le(8, 5, 15, 30) << QDate(2026, 8, 12) << le(8, 12, 15, 30);
    QTest::newRow("earlier day") << le(8, 5, 10) << QDate(2026, 7, 30) << le(7, 30, 10);
    // Where the clock moves forward between these days, adding 16 times 24 hours would land at
    // 11:00; replacing the day keeps 10:00.
    QTest::newRow("wall-clock time kept over summer time") << le(3, 20, 10) << QDate(2026, 4, 5) << le(4, 5, 10);
    QTest::newRow("no date held: midnight") << QDateTime() << QDate(2026, 8, 12) << le(8, 12, 0);
    QTest::newRow("no day") << le(8, 5, 15) << QDate() << QDateTime();
}

void DatesSejourTest::avecJour()
{
    QFETCH(QDateTime, actuelle);
    QFETCH(QDate, jour);
    QFETCH(QDateTime, attendue);
    const QDateTime d = datessejour::avecJour(actuelle, jour);
    QCOMPARE(d.isValid(), attendue.isValid());
    if (attendue.isValid())
        QCOMPARE(d, attendue);
}

void DatesSejourTest::departApresArrivee_data()
{
    QTest::addColumn<QDateTime>("avant");
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<QDateTime>("depart");
    QTest::addColumn<QDateTime>("attendu");
    QTest::newRow("three days later") << le(8, 5, 15) << le(8, 8, 15) << le(8, 12, 10) << le(8, 15, 10);
    QTest::newRow("two days earlier") << le(8, 5, 15) << le(8, 3, 15) << le(8, 12, 10) << le(8, 10, 10);
    QTest::newRow("same day, later hour") << le(8, 5, 15) << le(8, 5, 18) << le(8, 12, 10) << le(8, 12, 10);
    // From the 5th at 15:00 to the 6th at 10:00 is 19 hours, so no whole day, and the departure
    // does not move.
    QTest::newRow("less than a whole day later") << le(8, 5, 15) << le(8, 6, 10) << le(8, 12, 10) << le(8, 12, 10);
    QTest::newRow("no previous arrival") << QDateTime() << le(8, 8, 15) << le(8, 12, 10) << le(8, 12, 10);
    QTest::newRow("departure before the arrival") << QDateTime() << le(8, 8, 15) << le(8, 6, 10) << le(8, 9, 15);
    QTest::newRow("departure at the arrival") << le(8, 8, 15) << le(8, 8, 15) << le(8, 8, 15) << le(8, 9, 15);
    // The 3 days of shift bring the departure to the 8th at 10:00, still before 15:00, so it
    // becomes the arrival plus one day.
    QTest::newRow("moved, still not after the arrival") << le(8, 5, 15) << le(8, 8, 15) << le(8, 5, 10) << le(8, 9, 15);
    // With a clock change on 29 March only 71 hours pass, which divided by 24 would give 2 days
    // instead of 3.
    QTest::newRow("across the change to summer time") << le(3, 27, 15) << le(3, 30, 15) << le(4, 3, 10) << le(4, 6, 10);
}

void DatesSejourTest::departApresArrivee()
{
    QFETCH(QDateTime, avant);
    QFETCH(QDateTime, arrivee);
    QFETCH(QDateTime, depart);
    QFETCH(QDateTime, attendu);
    QCOMPARE(datessejour::departApresArrivee(avant, arrivee, depart), attendu);
}

TAVRONIK_TEST_MAIN_GUILESS(DatesSejourTest)
#include "tst_datessejour.moc"
