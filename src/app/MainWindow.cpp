#include "app/MainWindow.h"

#include "accommodations/CompteFactures.h"
#include "app/RootView.h"
#include "app/ServicesContrats.h"
#include "app/SplashView.h"
#include "calendar/SejoursAVerifier.h"
#include "documents/EtatDescriptifAnnexe.h"
#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureView.h"
#include "platform/ObjectContext.h"
#include "stays/DocumentsSejour.h"
#include "stays/form/NewReservationView.h"
#include "ui/Colors.h"
#include "ui/OuvertureRappels.h"
#include "ui/OuvertureSejour.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindow::MainWindow(const EnvironnementPage& environnement, QWidget* parent)
    : QMainWindow(parent), m_context(environnement.context)
{
    setWindowTitle(QStringLiteral("Tavronik"));
    resize(1250, 900);
    // The window's own colour, seen wherever no page paints.
    colors::peindreFond(*this, colors::windowBackground());

    auto* contenu = new QWidget(this);
    auto* layout = new QVBoxLayout(contenu);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new RootView(environnement, contenu);
    layout->addWidget(m_root);
    setCentralWidget(contenu);
    m_splash = new SplashView(environnement.defaults, contenu);
    connect(m_splash, &SplashView::premiereImage, m_root, &RootView::imageAffichee);

    installerCommandes();
}

void MainWindow::installerCommandes()
{
    // The window colour is for the content only.
    menuBar()->setPalette(QApplication::palette());
    menuBar()->setAutoFillBackground(true);
    QMenu* application = menuBar()->addMenu(QStringLiteral("Tavronik"));
    // The pages that show stays (the reservations page, the month grid…) open
    // them, or a new one, in the form.
    ouverturesejour::ouvreur().installer([](Reservation& sejour, QWidget* parent) {
        if (ObjectContext* context = sejour.context())
            NewReservationView::ouvrir(parent, *context, &sejour);
    });
    ouverturesejour::ouvreurNouveau().installer([context = QPointer<ObjectContext>(&m_context)](QWidget* parent) {
        if (context)
            NewReservationView::ouvrir(parent, *context);
    });
    // The stays' rows issue the invoice of a stay in the invoice form.
    documentssejour::formulaireFacture().installer(
        [](Reservation& sejour, QWidget* parent, std::function<void()> factureEnregistree) {
            NouvelleFactureView::ouvrirPourSejour(sejour, parent, std::move(factureEnregistree));
        });
    // The stays' rows and the reservation form produce the contract of a stay.
    servicescontrats::installer();
    // The stays' rows e-mail a stay's état descriptif.
    documentssejour::envoyerDescriptifParMail().installer(
        [](Reservation& sejour, Settings* gite) { return EtatDescriptif::envoyerDescriptifParMail(sejour, gite); });
    // The dashboard offers the reminders window: it counts the stays the
    // window would list and opens it over the main window.
    ouverturerappels::nombreAVerifier().installer(
        [](const QList<Reservation*>& sejours) { return rappels::sejoursAVerifier(sejours).size(); });
    ouverturerappels::ouvreur().installer([root = QPointer<RootView>(m_root)](QWidget*) {
        if (root)
            root->afficherFenetreRappels();
    });
    // The question before a currency change counts the accommodation's invoices.
    facturesgite::compteFactures().installer(
        [](const QString& giteID) { return FactureStore::shared().nombreFacturesDuGite(giteID); });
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
