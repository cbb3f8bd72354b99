#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ObjectContext;

// The copy of the data folder in use into another root: the store (a
// consistent copy of the live store, checked), the files and folders beside
// it, and the Documents tree. Everything is first copied into a hidden
// folder of the destination; only when every copy succeeded are the copies
// renamed into place, so that a failure leaves the destination as it was.
// An existing Data folder of the destination is never replaced: it is kept
// under a dated name, and the Documents folder of a store found there with
// it, so that its documents and their attributions stay its own. Symbolic links are neither followed nor copied.
//
// The copies run in slices on the event loop (a few milliseconds each), so
// that the window can show the progress. Saves can run between the slices:
// the store is copied last, in the slice that renames the copies into
// place, and a file changed, added or removed since the listing fails the
// migration (its copy would be stale or missing).
namespace migrationdonnees {

// The folders of a root: its Data folder (the store and its files) and its
// Documents tree.
QString dossierData(const QString& racine);
QString dossierDocuments(const QString& racine);

// Why a destination root cannot receive the data folder whose store lies in
// storeFolder, or no value. Refused: a folder that does not exist, the root
// in use or a folder inside it, a destination whose Data or Documents folder
// would hold, lie inside or be the folders being copied (the copy would
// remove or multiply its own source), and a Data or Documents folder that is
// a symbolic link or a file. Paths are compared once made canonical, and
// folders by their identity on disk (the same folder mounted twice, a volume
// that ignores case).
std::optional<QString> refusDestination(const QString& storeFolder, const QString& destination);

// Whether the destination's Data folder holds a store (its file or the
// journal files left by one).
bool storeExistant(const QString& destination);

// The name under which an existing Data folder of the destination is kept:
// "Data avant migration 2026-12-29 10-15-03", with " 2", " 3"… when taken
// (for it or for its Documents folder).
QString nomMisDeCote(const QString& destination, const QDateTime& moment);
// The name under which the Documents folder of that store is kept beside it:
// "Documents avant migration 2026-12-29 10-15-03".
QString nomDocumentsMisDeCote(const QString& nomData);

} // namespace migrationdonnees

class MigrationDonnees : public QObject
{
    Q_OBJECT
public:
    struct Resultat
    {
        bool reussi = false;
        // One line per failure: what could not be copied, and why.
        QStringList echecs;
        // The path of the destination's former Data folder, when kept aside.
        QString dossierMisDeCote;
    };

    // context: the store in use, whose folder's parent is the root copied.
    // misDeCote: the name for the destination's former Data folder.
    MigrationDonnees(const ObjectContext& context, const QString& destination, const QString& misDeCote,
                     QObject* parent = nullptr);
    ~MigrationDonnees() override;

    // Starts the slices; terminee() is emitted once, after the last.
    void demarrer();
    // The same without the event loop, to its end (benchmarks).
    void executer();

    bool enCours() const { return m_etape != Etape::Attente && m_etape != Etape::Finie; }
    const Resultat& resultat() const { return m_resultat; }
    // The destination root, canonical.
    const QString& destination() const { return m_destination; }
    qint64 octetsCopies() const { return m_fait; }
    qint64 octetsTotal() const { return m_total; }

Q_SIGNALS:
    // The hidden folder of the copies was made in the destination, before
    // anything is copied into it.
    void copieCommencee(const QString& dossier);
    void progression(qint64 fait, qint64 total);
    void terminee();

private:
    enum class Etape
    {
        Attente,
        Inventaire,
        Copies,
        Installation,
        Finie
    };
    struct Element;
    struct Copie;

    // One slice; false once finished.
    bool tranche();
    void trancheSuivante();
    void inventorier();
    // The files and folders to copy, as they are now.
    std::vector<Element> lister();
    void inventorierArbre(const QString& source, const QString& cible, bool documents, std::vector<Element>& elements);
    void copierStore();
    // Copies until the budget is spent.
    void copierFichiers(const QElapsedTimer& debut);
    bool ouvrirCopie(const Element& e);
    bool avancerCopie();
    void terminerCopie();
    void installer();
    void verifierSources();
    bool mettreDocumentsDeCote();
    void remettreDocuments();
    bool installerDocuments();
    bool installerData();
    void echec(const QString& ligne);
    void finir();

    const ObjectContext& m_context;
    QString m_storeFolder;
    QString m_destination;
    QString m_misDeCote;
    // The destination's former Documents folder, set aside during the installation.
    QString m_documentsMisDeCote;
    QString m_temporaire;
    Etape m_etape = Etape::Attente;
    std::vector<Element> m_elements;
    size_t m_suivant = 0;
    std::unique_ptr<Copie> m_copie;
    qint64 m_fait = 0;
    qint64 m_total = 0;
    Resultat m_resultat;
};
