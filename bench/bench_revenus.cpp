// The revenue report's two models after a save, for 1,000, 10,000 and
// 100,000 stays: the one fetch, the snapshot of the stays and every figure of
// the mode by stay or by payment received; after a save that moved one stay,
// the snapshot taken again from the previous one (that stay read again) and
// the figures; beside them a change of year (the figures again, no snapshot)
// and the two CSV texts of all years.
#include "BenchMain.h"
#include "StoreFixture.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "reports/revenue/ExportRevenusCSV.h"
#include "reports/revenue/FiguresRevenus.h"

#include <QTemporaryDir>

#include <memory>

namespace {

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TavroPersistence> persistence;

    explicit Fixture(int stays)
    {
        const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
        fillStore(path, stays, 5, 2000);
        persistence = TavroPersistence::ouvrirFichier(path);
    }
    ObjectContext& context() { return persistence->viewContext(); }
};

// One store per size, built at its first benchmark. A function-local static
// is destroyed before the Qt data its construction created (the SQL
// connections), as the store needs.
template <int N> Fixture& fixtureDe()
{
    static Fixture f(N);
    return f;
}

Fixture& fixture(int stays)
{
    switch (stays) {
    case 1000:
        return fixtureDe<1000>();
    case 10000:
        return fixtureDe<10000>();
    default:
        return fixtureDe<100000>();
    }
}

QList<Settings*> gites(Fixture& f)
{
    return f.context().fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
}

EtatRevenus etat(VueRevenus vue, std::optional<int> annee)
{
    return {GiteSelection::kTous, annee, std::nullopt, vue};
}

// Every figure of one mode after each save: the page's whole work.
void afterSave(benchmark::State& state, VueRevenus vue)
{
    Fixture& f = fixture(int(state.range(0)));
    Reservation* r = f.context().fetch<Reservation>().at(state.range(0) / 2);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r->setNotes(QStringLiteral("Note %1").arg(++n));
        if (!f.context().save())
            state.SkipWithError("save failed");
        state.ResumeTiming();
        const InstantaneRevenus instantane(f.context().fetch<Reservation>(), gites(f), QDateTime::currentDateTime());
        const FiguresRevenus figures = FiguresRevenus::calculer(instantane, etat(vue, 2020));
        benchmark::DoNotOptimize(figures.totalPeriode);
    }
}

void RevenueByStayAfterSave(benchmark::State& state)
{
    afterSave(state, VueRevenus::séjours);
}
BENCHMARK(RevenueByStayAfterSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void PaymentsAfterSave(benchmark::State& state)
{
    afterSave(state, VueRevenus::encaissements);
}
BENCHMARK(PaymentsAfterSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A save that moves one stay's arrival: only that stay is read again, over
// the snapshot taken before; then every figure of the mode.
void AfterArrivalSave(benchmark::State& state, VueRevenus vue)
{
    Fixture& f = fixture(int(state.range(0)));
    Reservation* r = f.context().fetch<Reservation>().at(state.range(0) / 2);
    const QDateTime arrivee = r->startDate();
    InstantaneRevenus instantane(f.context().fetch<Reservation>(), gites(f), QDateTime::currentDateTime());
    if (vue == VueRevenus::encaissements)
        instantane.encaissements();
    bool decale = false;
    for (auto _ : state) {
        state.PauseTiming();
        decale = !decale;
        r->setStartDate(decale ? arrivee.addSecs(3600) : arrivee);
        if (!f.context().save())
            state.SkipWithError("save failed");
        state.ResumeTiming();
        instantane = instantane.apresModifications({r}, QDateTime::currentDateTime());
        const FiguresRevenus figures = FiguresRevenus::calculer(instantane, etat(vue, 2020));
        benchmark::DoNotOptimize(figures.totalPeriode);
    }
}

BENCHMARK_CAPTURE(AfterArrivalSave, RevenueByStay, VueRevenus::séjours)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AfterArrivalSave, Payments, VueRevenus::encaissements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A year tab, the currency or the mode changes: the same snapshot.
void RevenueYearChange(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    const InstantaneRevenus instantane(f.context().fetch<Reservation>(), gites(f), QDateTime::currentDateTime());
    bool annee = false;
    for (auto _ : state) {
        const FiguresRevenus figures = FiguresRevenus::calculer(
            instantane, etat(VueRevenus::séjours, annee ? std::optional<int>(2020) : std::nullopt));
        annee = !annee;
        benchmark::DoNotOptimize(figures.totalPeriode);
    }
}
BENCHMARK(RevenueYearChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void csvText(benchmark::State& state, VueRevenus vue)
{
    Fixture& f = fixture(int(state.range(0)));
    const InstantaneRevenus instantane(f.context().fetch<Reservation>(), gites(f), QDateTime::currentDateTime());
    const FiguresRevenus figures = FiguresRevenus::calculer(instantane, etat(vue, std::nullopt));
    for (auto _ : state) {
        const QByteArray texte = exportrevenuscsv::exportCSV(figures).texte;
        benchmark::DoNotOptimize(texte.data());
    }
}

void RevenueCsvAllYears(benchmark::State& state)
{
    csvText(state, VueRevenus::séjours);
}
BENCHMARK(RevenueCsvAllYears)->Arg(10000)->Unit(benchmark::kMillisecond);

void PaymentsCsvAllYears(benchmark::State& state)
{
    csvText(state, VueRevenus::encaissements);
}
BENCHMARK(PaymentsCsvAllYears)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] {});
}
