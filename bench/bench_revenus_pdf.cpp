// The revenue PDF of all years over a store of 20,000 stays, its detail
// kept to its first 10,000 rows (five accommodations, so with the
// accommodation column), as the page's "Exporter PDF" draws them after the
// save panel. The texts of the report apart, then the whole report drawn
// and ended in memory, with its pages per second.
//     bench_revenus_pdf [--pdf FILE] [benchmark options]
// --pdf writes that report to the file, then quits.
#include "MaisonBench.h"
#include "StoreFixture.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/pdf/DocumentPdf.h"
#include "reports/revenue/FiguresRevenus.h"
#include "reports/revenue/PdfRevenus.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr qsizetype kLignes = 10000;

struct Fixture
{
    std::unique_ptr<TavroPersistence> persistence;
    InstantaneRevenus instantane;
    FiguresRevenus figures;

    explicit Fixture(int stays) : persistence(TavroPersistence::ouvrirFichier(cachedStore(stays)))
    {
        ObjectContext& ctx = persistence->viewContext();
        const QList<Settings*> gites = ctx.fetch<Settings>(
            {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
        instantane = InstantaneRevenus(ctx.fetch<Reservation>(), gites, QDateTime::currentDateTime());
        figures = FiguresRevenus::calculer(instantane,
                                           {GiteSelection::kTous, std::nullopt, std::nullopt, VueRevenus::séjours});
        figures.detailReservations.resize(std::min<qsizetype>(figures.detailReservations.size(), kLignes));
    }
};

Fixture& fixture()
{
    return fixtureParTaille<Fixture>(20000);
}

void RevenuePdfTexts(benchmark::State& state)
{
    const FiguresRevenus& figures = fixture().figures;
    for (auto _ : state) {
        const pdfrevenus::ContenuPdfRevenus contenu = pdfrevenus::contenu(figures);
        benchmark::DoNotOptimize(contenu.detail.lignes.size());
    }
    state.counters["rows"] = double(figures.detailReservations.size());
}
BENCHMARK(RevenuePdfTexts)->Unit(benchmark::kMillisecond);

void RevenuePdf(benchmark::State& state)
{
    const FiguresRevenus& figures = fixture().figures;
    int pages = 0;
    qsizetype octets = 0;
    for (auto _ : state) {
        const pdfrevenus::ContenuPdfRevenus contenu = pdfrevenus::contenu(figures);
        DocumentPdf document(DocumentPdf::Repere::OrigineEnBas);
        pdfrevenus::dessinerPDF(document, contenu);
        pages = document.nombrePages();
        const std::optional<QByteArray> pdf = document.terminer();
        if (!pdf)
            state.SkipWithError("no PDF");
        octets = pdf ? pdf->size() : 0;
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["rows"] = double(figures.detailReservations.size());
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_bytes"] = double(octets);
}
BENCHMARK(RevenuePdf)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A home of its own: the countries of the accommodations are read from
    // the user defaults.
    QTemporaryDir maison;
    if (!preparerMaisonBench(maison))
        return 1;
    // The fonts of the PDF need the GUI application object.
    QGuiApplication app(argc, argv);
    fixture();
    if (argc == 3 && std::strcmp(argv[1], "--pdf") == 0) {
        const std::optional<QString> erreur =
            pdfrevenus::enregistrerPDF(pdfrevenus::contenu(fixture().figures), QString::fromLocal8Bit(argv[2]));
        if (erreur)
            std::fprintf(stderr, "bench_revenus_pdf: %s\n", qPrintable(*erreur));
        return erreur ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
