// The resident memory of the application over a store of --stays=N stays
// (0: the empty application), after its first frame, then after each page
// was shown and painted once, in MiB from /proc/self/status:
//     memoire_pages --stays=100000
#include "AppFixture.h"
#include "StoreFixture.h"

#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/RootView.h"
#include "app/TavronikApp.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QApplication>

#include <cstdio>

namespace {

void peindre(QWidget& w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.repaint();
}

} // namespace

int main(int argc, char** argv)
{
    const int stays = extraireNombreSejours(argc, argv, 10000);
    preparerDossierApplication(stays);
    QApplication app(argc, argv);
    configurerApplication(app);
    {
        TavronikApp tavronik(UserDefaults::standard());
        demarrerFenetre(tavronik);
        MainWindow& fenetre = *tavronik.mainWindow();
        std::printf("stays %d\nfirst frame %.1f MiB\n", stays, rssMiB());
        const auto pages = pagesTourComplet();
        for (const auto& [nom, page] : pages) {
            fenetre.rootView()->selectionner(page);
            peindre(fenetre);
            std::printf("%s %.1f MiB\n", nom, rssMiB());
        }
        std::printf("every page %.1f MiB (peak %.1f MiB)\n", rssMiB(), peakRssMiB());
        std::fflush(stdout);
    }
    TavroPersistence::installShared(nullptr);
    return 0;
}
