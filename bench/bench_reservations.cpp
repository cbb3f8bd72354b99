// The reservations page's model over 10,000 stays, rebuilt after a save (the
// one fetch, the years, the sorting and grouping into sections, and the flat
// list the view reads), beside one plain fetch of the same stays and the
// fetch sorted on arrival that the page stands in for.
#include "BenchMain.h"
#include "StoreFixture.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"
#include "stays/PageReservations.h"
#include "stays/ReservationsListModel.h"

#include <QTemporaryDir>

#include <limits>

namespace {
constexpr int kStays = 10000;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TavroPersistence> persistence;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<GiteSelection> selection;

    Fixture()
    {
        persistence = TavroPersistence::ouvrirFichier(cachedStore(kStays));
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.json")));
        selection = std::make_unique<GiteSelection>(*defaults, GiteSelection::kTous);
    }
    ObjectContext& context() { return persistence->viewContext(); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// One change saved, as the reservation form does, outside the timing.
void saveOneChange(benchmark::State& state, Reservation* r, int& n)
{
    state.PauseTiming();
    r->setNotes(QStringLiteral("Note %1").arg(++n));
    if (!fixture().context().save())
        state.SkipWithError("save failed");
    state.ResumeTiming();
}

// Rebuilds the page's model after each save, for that selection.
void pageModelAfterSave(benchmark::State& state, GiteSelection& selection)
{
    Fixture& f = fixture();
    PageReservations page(f.context(), selection);
    // Only the timed rebuild: the page follows saves by itself otherwise.
    QObject::disconnect(&f.context(), nullptr, &page, nullptr);
    ReservationsListModel modele;
    Reservation* r = f.context().fetch<Reservation>().at(kStays / 2);
    int n = 0;
    for (auto _ : state) {
        saveOneChange(state, r, n);
        page.rafraichir();
        modele.setSections(page.sections(), page.gites());
        benchmark::DoNotOptimize(modele.rowCount());
    }
}

void PageModelAfterSave(benchmark::State& state)
{
    pageModelAfterSave(state, *fixture().selection);
}
BENCHMARK(PageModelAfterSave)->Unit(benchmark::kMillisecond);

void PageModelOneAccommodationAfterSave(benchmark::State& state)
{
    Fixture& f = fixture();
    GiteSelection selection(*f.defaults, f.context().fetch<Reservation>().first()->giteID());
    pageModelAfterSave(state, selection);
}
BENCHMARK(PageModelOneAccommodationAfterSave)->Unit(benchmark::kMillisecond);

void PlainFetchAfterSave(benchmark::State& state)
{
    Fixture& f = fixture();
    Reservation* r = f.context().fetch<Reservation>().at(kStays / 2);
    int n = 0;
    for (auto _ : state) {
        saveOneChange(state, r, n);
        const QList<Reservation*> all = f.context().fetch<Reservation>();
        if (all.size() != kStays)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(PlainFetchAfterSave)->Unit(benchmark::kMillisecond);

void FetchSortedOnArrivalAfterSave(benchmark::State& state)
{
    Fixture& f = fixture();
    Reservation* r = f.context().fetch<Reservation>().at(kStays / 2);
    int n = 0;
    for (auto _ : state) {
        saveOneChange(state, r, n);
        const QList<Reservation*> all = f.context().fetch<Reservation>(
            {.lessThan = [](const Reservation& a, const Reservation& b) { return a.startDate() > b.startDate(); }});
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(FetchSortedOnArrivalAfterSave)->Unit(benchmark::kMillisecond);

// The same order through keys read once per stay, compared as instants.
void FetchSortedOnArrivalKeysAfterSave(benchmark::State& state)
{
    Fixture& f = fixture();
    Reservation* r = f.context().fetch<Reservation>().at(kStays / 2);
    int n = 0;
    for (auto _ : state) {
        saveOneChange(state, r, n);
        // Latest first; every stay of the fixture has an arrival.
        const QList<Reservation*> all = sortedByKey(f.context().fetch<Reservation>(), [](const Reservation& s) {
            return std::numeric_limits<qint64>::max() - s.startInstant();
        });
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(FetchSortedOnArrivalKeysAfterSave)->Unit(benchmark::kMillisecond);

// Changing the year tab: the same stays regrouped, no fetch.
void YearTabChange(benchmark::State& state)
{
    Fixture& f = fixture();
    PageReservations page(f.context(), *f.selection);
    ReservationsListModel modele;
    bool annee = false;
    for (auto _ : state) {
        page.choisirAnnee(annee ? std::optional<int>(2020) : std::nullopt);
        annee = !annee;
        modele.setSections(page.sections(), page.gites());
        benchmark::DoNotOptimize(modele.rowCount());
    }
}
BENCHMARK(YearTabChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] { fixture(); });
}
