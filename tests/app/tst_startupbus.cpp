// Start-up on a private session bus where the calendar service can be
// started on demand: with the synchronisation off, neither its source
// registry nor its calendar factory may be started (each is a process and
// a wake-up of the owner's calendar data at every launch).
#include "TestMain.h"

#include "app/TavronikApp.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

class StartupBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarServiceNotStartedWhileSyncIsOff();
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    // Every name that got an owner on the bus since the test began.
    QStringList m_started;
};

void StartupBusTest::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner)
{
    Q_UNUSED(oldOwner);
    if (!newOwner.isEmpty())
        m_started << name;
}

void StartupBusTest::calendarServiceNotStartedWhileSyncIsOff()
{
    const QString registry = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
    const QString factory = QStringLiteral("org.gnome.evolution.dataserver.Calendar8");
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QVERIFY(bus);
    QVERIFY(bus->activatableServiceNames().value().contains(registry));
    QVERIFY(QDBusConnection::sessionBus().connect(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
        SLOT(nameOwnerChanged(QString, QString, QString))));
    const QStringList& started = m_started;

    QVERIFY(!UserDefaults::standard().boolean(QStringLiteral("calendrier_sync_actif")));
    {
        TavronikApp app(UserDefaults::standard());
        app.init();
        app.showMainWindow();
        // Deferred start-up work, and the services' own start (about 0.2 s).
        QTest::qWait(1500);
        const QStringList owned = bus->registeredServiceNames().value();
        QVERIFY2(!owned.contains(registry) && !owned.contains(factory), qPrintable(owned.join(QLatin1Char(' '))));
        QVERIFY2(!started.contains(registry) && !started.contains(factory), qPrintable(started.join(QLatin1Char(' '))));
    }
    TavroPersistence::installShared(nullptr);

    // The watch does see the service when something starts it.
    bus->asyncCall(QStringLiteral("StartServiceByName"), registry, 0u);
    QTRY_VERIFY_WITH_TIMEOUT(started.contains(registry), 10000);
}

TAVRONIK_TEST_MAIN_GUI(StartupBusTest)
#include "tst_startupbus.moc"
