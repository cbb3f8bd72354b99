// The notifications of the start-up on a private session bus with the
// notification daemon mock: what fell due while Tavronik was closed reaches
// the desktop, but only once the main window's first frame is painted (the
// connection to the bus blocks, and nothing of it is needed for that frame).
#include "NotificationDaemonMock.h"
#include "PremierePeinture.h"
#include "TestMain.h"

#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/TavronikApp.h"
#include "model/TavroPersistence.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FreedesktopNotifications.h"
#include "platform/NotificationCentre.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <optional>

namespace {
QJsonObject enAttente(const QString& id, const QString& titre, const QString& moment)
{
    return {{QStringLiteral("identifier"), id},
            {QStringLiteral("title"), titre},
            {QStringLiteral("body"), QStringLiteral("Corps")},
            {QStringLiteral("sound"), true},
            {QStringLiteral("trigger"), moment}};
}
} // namespace

class StartupNotificationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void dueNotificationsReachTheDesktopAfterTheFirstFrame();
    void windowNeverPaintedDoesNotHoldThemBack();

private:
    NotificationDaemonMock m_mock;
};

void StartupNotificationsTest::cleanupTestCase()
{
    appclock::setNowForTesting({});
    QVERIFY(m_mock.stop());
}

void StartupNotificationsTest::dueNotificationsReachTheDesktopAfterTheFirstFrame()
{
    QVERIFY2(m_mock.start(), qPrintable(m_mock.errorString()));
    appclock::setNowForTesting(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    // As the last session left the list: two moments of this morning, one of
    // yesterday (dropped), one to come (kept).
    const QJsonArray liste{
        enAttente(QStringLiteral("a"), QStringLiteral("Ce matin à 7 h"), QStringLiteral("2026-06-10T07:00")),
        enAttente(QStringLiteral("b"), QStringLiteral("Hier"), QStringLiteral("2026-06-09T18:00")),
        enAttente(QStringLiteral("c"), QStringLiteral("Ce matin à 8 h"), QStringLiteral("2026-06-10T08:00")),
        enAttente(QStringLiteral("d"), QStringLiteral("Ce soir"), QStringLiteral("2026-06-10T18:00")),
    };
    const QString fichier = NotificationCentre::defaultPendingFile();
    QVERIFY(QDir().mkpath(QFileInfo(fichier).absolutePath()));
    QString erreur;
    QVERIFY2(
        writeFileAtomically(
            fichier,
            QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("pending"), liste}}).toJson(),
            &erreur),
        qPrintable(erreur));

    // What the notification server had received when the first widget was
    // painted (asked synchronously: the bus keeps the order of one
    // connection's messages).
    std::optional<QStringList> recu;
    PremierePeinture premiere([&] { recu = NotificationDaemonMock::methods(); });
    {
        TavronikApp app(UserDefaults::standard());
        app.init();
        // The list is read at start, what fell due taken out of it.
        QStringList attente;
        for (const NotificationRequest& r : NotificationCentre::shared().pendingRequests())
            attente << r.identifier;
        QVERIFY2(attente.contains(QStringLiteral("d")) && !attente.contains(QStringLiteral("a")) &&
                     !attente.contains(QStringLiteral("b")) && !attente.contains(QStringLiteral("c")),
                 qPrintable(attente.join(QLatin1Char(' '))));
        app.showMainWindow();
        QTRY_VERIFY(recu.has_value());
        // Nothing asked of the desktop before the first frame, not even what it can show.
        QCOMPARE(*recu, QStringList());
        // Then both of this morning, in their order, after the question;
        // the main view was not kept waiting for them.
        QTRY_COMPARE_WITH_TIMEOUT(
            NotificationDaemonMock::methods(),
            (QStringList{QStringLiteral("GetCapabilities"), QStringLiteral("Notify:Ce matin à 7 h"),
                         QStringLiteral("Notify:Ce matin à 8 h")}),
            10000);
        QVERIFY(app.mainWindow()->findChild<RootView*>());

        // Due while the window is open: sent at once.
        appclock::setNowForTesting(QDateTime(QDate(2026, 6, 10), QTime(18, 0)));
        NotificationCentre::shared().checkDue();
        QTRY_COMPARE_WITH_TIMEOUT(NotificationDaemonMock::methods().value(3), QStringLiteral("Notify:Ce soir"), 10000);
    }
    TavroPersistence::installShared(nullptr);
}

void StartupNotificationsTest::windowNeverPaintedDoesNotHoldThemBack()
{
    QVERIFY(NotificationDaemonMock::registered());
    QTemporaryDir dossier;
    FreedesktopNotifications bureau([] { return QDBusConnection::sessionBus(); });
    NotificationCentre centre(dossier.filePath(QStringLiteral("en-attente.json")), bureau);
    NotificationCentre::setSharedForTesting(&centre);
    bool peinte = false;
    {
        TavronikApp app(UserDefaults::standard());
        app.init();
        PremierePeinture premiere([&] { peinte = true; });
        app.showMainWindow();
        // Hidden before its first frame: it is never painted.
        app.mainWindow()->hide();
        centre.addRequest(NotificationRequest{
            QStringLiteral("e"), QStringLiteral("Sans fenêtre"), QStringLiteral("Corps"), true, {}});
        QTRY_VERIFY_WITH_TIMEOUT(NotificationDaemonMock::methods().contains(QStringLiteral("Notify:Sans fenêtre")),
                                 TavronikApp::kJoindreBureauAuPlusTardMs + 5000);
        QVERIFY(!peinte);
    }
    NotificationCentre::setSharedForTesting(nullptr);
    TavroPersistence::installShared(nullptr);
}

TAVRONIK_TEST_MAIN_GUI(StartupNotificationsTest)
#include "tst_startupnotifications.moc"
