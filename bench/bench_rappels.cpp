// The reminders over 1,000, 10,000 and 100,000 stays: the selection that the
// main window asks at each return of the application, and the rows that the
// reminders window recomputes after each save while it is shown.
#include "BenchMain.h"
#include "StoreFixture.h"

#include "calendar/FenetreRappels.h"
#include "calendar/SejoursAVerifier.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"

#include <QTemporaryDir>

#include <map>

namespace {

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TavroPersistence> persistence;
    QList<Reservation*> reservations;

    explicit Fixture(int stays)
    {
        const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
        fillStore(path, stays, 5, 2000);
        persistence = TavroPersistence::ouvrirFichier(path);
        reservations = persistence->viewContext().fetch<Reservation>();
    }
};

Fixture& fixture(int stays)
{
    return fixtureParTaille<Fixture>(stays);
}

void Selection(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sejoursaverifier::sejoursAVerifier(f.reservations).size());
    state.counters["kept"] = double(sejoursaverifier::sejoursAVerifier(f.reservations).size());
}

void WindowRowsAfterASave(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    ObjectContext& context = f.persistence->viewContext();
    FenetreRappels fenetre(context);
    Reservation* r = f.reservations.first();
    for (auto _ : state) {
        // A save the window follows (a price changed): the rows are computed again.
        r->setTotalPrice(r->totalPrice() + 1);
        context.save();
        benchmark::DoNotOptimize(fenetre.lignes().size());
    }
    state.counters["rows"] = double(fenetre.lignes().size());
}

BENCHMARK(Selection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowRowsAfterASave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Countries come from the user defaults: an empty home, not the real one.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    return lancerBenchmarks(argc, argv, [] {});
}
