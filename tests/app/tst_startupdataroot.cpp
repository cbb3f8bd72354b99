#include "ConsoleCapture.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"

#include "app/TavronikApp.h"
#include "model/DataFolder.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"
#include "platform/FolderBookmark.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Start-up when the recorded data root is not what it should be. Each case
// runs in a process of its own (TAVRONIK_CAS): the store location and the
// preferences are read once per process.
class StartupDataRootTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void startup();

private:
    std::unique_ptr<TavronikApp> m_app;
};

void StartupDataRootTest::cleanupTestCase()
{
    m_app.reset();
    TavroPersistence::installShared(nullptr);
}

void StartupDataRootTest::startup()
{
    const QString cas = qEnvironmentVariable("TAVRONIK_CAS");
    const QString home = testsupport::temporaryHome();
    const QString localStore = home + QStringLiteral("/Documents/Tavronik/Data/Tavronik.sqlite");
    RecordingAlertPresenter alertes;

    if (cas == QLatin1String("missing-root")) {
        // A root on a share that is no longer mounted.
        const QString nas = home + QStringLiteral("/mnt/nas/Tavronik");
        QDir().mkpath(nas);
        const QByteArray signet = *folderbookmark::create(nas);
        QDir(home + QStringLiteral("/mnt/nas")).removeRecursively();
        UserDefaults::standard().setData(datafolder::kCleSignetStockage, signet);
        alertes.choices = {1}; // "Utiliser le dossier local"

        m_app = std::make_unique<TavronikApp>(UserDefaults::standard());
        ConsoleCapture capture;
        m_app->init();
        QCOMPARE(alertes.alertsShown.size(), 1);
        const AlertRequest& a = alertes.alertsShown.first();
        QCOMPARE(a.title, QStringLiteral("Le dossier de données est introuvable"));
        QVERIFY(a.text.contains(QStringLiteral("« ") + nas + QStringLiteral(" »")));
        QCOMPARE(a.buttons.size(), 2);
        QCOMPARE(a.buttons[0].title, QStringLiteral("Quitter"));
        // Return and Escape both quit.
        QCOMPARE(alerts::indexBoutonParDefaut(a), 0);
        QCOMPARE(alerts::indexBoutonEchap(a), 0);
        QCOMPARE(a.buttons[1].title, QStringLiteral("Utiliser le dossier local"));
        QCOMPARE(QFileInfo(m_app->context().storePath()).absoluteFilePath(), localStore);
        // No demonstration stays in the store that stands in for the real one,
        // and the bookmark stays for the next start.
        QCOMPARE(m_app->context().count<Reservation>(), 0);
        QCOMPARE(UserDefaults::standard().data(datafolder::kCleSignetStockage), std::optional<QByteArray>(signet));
    } else if (cas == QLatin1String("unreadable-preferences")) {
        // A data root on another disk, recorded in preferences that were
        // later damaged (one member no longer readable).
        const QString disque = home + QStringLiteral("/Disque/Tavronik");
        QDir().mkpath(disque + QStringLiteral("/Data"));
        QVERIFY(TavroPersistence::ouvrirFichier(disque + QStringLiteral("/Data/Tavronik.sqlite")));
        const QByteArray signet = *folderbookmark::create(disque);
        const QString prefs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                              QStringLiteral("/Tavronik/preferences.json");
        QDir().mkpath(QFileInfo(prefs).absolutePath());
        {
            QFile f(prefs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\n    \"coreDataStoreBookmark\": {\"data\": \"" + signet.toBase64() +
                    "\"},\n    \"abimee\": {\"int\": tru");
        }
        m_app = std::make_unique<TavronikApp>(UserDefaults::standard());
        ConsoleCapture capture;
        m_app->init();
        QCOMPARE(alertes.alertsShown.size(), 1);
        const AlertRequest& a = alertes.alertsShown.first();
        QCOMPARE(a.title, QStringLiteral("Les préférences étaient illisibles"));
        const std::optional<QString> aside = UserDefaults::standard().fichierMisDeCote();
        QVERIFY(aside);
        QVERIFY(QFile::exists(*aside));
        QVERIFY2(a.text.contains(*aside), qPrintable(a.text));
        QCOMPARE(QFileInfo(m_app->context().storePath()).absoluteFilePath(),
                 disque + QStringLiteral("/Data/Tavronik.sqlite"));
        QCOMPARE(UserDefaults::standard().data(datafolder::kCleSignetStockage), std::optional<QByteArray>(signet));
    } else {
        QFAIL("TAVRONIK_CAS names no case");
    }
}

TAVRONIK_TEST_MAIN_GUI(StartupDataRootTest)
#include "tst_startupdataroot.moc"
