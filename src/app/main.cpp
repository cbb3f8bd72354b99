#include "app/TavronikApp.h"
#include "platform/AppActivation.h"
#include "platform/QtAlertPresenter.h"
#include "platform/Relaunch.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    relaunch::waitIfAsked();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavronik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavronik"));
    QApplication::setDesktopFileName(QStringLiteral("tavronik"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QtAlertPresenter presenter;
    alerts::setPresenter(&presenter);
    AppActivation::instance().followApplicationState();

    TavronikApp tavronik(UserDefaults::standard());
    tavronik.init();
    tavronik.showMainWindow();
    return app.exec();
}
