#include "app/TavronikApp.h"
#include "model/TavroPersistence.h"
#include "platform/AppActivation.h"
#include "platform/QtAlertPresenter.h"
#include "platform/Relaunch.h"
#include "platform/UserDefaults.h"
#include "ui/Apparence.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    relaunch::waitIfAsked();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavronik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavronik"));
    QApplication::setDesktopFileName(QStringLiteral("tavronik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavronik.svg")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    apparence::appliquerApparenceClaire(app);
    // Qt's own dialogs (file panels, standard buttons) in French.
    QTranslator qtFrancais;
    if (qtFrancais.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrancais);

    QtAlertPresenter presenter;
    alerts::setPresenter(&presenter);
    AppActivation::instance().followApplicationState();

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
