// The invoice store with 5,000 invoices: adding one (reload, then both
// copies rewritten whole) and loading them, each beside a plain read of the
// same factures.json, the least that any load has to do.
#include "BenchMain.h"

#include "invoices/FactureStore.h"
#include "invoices/FichierFactures.h"
#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kFactures = 5000;

FactureSaisonniere facture(int i)
{
    FactureSaisonniere f;
    const QDateTime debut(QDate(2020, 1, 1).addDays(i % 2000), QTime(16, 0), QTimeZone::utc());
    f.numero = QStringLiteral("%1-%2").arg(2020 + i / 1000).arg(i % 1000 + 1, 3, 10, QLatin1Char('0'));
    f.reservationID = QString();
    f.nomVoyageur = QStringLiteral("Voyageuse n° %1 Lefèvre-Dubois").arg(i);
    f.adresse = QStringLiteral("%1 rue des Tilleuls\n69000 Lyon").arg(i % 90 + 1);
    f.emailContact = QStringLiteral("voyageuse%1@example.fr").arg(i);
    f.dateArrivee = debut;
    f.dateDepart = debut.addDays(7);
    f.montant = 700 + i % 300 + 0.5;
    f.taxeSejour = 12.6;
    f.modePaiement = QStringLiteral("Virement");
    f.notes = i % 3 ? QString() : QStringLiteral("Arrivée tardive prévue vers 21 h, clés dans la boîte.");
    f.estPayee = i % 2;
    f.dateEmission = f.dateDepart;
    f.giteID = QStringLiteral("0A1B2C3D-0000-4000-8000-00000000000%1").arg(i % 4);
    if (i % 4 == 0)
        f.options = {{QUuid::createUuid(), QStringLiteral("Linge de maison"), 25}};
    f.montantAcompte = 200;
    f.montantSolde = f.montant - 200;
    f.dateAcompte = debut.addDays(-30);
    f.fraisMenage = 60;
    if (i % 5 == 0) {
        f.depotGarantie = 400;
        f.modeDepot = QStringLiteral("Chèque");
    }
    return f;
}

struct Banc
{
    QTemporaryDir dossier;
    QString fichier = dossier.filePath(QStringLiteral("factures.json"));
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<FactureStore> store;
    // A second process on the same file that never writes: each of its loads
    // reads bytes it did not write, and decodes them.
    std::unique_ptr<FactureStore> lecteur;
};

Banc& banc()
{
    static Banc b = [] {
        Banc b;
        QList<FactureSaisonniere> factures;
        for (int i = 0; i < kFactures; ++i)
            factures.append(facture(i));
        const QByteArray octets = *fichierfactures::encoder(factures);
        writeFileAtomically(b.fichier, octets);
        b.defaults = std::make_unique<UserDefaults>(b.dossier.filePath(QStringLiteral("preferences.json")));
        b.defaults->setData(FactureStore::saveKey, octets);
        const QString chemin = b.fichier;
        b.store = std::make_unique<FactureStore>(*b.defaults, [chemin] { return std::optional<QString>(chemin); });
        b.lecteur = std::make_unique<FactureStore>(*b.defaults, [chemin] { return std::optional<QString>(chemin); });
        return b;
    }();
    return b;
}

void verifierNombre(benchmark::State& state, const FactureStore& store, qsizetype attendu)
{
    if (store.factures().size() != attendu)
        state.SkipWithError("wrong count");
}

// Steady state: the file holds what this store wrote last.
void AddOneInvoiceTo5000(benchmark::State& state)
{
    FactureStore& store = *banc().store;
    const FactureSaisonniere nouvelle = facture(kFactures);
    for (auto _ : state) {
        if (!store.add(nouvelle))
            state.SkipWithError("add failed");
        state.PauseTiming();
        verifierNombre(state, store, kFactures + 1);
        store.remove(nouvelle);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = double(QFileInfo(banc().fichier).size());
    state.counters["defaults_bytes"] = double(QFileInfo(banc().defaults->filePath()).size());
}
BENCHMARK(AddOneInvoiceTo5000)->Unit(benchmark::kMillisecond);

// At start-up, or after another computer changed the file: read and decode.
void Load5000Invoices(benchmark::State& state)
{
    FactureStore& store = *banc().lecteur;
    for (auto _ : state) {
        store.load();
        benchmark::DoNotOptimize(store.factures().constData());
    }
    verifierNombre(state, store, kFactures);
}
BENCHMARK(Load5000Invoices)->Unit(benchmark::kMillisecond);

// The invoices page showing again, the file unchanged since this store wrote it.
void Load5000InvoicesUnchanged(benchmark::State& state)
{
    FactureStore& store = *banc().store;
    store.save();
    for (auto _ : state) {
        store.load();
        benchmark::DoNotOptimize(store.factures().constData());
    }
    verifierNombre(state, store, kFactures);
}
BENCHMARK(Load5000InvoicesUnchanged)->Unit(benchmark::kMillisecond);

void RawReadFile(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray octets;
        readWholeFile(banc().fichier, &octets);
        benchmark::DoNotOptimize(octets.constData());
    }
}
BENCHMARK(RawReadFile)->Unit(benchmark::kMillisecond);

// Reading and parsing the JSON text, without building invoices.
void RawReadAndParseJson(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray octets;
        readWholeFile(banc().fichier, &octets);
        const QJsonDocument doc = QJsonDocument::fromJson(octets);
        benchmark::DoNotOptimize(doc.isArray());
    }
}
BENCHMARK(RawReadAndParseJson)->Unit(benchmark::kMillisecond);

// The encoding alone, which every change pays once.
void Encode5000Invoices(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<QByteArray> octets = fichierfactures::encoder(banc().store->factures());
        benchmark::DoNotOptimize(octets->constData());
    }
}
BENCHMARK(Encode5000Invoices)->Unit(benchmark::kMillisecond);

// Replacing the user-defaults copy alone (the preferences file rewritten).
void RawDefaultsCopyWrite(benchmark::State& state)
{
    QByteArray octets;
    readWholeFile(banc().fichier, &octets);
    for (auto _ : state)
        banc().defaults->setData(FactureStore::saveKey, octets);
}
BENCHMARK(RawDefaultsCopyWrite)->Unit(benchmark::kMillisecond);

// Writing the same bytes once, atomically: what the add costs at the least.
void RawAtomicWrite(benchmark::State& state)
{
    QByteArray octets;
    readWholeFile(banc().fichier, &octets);
    const QString copie = banc().dossier.filePath(QStringLiteral("copie.json"));
    for (auto _ : state)
        writeFileAtomically(copie, octets);
}
BENCHMARK(RawAtomicWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, [] { banc(); });
}
