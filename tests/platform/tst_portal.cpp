#include "TestMain.h"

#include "platform/widgets/FrenchInterface.h"

#include <QDBusConnection>
#include <QThread>

// A desktop portal that offers its file chooser, on the test's own session bus.
class FauxPortail : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)

public:
    uint version() const { return 3; }
};

class PortalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answeringPortalOffersTheNativeChooser();
};

void PortalTest::answeringPortalOffersTheNativeChooser()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // The portal answers from a thread of its own: the question waits for it
    // on the main thread.
    QThread fil;
    auto* portail = new FauxPortail;
    portail->moveToThread(&fil);
    fil.start();
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portail"));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portail,
                                   QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

        frenchinterface::install();
        QVERIFY(frenchinterface::portalChooserAvailable());
        qputenv("QT_QPA_PLATFORMTHEME", frenchinterface::kThemePortail);
        QVERIFY(frenchinterface::useNativeChooser());
        qunsetenv("QT_QPA_PLATFORMTHEME");
        QVERIFY(!frenchinterface::useNativeChooser());
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("portail"));
    fil.quit();
    fil.wait();
    delete portail;
}

TAVRONIK_TEST_MAIN_GUI(PortalTest)
#include "tst_portal.moc"
