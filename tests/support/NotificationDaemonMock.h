#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

// The notification daemon mock of python3-dbusmock on the test's session bus
// (a DBUS test): it answers as a notification server and records every call
// with its arguments. Ended with the object.
class NotificationDaemonMock
{
public:
    inline static const QString kService = QStringLiteral("org.freedesktop.Notifications");
    inline static const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    ~NotificationDaemonMock() { stop(); }

    // capabilities: what GetCapabilities answers, separated by spaces
    // (empty: the template's own list, which has "body-markup").
    bool start(const QString& capabilities = {})
    {
        // The interpreter of the system: the python3 first on PATH may lack dbusmock.
        QStringList args{QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                         QStringLiteral("--template"), QStringLiteral("notification_daemon")};
        if (!capabilities.isEmpty())
            args << QStringLiteral("-p") << QStringLiteral("{\"capabilities\": \"%1\"}").arg(capabilities);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        if (!m_process.waitForStarted())
            return false;
        return QTest::qWaitFor([] { return registered(); }, 20000);
    }

    bool stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
        return QTest::qWaitFor([] { return !registered(); }, 5000);
    }

    QString errorString() const { return m_process.errorString(); }

    static bool registered()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        return bus && bus->isServiceRegistered(kService).value();
    }

    // The arguments of every Notify received, in order.
    static QList<QVariantList> notifyCalls()
    {
        QDBusInterface mock(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                            QDBusConnection::sessionBus());
        const QDBusMessage reply = mock.call(QStringLiteral("GetCalls"));
        QList<QVariantList> notifies;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return notifies;
        // a(tsav): time, method, arguments.
        const QDBusArgument calls = reply.arguments().value(0).value<QDBusArgument>();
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
        return notifies;
    }

    // An argument as sent, out of its D-Bus variant.
    static QVariant unwrapped(const QVariant& v)
    {
        return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
    }

private:
    QProcess m_process;
};
