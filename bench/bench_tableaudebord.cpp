// The dashboard after a save, for 1,000, 10,000 and 100,000 stays: the one
// fetch, the snapshot of the stays, every figure and list, and the count of
// the stays whose payment is to be checked; beside them the whole save with
// the page following it, and a change of the selection (the figures again,
// no snapshot).
#include "BenchMain.h"
#include "StoreFixture.h"

#include "calendar/SejoursAVerifier.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "reports/dashboard/FiguresTableauDeBord.h"
#include "reports/dashboard/PageTableauDeBord.h"

namespace {

using Fixture = StoreTemporaire;

Fixture& fixture(int stays)
{
    return fixtureParTaille<Fixture>(stays);
}

QList<Settings*> gites(Fixture& f)
{
    return sortedByKey(f.context().fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); });
}

// What the page computes after each save, without the save: the snapshot
// and every figure, then (withReminders) the count of the stays whose payment
// is to be checked, which the reminders' rule gives over every stay.
void figuresAfterSave(benchmark::State& state, bool withReminders)
{
    Fixture& f = fixture(int(state.range(0)));
    Reservation* r = f.context().fetch<Reservation>().at(state.range(0) / 2);
    int n = 0;
    qsizetype listes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r->setNotes(QStringLiteral("Note %1").arg(++n));
        if (!f.context().save())
            state.SkipWithError("save failed");
        state.ResumeTiming();
        const QList<Reservation*> reservations = f.context().fetch<Reservation>();
        const InstantaneTableauDeBord instantane(reservations, gites(f));
        const FiguresTableauDeBord figures = FiguresTableauDeBord::calculer(
            instantane, GiteSelection::kTous, QDateTime::currentDateTime(), sourcesreservation::nomsSources());
        if (withReminders)
            benchmark::DoNotOptimize(sejoursaverifier::sejoursAVerifier(reservations).size());
        listes = figures.prochainesArrivees.size() + figures.reservationsNonReglees.size();
    }
    state.counters["rows"] = double(listes);
}

void FiguresAfterSave(benchmark::State& state)
{
    figuresAfterSave(state, false);
}
BENCHMARK(FiguresAfterSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FiguresAndRemindersAfterSave(benchmark::State& state)
{
    figuresAfterSave(state, true);
}
BENCHMARK(FiguresAndRemindersAfterSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The save itself with the page following it: what the owner waits for.
void SaveWithPage(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    PageTableauDeBord page(f.context(), selection);
    Reservation* r = f.context().fetch<Reservation>().at(state.range(0) / 2);
    for (auto _ : state) {
        r->setTotalPrice(r->totalPrice() + 1);
        if (!f.context().save())
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(page.figures().reservationsFiltrees.size());
    }
}
BENCHMARK(SaveWithPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Another accommodation in the selector: the same snapshot.
void SelectionChange(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    const QList<Settings*> g = gites(f);
    const InstantaneTableauDeBord instantane(f.context().fetch<Reservation>(), g);
    const QStringList noms = sourcesreservation::nomsSources();
    bool tous = false;
    for (auto _ : state) {
        const FiguresTableauDeBord figures = FiguresTableauDeBord::calculer(
            instantane, tous ? GiteSelection::kTous : g.first()->giteID(), QDateTime::currentDateTime(), noms);
        tous = !tous;
        benchmark::DoNotOptimize(figures.reservationsFiltrees.size());
    }
}
BENCHMARK(SelectionChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] {});
}
