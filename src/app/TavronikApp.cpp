#include "app/TavronikApp.h"

#include "app/FenetreSecondaire.h"
#include "app/MainWindow.h"
#include "app/SplashView.h"
#include "calendar/CalendrierSync.h"
#include "calendar/RappelsReglement.h"
#include "calendarstore/EdsCalendarStore.h"
#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureView.h"
#include "model/DataFolder.h"
#include "model/DonneesDemo.h"
#include "model/GiteBootstrap.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/ReglagesPartages.h"
#include "model/TavroPersistence.h"
#include "model/TerminaisonAutomatique.h"
#include "platform/NotificationCentre.h"
#include "platform/UserDefaults.h"
#include "stays/form/NewReservationView.h"
#include "ui/Prechauffage.h"

#include <QTimer>

#include <cstdlib>
#include <utility>

TavronikApp::TavronikApp(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{}

TavronikApp::~TavronikApp()
{
    libererEcritures();
    if (CalendrierSync::partage() == m_calendrierSync.get())
        CalendrierSync::installerPartage(nullptr);
    delete m_settingsWindow;
    delete m_helpWindow;
    delete m_mainWindow;
}

void TavronikApp::etapeFranchie(EtapeDemarrage etape)
{
    m_etapes.append(etape);
    if (m_observateur)
        m_observateur(etape);
}

void TavronikApp::init()
{
    // 1. The store. Without it nothing can be shown: the alert ends the process.
    //    Preferences found unreadable give back the data root they recorded
    //    first; a recorded root that is missing is named to the owner before
    //    the local store stands in for it.
    bool racineIntrouvable = false;
    if (!TavroPersistence::hasShared()) {
        datafolder::recupererPreferencesMisesDeCote(m_defaults);
        if (const std::optional<QString> racine = datafolder::racineEnregistreeIntrouvable(m_defaults)) {
            if (!datafolder::demanderDossierIntrouvable(*racine))
                std::exit(0);
            racineIntrouvable = true;
        }
        QString error;
        std::optional<QString> path;
        std::unique_ptr<TavroPersistence> persistence = TavroPersistence::ouvrir(&error, &path);
        if (!persistence)
            datafolder::alerteOuvertureImpossible(error, path);
        TavroPersistence::installShared(std::move(persistence));
    }
    etapeFranchie(EtapeDemarrage::OuvertureStockage);

    // 2. The selection is only declared here: giteSelection() creates it at
    //    its first use, when the main window's content is built.
    etapeFranchie(EtapeDemarrage::DeclarationSelection);

    // 3. The default folder tree and the first bookmarks.
    datafolder::initialiserDossierDocuments(m_defaults);
    etapeFranchie(EtapeDemarrage::DossiersParDefaut);

    // 4. Permission to notify; the answer is not waited for. The centre reads
    //    its pending list here and shows what fell due while Tavronik was
    //    closed. The desktop is only reached once the main window's first
    //    frame is on the screen (showMainWindow): until then the request and
    //    the notifications wait, in order.
    NotificationCentre::shared().requestAuthorization();
    etapeFranchie(EtapeDemarrage::AutorisationNotifications);

    // 5. At least one accommodation, identifiers everywhere.
    GiteBootstrap::run(context());
    etapeFranchie(EtapeDemarrage::ReparationHebergements);

    // 6. The shared settings file: imported, exported, then kept in step.
    ReglagesPartages::demarrerReglagesPartages(m_defaults);
    etapeFranchie(EtapeDemarrage::ReglagesPartages);

    // 7. Calendar synchronisation. The desktop calendar service is only woken
    //    once the owner has switched it on.
    if (!CalendrierSync::partage()) {
        CalendrierSync::FabriqueStore fabrique = m_fabriqueCalendrier;
        if (!fabrique)
            fabrique = [] { return std::unique_ptr<CalendarStore>(std::make_unique<EdsCalendarStore>()); };
        m_calendrierSync = std::make_unique<CalendrierSync>(context(), m_defaults, std::move(fabrique));
        CalendrierSync::installerPartage(m_calendrierSync.get());
    }
    CalendrierSync::partage()->demarrer();
    etapeFranchie(EtapeDemarrage::SynchronisationCalendrier);

    // 8. A new store gets the demonstration data; after the repairs, which
    //    make the first accommodation that this step renames.
    //    Never while a recorded root is missing: the demonstration is for a
    //    new owner, not for the store standing in for a real one.
    if (!racineIntrouvable)
        donneesdemo::injecterDonneesDemo(context(), m_defaults);
    etapeFranchie(EtapeDemarrage::DonneesDemo);

    // 9. Finished stays pass to "Terminée", now and at each return to the front.
    terminaisonautomatique::demarrerTerminaisonAutomatique(context());
    etapeFranchie(EtapeDemarrage::TerminaisonAutomatique);

    // 10. Payment reminders, rebuilt now and after every save.
    demarrerRappelsReglement(context());
    etapeFranchie(EtapeDemarrage::RappelsReglement);
}

ObjectContext& TavronikApp::context()
{
    return TavroPersistence::shared().viewContext();
}

GiteSelection& TavronikApp::giteSelection()
{
    if (!m_giteSelection)
        m_giteSelection = GiteSelection::fromDefaults(m_defaults, this);
    return *m_giteSelection;
}

void TavronikApp::montrer(QWidget* fenetre)
{
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void TavronikApp::showMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = new MainWindow(EnvironnementPage{context(), giteSelection(), m_defaults});
        connect(m_mainWindow, &MainWindow::parametresDemandes, this, &TavronikApp::showSettingsWindow);
        connect(m_mainWindow, &MainWindow::aideDemandee, this, &TavronikApp::showHelpWindow);
        // Opening the session bus blocks: not on the way to the first frame.
        // Writing the preferences changed at start (a first start makes
        // them all) waits for that frame too. A window that is not painted
        // (shown on a workspace out of sight) must not hold either back for
        // long.
        if (!std::exchange(m_ecrituresRetenues, true))
            m_defaults.holdWrites();
        const auto apresPremiereImage = [this] {
            NotificationCentre::shared().connectToDesktop();
            libererEcritures();
        };
        connect(m_mainWindow, &MainWindow::premiereImageAffichee, this, apresPremiereImage);
        QTimer::singleShot(kJoindreBureauAuPlusTardMs, this, apresPremiereImage);
        preparerFormulaires();
    }
    montrer(m_mainWindow);
}

void TavronikApp::preparerFormulaires()
{
    // The reservation form on a stored stay (its guest, dates, amounts and
    // the other stays of its accommodation, as the owner's openings show
    // them), the invoice form new and empty; nothing of them reaches the
    // store, and a change of the store starts the form being drawn again.
    ObjectContext& contexte = context();
    auto* prechauffage = new Prechauffage(
        {
            Prechauffage::Fenetre(
                [&contexte]() -> std::unique_ptr<QWidget> {
                    const QList<Reservation*> sejour = contexte.fetch<Reservation>({.limit = 1});
                    return std::make_unique<NewReservationView>(contexte, sejour.isEmpty() ? nullptr : sejour.first());
                },
                [](QWidget& vue) { static_cast<NewReservationView&>(vue).charger(); }),
            Prechauffage::Fenetre([&contexte]() -> std::unique_ptr<QWidget> {
                return std::make_unique<NouvelleFactureView>(
                    contexte, std::nullopt, nullptr, [](const FactureSaisonniere&) { return false; },
                    FactureStore::shared());
            }),
        },
        m_mainWindow);
    prechauffage->setObjectName(QStringLiteral("prechauffage-formulaires"));
    connect(&contexte, &ObjectContext::changed, prechauffage, &Prechauffage::recommencer);
    // The invoice form's directory has its names measured first, in slices,
    // so that drawing the form takes none of them in one turn.
    const auto demarrer = [prechauffage, &contexte] {
        NouvelleFactureView::preparerRepertoire(contexte);
        prechauffage->demarrer(kPrechauffageApresSplashMs);
    };
    if (SplashView* splash = m_mainWindow->splash())
        connect(splash, &SplashView::termine, prechauffage, demarrer);
    else
        demarrer();
}

void TavronikApp::libererEcritures()
{
    if (std::exchange(m_ecrituresRetenues, false))
        m_defaults.releaseWrites();
}

void TavronikApp::showSettingsWindow()
{
    if (!m_settingsWindow)
        m_settingsWindow =
            FenetreSecondaire::creerParametres(EnvironnementPage{context(), giteSelection(), m_defaults});
    montrer(m_settingsWindow);
}

void TavronikApp::showHelpWindow()
{
    if (!m_helpWindow)
        m_helpWindow = FenetreSecondaire::creerAide(EnvironnementPage{context(), giteSelection(), m_defaults});
    montrer(m_helpWindow);
}

MainWindow* TavronikApp::mainWindow() const
{
    return m_mainWindow;
}

FenetreSecondaire* TavronikApp::settingsWindow() const
{
    return m_settingsWindow;
}

FenetreSecondaire* TavronikApp::helpWindow() const
{
    return m_helpWindow;
}
