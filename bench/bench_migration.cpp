/*
 * Times executer() of MigrationDonnees from one prepared data folder to an empty destination. The
 * source is built once, reached through a global pointer that main fills and frees, and used by
 * each iteration. Every iteration gets a destination of its own, made, checked and removed while
 * the clock is paused.
 */
#include "BenchMain.h"
#include "StoreFixture.h"

#include "model/TavroPersistence.h"
#include "platform/StoreFiles.h"
#include "settings/MigrationDonnees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kSejours = 10000;
constexpr int kDocumentsParDossier = 100;
constexpr qint64 kTailleDocument = 1 << 20;

// A data folder of 10,000 stays and 500 MB of documents (5 folders of
// 100 files of 1 MiB), made once in a temporary folder.
struct DossierDonnees
{
    DossierDonnees()
    {
        const QString data = tmp.filePath(QStringLiteral("racine/Data"));
        QDir().mkpath(data);
        const QString store = QDir(data).filePath(QStringLiteral("Tavronik.sqlite"));
        // The benchmark opens a copy, so the cached store itself is not the one in use. A failed
        // copy ends the process: no figure comes from a partial folder.
        if (!storefiles::copyStoreFile(cachedStore(kSejours), store))
            qFatal("store");
        persistence = TavroPersistence::ouvrirFichier(store);
        QFile factures(QDir(data).filePath(QStringLiteral("factures.json")));
        if (factures.open(QIODevice::WriteOnly))
            factures.write(QByteArray(200 << 10, ' '));
        const QByteArray contenu(kTailleDocument, 'x');
        for (const char* categorie : {"Contrats", "Factures PDF", "Courriers", "Photos", "Autres"}) {
            const QString dossier = tmp.filePath(QStringLiteral("racine/Documents/") + QLatin1String(categorie));
            QDir().mkpath(dossier);
            for (int i = 0; i < kDocumentsParDossier; ++i) {
                QFile f(QDir(dossier).filePath(QStringLiteral("document-%1.pdf").arg(i)));
                if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
                    qFatal("documents");
            }
        }
    }
    QTemporaryDir tmp;
    // Declared after tmp, hence destroyed before it: the store is let go before its folder is
    // deleted.
    std::unique_ptr<TavroPersistence> persistence;
};

DossierDonnees* s_dossier = nullptr;

void BM_MigrationDossierDonnees(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString destination = s_dossier->tmp.filePath(QStringLiteral("nas-%1").arg(++n));
        QDir().mkpath(destination);
        MigrationDonnees migration(s_dossier->persistence->viewContext(), destination, QStringLiteral("ancien"));
        state.ResumeTiming();
        migration.executer();
        state.PauseTiming();
        if (!migration.resultat().reussi)
            state.SkipWithError(qPrintable(migration.resultat().echecs.join(QLatin1Char('\n'))));
        // Untimed, and it frees one copy's disk space before the next iteration starts.
        QDir(destination).removeRecursively();
        state.ResumeTiming();
    }
    // 5 × 100 × 1,048,576 = 524,288,000 bytes an iteration, the documents alone. The 5 must follow
    // the number of categories in the constructor.
    state.SetBytesProcessed(state.iterations() * 5 * kDocumentsParDossier * kTailleDocument);
}
// Real time, because waiting for the disk does not count as CPU time.
BENCHMARK(BM_MigrationDossierDonnees)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const int code = lancerBenchmarks(argc, argv, [] { s_dossier = new DossierDonnees; });
    // The 500 MB go with their temporary folder.
    delete s_dossier;
    return code;
}
