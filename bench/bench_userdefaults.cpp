// One small change of the preferences (the accommodation selector) and the
// write it causes, with large values present: a 3 MB invoice copy and a
// calendar event map of about 3 MB. The folder is on tmpfs (/dev/shm) where
// fdatasync costs nothing, so the figure is the store's own work; the same on
// the disk folder of TMPDIR, sync included, for comparison, and beside it the
// rewrite of a whole 4 MB file that each change used to cause.
#include "BenchMain.h"

#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder(bool tmpfs)
{
    const QString base =
        tmpfs && QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/bench-preferences-XXXXXX"));
}

void fill(UserDefaults& d)
{
    d.setData(QStringLiteral("SavedFacturesSaisonnieresKey"), QByteArray(3 * 1024 * 1024, '{'));
    QVariantMap events;
    for (int i = 0; i < 40000; ++i)
        events.insert(QStringLiteral("x-coredata://reservation/p%1").arg(i),
                      QStringLiteral("%1-evenement-tavronik").arg(i, 8, 10, QLatin1Char('0')));
    d.setValue(QStringLiteral("calendrier_sync_evenements"), events);
    for (int i = 0; i < 40; ++i)
        d.setString(QStringLiteral("pays_gite-%1").arg(i), QStringLiteral("france"));
    d.flush();
}

void SmallChangeAndItsWrite(benchmark::State& state)
{
    const bool tmpfs = state.range(0) == 1;
    const auto dir = folder(tmpfs);
    UserDefaults d(dir->filePath(QStringLiteral("preferences.json")));
    fill(d);
    const UserDefaults::WriteStats before = d.writeStats();
    int i = 0;
    for (auto _ : state) {
        d.setString(QStringLiteral("selectedGiteID"), (++i % 2) ? QStringLiteral("gite-a") : QStringLiteral("gite-b"));
        d.flush();
    }
    const UserDefaults::WriteStats after = d.writeStats();
    state.counters["files/change"] = double(after.files - before.files) / double(state.iterations());
    state.counters["bytes/change"] = double(after.bytes - before.bytes) / double(state.iterations());
    state.SetLabel(tmpfs ? "tmpfs, no sync cost" : "disk, fdatasync included");
}
BENCHMARK(SmallChangeAndItsWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void WholeFileRewrite(benchmark::State& state)
{
    const bool tmpfs = state.range(0) == 1;
    const auto dir = folder(tmpfs);
    const QString path = dir->filePath(QStringLiteral("preferences.json"));
    const QByteArray content(4 * 1024 * 1024, 'x');
    for (auto _ : state)
        writeFileAtomically(path, content);
    state.SetLabel(tmpfs ? "tmpfs, no sync cost" : "disk, fdatasync included");
}
BENCHMARK(WholeFileRewrite)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] {});
}
