// The calendar synchronisation over 1,000 and 10,000 stays: the longest
// main-thread turn of a full pass (a new calendar, an up-to-date one) against
// the in-memory store and the desktop calendar service, the incremental pass
// of one save, and one user-defaults write (a click
// in the accommodation selector) with the 10,000-entry event map present.
// The desktop benchmark needs the service, in a private session bus:
//   tests/support/run-in-dbus-session.sh build/bench/bench_calendarsync
#include "BenchMain.h"
#include "StoreFixture.h"

#include "calendar/CalendrierSync.h"
#include "calendarstore/EdsCalendarStore.h"
#include "calendarstore/MemoryCalendarStore.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>

namespace {
constexpr int kStays = 10000;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TavroPersistence> persistence;
    std::unique_ptr<UserDefaults> defaults;

    ObjectContext& context() { return persistence->viewContext(); }
};

// Every stay eligible, from 2024 on, in five accommodations; one store per
// number of stays.
Fixture& fixture(int stays = kStays)
{
    // Never destroyed: the SQL driver is gone by the time statics are.
    static auto& fixtures = *new std::map<int, Fixture>;
    Fixture& f = fixtures[stays];
    if (!f.persistence) {
        f.persistence = TavroPersistence::ouvrirFichier(f.dir.filePath(QStringLiteral("Tavronik.sqlite")));
        f.defaults = std::make_unique<UserDefaults>(f.dir.filePath(QStringLiteral("preferences.json")));
        ObjectContext& ctx = f.context();
        for (int g = 0; g < 5; ++g) {
            Settings* s = ctx.insert<Settings>();
            s->setGiteID(QStringLiteral("G%1").arg(g));
            s->setGiteName(QStringLiteral("Gîte n°%1").arg(g + 1));
        }
        for (int i = 0; i < stays; ++i) {
            Reservation* r = ctx.insert<Reservation>();
            const QDate start = QDate(2024, 1, 1).addDays(i % 3000);
            r->setGiteID(QStringLiteral("G%1").arg(i % 5));
            r->setGuestName(QStringLiteral("Voyageur %1").arg(i));
            r->setPhone(QStringLiteral("06 12 34 %1").arg(i % 100, 2, 10, QLatin1Char('0')));
            r->setStartDate(start.startOfDay());
            r->setEndDate(start.addDays(2 + i % 7).startOfDay());
            r->setNbAdultes(2);
            r->setSource(QStringLiteral("Direct"));
            r->setStatus(QStringLiteral("Confirmée"));
        }
        ctx.save();
    }
    return f;
}

// Runs the pass on the event loop to its end, the event map written; gives
// the longest time the loop went without turning. `lancer` starts the pass
// from inside the loop, so that its own synchronous part counts as a turn
// too.
PlusLongTour attendrePasse(CalendrierSync& sync, UserDefaults& defaults, const std::function<void()>& lancer = {})
{
    return mesurerPlusLongTour([&] { return !sync.passeEnCours() && !defaults.hasPendingWrite(); }, lancer);
}

std::unique_ptr<CalendrierSync> nouvelleSync(bool bureau, int stays)
{
    Fixture& f = fixture(stays);
    f.defaults->setValues({}, f.defaults->keys());
    f.defaults->flush();
    auto sync = std::make_unique<CalendrierSync>(f.context(), *f.defaults, [bureau] {
        if (bureau) {
            EdsCalendarStore::Options options;
            options.callBoundMs = 120000;
            return std::unique_ptr<CalendarStore>(new EdsCalendarStore(options));
        }
        return std::unique_ptr<CalendarStore>(new MemoryCalendarStore);
    });
    sync->demarrer();
    return sync;
}

// The calendar of the previous pass is retitled, so that the next pass makes
// a new one.
void mettreDeCote(CalendrierSync& sync, int n)
{
    for (Calendar c : sync.store().calendars()) {
        if (c.title == CalendrierSync::kTitreCalendrier) {
            c.title = QStringLiteral("Ancien %1").arg(n);
            sync.store().saveCalendar(c);
        }
    }
}

// The longest main-thread turn of a full pass, from the click (or the start)
// that runs it to the event map written, the service's set-up included.
void passeComplete(benchmark::State& state, bool bureau, bool premiere)
{
    const int stays = int(state.range(0));
    Fixture& f = fixture(stays);
    std::unique_ptr<CalendrierSync> sync = nouvelleSync(bureau, stays);
    if (sync->store().accessStatus() != CalendarAccess::FullAccess) {
        state.SkipWithError("no calendar service");
        return;
    }
    PlusLongTour plusLong;
    int n = 0;
    if (!premiere)
        attendrePasse(*sync, *f.defaults, [&] { sync->activer(); });
    for (auto _ : state) {
        if (premiere) {
            state.PauseTiming();
            // A calendar of its own each time: every event is new.
            mettreDeCote(*sync, ++n);
            sync = nouvelleSync(bureau, stays);
            state.ResumeTiming();
            plusLong.garder(attendrePasse(*sync, *f.defaults, [&] { sync->activer(); }));
        } else {
            plusLong.garder(attendrePasse(*sync, *f.defaults, [&] { sync->synchroniserTout(); }));
        }
    }
    state.counters["longest_turn_ms"] = plusLong.horloge;
    state.counters["longest_turn_cpu_ms"] = plusLong.processeur;
    state.counters["events"] = double(sync->carteEvenements().size());
}

void FullPassMemoryNewCalendar(benchmark::State& state)
{
    passeComplete(state, false, true);
}
BENCHMARK(FullPassMemoryNewCalendar)->ArgName("stays")->Arg(1000)->Arg(kStays)->Unit(benchmark::kMillisecond);

void FullPassMemoryUpToDate(benchmark::State& state)
{
    passeComplete(state, false, false);
}
BENCHMARK(FullPassMemoryUpToDate)->ArgName("stays")->Arg(1000)->Arg(kStays)->Unit(benchmark::kMillisecond);

void FullPassDesktopNewCalendar(benchmark::State& state)
{
    passeComplete(state, true, true);
}
BENCHMARK(FullPassDesktopNewCalendar)
    ->ArgName("stays")
    ->Arg(1000)
    ->Arg(kStays)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void FullPassDesktopUpToDate(benchmark::State& state)
{
    passeComplete(state, true, false);
}
BENCHMARK(FullPassDesktopUpToDate)
    ->ArgName("stays")
    ->Arg(1000)
    ->Arg(kStays)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One stay saved, its flush run (the 0.8 s wait left out).
void IncrementalPassOneSave(benchmark::State& state, bool bureau)
{
    std::unique_ptr<CalendrierSync> sync = nouvelleSync(bureau, kStays);
    if (sync->store().accessStatus() != CalendarAccess::FullAccess) {
        state.SkipWithError("no calendar service");
        return;
    }
    attendrePasse(*sync, *fixture().defaults, [&] { sync->activer(); });
    Reservation* r = fixture().context().fetch<Reservation>().at(kStays / 2);
    int n = 0;
    double plusLong = 0;
    for (auto _ : state) {
        r->setNbAdultes(qint16(1 + (++n % 4)));
        fixture().context().save();
        QElapsedTimer appel;
        appel.start();
        sync->traiterEnAttente();
        plusLong = std::max(plusLong, appel.nsecsElapsed() / 1e6);
        if (sync->passeEnCours())
            plusLong = std::max(plusLong, attendrePasse(*sync, *fixture().defaults).horloge);
    }
    state.counters["longest_loop_gap_ms"] = plusLong;
}

void IncrementalPassMemory(benchmark::State& state)
{
    IncrementalPassOneSave(state, false);
}
BENCHMARK(IncrementalPassMemory)->Unit(benchmark::kMillisecond);

void IncrementalPassDesktop(benchmark::State& state)
{
    IncrementalPassOneSave(state, true);
}
BENCHMARK(IncrementalPassDesktop)->Unit(benchmark::kMillisecond)->Iterations(20);

// A click in the accommodation selector writes its user default, with the
// event map of 10,000 stays in the same file.
void SelectorClickWithEventMap(benchmark::State& state)
{
    Fixture& f = fixture();
    QVariantMap carte;
    for (int i = 0; i < kStays; ++i)
        carte.insert(QStringLiteral("resa-%1@tavronik.invalid").arg(i, 24, 16, QLatin1Char('0')),
                     QStringLiteral("calendrier-1/évènement-%1").arg(i));
    f.defaults->setValue(CalendrierSync::kCleEvenements, carte);
    GiteSelection selection(*f.defaults, GiteSelection::kTous);
    bool bascule = false;
    for (auto _ : state) {
        selection.setSelectedID(bascule ? GiteSelection::kTous : QStringLiteral("G1"));
        bascule = !bascule;
        // What the end of the event-loop turn writes.
        f.defaults->flush();
    }
    state.counters["bytes_per_click"] =
        benchmark::Counter(double(f.defaults->writeStats().bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SelectorClickWithEventMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] { fixture(); });
}
