// The main window over a store of --stays=N stays (default 10,000), started
// as the application starts: one save and the reaction of the window and of
// the page shown (rebuilt and painted), the switch to each page (its first
// visit, a later one, and one right after a save), the form opened on a
// stay; each beside the save alone, the baseline of the same run. Beside the
// forms, an empty dialog opened the same way; beside every figure, a raw read
// of the same store (bench/table.sh runs them all at three sizes).
//     bench_pages --stays=100000 --benchmark_filter=Save
#include "AppFixture.h"
#include "StoreFixture.h"

#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/PageSwitch.h"
#include "app/RootView.h"
#include "app/TavronikApp.h"
#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureView.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/form/NewReservationView.h"

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

int g_stays = 10000;
TavronikApp* g_app = nullptr;

MainWindow& fenetre()
{
    return *g_app->mainWindow();
}
ObjectContext& contexte()
{
    return g_app->context();
}

void peindre(QWidget& w)
{
    peindreJusquAuRepos(w);
}

Reservation* sejourDuMilieu()
{
    const QList<Reservation*> tous = contexte().fetch<Reservation>();
    return tous.at(tous.size() / 2);
}

void changerNote(Reservation* r, int& n)
{
    r->setNotes(QStringLiteral("Note %1").arg(++n));
}

void afficher(SidebarItem page)
{
    fenetre().rootView()->selectionner(page);
    peindre(fenetre());
}

// The baseline: the store's own save of one changed note, with no window
// following it.
void SaveAlone(benchmark::State& state)
{
    afficher(SidebarItem::dashboard);
    Reservation* r = sejourDuMilieu();
    int n = 0;
    // The window is set aside: only the store works.
    QObject::disconnect(&contexte(), &ObjectContext::changed, nullptr, nullptr);
    for (auto _ : state) {
        changerNote(r, n);
        if (!contexte().save())
            state.SkipWithError("save failed");
    }
}

// One save and the reaction of the window and of the page shown, painted.
void saveThenPage(benchmark::State& state, SidebarItem page)
{
    afficher(page);
    Reservation* r = sejourDuMilieu();
    int n = 0;
    for (auto _ : state) {
        changerNote(r, n);
        if (!contexte().save())
            state.SkipWithError("save failed");
        peindre(fenetre());
    }
}

// A save that moves a stay (its arrival changes), which every page follows.
void saveMoveThenPage(benchmark::State& state, SidebarItem page)
{
    afficher(page);
    Reservation* r = sejourDuMilieu();
    const QDateTime arrivee = r->startDate();
    bool decale = false;
    for (auto _ : state) {
        decale = !decale;
        r->setStartDate(decale ? arrivee.addSecs(3600) : arrivee);
        if (!contexte().save())
            state.SkipWithError("save failed");
        peindre(fenetre());
    }
}

SidebarItem autrePage(SidebarItem page)
{
    return page == SidebarItem::dashboard ? SidebarItem::clients : SidebarItem::dashboard;
}

// The first visit: the page built, as the owner first chooses it, from
// another page shown.
void firstVisitTo(benchmark::State& state, SidebarItem page)
{
    for (auto _ : state) {
        state.PauseTiming();
        afficher(autrePage(page));
        fenetre().rootView()->pages()->oublierPagesConservees();
        peindre(fenetre());
        state.ResumeTiming();
        afficher(page);
    }
}

// A later visit: the page chosen again after another one.
void switchTo(benchmark::State& state, SidebarItem page)
{
    for (auto _ : state) {
        state.PauseTiming();
        afficher(autrePage(page));
        state.ResumeTiming();
        afficher(page);
    }
}

// The switch right after a save made on another page: what the page kept
// from its last opening no longer holds, as when the owner has just edited.
void switchAfterSaveTo(benchmark::State& state, SidebarItem page)
{
    Reservation* r = sejourDuMilieu();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        afficher(autrePage(page));
        changerNote(r, n);
        if (!contexte().save())
            state.SkipWithError("save failed");
        peindre(fenetre());
        state.ResumeTiming();
        afficher(page);
    }
}

// The window active again, as when the owner clicks in it to open a form:
// the form's opening deactivates it, as it does on the desktop.
void reactiver()
{
    fenetre().activateWindow();
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != &fenetre())
        std::fprintf(stderr, "the window could not be activated\n");
}

void OpenInvoiceFormOnStay(benchmark::State& state)
{
    afficher(SidebarItem::reservations);
    Reservation* r = sejourDuMilieu();
    for (auto _ : state) {
        state.PauseTiming();
        reactiver();
        state.ResumeTiming();
        NouvelleFactureView* vue = NouvelleFactureView::ouvrirPourSejour(*r, &fenetre(), [] {});
        peindre(*vue);
        state.PauseTiming();
        delete vue;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A dialog made by `ouvrir`, shown and painted, then closed untimed.
template <typename Ouvrir> void ouvrirEtPeindre(benchmark::State& state, Ouvrir ouvrir)
{
    for (auto _ : state) {
        state.PauseTiming();
        reactiver();
        state.ResumeTiming();
        auto vue = ouvrir();
        vue->show();
        peindre(*vue);
        state.PauseTiming();
        vue.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void OpenFormOnStay(benchmark::State& state)
{
    afficher(SidebarItem::reservations);
    Reservation* r = sejourDuMilieu();
    ouvrirEtPeindre(state, [&] { return std::make_unique<NewReservationView>(contexte(), r, &fenetre()); });
}

// The form opened on another stay each time, as the owner goes from one to
// the next: its texts (guest, dates, amounts) are new to the window.
void OpenFormOnEachStay(benchmark::State& state)
{
    afficher(SidebarItem::reservations);
    const QList<Reservation*> tous = contexte().fetch<Reservation>();
    qsizetype k = 0;
    ouvrirEtPeindre(state, [&] {
        k = (k + 7919) % tous.size();
        return std::make_unique<NewReservationView>(contexte(), tous.at(k), &fenetre());
    });
}

// The baseline of the forms: an empty dialog of the reservation form's
// smallest size, window-modal over the window as the forms are, shown and
// painted the same way.
void EmptyDialog(benchmark::State& state)
{
    afficher(SidebarItem::reservations);
    ouvrirEtPeindre(state, [] {
        auto vue = std::make_unique<QDialog>(&fenetre());
        vue->setWindowModality(Qt::WindowModal);
        vue->resize(NewReservationView::kLargeurMinimum, NewReservationView::kHauteurMinimum);
        return vue;
    });
}

// The baseline of the data: every row of the same store read with plain
// queries, each value once, no object made (a connection of its own, opened
// and closed each time).
void RawRead(benchmark::State& state)
{
    const QString store = cachedStore(g_stays);
    qint64 valeurs = 0;
    for (auto _ : state)
        valeurs = rawReadAll(store);
    state.counters["values"] = double(valeurs);
}

void enregistrer()
{
    const std::pair<const char*, SidebarItem> pages[] = {
        {"dashboard", SidebarItem::dashboard}, {"reservations", SidebarItem::reservations},
        {"clients", SidebarItem::clients},     {"hebergements", SidebarItem::hebergements},
        {"revenus", SidebarItem::revenus},     {"taxeSejour", SidebarItem::taxeSejour},
        {"factures", SidebarItem::factures},   {"documents", SidebarItem::documents},
        {"settings", SidebarItem::settings},   {"help", SidebarItem::help},
    };
    const std::string n = "/" + std::to_string(g_stays);
    benchmark::RegisterBenchmark(("Baseline/EmptyDialog" + n).c_str(), EmptyDialog)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Baseline/RawRead" + n).c_str(), RawRead)->Unit(benchmark::kMillisecond);
    for (const auto& [nom, page] : pages) {
        benchmark::RegisterBenchmark((std::string("SaveNoteThenPage/") + nom + n).c_str(), [page = page](
                                                                                               benchmark::State& s) {
            saveThenPage(s, page);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("SaveArrivalThenPage/") + nom + n).c_str(), [page = page](
                                                                                                  benchmark::State& s) {
            saveMoveThenPage(s, page);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("FirstVisitTo/") + nom + n).c_str(), [page =
                                                                                            page](benchmark::State& s) {
            firstVisitTo(s, page);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("SwitchTo/") + nom + n).c_str(), [page = page](benchmark::State& s) {
            switchTo(s, page);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("SwitchAfterSaveTo/") + nom + n).c_str(), [page = page](
                                                                                                benchmark::State& s) {
            switchAfterSaveTo(s, page);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("OpenFormOnStay" + n).c_str(), OpenFormOnStay)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("OpenFormOnEachStay" + n).c_str(), OpenFormOnEachStay)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("OpenInvoiceFormOnStay" + n).c_str(), OpenInvoiceFormOnStay)
        ->Unit(benchmark::kMillisecond);
    // Last: it sets the window's observers aside.
    benchmark::RegisterBenchmark(("SaveAlone" + n).c_str(), SaveAlone)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    g_stays = extraireNombreSejours(argc, argv, 10000);
    preparerDossierApplication(g_stays);
    QApplication app(argc, argv);
    configurerApplication(app);
    {
        TavronikApp tavronik(UserDefaults::standard());
        g_app = &tavronik;
        demarrerFenetre(tavronik);
        facturerUnSejourSurQuatre(contexte());
        enregistrer();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_app = nullptr;
    }
    TavroPersistence::installShared(nullptr);
    return 0;
}
