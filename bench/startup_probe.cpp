// The time to the first painted frame, printed in milliseconds from the
// start of main(), with the peak resident memory (and for the application,
// then the time until its main view is built, "content"):
//   startup_probe app --stays=N    the application's own start-up and main window
//   startup_probe window           an empty QMainWindow
//   startup_probe raw --stays=N    a raw QtSql read of every row of the store
// With --home=DIR (app), the application's folders are in DIR and kept from
// one run to the next: the first run is a first start, the next ones usual
// starts (folders made, defaults written, stays already ended).
// With --image=FILE, the windows' first frame as they reached the screen is
// saved too, then the main view under the launch overlay as it is laid out
// (FILE.contenu.png): to compare two builds (the saving is then timed too).
#include "AppFixture.h"
#include "StoreFixture.h"

#include "app/TavronikApp.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QElapsedTimer chrono;
    chrono.start();
    const int stays = extraireNombreSejours(argc, argv, 10000);
    auto option = [&](const char* nom) {
        const std::size_t n = std::strlen(nom);
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], nom, n) == 0) {
                const QString valeur = QString::fromLocal8Bit(argv[i] + n);
                for (int j = i; j < argc; ++j)
                    argv[j] = argv[j + 1];
                --argc;
                return valeur;
            }
        }
        return QString();
    };
    const QString image = option("--image=");
    const QString maison = option("--home=");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("app");
    if (mode == QStringLiteral("raw")) {
        // The store is written (once, cached) before the timing starts.
        const QString path = cachedStore(stays);
        chrono.restart();
        QCoreApplication app(argc, argv);
        const qint64 valeurs = rawReadAll(path);
        std::printf("raw %d %.1f ms %.1f MiB (%lld values)\n", stays, double(chrono.nsecsElapsed()) / 1e6, peakRssMiB(),
                    static_cast<long long>(valeurs));
        return 0;
    }
    if (mode == QStringLiteral("app"))
        preparerDossierApplication(stays, maison);
    chrono.restart();
    QApplication app(argc, argv);
    configurerApplication(app);
    int code = 0;
    auto fin = [&] {
        std::printf("%s %d %.1f ms %.1f MiB\n", qPrintable(mode), mode == QStringLiteral("app") ? stays : 0,
                    double(chrono.nsecsElapsed()) / 1e6, peakRssMiB());
        std::fflush(stdout);
        if (!image.isEmpty()) {
            for (QWindow* fenetre : QGuiApplication::topLevelWindows()) {
                if (fenetre->isVisible())
                    fenetre->screen()->grabWindow(fenetre->winId()).save(image);
            }
        }
        if (mode != QStringLiteral("app")) {
            QCoreApplication::quit();
            return;
        }
        // Then the time until the main view under the launch overlay is
        // built. Out once it is: what the events queued after it do (the
        // reminders window) may take long, and is not timed.
        auto* attente = new QTimer(&app);
        QObject::connect(attente, &QTimer::timeout, &app, [&, attente] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (QWidget* root = w->findChild<QWidget*>(QStringLiteral("root-view"))) {
                    attente->stop();
                    std::printf("content %d %.1f ms\n", stays, double(chrono.nsecsElapsed()) / 1e6);
                    std::fflush(stdout);
                    if (!image.isEmpty())
                        root->grab().save(image + QStringLiteral(".contenu.png"));
                    QCoreApplication::quit();
                    return;
                }
            }
        });
        attente->start(0);
    };
    apresPremierePeinture(fin);
    if (mode == QStringLiteral("app")) {
        TavronikApp tavronik(UserDefaults::standard());
        tavronik.init();
        tavronik.showMainWindow();
        code = app.exec();
    } else {
        QMainWindow fenetre;
        fenetre.resize(1200, 800);
        fenetre.show();
        code = app.exec();
    }
    TavroPersistence::installShared(nullptr);
    return code;
}
