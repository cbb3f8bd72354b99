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
    // QtDBus calls this getter when the property is read over the bus. It has to be const, so the
    // counter it raises is mutable.
    uint version() const
    {
        ++lectures;
        return 3;
    }
    // How many times it was asked.
    mutable int lectures = 0;
};

class PortalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portalAskedAtStartOnlyUnderItsTheme_data();
    void portalAskedAtStartOnlyUnderItsTheme();
    void answeringPortalOffersTheNativeChooser();
};

void PortalTest::portalAskedAtStartOnlyUnderItsTheme_data()
{
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<int>("questions");
    // In this order: the question is asked once per process.
    QTest::newRow("none") << QByteArray() << 0;
    QTest::newRow("another theme") << QByteArray("gtk3") << 0;
    // The leading space is deliberate input: the name must be recognized in spite of it.
    QTest::newRow("the portal's") << QByteArray(" XdgDesktopPortal") << 1;
}

void PortalTest::portalAskedAtStartOnlyUnderItsTheme()
{
    QFETCH(QByteArray, theme);
    QFETCH(int, questions);
    FauxPortail portail;
    const QString nom = QStringLiteral("portail-theme");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, nom);
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portail,
                                   QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        // The theme is put in the environment before install(), which decides from it whether to
        // ask. The object lives on this thread, so it can answer only while the event loop turns,
        // as it does inside QTRY_COMPARE and qWait.
        qputenv("QT_QPA_PLATFORMTHEME", theme);
        frenchinterface::install();
        // Asked without waiting: the answer is read when a panel opens.
        if (questions > 0)
            QTRY_COMPARE(portail.lectures, questions);
        else
            QTest::qWait(300);
        // In the rows that expect 0 this comes after 300 ms of waiting, enough for an unwanted
        // question to arrive and be counted.
        QCOMPARE(portail.lectures, questions);
        qunsetenv("QT_QPA_PLATFORMTHEME");
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }
    QDBusConnection::disconnectFromBus(nom);
}

void PortalTest::answeringPortalOffersTheNativeChooser()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // The portal answers from a thread of its own: the question waits for it
    // on the main thread.
    QThread fil;
    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread.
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
        // An answering portal is not enough: the native chooser is used while the theme variable
        // names the portal, and no longer once it is unset.
        QVERIFY(frenchinterface::useNativeChooser());
        qunsetenv("QT_QPA_PLATFORMTHEME");
        QVERIFY(!frenchinterface::useNativeChooser());
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("portail"));
    // The object is unregistered first, then its thread is stopped and waited for. Only after that
    // can this thread delete it without a call still running on it.
    fil.quit();
    fil.wait();
    delete portail;
}

TAVRONIK_TEST_MAIN_GUI(PortalTest)
#include "tst_portal.moc"
