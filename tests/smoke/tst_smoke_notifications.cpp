// A freedesktop notification in a private D-Bus session, seen by the
// notification daemon mock (python3-dbusmock) that the test starts on that
// bus: the call arrives with its texts and its desktop-entry hint.
#include "TestMain.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QVariant unwrapped(const QVariant& v)
{
    return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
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
    QProcess m_mock;
};

void SmokeNotificationsTest::initTestCase()
{
    // The interpreter of the system: the python3 first on PATH may lack dbusmock.
    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_mock.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                  QStringLiteral("--template"), QStringLiteral("notification_daemon")});
    QVERIFY2(m_mock.waitForStarted(), qPrintable(m_mock.errorString()));
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QVERIFY(bus);
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(kService).value(), 20000);
}

void SmokeNotificationsTest::cleanupTestCase()
{
    if (m_mock.state() != QProcess::NotRunning) {
        m_mock.terminate();
        if (!m_mock.waitForFinished(5000))
            m_mock.kill();
        m_mock.waitForFinished(5000);
    }
}

void SmokeNotificationsTest::notifyIsSeenByTheDaemon()
{
    QDBusInterface notifications(kService, kPath, kService, QDBusConnection::sessionBus());
    QVERIFY(notifications.isValid());
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("tavronik")}};
    const QDBusReply<uint> id =
        notifications.call(QStringLiteral("Notify"), QStringLiteral("Tavronik"), uint(0), QStringLiteral("tavronik"),
                           QStringLiteral("Règlement à vérifier"),
                           QStringLiteral("Séjour de M. Dupré : reste 120,00 €"), QStringList(), hints, int(-1));
    QVERIFY2(id.isValid(), qPrintable(id.error().message()));
    QVERIFY(id.value() > 0);

    QDBusInterface mock(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), QDBusConnection::sessionBus());
    const QDBusMessage reply = mock.call(QStringLiteral("GetCalls"));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // a(tsav): time, method, arguments.
    const QDBusArgument calls = reply.arguments().value(0).value<QDBusArgument>();
    QList<QVariantList> notifies;
    calls.beginArray();
    while (!calls.atEnd()) {
        quint64 time = 0;
        QString method;
        QVariantList args;
        calls.beginStructure();
        calls >> time >> method >> args;
        calls.endStructure();
        if (method == QLatin1String("Notify"))
            notifies.append(args);
    }
    calls.endArray();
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
