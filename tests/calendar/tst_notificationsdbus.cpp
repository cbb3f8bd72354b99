// A payment reminder as the desktop's notification server receives it: the
// notification daemon mock (python3-dbusmock) on a private session bus
// records the Notify calls and their arguments.
#include "NotificationDaemonMock.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/IdentifiantSejour.h"
#include "calendar/RappelsReglement.h"
#include "model/Reservation.h"
#include "platform/Clock.h"
#include "platform/FreedesktopNotifications.h"
#include "platform/NotificationCentre.h"

#include <QTemporaryDir>

namespace {
QVariant unwrapped(const QVariant& v)
{
    return NotificationDaemonMock::unwrapped(v);
}

QList<QVariantList> notifyCalls()
{
    return NotificationDaemonMock::notifyCalls();
}
} // namespace

// Sends notifications through FreedesktopNotifications and reads back what the mock server
// recorded. A test that needs a server starts the mock itself, and cleanup stops it, so each test
// begins without one. Calls and answers travel over the bus asynchronously, so results are awaited
// with the event loop running, not checked at once. The reminder test also fixes the application
// clock to decide when a reminder is due.
class NotificationsDBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void noServerIsNotAnError();
    void reminderReachesTheServerWithItsArguments();
    void plainTextServerGetsTheBodyAsTyped();
    void lateBusKeepsWhatWasAskedUntilItOpens_data();
    void lateBusKeepsWhatWasAskedUntilItOpens();

private:
    NotificationDaemonMock m_mock;
};

// Qt Test runs this after each test function and data row, failed ones included. It leaves no
// server behind for the test that expects none, and no fixed June 2026 time for the next one.
void NotificationsDBusTest::cleanup()
{
    QVERIFY(m_mock.stop());
    appclock::setNowForTesting({});
}

void NotificationsDBusTest::noServerIsNotAnError()
{
    // The bus itself must be there, so that the refusal below comes from the missing server and
    // not from a missing bus.
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    FreedesktopNotifications server;
    // Empty until the callback runs, which tells "no answer yet" from "answered no".
    std::optional<bool> granted;
    server.requestAuthorization([&](bool g) { granted = g; });
    server.post(NotificationRequest{QStringLiteral("x"), QStringLiteral("Titre"), QStringLiteral("Corps"), true, {}});
    QTRY_VERIFY_WITH_TIMEOUT(granted.has_value(), 30000);
    QCOMPARE(*granted, false);
}

// Follows a reminder from the unpaid stay to the server: the planner schedules it in the centre,
// the centre holds it until it is due, then hands it to the server object.
void NotificationsDBusTest::reminderReachesTheServerWithItsArguments()
{
    QVERIFY2(m_mock.start(), qPrintable(m_mock.errorString()));
    FreedesktopNotifications server;
    QTemporaryDir dir;
    // One minute before the reminder, on the eve of the 11 June arrival. The clock is set before
    // planning so that the reminder still lies ahead.
    appclock::setNowForTesting(QDateTime(QDate(2026, 6, 10), QTime(17, 59)));
    // The centre keeps its waiting requests in this file and uses the server by reference. Both
    // the directory and the server are declared earlier, so they outlive it.
    NotificationCentre centre(dir.filePath(QStringLiteral("en-attente.json")), server);
    bool granted = false;
    centre.requestAuthorization([&](bool g) { granted = g; });
    QTRY_VERIFY(granted);

    TestStore store;
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 6, 11), QDate(2026, 6, 14));
    // No payment is recorded, so the whole 480 must appear as still due.
    r->setTotalPrice(480);
    // The ampersand and angle brackets are there to show whether the name is escaped for a server
    // that reads markup.
    r->setGuestName(QStringLiteral("Dupré & <Fils>"));
    QVERIFY(store.context().save());
    rappelsreglement::PlanificateurRappels planificateur(store.context(), centre);
    planificateur.demarrer();
    QCOMPARE(centre.pendingRequests().size(), 1);
    // Gives a notification sent too early the time to arrive; without the wait the empty list
    // would prove little.
    QTest::qWait(200);
    QVERIFY(notifyCalls().isEmpty());

    // 18:00: the check shows it.
    appclock::setNowForTesting(QDateTime(QDate(2026, 6, 10), QTime(18, 0)));
    // The check is called by hand rather than waiting for real time to pass. Held at 17:59, the
    // same reminder leaves at 18:00.
    centre.checkDue();
    QTRY_COMPARE_WITH_TIMEOUT(notifyCalls().size(), 1, 5000);
    const QVariantList args = notifyCalls().first();
    QCOMPARE(args.size(), 8);
    QCOMPARE(unwrapped(args[0]).toString(), QStringLiteral("Tavronik"));
    // Zero replaces no earlier notification: the server shows a new one.
    QCOMPARE(unwrapped(args[1]).toUInt(), 0u);
    QCOMPARE(unwrapped(args[2]).toString(), QStringLiteral("tavronik"));
    QCOMPARE(unwrapped(args[3]).toString(), QStringLiteral("Règlement à vérifier · arrivée demain"));
    // The server reads markup: the guest's name shows as typed.
    QCOMPARE(unwrapped(args[4]).toString(),
             QStringLiteral("Dupré &amp; &lt;Fils&gt; : 480,00\u00A0€ restent à percevoir. Cochez « Payé » dans la "
                            "réservation si c'est réglé, sinon pensez à relancer le client."));
    QVERIFY(qdbus_cast<QStringList>(unwrapped(args[5])).isEmpty());
    // The hints arrive as a D-Bus map whose values are wrapped in turn, so the map is converted
    // first and each value unwrapped after.
    const QVariantMap hints = qdbus_cast<QVariantMap>(unwrapped(args[6]));
    QCOMPARE(unwrapped(hints.value(QStringLiteral("desktop-entry"))).toString(), QStringLiteral("tavronik"));
    QCOMPARE(unwrapped(hints.value(QStringLiteral("sound-name"))).toString(), QStringLiteral("message-new-instant"));
    // With -1 the server chooses how long the notification stays on screen.
    QCOMPARE(unwrapped(args[7]).toInt(), -1);
    // Once shown, the reminder is no longer waiting, so another check has nothing to send again.
    QVERIFY(centre.pendingRequests().isEmpty());
}

// The mock is started with "body" alone, without markup support. Escaping would then show "&amp;"
// to the user, so the text must arrive unchanged.
void NotificationsDBusTest::plainTextServerGetsTheBodyAsTyped()
{
    QVERIFY2(m_mock.start(QStringLiteral("body")), qPrintable(m_mock.errorString()));
    FreedesktopNotifications server;
    // The false flag asks for silence: the server gets suppress-sound and no sound name, the
    // reverse of the reminder above.
    server.post(NotificationRequest{
        QStringLiteral("contrat"), QStringLiteral("Contrat généré"), QStringLiteral("Dupré & <Fils>"), false, {}});
    QTRY_COMPARE_WITH_TIMEOUT(notifyCalls().size(), 1, 5000);
    const QVariantList args = notifyCalls().first();
    QCOMPARE(unwrapped(args[3]).toString(), QStringLiteral("Contrat généré"));
    QCOMPARE(unwrapped(args[4]).toString(), QStringLiteral("Dupré & <Fils>"));
    const QVariantMap hints = qdbus_cast<QVariantMap>(unwrapped(args[6]));
    QVERIFY(unwrapped(hints.value(QStringLiteral("suppress-sound"))).toBool());
    QVERIFY(!hints.contains(QStringLiteral("sound-name")));
}

void NotificationsDBusTest::lateBusKeepsWhatWasAskedUntilItOpens_data()
{
    // Before the bus opens: "post:<title>" or "authorize", in order.
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("server");
    // What the server receives once it opens, in order.
    QTest::addColumn<QStringList>("received");
    // The answer to "authorize", once the bus is open (none: not asked).
    QTest::addColumn<std::optional<bool>>("granted");
    // Then what it has received after one more notification, "C".
    QTest::addColumn<QStringList>("thenC");

    // The server is asked once what it can read, before the first notification. Later ones reuse
    // the answer, so "C" adds only its own Notify.
    const QString caps = QStringLiteral("GetCapabilities");
    QTest::newRow("two notifications") << QStringList{QStringLiteral("post:A"), QStringLiteral("post:B")} << true
                                       << QStringList{caps, QStringLiteral("Notify:A"), QStringLiteral("Notify:B")}
                                       << std::optional<bool>()
                                       << QStringList{caps, QStringLiteral("Notify:A"), QStringLiteral("Notify:B"),
                                                      QStringLiteral("Notify:C")};
    // Asking for authorization between two notifications neither changes their order nor adds a
    // second GetCapabilities.
    QTest::newRow("the authorization between them")
        << QStringList{QStringLiteral("post:A"), QStringLiteral("authorize"), QStringLiteral("post:B")} << true
        << QStringList{caps, QStringLiteral("Notify:A"), QStringLiteral("Notify:B")} << std::optional<bool>(true)
        << QStringList{caps, QStringLiteral("Notify:A"), QStringLiteral("Notify:B"), QStringLiteral("Notify:C")};
    // The first notification asks what the server reads.
    QTest::newRow("nothing asked") << QStringList() << true << QStringList() << std::optional<bool>()
                                   << QStringList{caps, QStringLiteral("Notify:C")};
    // Opening the bus with no server must still answer the waiting request, with a refusal.
    QTest::newRow("no server") << QStringList{QStringLiteral("authorize"), QStringLiteral("post:A")} << false
                               << QStringList() << std::optional<bool>(false) << QStringList();
}

// Queues requests before the bus is open, checks that nothing moves, then connects and compares
// the recorded calls in order. A last notification checks the behaviour once connected.
void NotificationsDBusTest::lateBusKeepsWhatWasAskedUntilItOpens()
{
    QFETCH(QStringList, asked);
    QFETCH(bool, server);
    QFETCH(QStringList, received);
    QFETCH(std::optional<bool>, granted);
    QFETCH(QStringList, thenC);
    if (server)
        QVERIFY2(m_mock.start(), qPrintable(m_mock.errorString()));

    int opened = 0;
    // The bus is supplied by a function, so the counter shows when, and how often, it is opened.
    FreedesktopNotifications notifications([&] {
        ++opened;
        return QDBusConnection::sessionBus();
    });
    std::optional<bool> answer;
    // The title also serves as the first field, so "A", "B" and "C" stay distinct requests.
    auto request = [](const QString& title) {
        return NotificationRequest{title, title, QStringLiteral("Corps"), true, {}};
    };
    // Steps run in the row's order; for "post:A", section() keeps what follows the colon, "A".
    for (const QString& step : asked) {
        if (step == QStringLiteral("authorize"))
            notifications.requestAuthorization([&](bool g) { answer = g; });
        else
            notifications.post(request(step.section(QLatin1Char(':'), 1)));
    }
    // Nothing leaves, the bus is not even opened, until the desktop may be reached.
    QTest::qWait(300);
    QCOMPARE(opened, 0);
    QVERIFY(!answer.has_value());
    if (server)
        QCOMPARE(NotificationDaemonMock::methods(), QStringList());

    notifications.connectToDesktop();
    // Connecting again must have no effect: the bus is opened once and the queue is not sent
    // twice.
    notifications.connectToDesktop();
    QCOMPARE(opened, 1);
    if (granted)
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 30000);
    // Where no authorization was asked, both sides are empty and compare equal.
    QCOMPARE(answer, granted);
    if (!server)
        return;
    // The whole list is compared, so a missing, repeated or misplaced call fails as surely as a
    // wrong title.
    QTRY_COMPARE_WITH_TIMEOUT(NotificationDaemonMock::methods(), received, 5000);
    // Once open, a notification goes at once, with what the server said it reads.
    notifications.post(request(QStringLiteral("C")));
    QTRY_COMPARE_WITH_TIMEOUT(NotificationDaemonMock::methods(), thenC, 5000);
    QCOMPARE(opened, 1);
}

TAVRONIK_TEST_MAIN_GUILESS(NotificationsDBusTest)
#include "tst_notificationsdbus.moc"
