// Writing 1,000 all-day events in one commit and reading them back by range,
// over the desktop calendar service and over the in-memory store. The service
// runs in a private session bus:
//   tests/support/run-in-dbus-session.sh build/bench/bench_calendarstore
#include "BenchMain.h"

#include "calendarstore/EdsCalendarStore.h"
#include "calendarstore/MemoryCalendarStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// everyEvent() reads up to the end of 2030. Event 999 starts 3,496 days after 1 January 2020, in
// July 2029; above 1,148 events the last ones would fall outside the range, neither counted nor
// removed.
constexpr int kEvents = 1000;

// A store and the identifier of its test calendar; an empty identifier means none could be made,
// and the benchmarks then skip.
struct Subject
{
    std::unique_ptr<CalendarStore> store;
    QString calendar;
};

QString createCalendar(CalendarStore& store, const QString& title)
{
    // Gives an empty identifier without full access, without a local source, or when the save
    // fails. The first local source decides; later ones are not tried.
    if (store.accessStatus() != CalendarAccess::FullAccess)
        return {};
    for (const CalendarSource& s : store.sources()) {
        if (s.type != CalendarSourceType::Local)
            continue;
        Calendar c;
        c.title = title;
        c.colour = QColor::fromRgbF(0.922f, 0.553f, 0.396f);
        c.source = s;
        // The identifier is read after the save, which fills it in.
        return store.saveCalendar(c) ? c.identifier : QString();
    }
    return {};
}

Subject& subject(bool desktop)
{
    static Subject memory, eds;
    Subject& s = desktop ? eds : memory;
    // Tested on the store, not on the calendar, so a failed set-up is not tried again by the next
    // benchmark.
    if (!s.store) {
        if (desktop)
            s.store = std::make_unique<EdsCalendarStore>();
        else
            s.store = std::make_unique<MemoryCalendarStore>();
        s.calendar = createCalendar(*s.store, QStringLiteral("Banc d'essai"));
    }
    return s;
}

// One event every three days or so from 2020 on: about ten years.
CalendarEvent eventNumber(const QString& calendar, int i)
{
    CalendarEvent e;
    e.calendarIdentifier = calendar;
    e.title = QStringLiteral("Voyageur %1 — Gîte des Chênes").arg(i);
    e.allDay = true;
    // Whole-number division gives days 0, 3, 7, 10, 14: gaps of 3 and 4 days in turn.
    e.start = QDate(2020, 1, 1).addDays(i * 7 / 2).startOfDay();
    // One second short of three days: a start on 1 January ends on 3 January at 23:59:59, before
    // the next event begins.
    e.end = e.start.addDays(3).addSecs(-1);
    e.url = QStringLiteral("tavronik://reservation/x-coredata_p%1").arg(i);
    e.notes = QStringLiteral("Arrivée : mercredi 1 janvier\nMis à jour par Tavronik : ne pas modifier ici.");
    e.alarmOffsets = {32400};
    return e;
}

QList<CalendarEvent> everyEvent(Subject& s)
{
    QList<CalendarEvent> all;
    const QDateTime end = QDate(2031, 1, 1).startOfDay();
    for (QDateTime cursor = QDate(2020, 1, 1).startOfDay(); cursor < end;) {
        // Four windows, starting in 2020, 2023, 2026 and 2029, the last cut at the end date. Event
        // 313 runs from 31 December 2022 to 2 January 2023 and so touches two of them; the test on
        // its start keeps it once.
        const QDateTime windowEnd = std::min(cursor.addYears(3), end);
        for (const CalendarEvent& e : s.store->events({s.calendar}, cursor, windowEnd)) {
            if (e.start >= cursor) // listed once, in the window it starts in
                all.append(e);
        }
        cursor = windowEnd;
    }
    return all;
}

void removeAll(Subject& s)
{
    // The list is complete before the first removal, so removing does not disturb the reading.
    for (const CalendarEvent& e : everyEvent(s))
        s.store->removeEvent(e, false);
    s.store->commit();
}

void WriteThousandEventsInOneCommit(benchmark::State& state)
{
    Subject& s = subject(state.range(0) != 0);
    if (s.calendar.isEmpty()) {
        state.SkipWithError("no calendar service");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            CalendarEvent e = eventNumber(s.calendar, i);
            // With false, the save waits for the commit() below.
            s.store->saveEvent(e, false);
        }
        QString error;
        if (!s.store->commit(&error))
            state.SkipWithError(qPrintable(error));
        // The calendar is emptied off the clock, so each iteration writes into an empty one.
        state.PauseTiming();
        removeAll(s);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(WriteThousandEventsInOneCommit)->ArgName("eds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void ReadThousandEventsByRange(benchmark::State& state)
{
    Subject& s = subject(state.range(0) != 0);
    if (s.calendar.isEmpty()) {
        state.SkipWithError("no calendar service");
        return;
    }
    // Clears what an earlier run left, or the count checked below would be wrong.
    removeAll(s);
    for (int i = 0; i < kEvents; ++i) {
        CalendarEvent e = eventNumber(s.calendar, i);
        s.store->saveEvent(e, false);
    }
    s.store->commit();
    for (auto _ : state) {
        const QList<CalendarEvent> all = everyEvent(s);
        // A store that loses or repeats events reports an error rather than a good time.
        if (all.size() != kEvents)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(ReadThousandEventsByRange)->ArgName("eds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

int main(int argc, char** argv)
{
    // Nothing to prepare: subject() builds its store on first use, once the application object
    // exists.
    return lancerBenchmarks(argc, argv, [] {});
}
