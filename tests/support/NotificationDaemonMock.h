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

    // Every call received, in order: the method and its arguments.
    static QList<std::pair<QString, QVariantList>> calls()
    {
        QDBusInterface mock(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                            QDBusConnection::sessionBus());
        const QDBusMessage reply = mock.call(QStringLiteral("GetCalls"));
        QList<std::pair<QString, QVariantList>> out;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return out;
        // a(tsav): time, method, arguments.
        const QDBusArgument received = reply.arguments().value(0).value<QDBusArgument>();
        received.beginArray();
        while (!received.atEnd()) {
            quint64 time = 0;
            QString method;
            QVariantList args;
            received.beginStructure();
            received >> time >> method >> args;
            received.endStructure();
            out.append({method, args});
        }
        received.endArray();
        return out;
    }

    // The arguments of every Notify received, in order.
    static QList<QVariantList> notifyCalls()
    {
        QList<QVariantList> notifies;
        for (const auto& [method, args] : calls()) {
            if (method == QLatin1String("Notify"))
                notifies.append(args);
        }
        return notifies;
    }

    // What was received, in order: the method, and for Notify its summary
    // ("Notify:<summary>").
    static QStringList methods()
    {
        QStringList out;
        for (const auto& [method, args] : calls())
            out << (method == QLatin1String("Notify") ? method + QLatin1Char(':') + unwrapped(args.value(3)).toString()
                                                      : method);
        return out;
    }

    // An argument as sent, out of its D-Bus variant.
    static QVariant unwrapped(const QVariant& v)
    {
        return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
    }

private:
    QProcess m_process;
};
