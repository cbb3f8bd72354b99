// The price and tourist tax of 10,000 stays in one pass, as the stay form and
// the reports compute them; and the money text of 100,000 amounts beside
// std::to_chars of the same values, the floor any number-to-text can reach;
// the French date texts of 10,000 stays and the file-browser sort of 10,000
// names, as the revenue lists and the documents page need them.
#include "BenchMain.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"
#include "rules/CollationNoms.h"
#include "rules/DatesFrancaises.h"
#include "rules/Nuits.h"
#include "rules/ReglagesFiscaux.h"
#include "rules/Saison.h"
#include "rules/TarifOptimal.h"
#include "rules/TaxeSejour.h"
#include "rules/TexteMontant.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Times price, tax, money text, date text and name sorting in separate passes over inputs built
// beforehand. One shared fixture, made on its first use, fills a temporary store with
// accommodations and stays and writes matching keys to the user defaults. The price benchmark
// reads both, while the two money benchmarks walk the same list of amounts so that their times can
// be compared. The date and sort benchmarks build their own inputs before their timed loops. The
// environment has to be redirected before the fixture first touches the user defaults, which is
// why main sets it first.
constexpr int kSejours = 10000;
// The benchmark names spell out these two counts as plain text, so a new value here calls for new
// names below.
constexpr int kMontants = 100000;

// The hash and the list hold plain pointers to objects inserted through the store's context and
// delete nothing, so the store has to stay alive as long as they are read.
struct Fixture
{
    QTemporaryDir dossier;
    std::unique_ptr<TavroPersistence> store;
    QHash<QString, Settings*> gites;
    QList<Reservation*> sejours;
    std::vector<double> montants;
};

// One accommodation per country and tourist-tax mode, with its keys in the
// user defaults, and stays of 1 to 40 nights spread over them.
Fixture& fixture()
{
    // Built once and never deleted, so no destructor of the store runs during static destruction
    // at exit.
    static Fixture* f = [] {
        auto* fx = new Fixture;
        fx->store = TavroPersistence::ouvrirFichier(fx->dossier.filePath(QStringLiteral("Tavronik.sqlite")));
        ObjectContext& ctx = fx->store->viewContext();
        UserDefaults& defaults = UserDefaults::standard();
        const std::array<const char*, 5> pays = {"france", "belgique", "suisse", "luxembourg", "quebec"};
        const std::array<const char*, 3> modes = {"forfait", "pourcentage", "parChambre"};
        QList<Settings*> liste;
        int n = 0;
        for (const char* p : pays) {
            for (const char* m : modes) {
                Settings* s = ctx.insert<Settings>();
                // n runs from 1 to 15 across the two loops: GITE-1 is france with forfait, GITE-5
                // is belgique with pourcentage. The same id keys the defaults and the hash, so a
                // stay's giteID finds both.
                const QString id = QStringLiteral("GITE-%1").arg(++n);
                s->setGiteID(id);
                s->setMidSeasonPrice(80 + n);
                s->setMidSeasonWeekPrice(500 + n);
                s->setMidSeasonMonthPrice(1800 + n);
                s->setLowSeasonPrice(60 + n);
                s->setLowSeasonWeekPrice(380);
                s->setHighSeasonPrice(120 + n);
                s->setHighSeasonWeekPrice(760);
                s->setHighSeasonMonthPrice(2900);
                // The tariff, rate, ceiling and surcharge are the same everywhere, whatever the
                // mode, so the accommodations differ in tax by mode and country rather than by
                // these amounts.
                s->setTaxeSejourMode(QString::fromLatin1(m));
                s->setTaxeSejourTarif(1.5);
                s->setTaxeSejourTaux(5);
                s->setTaxeSejourPlafond(4.9);
                s->setTaxeSejourAdditionnelle(10);
                defaults.setString(QStringLiteral("pays_") + id, QString::fromLatin1(p));
                defaults.setBoolean(QStringLiteral("tva_assujetti_") + id, n % 2 == 0);
                defaults.setString(QStringLiteral("taxe_mineurs_") + id, QStringLiteral("demiTarif"));
                defaults.setInteger(QStringLiteral("taxe_chambres_") + id, 2);
                fx->gites.insert(id, s);
                liste.append(s);
            }
        }
        // A fixed seed gives the same stays and amounts at each run. The draws share one sequence,
        // so adding or moving one changes every value after it.
        QRandomGenerator rng(7);
        const QDate premier(2024, 1, 1);
        const std::array<QString, 3> saisons = {QStringLiteral("basse"), QStringLiteral("moyenne"),
                                                QStringLiteral("haute")};
        for (int i = 0; i < kSejours; ++i) {
            Reservation* r = ctx.insert<Reservation>();
            const QDate debut = premier.addDays(int(rng.bounded(1000)));
            // The accommodation follows i % 15 and the season i % 3. As 15 is a multiple of 3,
            // each accommodation keeps one season, and each season one tax mode: basse with
            // forfait, moyenne with pourcentage, haute with parChambre.
            r->setGiteID(liste[i % liste.size()]->giteID());
            r->setStartDate(QDateTime(debut, QTime(16, 0)));
            // bounded(40) gives 0 to 39, hence 1 to 40 nights.
            r->setEndDate(QDateTime(debut.addDays(1 + int(rng.bounded(40))), QTime(10, 0)));
            r->setNbAdultes(qint16(1 + rng.bounded(4)));
            r->setNbMineurs(qint16(rng.bounded(3)));
            r->setSaison(saisons[std::size_t(i % 3)]);
            r->setCleaningFee(40);
            fx->sejours.append(r);
        }
        // Whole cents from 0.00 to 9999.99: a draw of 123456 becomes 1234.56.
        for (int i = 0; i < kMontants; ++i)
            fx->montants.push_back(double(rng.bounded(1000000)) / 100);
        return fx;
    }();
    return *f;
}

void PrixEtTaxeDe10000Sejours(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        double total = 0;
        for (const Reservation* r : f.sejours) {
            const Settings* gite = f.gites.value(r->giteID());
            const int nuits = nuits::nuitsEntreDates(r->startDate(), r->endDate());
            const Saison saison = Saison::fromRawValue(r->saison()).value_or(Saison::moyenne);
            const std::optional<tarifoptimal::DecompositionTarif> prix =
                tarifoptimal::tarifOptimal(gite, saison, nuits);
            // A stay with no price still counts its cleaning fee of 40, and this sum is the base
            // handed to both tax computations.
            const double sejour = (prix ? prix->total : 0) + r->cleaningFee();
            const auto taxe = taxesejour::calculerTaxeSejour(gite, nuits, r->nbAdultes(),
                                                             r->nbAdultes() + r->nbMineurs(), sejour, r->cleaningFee());
            // The tax settings are looked up by id for each stay, so that lookup is part of the
            // measured time.
            const TaxesQuebec tq = reglagesfiscaux::reglagesFiscauxPourGite(r->giteID()).taxesQuebec(sejour);
            total += sejour + (taxe ? taxe->montant : 0) + tq.tps + tq.tvq;
        }
        // Using the sum keeps the compiler from dropping the whole computation as unused.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSejours);
}
BENCHMARK(PrixEtTaxeDe10000Sejours)->Unit(benchmark::kMillisecond);

void TexteMonnaieDe100000Montants(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString euro = QStringLiteral("EUR");
    for (auto _ : state) {
        qsizetype longueur = 0;
        for (const double m : f.montants)
            longueur += textemontant::formaterMontantDevise(euro, 2, m).size();
        benchmark::DoNotOptimize(longueur);
    }
    state.SetItemsProcessed(state.iterations() * kMontants);
}
BENCHMARK(TexteMonnaieDe100000Montants)->Unit(benchmark::kMillisecond);

void ToCharsDe100000Montants(benchmark::State& state)
{
    Fixture& f = fixture();
    char tampon[64];
    for (auto _ : state) {
        std::ptrdiff_t longueur = 0;
        for (const double m : f.montants) {
            const std::to_chars_result r =
                std::to_chars(tampon, tampon + sizeof tampon, m, std::chars_format::fixed, 2);
            // to_chars writes no terminating zero, so the length is the distance to the returned
            // end: 9999.99 gives 7, far below the 64 characters available.
            longueur += r.ptr - tampon;
        }
        benchmark::DoNotOptimize(longueur);
    }
    state.SetItemsProcessed(state.iterations() * kMontants);
}
BENCHMARK(ToCharsDe100000Montants)->Unit(benchmark::kMillisecond);

void DatesDe10000Sejours(benchmark::State& state)
{
    std::vector<QDateTime> instants;
    // 900 distinct days, each repeated 11 or 12 times over the 10,000 entries.
    for (int i = 0; i < kSejours; ++i)
        instants.push_back(QDateTime(QDate(2024, 1, 1).addDays(i % 900), QTime(15, 0)));
    for (auto _ : state) {
        qsizetype longueur = 0;
        for (const QDateTime& d : instants)
            longueur += datesfrancaises::moyenne(d).size();
        benchmark::DoNotOptimize(longueur);
    }
    state.SetItemsProcessed(state.iterations() * kSejours);
}
BENCHMARK(DatesDe10000Sejours)->Unit(benchmark::kMillisecond);

// The same without the local time of an instant: the ICU part alone.
void DatesDe10000Jours(benchmark::State& state)
{
    std::vector<QDate> jours;
    for (int i = 0; i < kSejours; ++i)
        jours.push_back(QDate(2024, 1, 1).addDays(i % 900));
    for (auto _ : state) {
        qsizetype longueur = 0;
        for (const QDate& d : jours)
            longueur += datesfrancaises::moyenne(d).size();
        benchmark::DoNotOptimize(longueur);
    }
    state.SetItemsProcessed(state.iterations() * kSejours);
}
BENCHMARK(DatesDe10000Jours)->Unit(benchmark::kMillisecond);

void TriNumeriqueDe10000Noms(benchmark::State& state)
{
    QStringList noms;
    for (int i = 0; i < kSejours; ++i)
        noms.append(QStringLiteral("Facture-Gîte_%1-%2.pdf").arg(kSejours - i).arg(i % 7));
    for (auto _ : state) {
        // Each pass sorts a fresh copy; sorting noms itself would leave later passes an already
        // sorted list. The copy is shared until first modified, so detaching it falls within the
        // timing.
        QStringList liste = noms;
        collationnoms::trierNumerique(liste, [](const QString& n) { return n; });
        benchmark::DoNotOptimize(liste.constData());
    }
    state.SetItemsProcessed(state.iterations() * kSejours);
}
BENCHMARK(TriNumeriqueDe10000Noms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The fixture writes user defaults: keep them out of the owner's own.
    static QTemporaryDir maison;
    // setenv copies its arguments, so the temporary byte arrays may die at the end of the
    // statement; the final 1 replaces a value already set.
    setenv("HOME", maison.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (maison.path() + QStringLiteral("/config")).toLocal8Bit().constData(), 1);
    return lancerBenchmarks(argc, argv, [] { fixture(); });
}
