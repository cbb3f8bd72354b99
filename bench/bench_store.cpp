// Opening the store with every stay in memory, and saving one change, each
// beside the raw QtSql work it stands on (a SELECT * of every table; one
// UPDATE in a transaction).
#include "BenchMain.h"
#include "StoreFixture.h"

#include "model/Reservation.h"
#include "model/TavroPersistence.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

namespace {

QString storePath(const benchmark::State& state)
{
    // The benchmark's argument is the number of stays; callers ask for the path ahead of their
    // timing loop, so the lookup is not counted.
    return cachedStore(int(state.range(0)));
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void OpenAndFetchAllStays(benchmark::State& state)
{
    const QString path = storePath(state);
    for (auto _ : state) {
        // Reopened on each turn: `p` dies at the end of the loop body, so closing the store is
        // timed along with opening it.
        auto p = TavroPersistence::ouvrirFichier(path);
        const QList<Reservation*> all = p->viewContext().fetch<Reservation>();
        if (all.size() != state.range(0))
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(OpenAndFetchAllStays)->Apply(sizes);

// The same rows as the store reads: every table.
void RawSelectAllStays(benchmark::State& state)
{
    const QString path = storePath(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(rawReadAll(path));
}
BENCHMARK(RawSelectAllStays)->Apply(sizes);

void SaveOneChangedStay(benchmark::State& state)
{
    auto p = TavroPersistence::ouvrirFichier(storePath(state));
    // The middle stay: index 500 for 1000 stays. `r` is used while `p` and its context are still
    // open.
    Reservation* r = p->viewContext().fetch<Reservation>().at(int(state.range(0)) / 2);
    int n = 0;
    for (auto _ : state) {
        // The counter makes each text differ from the previous turn's ("Note 1", "Note 2"), so
        // there is a change to save.
        r->setNotes(QStringLiteral("Note %1").arg(++n));
        if (!p->viewContext().save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveOneChangedStay)->Apply(sizes);

void RawUpdateOneStay(benchmark::State& state)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(storePath(state));
        db.open();
        QSqlQuery journal(db);
        journal.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        journal.finish();
        int n = 0;
        for (auto _ : state) {
            db.transaction();
            QSqlQuery q(db);
            // Prepared again on each turn, so the figure includes parsing the statement.
            q.prepare(QStringLiteral("UPDATE Reservation SET notes = ? WHERE id = ?"));
            q.addBindValue(QStringLiteral("Note %1").arg(++n));
            q.addBindValue(int(state.range(0)) / 2);
            // The order matters: the commit runs, inside the timing, only once exactly one row was
            // updated.
            if (!q.exec() || q.numRowsAffected() != 1 || !db.commit())
                state.SkipWithError("raw update failed");
        }
    }
    // Qt wants no connection or query object left when a connection is removed, hence the inner
    // block; the name is then free for the next run.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}
BENCHMARK(RawUpdateOneStay)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] {
        // The same sizes as in sizes(); keep the two lists in step.
        for (const int n : {1000, 10000, 100000})
            cachedStore(n);
    });
}
