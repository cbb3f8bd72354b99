// The first opening of a form in a session, which the page benchmarks
// cannot time (they open it again and again in one process): the
// application started over a store of --stays=N stays, the reservations
// page shown, then one form opened on the middle stay, shown and painted to
// its settled frame; printed in milliseconds on the clock and of processor
// time:
//     premiere_ouverture reservation --stays=10000
//     premiere_ouverture facture --stays=100000
// The forms are opened once the application made them ready, a moment after
// its launch overlay went (as when the owner opens one a few seconds after
// the start); with --froid, as soon as the overlay has gone, before that.
// With --prechauffage, the longest turn of the event loop while the forms are
// made ready is printed instead (clock and processor time), and the time it
// took from the overlay's end.
// With --pages, every page is visited first (the owner's session after a
// while); with --encore, the same form is opened a second time after it.
// The timed part is `ouvrirUneFois`, for callgrind's --toggle-collect.
#include "AppFixture.h"
#include "StoreFixture.h"

#include "app/MainWindow.h"
#include "app/RootView.h"
#include "app/TavronikApp.h"
#include "invoices/NouvelleFactureView.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/form/NewReservationView.h"
#include "ui/Prechauffage.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void peindre(QWidget& w)
{
    peindreJusquAuRepos(w);
}

// Opens the form, shows and paints it; returns it to be closed untimed.
[[gnu::noinline]] std::unique_ptr<QDialog> ouvrirUneFois(bool facture, TavronikApp& tavronik, Reservation& r)
{
    std::unique_ptr<QDialog> vue;
    if (facture)
        vue.reset(NouvelleFactureView::ouvrirPourSejour(r, tavronik.mainWindow(), [] {}));
    else
        vue = std::make_unique<NewReservationView>(tavronik.context(), &r, tavronik.mainWindow());
    vue->show();
    peindre(*vue);
    return vue;
}

// The longest time the loop went without turning (a 0 ms timer's ticks)
// until the forms are ready.
void mesurerPrechauffage(QWidget& fenetre)
{
    const Prechauffage* p = fenetre.findChild<Prechauffage*>();
    if (!p) {
        std::printf("no preparation of the forms\n");
        return;
    }
    QElapsedTimer total;
    total.start();
    const PlusLongTour tour = mesurerPlusLongTour([&] { return p->termine() || total.elapsed() > 30000; });
    std::printf("prechauffage longest turn %.2f ms %.2f cpu_ms, done %s after %lld ms\n", tour.horloge, tour.processeur,
                p->termine() ? "" : "NOT", total.elapsed());
}

} // namespace

int main(int argc, char** argv)
{
    const int stays = extraireNombreSejours(argc, argv, 10000);
    bool facture = false, pages = false, encore = false, froid = false, prechauffage = false;
    for (int i = 1; i < argc; ++i) {
        facture = facture || std::strcmp(argv[i], "facture") == 0;
        pages = pages || std::strcmp(argv[i], "--pages") == 0;
        encore = encore || std::strcmp(argv[i], "--encore") == 0;
        froid = froid || std::strcmp(argv[i], "--froid") == 0;
        prechauffage = prechauffage || std::strcmp(argv[i], "--prechauffage") == 0;
    }
    preparerDossierApplication(stays);
    QApplication app(argc, argv);
    configurerApplication(app);
    {
        TavronikApp tavronik(UserDefaults::standard());
        demarrerFenetre(tavronik, !froid && !prechauffage);
        if (prechauffage) {
            mesurerPrechauffage(*tavronik.mainWindow());
            TavroPersistence::installShared(nullptr);
            return 0;
        }
        facturerUnSejourSurQuatre(tavronik.context());
        MainWindow& fenetre = *tavronik.mainWindow();
        if (pages) {
            for (const auto& [nom, page] : pagesTourComplet()) {
                fenetre.rootView()->selectionner(page);
                peindre(fenetre);
            }
        }
        fenetre.rootView()->selectionner(SidebarItem::reservations);
        peindre(fenetre);
        // The owner reads the page a moment before opening a stay: what the
        // page deferred (its list laid out, its rows painted) is done.
        attendre(500);
        peindre(fenetre);
        const QList<Reservation*> tous = tavronik.context().fetch<Reservation>();
        for (int fois = 0; fois < (encore ? 2 : 1); ++fois) {
            // The second opening on another stay: its texts are new too.
            Reservation& r = *tous.at(fois == 0 ? tous.size() / 2 : tous.size() / 3);
            // The owner clicks in the window: it is the active one, and the
            // form's opening deactivates it.
            fenetre.activateWindow();
            attendre(100);
            if (QApplication::activeWindow() != &fenetre)
                std::fprintf(stderr, "the window could not be activated\n");
            QElapsedTimer chrono;
            chrono.start();
            const double debut = tempsProcesseurMs();
            std::unique_ptr<QDialog> vue = ouvrirUneFois(facture, tavronik, r);
            const double cpu = tempsProcesseurMs() - debut;
            std::printf("%s %s %d %.2f ms %.2f cpu_ms\n", facture ? "facture" : "reservation",
                        fois == 0 ? "first" : "again", stays, double(chrono.nsecsElapsed()) / 1e6, cpu);
            std::fflush(stdout);
            vue.reset();
            QCoreApplication::processEvents();
            attendre(500);
        }
    }
    TavroPersistence::installShared(nullptr);
    return 0;
}
