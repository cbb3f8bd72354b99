#include "app/MainWindow.h"

#include "app/GeometrieFenetre.h"
#include "app/RootView.h"
#include "app/SplashView.h"
#include "invoices/NouvelleFactureView.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/form/NewReservationView.h"
#include "ui/Colors.h"
#include "ui/OuvertureHebergement.h"
#include "ui/OuvertureRappels.h"
#include "ui/OuvertureSejour.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

MainWindow::MainWindow(const EnvironnementPage& environnement, QWidget* parent)
    : QMainWindow(parent), m_environnement(environnement), m_context(environnement.context)
{
    setWindowTitle(QStringLiteral("Tavronik"));
    // Guessed from the last run until the window has a frame to measure.
    const auto gardee = geometriefenetre::depuisPreference(m_environnement.defaults.value(geometriefenetre::kCle));
    m_cadreSuppose = gardee ? gardee->cadre : QMargins();
    placer(m_cadreSuppose);
    if (gardee && gardee->agrandie)
        setWindowState(windowState() | Qt::WindowMaximized);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::garderPlace);
    // The window's own colour, seen wherever no page paints.
    colors::peindreFond(*this, colors::windowBackground());

    m_contenu = new QWidget(this);
    auto* layout = new QVBoxLayout(m_contenu);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_contenu);
    m_splash = new SplashView(environnement.defaults, m_contenu);
    m_splash->attendreContenu();
    connect(m_splash, &SplashView::premiereImage, this, &MainWindow::premiereImage);

    installerCommandes();
}

void MainWindow::placer(const QMargins& cadre)
{
    QList<QRect> zones;
    QScreen* principal = QGuiApplication::primaryScreen();
    if (principal)
        zones.append(principal->availableGeometry());
    for (QScreen* ecran : QGuiApplication::screens()) {
        if (ecran != principal)
            zones.append(ecran->availableGeometry());
    }
    const auto gardee = geometriefenetre::depuisPreference(m_environnement.defaults.value(geometriefenetre::kCle));
    setGeometry(geometriefenetre::ouverture(zones, cadre, minimumSizeHint().expandedTo(minimumSize()), gardee));
}

void MainWindow::ajusterAuCadre()
{
    // The title bar and borders are known once the desktop has framed the
    // window: placed with other ones, it may reach past the screen's edge.
    if (!windowHandle() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins cadre = windowHandle()->frameMargins();
    if (cadre != m_cadreSuppose) {
        m_cadreSuppose = cadre;
        placer(cadre);
    }
}

void MainWindow::garderPlace()
{
    if (!m_premiereImage || normalGeometry().isEmpty())
        return;
    const geometriefenetre::Place place{normalGeometry(), windowHandle() ? windowHandle()->frameMargins() : QMargins(),
                                        isMaximized()};
    m_environnement.defaults.setValue(geometriefenetre::kCle, geometriefenetre::versPreference(place));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    garderPlace();
    QMainWindow::closeEvent(event);
}

void MainWindow::premiereImage()
{
    m_premiereImage = true;
    if (m_root) {
        m_root->imageAffichee();
    } else {
        // The opaque overlay is all the first frame shows: the main view
        // follows in the next turn of the event loop, before the overlay grows.
        QTimer::singleShot(0, this, &MainWindow::rootView);
    }
    // Painted, not yet on the screen: the rest of the start-up waits for
    // the next turn too, after the main view.
    QTimer::singleShot(0, this, &MainWindow::ajusterAuCadre);
    QTimer::singleShot(0, this, &MainWindow::premiereImageAffichee);
}

RootView* MainWindow::rootView()
{
    if (m_root)
        return m_root;
    m_root = new RootView(m_environnement, m_contenu);
    m_contenu->layout()->addWidget(m_root);
    m_root->lower();
    if (m_contenu->isVisible()) {
        m_root->show();
        // Activated while it held nothing to focus, the window takes the
        // focus where its activation would have put it: on the first
        // widget of the Tab chain.
        if (isActiveWindow() && !focusWidget())
            donnerFocusInitial();
    }
    if (m_premiereImage)
        m_root->imageAffichee();
    if (m_splash)
        m_splash->contenuPret();
    return m_root;
}

void MainWindow::donnerFocusInitial()
{
    const Qt::FocusPolicy tab =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & tab) == tab && !w->focusProxy() && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void MainWindow::installerCommandes()
{
    // The window colour is for the content only.
    menuBar()->setPalette(QApplication::palette());
    menuBar()->setAutoFillBackground(true);
    QMenu* application = menuBar()->addMenu(QStringLiteral("Tavronik"));
    // The pages that show stays (the reservations page, the month grid…) open
    // them in the form.
    ouverturesejour::ouvreur().installer([](Reservation& sejour, QWidget* parent) {
        if (ObjectContext* context = sejour.context())
            NewReservationView::ouvrir(parent, *context, &sejour);
    });
    // The dashboard opens the reminders window over the main window.
    ouverturerappels::ouvreur().installer([fenetre = QPointer<MainWindow>(this)](QWidget*) {
        if (fenetre)
            fenetre->rootView()->afficherFenetreRappels();
    });
    // A contract without owner sends to the accommodation's card "Propriétaire".
    ouverturehebergement::ouvreurProprietaire().installer(
        [fenetre = QPointer<MainWindow>(this)](const QString& giteID, QWidget*) {
            if (!fenetre)
                return;
            fenetre->rootView()->montrerProprietaire(giteID);
            fenetre->raise();
            fenetre->activateWindow();
        });
    m_actionParametres = application->addAction(QStringLiteral("Paramètres…"));
    m_actionParametres->setObjectName(QStringLiteral("commande-parametres"));
    m_actionParametres->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_actionParametres->setMenuRole(QAction::PreferencesRole);
    connect(m_actionParametres, &QAction::triggered, this, &MainWindow::parametresDemandes);
    application->addSeparator();
    QAction* quitter = application->addAction(QStringLiteral("Quitter Tavronik"));
    quitter->setShortcut(QKeySequence::Quit);
    quitter->setMenuRole(QAction::QuitRole);
    connect(quitter, &QAction::triggered, qApp, &QApplication::quit);

    QMenu* aide = menuBar()->addMenu(QStringLiteral("Aide"));
    m_actionAide = aide->addAction(QStringLiteral("Aide Tavronik"));
    m_actionAide->setObjectName(QStringLiteral("commande-aide"));
    // Ctrl+? needs Shift on most layouts (and more on French ones): F1 too.
    m_actionAide->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::Key_F1)});
    connect(m_actionAide, &QAction::triggered, this, &MainWindow::aideDemandee);
}

SplashView* MainWindow::splash() const
{
    return m_splash;
}
