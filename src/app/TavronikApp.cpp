#include "app/TavronikApp.h"

#include "app/MainWindow.h"
#include "model/DataFolder.h"
#include "model/GiteBootstrap.h"
#include "model/GiteSelection.h"
#include "model/ReglagesPartages.h"
#include "model/TavroPersistence.h"
#include "model/TerminaisonAutomatique.h"

TavronikApp::TavronikApp(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{}

TavronikApp::~TavronikApp()
{
    delete m_mainWindow;
}

void TavronikApp::init()
{
    // 1. The store. Without it nothing can be shown: the alert ends the process.
    if (!TavroPersistence::hasShared()) {
        QString error;
        std::optional<QString> path;
        std::unique_ptr<TavroPersistence> persistence = TavroPersistence::ouvrir(&error, &path);
        if (!persistence)
            dossier::alerteOuvertureImpossible(error, path);
        TavroPersistence::installShared(std::move(persistence));
    }
    // 2. The selection is created at its first use, by the main window.
    // 3. The default folder tree and the first bookmarks.
    dossier::initialiserDossierDocuments(m_defaults);
    // 5. At least one accommodation, identifiers everywhere.
    GiteBootstrap::run(context());
    // 6. The shared settings file: imported, exported, then kept in step.
    ReglagesPartages::demarrerReglagesPartages(m_defaults);
    // 9. Finished stays pass to "Terminée", now and at each return to the front.
    terminaison::demarrerTerminaisonAutomatique(context());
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

void TavronikApp::showMainWindow()
{
    if (!m_mainWindow)
        m_mainWindow = new MainWindow(context(), giteSelection());
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}
