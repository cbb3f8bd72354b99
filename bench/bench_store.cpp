// Opening the store with every stay in memory, and saving one change, each
// beside the raw QtSql work it stands on (a SELECT * of the same rows; one
// UPDATE in a transaction).
#include "BenchMain.h"
#include "StoreFixture.h"

#include "model/Reservation.h"
#include "model/TavroPersistence.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int kStays = 10000;

const QString& storePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Tavronik.sqlite"));
        fillStore(p, kStays, 5, 2000);
        return p;
    }();
    return path;
}

void OpenAndFetchAllStays(benchmark::State& state)
{
    for (auto _ : state) {
        auto p = TavroPersistence::ouvrirFichier(storePath());
        const QList<Reservation*> all = p->viewContext().fetch<Reservation>();
        if (all.size() != kStays)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(OpenAndFetchAllStays)->Unit(benchmark::kMillisecond);

void RawSelectAllStays(benchmark::State& state)
{
    for (auto _ : state) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(storePath());
            db.open();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM Reservation"));
            const int columns = q.record().count();
            int rows = 0;
            while (q.next()) {
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++rows;
            }
            if (rows != kStays)
                state.SkipWithError("wrong count");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
}
BENCHMARK(RawSelectAllStays)->Unit(benchmark::kMillisecond);

void SaveOneChangedStay(benchmark::State& state)
{
    auto p = TavroPersistence::ouvrirFichier(storePath());
    Reservation* r = p->viewContext().fetch<Reservation>().at(kStays / 2);
    int n = 0;
    for (auto _ : state) {
        r->setNotes(QStringLiteral("Note %1").arg(++n));
        if (!p->viewContext().save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveOneChangedStay)->Unit(benchmark::kMillisecond);

void RawUpdateOneStay(benchmark::State& state)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(storePath());
        db.open();
        QSqlQuery journal(db);
        journal.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        journal.finish();
        int n = 0;
        for (auto _ : state) {
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE Reservation SET notes = ? WHERE id = ?"));
            q.addBindValue(QStringLiteral("Note %1").arg(++n));
            q.addBindValue(kStays / 2);
            if (!q.exec() || q.numRowsAffected() != 1 || !db.commit())
                state.SkipWithError("raw update failed");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}
BENCHMARK(RawUpdateOneStay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] { storePath(); });
}
