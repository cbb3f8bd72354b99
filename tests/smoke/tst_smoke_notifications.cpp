// A freedesktop notification in a private D-Bus session, seen by the
// notification daemon mock (python3-dbusmock) that the test starts on that
// bus: the call arrives with its texts and its desktop-entry hint.
#include "NotificationDaemonMock.h"
#include "TestMain.h"

#include <QDBusReply>

namespace {
const QString kService = NotificationDaemonMock::kService;
const QString kPath = NotificationDaemonMock::kPath;

// Gives the recorded arguments one short way to be read, for the outer values as well as for the
// hint values nested in them.
QVariant unwrapped(const QVariant& v)
{
    return NotificationDaemonMock::unwrapped(v);
}
} // namespace

class SmokeNotificationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void notifyIsSeenByTheDaemon();

private:
    // Kept as a member because the daemon must run from initTestCase to cleanupTestCase, around
    // the test function.
    NotificationDaemonMock m_mock;
};

void SmokeNotificationsTest::initTestCase()
{
    // A failure here keeps Qt Test from running the test function, so a missing mock is reported
    // once, with its own error text.
    QVERIFY2(m_mock.start(), qPrintable(m_mock.errorString()));
}

void SmokeNotificationsTest::cleanupTestCase()
{
    m_mock.stop();
}

void SmokeNotificationsTest::notifyIsSeenByTheDaemon()
{
    // The service name is passed twice, as bus name and as interface name.
    QDBusInterface notifications(kService, kPath, kService, QDBusConnection::sessionBus());
    QVERIFY(notifications.isValid());
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("tavronik")}};
    // The C++ types fix the D-Bus signature: uint(0) means no notification is replaced, and
    // int(-1) leaves the display time to the daemon. The call blocks until the reply, so the
    // recorded calls can be read straight afterwards.
    const QDBusReply<uint> id =
        notifications.call(QStringLiteral("Notify"), QStringLiteral("Tavronik"), uint(0), QStringLiteral("tavronik"),
                           QStringLiteral("Règlement à vérifier"),
                           QStringLiteral("Séjour de M. Dupré : reste 120,00 €"), QStringList(), hints, int(-1));
    QVERIFY2(id.isValid(), qPrintable(id.error().message()));
    QVERIFY(id.value() > 0);

    const QList<QVariantList> notifies = NotificationDaemonMock::notifyCalls();
    // Checked before first(), which needs a list that is not empty.
    QCOMPARE(notifies.size(), 1);
    const QVariantList& args = notifies.first();
    QCOMPARE(args.size(), 8);
    QCOMPARE(unwrapped(args[0]).toString(), QStringLiteral("Tavronik"));
    QCOMPARE(unwrapped(args[3]).toString(), QStringLiteral("Règlement à vérifier"));
    QCOMPARE(unwrapped(args[4]).toString(), QStringLiteral("Séjour de M. Dupré : reste 120,00 €"));
    const QVariantMap sent = qdbus_cast<QVariantMap>(unwrapped(args[6]));
    QCOMPARE(unwrapped(sent.value(QStringLiteral("desktop-entry"))).toString(), QStringLiteral("tavronik"));
}

TAVRONIK_TEST_MAIN_GUILESS(SmokeNotificationsTest)
#include "tst_smoke_notifications.moc"
