/*
 * Checks the pass that turns past stays into "Terminée", with the clock held at a fixed time.
 * Direct calls show which stays change, that nothing is saved without a change, and that a failed
 * save is rolled back and logged. The last two tests start the automatic mode and drive it with
 * activation notices, counting didSave signals to see whether a pass wrote anything. The test
 * clock is shared by the whole process, so it is set before each test and reset after it.
 */
#include "ConsoleCapture.h"
#include "RawSql.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/TerminaisonAutomatique.h"
#include "platform/AppActivation.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// Mid-morning, so that a departure on the same day can fall before it (00:00) or after it (20:00).
const QDateTime kNow(QDate(2026, 6, 15), QTime(10, 30));
}

class TerminaisonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row too, so a clock moved inside one
    // test does not reach the next.
    void init() { appclock::setNowForTesting(kNow); }
    void cleanup() { appclock::setNowForTesting({}); }
    void statusAfterTheRun_data();
    void statusAfterTheRun();
    void nothingToChangeMeansNoSave();
    void failedSaveRollsBackAndLogs();
    void runsAgainAtEachActivation();
    void activationTheSameDayFollowsSaves();
};

void TerminaisonTest::statusAfterTheRun_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("expected");
    // With the 00:00 row below, this pins the limit to the start of today and not to the current
    // time: 23:59 the day before is past, while 00:00 today is kept although it is ten and a half
    // hours before kNow.
    const QDateTime yesterdayEvening(QDate(2026, 6, 14), QTime(23, 59));
    QTest::newRow("confirmed, left yesterday") << "Confirmée" << yesterdayEvening << "Terminée";
    QTest::newRow("confirmed, leaves today at 00:00") << "Confirmée" << QDate(2026, 6, 15).startOfDay() << "Confirmée";
    QTest::newRow("confirmed, leaves today evening")
        << "Confirmée" << QDateTime(QDate(2026, 6, 15), QTime(20, 0)) << "Confirmée";
    QTest::newRow("pending, left last month") << "En attente" << QDate(2026, 5, 10).startOfDay() << "Terminée";
    QTest::newRow("cancelled, left last year") << "Annulée" << QDate(2025, 8, 1).startOfDay() << "Annulée";
    // The status is matched with its exact case, so this one is left alone however old the stay
    // is.
    QTest::newRow("case differs") << "confirmée" << QDate(2026, 1, 1).startOfDay() << "confirmée";
    QTest::newRow("already finished") << "Terminée" << QDate(2026, 1, 1).startOfDay() << "Terminée";
    // A null departure must not be taken for an early date.
    QTest::newRow("no departure") << "Confirmée" << QDateTime() << "Confirmée";
}

void TerminaisonTest::statusAfterTheRun()
{
    QFETCH(QString, status);
    QFETCH(QDateTime, end);
    QFETCH(QString, expected);
    TestStore store;
    // Inserted directly so that the status and the departure, null included, come from the data
    // row.
    Reservation* r = store.context().insert<Reservation>();
    r->setStatus(status);
    r->setEndDate(end);
    r->setTotalPrice(300);
    QVERIFY(store.context().save());
    terminaisonautomatique::terminerSejoursPasses(store.context());
    QCOMPARE(r->status(), expected);
    // The pass may touch the status only; the price shows that the rest of the stay is kept.
    QCOMPARE(r->totalPrice(), 300.0);
    QVERIFY(!store.context().hasChanges());
}

void TerminaisonTest::nothingToChangeMeansNoSave()
{
    TestStore store;
    store.addStay(QStringLiteral("G"), QDate(2026, 6, 10), QDate(2026, 6, 20));
    QVERIFY(store.context().save());
    // Created after the setup save, which would otherwise be counted.
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    QCOMPARE(terminaisonautomatique::terminerSejoursPasses(store.context()), 0);
    QCOMPARE(saved.count(), 0);
}

void TerminaisonTest::failedSaveRollsBackAndLogs()
{
    TestStore store;
    Reservation* past = store.addStay(QStringLiteral("G"), QDate(2026, 6, 1), QDate(2026, 6, 5));
    QVERIFY(store.context().save());
    // Put in place once the stay is stored, so only the update made by the pass fails. The text
    // given here must come back in the log line.
    testsupport::refuserEcriture(store.path(), QStringLiteral("UPDATE ON Reservation"),
                                 QStringLiteral("volume déconnecté"));
    // An unsaved edit elsewhere in the context goes too: the rollback is whole.
    Reservation* other = store.addStay(QStringLiteral("G"), QDate(2026, 7, 1), QDate(2026, 7, 5));
    ConsoleCapture capture;
    // The count is 0 although one stay was due: a change that was rolled back is not reported as
    // done.
    QCOMPARE(terminaisonautomatique::terminerSejoursPasses(store.context()), 0);
    QCOMPARE(past->status(), QStringLiteral("Confirmée"));
    // This stay was never saved, so the rollback takes it out of the context.
    QVERIFY(!other->context());
    QVERIFY(!store.context().hasChanges());
    QCOMPARE(capture.systemLog.size(), 1);
    QVERIFY(capture.systemLog.first().startsWith(
        QStringLiteral("Tavronik : passage automatique en « Terminée » impossible : ")));
    QVERIFY(capture.systemLog.first().contains(QStringLiteral("volume déconnecté")));
}

void TerminaisonTest::runsAgainAtEachActivation()
{
    TestStore store;
    // Leaves on the fixed day itself, so the pass at start keeps it; one day later the same date
    // is past.
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 6, 10), QDate(2026, 6, 15));
    QVERIFY(store.context().save());
    terminaisonautomatique::demarrerTerminaisonAutomatique(store.context());
    QCOMPARE(r->status(), QStringLiteral("Confirmée"));
    // The next day, the application comes back to the front.
    appclock::setNowForTesting(kNow.addDays(1));
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    AppActivation::instance().notifyBecameActive();
    // Waits with the event loop running, since the pass may come after the notice has returned.
    QTRY_COMPARE(r->status(), QStringLiteral("Terminée"));
    QCOMPARE(saved.count(), 1);
    AppActivation::instance().notifyBecameActive();
    // Gives a late pass time to run before checking that no second save took place.
    QTest::qWait(20);
    QCOMPARE(saved.count(), 1);
}

// The pass at start is not repeated by the first activation that follows,
// but a save made since (a stay set back to confirmed) is seen the same day.
void TerminaisonTest::activationTheSameDayFollowsSaves()
{
    TestStore store;
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 6, 1), QDate(2026, 6, 5));
    QVERIFY(store.context().save());
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    terminaisonautomatique::demarrerTerminaisonAutomatique(store.context());
    // Compared with no wait: the first pass runs inside the start call.
    QCOMPARE(r->status(), QStringLiteral("Terminée"));
    QCOMPARE(saved.count(), 1);
    AppActivation::instance().notifyBecameActive();
    QTest::qWait(20);
    QCOMPARE(saved.count(), 1);
    r->setStatus(QStringLiteral("Confirmée"));
    QVERIFY(store.context().save());
    // One save by the pass at start and one by the line above; the pass after the next activation
    // makes the third.
    QCOMPARE(saved.count(), 2);
    AppActivation::instance().notifyBecameActive();
    QTRY_COMPARE(r->status(), QStringLiteral("Terminée"));
    QCOMPARE(saved.count(), 3);
}

TAVRONIK_TEST_MAIN_GUILESS(TerminaisonTest)
#include "tst_terminaison.moc"
