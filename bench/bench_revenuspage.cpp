// The revenue page over 1,000, 10,000 and 100,000 stays, shown and painted:
// a save that moves a stay (the page reads the store again and redraws), the
// same save with no page following it (the baseline of the same run), and a
// change of year or of mode (the same snapshot, the page redrawn).
#include "AppFixture.h"
#include "StoreFixture.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "reports/revenue/RevenusView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Fixture = StoreTemporaire;

Fixture& fixture(int stays)
{
    return fixtureParTaille<Fixture>(stays);
}

void peindre(QWidget& w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.repaint();
}

// The page shown over the store, or none for the baseline.
std::unique_ptr<RevenusView> page(Fixture& f, GiteSelection& selection, bool afficher)
{
    if (!afficher)
        return {};
    auto vue = std::make_unique<RevenusView>(f.context(), selection);
    vue->resize(1015, 900);
    vue->show();
    peindre(*vue);
    return vue;
}

void saveArrival(benchmark::State& state, bool avecPage)
{
    Fixture& f = fixture(int(state.range(0)));
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    const std::unique_ptr<RevenusView> vue = page(f, selection, avecPage);
    Reservation* r = f.context().fetch<Reservation>().at(state.range(0) / 2);
    const QDateTime arrivee = r->startDate();
    bool decale = false;
    for (auto _ : state) {
        decale = !decale;
        r->setStartDate(decale ? arrivee.addSecs(3600) : arrivee);
        if (!f.context().save())
            state.SkipWithError("save failed");
        if (vue)
            peindre(*vue);
    }
}

void SaveArrivalAlone(benchmark::State& state)
{
    saveArrival(state, false);
}
BENCHMARK(SaveArrivalAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void SaveArrivalThenRevenusPage(benchmark::State& state)
{
    saveArrival(state, true);
}
BENCHMARK(SaveArrivalThenRevenusPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void changeThenPaint(benchmark::State& state, bool mode)
{
    Fixture& f = fixture(int(state.range(0)));
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    const std::unique_ptr<RevenusView> vue = page(f, selection, true);
    bool bascule = false;
    for (auto _ : state) {
        bascule = !bascule;
        if (mode)
            vue->page().choisirVue(bascule ? VueRevenus::encaissements : VueRevenus::séjours);
        else
            vue->page().choisirAnnee(bascule ? std::nullopt : std::optional<int>(2020));
        peindre(*vue);
    }
}

void YearThenRevenusPage(benchmark::State& state)
{
    changeThenPaint(state, false);
}
BENCHMARK(YearThenRevenusPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ModeThenRevenusPage(benchmark::State& state)
{
    changeThenPaint(state, true);
}
BENCHMARK(ModeThenRevenusPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void OpenRevenusPage(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    for (auto _ : state)
        page(f, selection, true);
}
BENCHMARK(OpenRevenusPage)->Arg(10000)->Unit(benchmark::kMillisecond);

// The page opened after a save made with no page shown that moved a stay
// (the owner edits a stay on another page, then comes here), by stay or by
// payment.
void OpenRevenusPageAfterArrivalSave(benchmark::State& state, VueRevenus mode)
{
    const int sejours = int(state.range(0));
    Fixture& f = fixture(sejours);
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    if (mode == VueRevenus::encaissements)
        page(f, selection, true)->page().choisirVue(mode);
    page(f, selection, true);
    Reservation* r = f.context().fetch<Reservation>().at(sejours / 2);
    const QDateTime arrivee = r->startDate();
    bool decale = false;
    for (auto _ : state) {
        state.PauseTiming();
        decale = !decale;
        r->setStartDate(decale ? arrivee.addSecs(3600) : arrivee);
        if (!f.context().save())
            state.SkipWithError("save failed");
        state.ResumeTiming();
        const std::unique_ptr<RevenusView> vue = page(f, selection, true);
        if (mode == VueRevenus::encaissements) {
            vue->page().choisirVue(mode);
            peindre(*vue);
        }
    }
}

BENCHMARK_CAPTURE(OpenRevenusPageAfterArrivalSave, stays, VueRevenus::séjours)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenRevenusPageAfterArrivalSave, payments, VueRevenus::encaissements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A home of its own: the user defaults the page writes stay there.
    preparerDossierApplication(0);
    QApplication app(argc, argv);
    configurerApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
