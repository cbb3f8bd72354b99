/*
 * Drives one real application object from its start-up to its windows, under Qt Test. The first
 * test builds the application, runs init() with an observer that notes the state after each step,
 * and leaves the object in m_app. The later tests reuse it: one shows the main window, and the
 * following ones act on that window, its menus and its forms. They therefore depend on declaration
 * order, and a test run alone would find no application to work on.
 */
#include "ConsoleCapture.h"
#include "PremierePeinture.h"
#include "RecordingNotifications.h"
#include "TestMain.h"

#include "app/FenetreSecondaire.h"
#include "app/HelpView.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/SplashView.h"
#include "app/TavronikApp.h"
#include "calendar/CalendrierSync.h"
#include "invoices/NouvelleFactureView.h"
#include "model/DonneesDemo.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/ReservationsView.h"
#include "stays/form/NewReservationView.h"
#include "ui/Prechauffage.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <optional>

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test recognises this name and calls it after the last test, although it is declared
    // first.
    void cleanupTestCase();
    void startupRunsTheTenStepsInOrder();
    void mainWindowOpensOnTheDashboard();
    void formsMadeReadyOutOfSightOnceTheSplashIsGone();
    void settingsWindowOpensOnceAndComesToFront();
    void helpWindowOpensFromItsCommand();
    void newReservationButtonOpensTheForm();

private:
    // Created by the first test and kept for the whole run.
    std::unique_ptr<TavronikApp> m_app;
    std::unique_ptr<RecordingNotificationCentre> m_notifications;
};

void StartupTest::cleanupTestCase()
{
    // The application goes first, while the notification recorder it was started with still
    // exists; the shared store is dropped once nothing here uses it.
    m_app.reset();
    m_notifications.reset();
    TavroPersistence::installShared(nullptr);
    appclock::setNowForTesting({});
}

void StartupTest::startupRunsTheTenStepsInOrder()
{
    // Holds only if nothing in this process has installed a store yet, so this test has to come
    // before any other that starts the application.
    QVERIFY(!TavroPersistence::hasShared());
    // The clock is fixed before the application exists, so that the dates seen during start-up do
    // not depend on the day of the run.
    appclock::setNowForTesting(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    UserDefaults& defaults = UserDefaults::standard();
    m_app = std::make_unique<TavronikApp>(defaults);
    const QString racine = QDir::homePath() + QStringLiteral("/Documents/Tavronik");
    // In place before init(), so that the authorisation request made during start-up is counted.
    m_notifications = std::make_unique<RecordingNotificationCentre>();

    // What each step has done when it ends, before the next begins.
    QStringList effets;
    // The observer keeps effets by reference, so the steps have to be reported while this function
    // is still running, which init() below does. The stays are fetched again at each call and so
    // show what the step just ended has left.
    m_app->setObservateurEtapes([&](EtapeDemarrage etape) {
        ObjectContext& ctx = m_app->context();
        const QList<Reservation*> sejours = ctx.fetch<Reservation>();
        const auto sejoursTermines = [&] {
            // True for an empty list as well; the three stays counted at the demonstration step
            // are what give this result its meaning.
            return std::all_of(sejours.begin(), sejours.end(),
                               [](const Reservation* r) { return r->status() == QStringLiteral("Terminée"); });
        };
        switch (etape) {
        case EtapeDemarrage::OuvertureStockage:
            // Booleans are written as 1 or 0: "store:1:0" means the store is at the expected path
            // and holds no Settings yet.
            effets << QStringLiteral("store:%1:%2")
                          .arg(QFileInfo(m_app->context().storePath()).absoluteFilePath() ==
                               racine + QStringLiteral("/Data/Tavronik.sqlite"))
                          .arg(ctx.count<Settings>());
            break;
        case EtapeDemarrage::DeclarationSelection:
            // Still 0 here and at the last step: start-up leaves the selection uncreated, and it
            // exists only once the main window has been shown.
            effets << QStringLiteral("selection:%1").arg(m_app->selectionCreee());
            break;
        case EtapeDemarrage::DossiersParDefaut:
            effets
                << QStringLiteral("folders:%1").arg(QFileInfo::exists(racine + QStringLiteral("/Documents/Contrats")));
            break;
        case EtapeDemarrage::AutorisationNotifications:
            effets << QStringLiteral("notifications:%1").arg(m_notifications->poster.authorizationRequests);
            break;
        case EtapeDemarrage::ReparationHebergements:
            // value(0) gives a null pointer when the list is empty, so reading the name relies on
            // this step having left a Settings object behind.
            effets << QStringLiteral("bootstrap:%1:%2")
                          .arg(ctx.count<Settings>())
                          .arg(ctx.fetch<Settings>().value(0)->giteName());
            break;
        case EtapeDemarrage::ReglagesPartages:
            effets << QStringLiteral("shared settings:%1")
                          .arg(QFileInfo::exists(racine + QStringLiteral("/Data/reglages_hebergements.json")));
            break;
        case EtapeDemarrage::SynchronisationCalendrier:
            // Started, and with the switch off the calendar service sleeps.
            effets << QStringLiteral("calendar:%1:%2")
                          .arg(CalendrierSync::partage() && CalendrierSync::partage()->demarre())
                          .arg(CalendrierSync::partage() && CalendrierSync::partage()->storeCree());
            break;
        case EtapeDemarrage::DonneesDemo:
            // "demo:2:3:1" reads as two Settings, one more than after the repair step, then three
            // stays, then the flag saying the demonstration was inserted.
            effets << QStringLiteral("demo:%1:%2:%3")
                          .arg(ctx.count<Settings>())
                          .arg(sejours.size())
                          .arg(defaults.boolean(donneesdemo::kCleDejaInseree));
            // Two months later, every demonstration stay is over: the next
            // step must find them.
            appclock::setNowForTesting(appclock::now().addDays(60));
            break;
        case EtapeDemarrage::TerminaisonAutomatique:
            // The clock was moved from 1 April to 31 May at the end of the previous step, so the
            // stays are over by the time this step looks at them.
            effets << QStringLiteral("ended:%1").arg(sejoursTermines());
            break;
        case EtapeDemarrage::RappelsReglement:
            effets << QStringLiteral("reminders:%1").arg(m_app->selectionCreee());
            break;
        }
    });
    ConsoleCapture capture;
    m_app->init();

    QCOMPARE(m_app->etapesFranchies().size(), 10);
    // The enumerators count from 1, so index 0 must hold 1 and index 9 must hold 10. The size
    // check above keeps the indexing within the list.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(int(m_app->etapesFranchies()[i]), i + 1);
    // Comparing the whole list checks the order of the steps as well as their effects; a step that
    // ran too early or too late changes its own entry.
    QCOMPARE(effets, (QStringList{
                         QStringLiteral("store:1:0"),
                         QStringLiteral("selection:0"),
                         QStringLiteral("folders:1"),
                         QStringLiteral("notifications:1"),
                         QStringLiteral("bootstrap:1:Mon Hébergement"),
                         QStringLiteral("shared settings:1"),
                         QStringLiteral("calendar:1:0"),
                         QStringLiteral("demo:2:3:1"),
                         QStringLiteral("ended:1"),
                         QStringLiteral("reminders:0"),
                     }));
    // Start-up tells the console, never the owner.
    QVERIFY(capture.output.contains(
        QStringLiteral("🔄 Base de données vide détectée : Injection des données de démonstration...")));
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void StartupTest::mainWindowOpensOnTheDashboard()
{
    // Written before the window is shown, because the selection is created only then and has to
    // meet this unknown identifier.
    UserDefaults::standard().setString(GiteSelection::kCleDefaults, QStringLiteral("ABSENT"));
    // What the start-up changed in the preferences reaches their file once
    // the first frame is painted, not before.
    const int ecrits = UserDefaults::standard().writeStats().files;
    // Empty until the first paint, which tells "not painted yet" apart from a count of zero files.
    std::optional<int> ecritsALaPeinture;
    PremierePeinture premiere([&] { ecritsALaPeinture = UserDefaults::standard().writeStats().files; });
    m_app->showMainWindow();
    MainWindow* w = m_app->mainWindow();
    QVERIFY(w);
    QTRY_VERIFY(ecritsALaPeinture.has_value());
    // The count noted at the first paint equals the one taken before showing the window: nothing
    // reached the disk in between.
    QCOMPARE(*ecritsALaPeinture, ecrits);
    QVERIFY(UserDefaults::standard().hasPendingWrite());
    QTRY_VERIFY(!UserDefaults::standard().hasPendingWrite());
    // A larger count shows that the pending change was really written, not just dropped.
    QVERIFY(UserDefaults::standard().writeStats().files > ecrits);
    QVERIFY(m_app->selectionCreee());
    QCOMPARE(w->size(), QSize(1250, 900));
    QCOMPARE(w->rootView()->selection(), std::optional<SidebarItem>(SidebarItem::dashboard));
    // The saved selection named no accommodation: back to all at first show.
    QCOMPARE(m_app->giteSelection().selectedID(), GiteSelection::kTous);
    // The correction reaches the stored preference too, not only the selection in memory.
    QCOMPARE(UserDefaults::standard().string(GiteSelection::kCleDefaults), GiteSelection::kTous);
    // The window is light whatever the desktop says.
    QVERIFY(w->rootView()->pageCourante()->palette().color(QPalette::Window).lightness() > 200);
}

// After the launch overlay, both forms are built and drawn once out of
// sight for their first opening: never shown, dropped afterwards, nothing
// written.
void StartupTest::formsMadeReadyOutOfSightOnceTheSplashIsGone()
{
    MainWindow* w = m_app->mainWindow();
    const auto* prechauffage = w->findChild<Prechauffage*>(QStringLiteral("prechauffage-formulaires"));
    QVERIFY(prechauffage);
    ObjectContext& contexte = m_app->context();
    // Reference values for the end of the test: the number of stays and the context's generation
    // must come out unchanged.
    QVERIFY(!contexte.hasChanges());
    const qsizetype sejours = contexte.fetch<Reservation>().size();
    const quint64 generation = contexte.generation();

    // The overlay may already have gone while the previous test ran the event loop. If it is still
    // there, waiting longer than the delay shows that the delay does not run while it is
    // displayed.
    if (SplashView* splash = w->splash()) {
        QTest::qWait(TavronikApp::kPrechauffageApresSplashMs + 200);
        QVERIFY(!prechauffage->enCours()); // not while the overlay is there
        splash->hideSplash();
    }
    QTRY_VERIFY(!w->splash());
    bool montre = false, formeFaite = false;
    QTimer sonde;
    // Both flags latch: once a form has been seen visible, or the preparation seen running, a
    // later tick cannot erase it. The timer fires only while the waits below run the event loop.
    connect(&sonde, &QTimer::timeout, this, [&] {
        formeFaite = formeFaite || prechauffage->enCours();
        for (QWidget* t : QApplication::topLevelWidgets())
            montre = montre || ((qobject_cast<NewReservationView*>(t) || qobject_cast<NouvelleFactureView*>(t)) &&
                                t->isVisible());
    });
    sonde.start(1);
    // The payment reminders opened over the window (the demonstration has
    // stays to check): the owner's window first, the forms once it is closed.
    QTest::qWait(TavronikApp::kPrechauffageApresSplashMs + 500);
    // While the reminders are open the preparation must be neither running nor finished, even
    // though the delay has passed; closing them lets it go on.
    if (QWidget* rappels = QApplication::activeModalWidget()) {
        QVERIFY(!prechauffage->enCours());
        QVERIFY(!prechauffage->termine());
        rappels->close();
    }
    QTRY_VERIFY_WITH_TIMEOUT(prechauffage->termine(), 15000);
    sonde.stop();
    // Proves that the probe was ticking during the preparation; without it, never having seen a
    // form would prove little.
    QVERIFY(formeFaite);
    QVERIFY(!montre);
    for (QWidget* t : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<NewReservationView*>(t) && !qobject_cast<NouvelleFactureView*>(t));
    QVERIFY(!contexte.hasChanges());
    QCOMPARE(contexte.generation(), generation);
    QCOMPARE(contexte.fetch<Reservation>().size(), sejours);
}

void StartupTest::settingsWindowOpensOnceAndComesToFront()
{
    QAction* parametres = m_app->mainWindow()->actionParametres();
    QCOMPARE(parametres->text(), QStringLiteral("Paramètres…"));
    QCOMPARE(parametres->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QVERIFY(m_app->mainWindow()->menuBar()->actions().first()->menu()->actions().contains(parametres));

    parametres->trigger();
    FenetreSecondaire* premiere = m_app->settingsWindow();
    QVERIFY(premiere);
    QCOMPARE(premiere->objectName(), QStringLiteral("settings-window"));
    QCOMPARE(premiere->windowTitle(), QStringLiteral("Paramètres"));
    QCOMPARE(premiere->size(), QSize(800, 600));
    QVERIFY(premiere->isVisible());
    premiere->lower();
    // Triggered again while the window is open, the command must keep the same window; the count
    // below also rules out a second visible one.
    parametres->trigger();
    QCOMPARE(m_app->settingsWindow(), premiere);
    int fenetres = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenetres += w->objectName() == QStringLiteral("settings-window") && w->isVisible();
    QCOMPARE(fenetres, 1);

    // Closed, it opens anew.
    premiere->close();
    // The application forgets the closed window only after the event loop has run, hence the wait
    // before triggering again.
    QTRY_VERIFY(!m_app->settingsWindow());
    parametres->trigger();
    QVERIFY(m_app->settingsWindow());
}

void StartupTest::helpWindowOpensFromItsCommand()
{
    QAction* aide = m_app->mainWindow()->actionAide();
    QCOMPARE(aide->text(), QStringLiteral("Aide Tavronik"));
    QVERIFY(aide->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Question)));
    QVERIFY(aide->shortcuts().contains(QKeySequence(Qt::Key_F1)));
    QCOMPARE(m_app->mainWindow()->menuBar()->actions().last()->text(), QStringLiteral("Aide"));
    // Equality, not mere presence: this command is the only entry of the last menu.
    QCOMPARE(m_app->mainWindow()->menuBar()->actions().last()->menu()->actions(), QList<QAction*>{aide});

    aide->trigger();
    aide->trigger();
    FenetreSecondaire* fenetre = m_app->helpWindow();
    QVERIFY(fenetre);
    QCOMPARE(fenetre->objectName(), QStringLiteral("help-window"));
    QCOMPARE(fenetre->windowTitle(), QStringLiteral("Aide Tavronik"));
    QVERIFY(qobject_cast<HelpView*>(fenetre->contenu()));
}

void StartupTest::newReservationButtonOpensTheForm()
{
    MainWindow* w = m_app->mainWindow();
    // The application menu offers no command of its own for it.
    for (const QAction* a : w->menuBar()->actions().first()->menu()->actions())
        QVERIFY(a->text() != QStringLiteral("Nouvelle réservation"));

    w->rootView()->selectionner(SidebarItem::reservations);
    // The cast gives null if another page is current, and the check stops the test before the
    // button is used.
    auto* page = qobject_cast<ReservationsView*>(w->rootView()->pageCourante());
    QVERIFY(page);
    QTest::mouseClick(page->boutonNouvelleReservation(), Qt::LeftButton);
    // Searched among the main window's children, so the form has to be parented to it; the same
    // search finds nothing once the form is closed.
    NewReservationView* vue = w->findChild<NewReservationView*>();
    QVERIFY(vue);
    QVERIFY(vue->isVisible());
    // Window modal: the form blocks the window it belongs to, not the application's other windows.
    QCOMPARE(vue->windowModality(), Qt::WindowModal);
    QCOMPARE(vue->titre()->text(), QStringLiteral("Nouvelle réservation"));
    // Closed, it is gone.
    vue->reject();
    QTRY_VERIFY(!w->findChild<NewReservationView*>());
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included after
// it, as the next line does.
TAVRONIK_TEST_MAIN_GUI(StartupTest)
#include "tst_startup.moc"
