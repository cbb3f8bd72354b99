// One invoice drawn as PDF, as the invoices page draws it for a save, a
// preview or an e-mail: the first one (fonts loaded), then the same invoice
// 50 times in the same process. bench/facture_pdf_weasyprint.sh runs it beside
// WeasyPrint rendering the same invoice's HTML export.
//     bench_facture_pdf [--html FILE] [--pdf FILE] [benchmark options]
// --html and --pdf write that invoice's HTML export or PDF, then quit.
#include "MaisonBench.h"

#include "invoices/FactureHtml.h"
#include "invoices/FacturePdf.h"
#include "invoices/FactureService.h"
#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

QDateTime paris(int annee, int mois, int jour, int heure)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, 0), QTimeZone("Europe/Paris"));
}

// A full week in France: cleaning, two options, tourist tax, deposit paid,
// security deposit and a note; the owner liable to VAT.
FactureSaisonniere facture()
{
    FactureSaisonniere f;
    f.numero = QStringLiteral("2026-014");
    f.nomVoyageur = QStringLiteral("Élodie Marchand-Lefèvre");
    f.adresse = QStringLiteral("14 avenue des Acacias\n69006 Lyon");
    f.emailContact = QStringLiteral("elodie.marchand@example.fr");
    f.dateArrivee = paris(2026, 7, 4, 16);
    f.dateDepart = paris(2026, 7, 11, 10);
    f.dateEmission = paris(2026, 7, 11, 12);
    f.montant = 1284.6;
    f.taxeSejour = 18.9;
    f.fraisMenage = 70;
    f.options = {{QUuid::createUuid(), QStringLiteral("Linge de maison"), 45},
                 {QUuid::createUuid(), QStringLiteral("Panier gourmand du Périgord"), 38}};
    f.modePaiement = QStringLiteral("Virement");
    f.montantAcompte = 385;
    f.dateAcompte = paris(2026, 5, 2, 9);
    f.depotGarantie = 500;
    f.modeDepot = QStringLiteral("Chèque");
    f.notes = QStringLiteral("Arrivée tardive prévue vers 21 h : les clés sont dans la boîte à code.");
    f.giteID = QStringLiteral("G1");
    return f;
}

factureservice::InfosBailleur bailleur()
{
    factureservice::InfosBailleur b;
    b.nom = QStringLiteral("Claire Vasseur");
    b.adresseProprietaire = QStringLiteral("3 chemin des Vignes, 24200 Sarlat-la-Canéda");
    b.nomBien = QStringLiteral("Gîte « Le Moulin »");
    b.adresseBien = QStringLiteral("Lieu-dit Le Moulin, 24200 Sarlat-la-Canéda");
    b.siret = QStringLiteral("812 345 678 00014");
    b.capaciteBien = 6;
    b.numeroEnregistrement = QStringLiteral("24520000123AB");
    b.classement = QStringLiteral("3 étoiles");
    b.giteID = QStringLiteral("G1");
    return b;
}

void reglerFiscalite()
{
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_G1"), QStringLiteral("france"));
    d.setBoolean(QStringLiteral("tva_assujetti_G1"), true);
    d.setString(QStringLiteral("vatNumber"), QStringLiteral("FR 32 812345678"));
}

void FirstInvoicePdf(benchmark::State& state)
{
    const FactureSaisonniere f = facture();
    const factureservice::InfosBailleur b = bailleur();
    for (auto _ : state) {
        const std::optional<QByteArray> pdf = facturepdf::genererPDFFacture(f, b);
        if (!pdf)
            state.SkipWithError("no PDF");
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(FirstInvoicePdf)->Iterations(1)->Unit(benchmark::kMillisecond);

void InvoicePdf(benchmark::State& state)
{
    const FactureSaisonniere f = facture();
    const factureservice::InfosBailleur b = bailleur();
    qsizetype octets = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> pdf = facturepdf::genererPDFFacture(f, b);
        if (!pdf)
            state.SkipWithError("no PDF");
        octets = pdf ? pdf->size() : 0;
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["pdf_bytes"] = double(octets);
}
BENCHMARK(InvoicePdf)->Iterations(50)->Unit(benchmark::kMillisecond);

// The value following option in argv, removed from it with the option.
const char* extraireOption(int& argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            const char* valeur = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            return valeur;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // The fiscal settings are read from the user defaults: a home of its
    // own keeps the owner's real preferences out of reach.
    QTemporaryDir maison;
    if (!preparerMaisonBench(maison))
        return 1;
    const char* html = extraireOption(argc, argv, "--html");
    const char* pdf = extraireOption(argc, argv, "--pdf");
    QGuiApplication app(argc, argv);
    reglerFiscalite();
    if (html || pdf) {
        bool ecrit = true;
        if (html)
            ecrit = facturehtml::ecrireHTMLFacture(facture(), bailleur(), QString::fromLocal8Bit(html)) && ecrit;
        if (pdf)
            ecrit = facturepdf::ecrirePDFFacture(facture(), bailleur(), QString::fromLocal8Bit(pdf)) && ecrit;
        if (!ecrit)
            std::fputs("bench_facture_pdf: the file could not be written\n", stderr);
        return ecrit ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
