// The documents page's model over a folder of 5,000 files (listing, creation
// dates, file-browser sort, accommodation of every document) beside the
// floor it stands on: a directory listing with one stat of each file; and one
// change of an attribution file of 100,000 to 800,000 entries, whose time
// must grow with the entries, not with their square.
#include "BenchMain.h"

#include "documents/Attributions.h"
#include "documents/PageDocuments.h"
#include "model/GiteSelection.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr int kFichiers = 5000;

struct Fixture
{
    QTemporaryDir dossier;
    std::unique_ptr<TavroPersistence> store;
    std::unique_ptr<GiteSelection> selection;
    QString documents;
};

Fixture* fixture = nullptr;

void preparer()
{
    fixture = new Fixture;
    const QString racine = fixture->dossier.filePath(QStringLiteral("Tavronik"));
    QDir().mkpath(racine + QStringLiteral("/Data"));
    fixture->documents = racine + QStringLiteral("/Documents");
    const QString autres = fixture->documents + QStringLiteral("/Autres");
    QDir().mkpath(autres);
    fixture->store = TavroPersistence::ouvrirFichier(racine + QStringLiteral("/Data/Tavronik.sqlite"));
    const QStringList noms{QStringLiteral("Gîte des Tilleuls"), QStringLiteral("La Bergerie"),
                           QStringLiteral("Studio du port")};
    for (const QString& nom : noms) {
        Settings* s = fixture->store->viewContext().insert<Settings>();
        s->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        s->setGiteName(nom);
    }
    fixture->store->viewContext().save();
    // Names as the owner's folders hold them: invoices and contracts that
    // carry a slug, scans that carry none.
    for (int i = 0; i < kFichiers; ++i) {
        QString nom;
        switch (i % 3) {
        case 0:
            nom = QStringLiteral("Facture-Gite-des-Tilleuls_2026-%1.pdf").arg(i);
            break;
        case 1:
            nom = QStringLiteral("Contrat_La-Bergerie_Dupont %1.pdf").arg(i);
            break;
        default:
            nom = QStringLiteral("Scan %1.jpg").arg(i);
        }
        QFile f(QDir(autres).filePath(nom));
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    fixture->selection = std::make_unique<GiteSelection>(UserDefaults::standard(), GiteSelection::kTous);
    // The folders as an earlier session left them, changed yesterday: a
    // folder changed in the last seconds is listed again at every visit.
    PageDocuments(fixture->store->viewContext(), *fixture->selection).rechargerDocuments();
    const timespec hier{std::time(nullptr) - 24 * 3600, 0};
    const timespec dates[2] = {hier, hier};
    QDirIterator dossiers(fixture->documents, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList chemins{fixture->documents};
    while (dossiers.hasNext())
        chemins.append(dossiers.next());
    for (const QString& chemin : chemins)
        utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), dates, 0);
}

// The floor: the names of the folder and the stat that gives each date.
void BM_ListageAvecStat(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 somme = 0;
        QDirIterator it(fixture->documents, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            somme += it.fileInfo().birthTime().toMSecsSinceEpoch();
        }
        benchmark::DoNotOptimize(somme);
    }
}
BENCHMARK(BM_ListageAvecStat)->Unit(benchmark::kMillisecond);

// What the page does when it comes on screen: the folder, the tabs, the
// attributions, the walk with the dates, the sort, then both lists.
void BM_PageDocuments(benchmark::State& state)
{
    for (auto _ : state) {
        PageDocuments page(fixture->store->viewContext(), *fixture->selection);
        page.rechargerDocuments();
        const PageDocuments::Listes listes = page.listes();
        benchmark::DoNotOptimize(listes.filtres.size());
    }
}
BENCHMARK(BM_PageDocuments)->Unit(benchmark::kMillisecond);

// One attribution changed: the file read, decoded, changed, encoded and
// written again, as a row's menu does.
void BM_ChangementAttribution(benchmark::State& state)
{
    QTemporaryDir dossier;
    attributions::Attributions depart;
    const qsizetype n = state.range(0);
    depart.reserve(n);
    const QString gite = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    for (qsizetype i = 0; i < n; ++i)
        depart.insert(QStringLiteral("Autres/Scan %1.pdf").arg(i), gite);
    attributions::enregistrerAttributions(depart, dossier.path());
    int i = 0;
    for (auto _ : state) {
        const QString cle = QStringLiteral("Contrats/Bail %1.pdf").arg(i++ % 2);
        benchmark::DoNotOptimize(attributions::modifierAttributions(
            dossier.path(), [&](attributions::Attributions& a) { a.insert(cle, gite); }));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ChangementAttribution)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Arg(800000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return lancerBenchmarks(argc, argv, preparer);
}
