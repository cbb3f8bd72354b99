// The tourist-tax report over 1,000, 10,000 and 100,000 stays: the model the
// page rebuilds after a save (the lines of every stay, split by month and
// kept by currency, then the months table of one year), and the CSV texts of
// one year and of all years.
#include "BenchMain.h"
#include "StoreFixture.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "reports/TaxeSejourCSV.h"
#include "reports/TaxeSejourRapport.h"

#include <QTemporaryDir>

#include <map>

using namespace taxesejourcsv;
using namespace taxesejourlignes;
using namespace taxesejourrapport;

namespace {

constexpr int kAnnee = 2020;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TavroPersistence> persistence;
    QList<Reservation*> reservations;
    QList<Settings*> gites;

    explicit Fixture(int stays)
    {
        const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
        fillStore(path, stays, 5, 2000);
        persistence = TavroPersistence::ouvrirFichier(path);
        ObjectContext& ctx = persistence->viewContext();
        // The page's two fetches, which the timing leaves out.
        reservations = ctx.fetch<Reservation>(
            {.lessThan = [](const Reservation& a, const Reservation& b) { return a.startDate() < b.startDate(); }});
        gites = ctx.fetch<Settings>(
            {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
    }
};

Fixture& fixture(int stays)
{
    return fixtureParTaille<Fixture>(stays);
}

void ReportModel(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state) {
        const RapportTaxeSejour rapport(f.reservations, f.gites, GiteSelection::kTous);
        const QString devise = rapport.deviseActive(std::nullopt);
        const TableauTaxeSejour tableau(rapport.lignesAffichees(devise, kAnnee), kAnnee);
        benchmark::DoNotOptimize(tableau.total().sommes.taxe);
        benchmark::DoNotOptimize(rapport.anneesDisponibles(devise, 2026).size());
    }
    const RapportTaxeSejour rapport(f.reservations, f.gites, GiteSelection::kTous);
    state.counters["lines"] = double(rapport.lignesDeLaDevise(QStringLiteral("EUR")).size());
}

void csv(benchmark::State& state, std::optional<int> annee)
{
    Fixture& f = fixture(int(state.range(0)));
    const RapportTaxeSejour rapport(f.reservations, f.gites, GiteSelection::kTous);
    const QString devise = rapport.deviseActive(std::nullopt);
    const std::span<const LigneTaxeSéjour> lignes = rapport.lignesAffichees(devise, annee);
    const auto nom = [&](const Reservation& r) { return rapport.nomHebergementDe(r); };
    for (auto _ : state) {
        const QByteArray texte =
            csvTaxeSejour(lignes, rapport.titreExport(devise, annee), QStringLiteral("€"), nom).toUtf8();
        benchmark::DoNotOptimize(texte.size());
    }
    state.counters["lines"] = double(lignes.size());
}

void YearCsv(benchmark::State& state)
{
    csv(state, kAnnee);
}

void AllYearsCsv(benchmark::State& state)
{
    csv(state, std::nullopt);
}

BENCHMARK(ReportModel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(YearCsv)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllYearsCsv)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Fiscal settings come from the user defaults: an empty home, not the real one.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    // Each size's store is filled at its first benchmark, outside the timing.
    return lancerBenchmarks(argc, argv, [] {});
}
