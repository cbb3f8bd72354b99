// The invoices page with 5,000 invoices of four accommodations over seven
// years: its rows, years and list model rebuilt from the store's change
// signal, as after every add, edit, deletion or load (the store's own file
// work is measured by bench_factures), under "__all__" and for one
// accommodation and one year.
#include "BenchMain.h"

#include "invoices/FactureStore.h"
#include "invoices/FacturesListModel.h"
#include "invoices/PageFactures.h"
#include "model/GiteSelection.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFactures = 5000;

// One set of objects for both benchmarks: the selection and the year that one leaves behind are
// still there when the other starts.
struct Fixture
{
    QTemporaryDir dossier;
    std::unique_ptr<TavroPersistence> store;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<FactureStore> factures;
    std::unique_ptr<GiteSelection> selection;
    std::unique_ptr<PageFactures> page;
    std::unique_ptr<FacturesListModel> modele;
    QStringList gites;
};

Fixture* fixture = nullptr;

void preparer()
{
    fixture = new Fixture;
    const QString racine = fixture->dossier.filePath(QStringLiteral("Tavronik"));
    QDir().mkpath(racine + QStringLiteral("/Data"));
    fixture->store = TavroPersistence::ouvrirFichier(racine + QStringLiteral("/Data/Tavronik.sqlite"));
    for (const QString& nom : {QStringLiteral("Gîte des Tilleuls"), QStringLiteral("La Bergerie"),
                               QStringLiteral("Studio du port"), QStringLiteral("Le Moulin")}) {
        Settings* s = fixture->store->viewContext().insert<Settings>();
        s->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        s->setGiteName(nom);
        // Kept in insertion order, so that an invoice can be given its accommodation by index.
        fixture->gites.append(s->giteID());
    }
    fixture->store->viewContext().save();
    fixture->defaults = std::make_unique<UserDefaults>(fixture->dossier.filePath(QStringLiteral("preferences.json")));
    // No invoices file: the list lives in the user-defaults copy alone.
    fixture->factures = std::make_unique<FactureStore>(*fixture->defaults, [] { return std::nullopt; });
    QList<FactureSaisonniere> liste;
    for (int i = 0; i < kFactures; ++i) {
        FactureSaisonniere f;
        // 2,555 days are 7 × 365: the arrivals spread evenly, about two a day, from 1 January 2020
        // (i = 0) to 29 December 2026 (i = 4999, 2,554 days later). The product stays below 13
        // million, well within an int.
        const QDateTime debut(QDate(2020, 1, 1).addDays(i * 2555 / kFactures), QTime(16, 0), QTimeZone::utc());
        // The counter follows i and does not restart with the year: i = 0 gives 2020-001, i = 999
        // gives 2021-1000. A year holds some 715 invoices, fewer than the 1,000 values of the
        // counter, so no number comes twice.
        f.numero = QStringLiteral("%1-%2").arg(debut.date().year()).arg(i % 1000 + 1, 3, 10, QLatin1Char('0'));
        f.nomVoyageur = QStringLiteral("Voyageuse n° %1").arg(i);
        f.emailContact = QStringLiteral("voyageuse%1@example.fr").arg(i);
        f.dateArrivee = debut;
        f.dateDepart = debut.addDays(7);
        f.dateEmission = f.dateDepart;
        f.montant = 700 + i % 300;
        f.estPayee = i % 2;
        // 1,250 invoices for each accommodation. As i % 2 sets the payment, those of indexes 1 and
        // 3 are all paid, those of 0 and 2 all unpaid.
        f.giteID = fixture->gites[i % 4];
        // Prepended, so the list runs from the latest arrival to the earliest.
        liste.prepend(f);
    }
    fixture->factures->setFactures(liste);
    fixture->selection = std::make_unique<GiteSelection>(*fixture->defaults, GiteSelection::kTous);
    // Built last, as it takes the store, the context, the selection and the defaults by
    // dereferencing them; the model in turn needs the page.
    fixture->page = std::make_unique<PageFactures>(*fixture->factures, fixture->store->viewContext(),
                                                   *fixture->selection, *fixture->defaults);
    fixture->modele = std::make_unique<FacturesListModel>(*fixture->page);
}

void reconstruire(benchmark::State& state)
{
    for (auto _ : state) {
        // The signal is emitted by hand over an unchanged list, so no invoice is added or saved in
        // the timed loop.
        Q_EMIT fixture->factures->facturesChanged();
        benchmark::DoNotOptimize(fixture->modele->rowCount());
    }
    // The row count goes out with the time, which shows whether the filter was in force.
    state.counters["lignes"] = double(fixture->modele->rowCount());
}

void BM_PageFacturesToutes(benchmark::State& state)
{
    // Set before the timed loop, so that the cost of changing the filter stays out of the figure.
    fixture->selection->setSelectedID(GiteSelection::kTous);
    fixture->page->choisirAnnee(std::nullopt);
    reconstruire(state);
}
BENCHMARK(BM_PageFacturesToutes)->Unit(benchmark::kMillisecond);

void BM_PageFacturesUnGiteUneAnnee(benchmark::State& state)
{
    // By arrival date, about 179 invoices match: 5,000 × 365 / 2,555 is some 714 for 2023, a
    // quarter of them for this accommodation.
    fixture->selection->setSelectedID(fixture->gites[1]);
    fixture->page->choisirAnnee(2023);
    reconstruire(state);
}
BENCHMARK(BM_PageFacturesUnGiteUneAnnee)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, preparer);
}
