#pragma once

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QString>
#include <QTest>
#include <QVariantMap>

#include <csignal>

// The desktop calendar service's source registry as another application sees
// it, over D-Bus, for the tests that run in a private session bus.
namespace registrecalendriers {

using ManagedObjects = QMap<QDBusObjectPath, QMap<QString, QVariantMap>>;
inline const QString kRegistry = QStringLiteral("org.gnome.evolution.dataserver.Sources5");

// Once per process, before a call that reads the registry's objects.
inline void enregistrerTypes()
{
    qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
    qDBusRegisterMetaType<ManagedObjects>();
}

// Removes a calendar as another application would: over the registry's own
// D-Bus objects.
inline bool supprimerSource(const QString& uid)
{
    QDBusInterface manager(kRegistry, QStringLiteral("/org/gnome/evolution/dataserver/SourceManager"),
                           QStringLiteral("org.freedesktop.DBus.ObjectManager"));
    const QDBusReply<ManagedObjects> objects = manager.call(QStringLiteral("GetManagedObjects"));
    if (!objects.isValid())
        return false;
    for (auto it = objects.value().cbegin(); it != objects.value().cend(); ++it) {
        const QVariantMap source = it.value().value(QStringLiteral("org.gnome.evolution.dataserver.Source"));
        if (source.value(QStringLiteral("UID")).toString() != uid)
            continue;
        QDBusInterface removable(kRegistry, it.key().path(),
                                 QStringLiteral("org.gnome.evolution.dataserver.Source.Removable"));
        return removable.call(QStringLiteral("Remove")).type() == QDBusMessage::ReplyMessage;
    }
    return false;
}

// Kills the calendar factory as a crash would, found by its name on the bus;
// true once the killed process no longer holds the name (D-Bus may already
// have started another).
inline bool tuerUsine()
{
    const QString usine = QStringLiteral("org.gnome.evolution.dataserver.Calendar8");
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QDBusReply<uint> pid = bus->servicePid(usine);
    if (!pid.isValid() || pid.value() == 0 || ::kill(pid_t(pid.value()), SIGKILL) != 0)
        return false;
    return QTest::qWaitFor([&] { return bus->servicePid(usine).value() != pid.value(); }, 10000);
}

} // namespace registrecalendriers
