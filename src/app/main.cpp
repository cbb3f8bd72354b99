/*
 * Sets up the process, runs the application object and closes the store after it. What must
 * precede QApplication comes first, then the interface settings and the presenters, then init(),
 * the main window and the event loop.
 */
#include "app/TavronikApp.h"
#include "model/TavroPersistence.h"
#include "platform/AppActivation.h"
#include "platform/FuseauHoraire.h"
#include "platform/Relaunch.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/FrenchInterface.h"
#include "platform/widgets/QtAlertPresenter.h"
#include "platform/widgets/QtPanelPresenter.h"
#include "ui/Apparence.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    relaunch::waitIfAsked();
    fuseauhoraire::nommerFuseauSysteme();
    frenchinterface::prepareBeforeApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavronik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavronik"));
    QApplication::setDesktopFileName(QStringLiteral("tavronik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavronik.svg")));
    frenchinterface::install();
    apparence::appliquerApparenceClaire(app);

    // Both presenters are in place before init(), which can have an alert to show, and as locals
    // of main() they outlive the application object.
    QtAlertPresenter presenter;
    alerts::setPresenter(&presenter);
    QtPanelPresenter panneaux;
    panels::setPresenter(&panneaux);
    AppActivation::instance().followApplicationState();

    // The inner block destroys the application object, with its windows and calendar
    // synchronisation, before the store they work on is released.
    int code = 0;
    {
        TavronikApp tavronik(UserDefaults::standard());
        tavronik.init();
        tavronik.showMainWindow();
        code = app.exec();
    }
    // The store closes its SQL connection while Qt's SQL layer still exists:
    // left to the exit handlers, it would outlive it.
    TavroPersistence::installShared(nullptr);
    return code;
}
