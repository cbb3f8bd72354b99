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

class NotificationsDBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void noServerIsNotAnError();
    void reminderReachesTheServerWithItsArguments();
    void plainTextServerGetsTheBodyAsTyped();

private:
    NotificationDaemonMock m_mock;
};

void NotificationsDBusTest::cleanup()
{
    QVERIFY(m_mock.stop());
    appclock::setNowForTesting({});
}

void NotificationsDBusTest::noServerIsNotAnError()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    FreedesktopNotifications server;
    std::optional<bool> granted;
    server.requestAuthorization([&](bool g) { granted = g; });
    server.post(NotificationRequest{QStringLiteral("x"), QStringLiteral("Titre"), QStringLiteral("Corps"), true, {}});
    QTRY_VERIFY_WITH_TIMEOUT(granted.has_value(), 30000);
    QCOMPARE(*granted, false);
}

void NotificationsDBusTest::reminderReachesTheServerWithItsArguments()
{
    QVERIFY2(m_mock.start(), qPrintable(m_mock.errorString()));
    FreedesktopNotifications server;
    QTemporaryDir dir;
    appclock::setNowForTesting(QDateTime(QDate(2026, 6, 10), QTime(17, 59)));
    NotificationCentre centre(dir.filePath(QStringLiteral("en-attente.json")), server);
    bool granted = false;
    centre.requestAuthorization([&](bool g) { granted = g; });
    QTRY_VERIFY(granted);

    TestStore store;
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 6, 11), QDate(2026, 6, 14));
    r->setTotalPrice(480);
    r->setGuestName(QStringLiteral("Dupré & <Fils>"));
    QVERIFY(store.context().save());
    rappels::PlanificateurRappels planificateur(store.context(), centre);
    planificateur.demarrer();
    QCOMPARE(centre.pendingRequests().size(), 1);
    QTest::qWait(200);
    QVERIFY(notifyCalls().isEmpty());

    // 18:00: the check shows it.
    appclock::setNowForTesting(QDateTime(QDate(2026, 6, 10), QTime(18, 0)));
    centre.checkDue();
    QTRY_COMPARE_WITH_TIMEOUT(notifyCalls().size(), 1, 5000);
    const QVariantList args = notifyCalls().first();
    QCOMPARE(args.size(), 8);
    QCOMPARE(unwrapped(args[0]).toString(), QStringLiteral("Tavronik"));
    QCOMPARE(unwrapped(args[1]).toUInt(), 0u);
    QCOMPARE(unwrapped(args[2]).toString(), QStringLiteral("tavronik"));
    QCOMPARE(unwrapped(args[3]).toString(), QStringLiteral("Règlement à vérifier · arrivée demain"));
    // The server reads markup: the guest's name shows as typed.
    QCOMPARE(unwrapped(args[4]).toString(),
             QStringLiteral("Dupré &amp; &lt;Fils&gt; : 480,00\u00A0€ restent à percevoir. Cochez « Payé » dans la "
                            "réservation si c'est réglé, sinon pensez à relancer le client."));
    QVERIFY(qdbus_cast<QStringList>(unwrapped(args[5])).isEmpty());
    const QVariantMap hints = qdbus_cast<QVariantMap>(unwrapped(args[6]));
    QCOMPARE(unwrapped(hints.value(QStringLiteral("desktop-entry"))).toString(), QStringLiteral("tavronik"));
    QCOMPARE(unwrapped(hints.value(QStringLiteral("sound-name"))).toString(), QStringLiteral("message-new-instant"));
    QCOMPARE(unwrapped(args[7]).toInt(), -1);
    QVERIFY(centre.pendingRequests().isEmpty());
}

void NotificationsDBusTest::plainTextServerGetsTheBodyAsTyped()
{
    QVERIFY2(m_mock.start(QStringLiteral("body")), qPrintable(m_mock.errorString()));
    FreedesktopNotifications server;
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

TAVRONIK_TEST_MAIN_GUILESS(NotificationsDBusTest)
#include "tst_notificationsdbus.moc"
