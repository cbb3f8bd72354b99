#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class CalendarStore;
class CalendrierSync;
class FenetreSecondaire;
class GiteSelection;
class MainWindow;
class ObjectContext;
class UserDefaults;

// The steps of the start-up, in the order they run.
enum class EtapeDemarrage
{
    OuvertureStockage = 1,
    DeclarationSelection,
    DossiersParDefaut,
    AutorisationNotifications,
    ReparationHebergements,
    ReglagesPartages,
    SynchronisationCalendrier,
    DonneesDemo,
    TerminaisonAutomatique,
    RappelsReglement,
};

// The application object: init() runs the start-up sequence before any
// window exists; then it opens the main window, and the settings and help
// windows from their menu commands. Every window shares the one object
// context and the one accommodation selection.
class TavronikApp : public QObject
{
    Q_OBJECT
public:
    // The notifications reach the desktop, and the preferences changed at
    // start their file, after the main window's first frame, or this long
    // after it is shown when no frame comes.
    static constexpr int kJoindreBureauAuPlusTardMs = 2000;
    // The forms are made ready for their first opening (ui/Prechauffage.h)
    // this long after the launch overlay has gone.
    static constexpr int kPrechauffageApresSplashMs = 1000;

    explicit TavronikApp(UserDefaults& defaults, QObject* parent = nullptr);
    ~TavronikApp() override;

    // The start-up sequence, in order. A store that cannot be opened ends the
    // process from here, with its alert; nothing else stops the start.
    void init();

    // The steps run so far, in order; the observer (tests) is called after
    // each one, before the next begins.
    const QList<EtapeDemarrage>& etapesFranchies() const { return m_etapes; }
    void setObservateurEtapes(std::function<void(EtapeDemarrage)> observateur)
    {
        m_observateur = std::move(observateur);
    }

    // Created at its first use, from "selectedGiteID".
    GiteSelection& giteSelection();
    bool selectionCreee() const { return m_giteSelection != nullptr; }
    ObjectContext& context();

    void showMainWindow();
    // Open the single window, or bring it to the front when it is open.
    void showSettingsWindow();
    void showHelpWindow();

    // The calendar store the synchronisation makes at its first use (tests);
    // the desktop calendar service otherwise.
    void setFabriqueCalendrier(std::function<std::unique_ptr<CalendarStore>()> fabrique)
    {
        m_fabriqueCalendrier = std::move(fabrique);
    }

    MainWindow* mainWindow() const;
    FenetreSecondaire* settingsWindow() const;
    FenetreSecondaire* helpWindow() const;

private:
    void etapeFranchie(EtapeDemarrage etape);
    static void montrer(QWidget* fenetre);
    void libererEcritures();
    void preparerFormulaires();

    UserDefaults& m_defaults;
    GiteSelection* m_giteSelection = nullptr;
    QPointer<MainWindow> m_mainWindow;
    QPointer<FenetreSecondaire> m_settingsWindow;
    QPointer<FenetreSecondaire> m_helpWindow;
    QList<EtapeDemarrage> m_etapes;
    std::function<void(EtapeDemarrage)> m_observateur;
    std::function<std::unique_ptr<CalendarStore>()> m_fabriqueCalendrier;
    std::unique_ptr<CalendrierSync> m_calendrierSync;
    bool m_ecrituresRetenues = false;
};
