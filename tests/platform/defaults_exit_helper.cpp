// Changes the standard preferences, then ends the process in the way named by
// its argument; the test reads the file afterwards.
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>

namespace {
void change()
{
    UserDefaults& d = UserDefaults::standard();
    d.setData(QStringLiteral("grand"), QByteArray(100000, 'x'));
    d.setString(QStringLiteral("petit"), QStringLiteral("premier"));
    d.setString(QStringLiteral("petit"), QStringLiteral("dernier"));
}
} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "no-loop") {
        change();
        return 0;
    }
    QCoreApplication app(argc, argv);
    UserDefaults::standard();
    if (mode == "exit") {
        change();
        std::exit(0);
    }
    if (mode == "quit" || mode == "held") {
        // Held writes are never released here: quitting writes them.
        if (mode == "held")
            UserDefaults::standard().holdWrites();
        QTimer::singleShot(0, &app, [] {
            change();
            QCoreApplication::quit();
        });
        return QCoreApplication::exec();
    }
    if (mode == "after-loop") {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        QCoreApplication::exec();
        change();
        return 0;
    }
    return 2;
}
