/*
 * Copies a data root into another folder through a small state machine: tranche() does one bounded
 * piece of work, chosen by m_etape, and moves from the listing to the file copies and then to the
 * installation. demarrer() drives it through zero-delay timers, executer() through a plain loop.
 * Failures do not throw: they gather as lines in m_resultat.echecs, and a non-empty list is what
 * keeps the later steps from running. m_elements, filled once by the listing, is shared by the
 * copies, the final check of the sources and the renames. The free functions ahead of the class
 * judge a destination and choose the names under which its former folders are kept.
 */
#include "settings/MigrationDonnees.h"

#include "documents/Attributions.h"
#include "documents/FichiersDocuments.h"
#include "model/DataFolder.h"
#include "platform/ErreurSysteme.h"
#include "platform/ObjectContext.h"
#include "platform/StoreFiles.h"
#include "platform/TrancheTravail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace migrationdonnees {
namespace {

const QString kFichierStore = QStringLiteral("Tavronik.sqlite");

// Whether chemin is the folder dossier or lies inside it, by the identity of
// the folders on disk: the same folder can have another spelling that
// canonical paths keep apart (mounted twice, a volume that ignores case).
bool dansOuEgalSurDisque(const QString& chemin, const QString& dossier)
{
    // stat() follows links, so a link to dossier counts as dossier itself. When dossier does not
    // exist there is nothing to match, and the answer is false.
    struct stat cible;
    if (::stat(QFile::encodeName(dossier).constData(), &cible) != 0)
        return false;
    // Cleaned first, because the climb below only cuts the last name: from "/a/b/../c" it would
    // pass through "/a/b", which is not a parent of "/a/c".
    QString p = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    // Climbs one parent at a time and compares device and inode at each step: "/a/b/c", "/a/b",
    // "/a", "/". A level that does not exist is passed over, so a path still to be created is
    // judged by its existing parents. The root is its own parent, which ends the loop.
    for (;;) {
        struct stat s;
        if (::stat(QFile::encodeName(p).constData(), &s) == 0 && s.st_dev == cible.st_dev && s.st_ino == cible.st_ino)
            return true;
        const QString parent = QFileInfo(p).absolutePath();
        if (parent == p)
            return false;
        p = parent;
    }
}

bool dansOuEgal(const QString& chemin, const QString& dossier)
{
    return fichiersdocuments::estDansOuEgal(chemin, dossier) || dansOuEgalSurDisque(chemin, dossier);
}

// Tested in both directions: a copy is as harmful when the target contains the source as when it
// lies inside it.
bool chevauche(const QString& a, const QString& b)
{
    return dansOuEgal(a, b) || dansOuEgal(b, a);
}

// A symbolic link, or anything that is not a folder, where a folder must be.
std::optional<QString> dossierImpropre(const QString& chemin)
{
    // The link test comes first because isDir() follows links and would accept a link to a folder.
    // A path that does not exist is acceptable: the folder can be created.
    const QFileInfo info(chemin);
    if (info.isSymLink())
        return QStringLiteral("« %1 » est un lien symbolique : Tavronik ne copie pas vos données à travers un lien. "
                              "Choisissez le dossier réel.")
            .arg(chemin);
    if (info.exists() && !info.isDir())
        return QStringLiteral("« %1 » est un fichier, pas un dossier.").arg(chemin);
    return std::nullopt;
}

} // namespace

QString dossierData(const QString& racine)
{
    return QDir(racine).filePath(QStringLiteral("Data"));
}

QString dossierDocuments(const QString& racine)
{
    return QDir(racine).filePath(QStringLiteral("Documents"));
}

std::optional<QString> refusDestination(const QString& storeFolder, const QString& destination)
{
    const QFileInfo info(destination);
    if (!info.isDir())
        return QStringLiteral("Le dossier « %1 » est introuvable.").arg(destination);
    // The store folder's parent is the root in use, so with a store in "/v/Tav/Data" the whole of
    // "/v/Tav" is refused, its Documents included.
    const QString racine = QFileInfo(storeFolder).absolutePath();
    if (dansOuEgal(info.canonicalFilePath(), racine))
        return QStringLiteral("Le dossier choisi est le dossier de données actuel ou se trouve à l'intérieur de "
                              "celui-ci. Choisissez un dossier situé ailleurs.");
    const QString data = dossierData(info.canonicalFilePath());
    const QString documents = dossierDocuments(info.canonicalFilePath());
    // Being outside the current root is not enough. With a store in "/v/Data/Data" the root is
    // "/v/Data"; the destination "/v" passes the first test, but its own Data folder would be
    // "/v/Data", which contains the source.
    for (const QString& cible : {data, documents}) {
        for (const QString& source : {storeFolder, dossierDocuments(racine)}) {
            if (chevauche(cible, source))
                return QStringLiteral("Le dossier choisi contient le dossier de données actuel : la copie "
                                      "remplacerait ses propres fichiers. Choisissez un autre dossier.");
        }
        if (std::optional<QString> impropre = dossierImpropre(cible))
            return impropre;
    }
    return std::nullopt;
}

bool storeExistant(const QString& destination)
{
    const QDir data(dossierData(destination));
    // A journal left without its store file counts too, since it can hold data of that store; the
    // folder is then treated as occupied.
    for (const char* suffixe : {"", "-wal", "-journal"}) {
        if (fichiersdocuments::existe(data.filePath(kFichierStore + QLatin1String(suffixe))))
            return true;
    }
    return false;
}

QString nomMisDeCote(const QString& destination, const QDateTime& moment)
{
    const QString base =
        QStringLiteral("Data avant migration ") + moment.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString nom = base;
    const QDir dossier(destination);
    // Both names must be free under the same suffix, so that the two kept folders can be
    // recognised as a pair. If only the Documents name is taken, the Data name still moves on to "
    // 2".
    for (int n = 2; fichiersdocuments::existe(dossier.filePath(nom)) ||
                    fichiersdocuments::existe(dossier.filePath(nomDocumentsMisDeCote(nom)));
         ++n)
        nom = base + QLatin1Char(' ') + QString::number(n);
    return nom;
}

QString nomDocumentsMisDeCote(const QString& nomData)
{
    // Replaces the first four characters without checking them, so nomData must begin with "Data",
    // as the names from nomMisDeCote() do.
    return QStringLiteral("Documents") + nomData.mid(QStringLiteral("Data").size());
}

} // namespace migrationdonnees

namespace {

// The largest read, 1 MiB. The time budget is only looked at between reads, so this also bounds
// how far a slice can overrun it.
constexpr qint64 kMorceau = 1 << 20;

QString raison(int erreur)
{
    return erreursysteme::texte(erreur, QString::fromLocal8Bit(std::strerror(erreur)));
}

// The store and the files its journal modes leave beside it: only the
// consistent copy of the store goes across.
bool estFichierDuStore(const QString& nom)
{
    static const QStringList noms{QStringLiteral("Tavronik.sqlite"), QStringLiteral("Tavronik.sqlite-shm"),
                                  QStringLiteral("Tavronik.sqlite-wal"), QStringLiteral("Tavronik.sqlite-journal")};
    return noms.contains(nom);
}

} // namespace

// One entry of the listing, as it was found. Folders carry zero for size and time, so
// verifierSources() compares them by presence and kind alone and not by the dates of their
// contents.
struct MigrationDonnees::Element
{
    QString source;
    // Relative to the root: "Data/…" or "Documents/…".
    QString relatif;
    bool dossier = false;
    qint64 taille = 0;
    // Of a file, when listed (milliseconds since the epoch).
    qint64 modifie = 0;
};

// The file being copied, kept open from one slice to the next. element points into m_elements,
// which must therefore not be resized or reassigned while a copy is open. Destroying the structure
// closes both files.
struct MigrationDonnees::Copie
{
    const Element* element = nullptr;
    QFile source;
    QFile cible;
    QByteArray tampon;
};

// context is kept by reference and must outlive the migration. The canonical path of a destination
// that does not exist is empty, which inventorier() reports as a failure.
MigrationDonnees::MigrationDonnees(const ObjectContext& context, const QString& destination, const QString& misDeCote,
                                   QObject* parent)
    : QObject(parent), m_context(context), m_storeFolder(QFileInfo(context.storePath()).absolutePath()),
      m_destination(QFileInfo(destination).canonicalFilePath()), m_misDeCote(misDeCote)
{}

MigrationDonnees::~MigrationDonnees()
{
    // Ended before its last slice (the application quits): the partial copy
    // leaves the destination.
    if (enCours())
        finir();
}

void MigrationDonnees::demarrer()
{
    // A second call finds another step and does nothing, so two chains of timers cannot run
    // together. The first slice is queued, which lets the caller finish connecting its signals
    // before any is emitted.
    if (m_etape != Etape::Attente)
        return;
    m_etape = Etape::Inventaire;
    QTimer::singleShot(0, this, &MigrationDonnees::trancheSuivante);
}

void MigrationDonnees::trancheSuivante()
{
    // Each slice queues the next only after it has returned, leaving the event loop room for
    // painting and input. The chain stops at the first false.
    if (tranche())
        QTimer::singleShot(0, this, &MigrationDonnees::trancheSuivante);
}

void MigrationDonnees::executer()
{
    // Also finishes a migration that demarrer() has started: the timer still pending then finds
    // the step Finie and emits nothing more.
    if (m_etape == Etape::Attente)
        m_etape = Etape::Inventaire;
    while (tranche()) {
    }
}

bool MigrationDonnees::tranche()
{
    QElapsedTimer debut;
    // Started before the work, so that the budget in copierFichiers() covers the whole slice.
    debut.start();
    switch (m_etape) {
    case Etape::Attente:
    case Etape::Finie:
        return false;
    case Etape::Inventaire:
        inventorier();
        break;
    case Etape::Copies:
        copierFichiers(debut);
        break;
    case Etape::Installation:
        installer();
        break;
    }
    Q_EMIT progression(m_fait, m_total);
    // Only the slice that reaches Finie gets here; a later call leaves through the switch. That is
    // what makes terminee() unique. finir() itself emits nothing, so the destructor can call it
    // quietly.
    if (m_etape == Etape::Finie) {
        Q_EMIT terminee();
        return false;
    }
    return true;
}

void MigrationDonnees::echec(const QString& ligne)
{
    m_resultat.echecs.append(ligne);
}

void MigrationDonnees::inventorier()
{
    if (m_destination.isEmpty()) {
        echec(QStringLiteral("Le dossier de destination est introuvable."));
        finir();
        return;
    }
    // What an earlier migration to this folder left when it never ended.
    datafolder::retirerCopiesMigration(m_destination);
    // Made inside the destination so that the copies share its file system: rename() cannot move a
    // file from one file system to another.
    QTemporaryDir temporaire(
        QDir(m_destination).filePath(datafolder::kPrefixeCopieMigration + QStringLiteral("XXXXXX")));
    // Data is created here because the listing gives only the contents of that folder, whereas
    // Documents has an entry of its own.
    if (!temporaire.isValid() || !QDir().mkdir(QDir(temporaire.path()).filePath(QStringLiteral("Data")))) {
        echec(QStringLiteral("Impossible d'écrire dans le dossier « %1 » : %2").arg(m_destination, raison(errno)));
        finir();
        return;
    }
    // Up to this point the QTemporaryDir removes the folder by itself on an early return. From
    // here on finir() does, through m_temporaire.
    temporaire.setAutoRemove(false);
    m_temporaire = temporaire.path();
    Q_EMIT copieCommencee(m_temporaire);

    m_elements = lister();
    // The store is left out of the listing, so its size is added apart: a store of 40 bytes and
    // files of 10 and 5 give a total of 55.
    m_total = QFileInfo(m_context.storePath()).size();
    for (const Element& e : m_elements)
        m_total += e.taille;
    m_etape = Etape::Copies;
}

// Run at the start and again by verifierSources(), so both listings follow the same rules of
// exclusion and can be compared entry by entry. A folder that cannot be read adds a failure in
// either run.
std::vector<MigrationDonnees::Element> MigrationDonnees::lister()
{
    std::vector<Element> elements;
    inventorierArbre(m_storeFolder, QStringLiteral("Data"), false, elements);
    const QString documents = migrationdonnees::dossierDocuments(QFileInfo(m_storeFolder).absolutePath());
    const QFileInfo infoDocuments(documents);
    // No Documents folder is no error; a link is not followed.
    if (infoDocuments.isDir() && !infoDocuments.isSymLink()) {
        elements.push_back(Element{documents, QStringLiteral("Documents"), true, 0, 0});
        inventorierArbre(documents, QStringLiteral("Documents"), true, elements);
    }
    return elements;
}

void MigrationDonnees::inventorierArbre(const QString& source, const QString& cible, bool documents,
                                        std::vector<Element>& elements)
{
    const QDir dossier(source);
    // Listing needs the read right and reaching the entries needs the execute right. Without this
    // test an unreadable folder would look empty and its files would be missing from the copy with
    // no failure reported.
    if (!QFileInfo(source).isReadable() || !QFileInfo(source).isExecutable()) {
        echec(QStringLiteral("« %1 » : le dossier ne peut pas être lu.").arg(source));
        return;
    }
    const QFileInfoList entrees =
        dossier.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    // The special cases hold only at the top of each tree: "Data/Tavronik.sqlite" is left to
    // copierStore(), but a file of that name in "Data/x" is copied like any other.
    const bool racineData = !documents && cible == QLatin1String("Data");
    const bool racineDocuments = documents && cible == QLatin1String("Documents");
    for (const QFileInfo& e : entrees) {
        const QString nom = e.fileName();
        // Must come before isDir() and isFile(), which answer for the target of a link.
        if (e.isSymLink())
            continue;
        // Hidden files are the system's and the editors' own, and our
        // temporary files; the attributions of the documents are the owner's.
        if (nom.startsWith(QLatin1Char('.')) && !(racineDocuments && nom == attributions::kNomFichier))
            continue;
        if (racineData && estFichierDuStore(nom))
            continue;
        const QString relatif = cible + QLatin1Char('/') + nom;
        // A folder is pushed before its contents ("Documents/a", then "Documents/a/b.pdf"), and
        // the copies and the installation rely on this order to create parents first. What is
        // neither a folder nor a regular file, such as a pipe or a socket, is left out.
        if (e.isDir()) {
            elements.push_back(Element{e.filePath(), relatif, true, 0, 0});
            inventorierArbre(e.filePath(), relatif, documents, elements);
        } else if (e.isFile()) {
            elements.push_back(Element{e.filePath(), relatif, false, e.size(), e.lastModified().toMSecsSinceEpoch()});
        }
    }
}

void MigrationDonnees::copierStore()
{
    QString erreur;
    const QString cible = QDir(m_temporaire).filePath(QStringLiteral("Data/") + migrationdonnees::kFichierStore);
    if (storefiles::copyStore(m_context, cible, &erreur)) {
        // The copy is made private; on a shared volume it keeps the rights
        // of the store it copies.
        QFile::setPermissions(cible, QFileInfo(m_context.storePath()).permissions());
    } else {
        echec(QStringLiteral("La base de données : ") + erreur);
    }
    // Counted even after a failure, so that the progress does not stop short for the store.
    m_fait += QFileInfo(m_context.storePath()).size();
}

void MigrationDonnees::copierFichiers(const QElapsedTimer& debut)
{
    // Each turn does one thing: advance the open copy, create a folder or open the next file. The
    // position is held in m_copie and m_suivant, so the next slice resumes where this one stopped.
    while (debut.elapsed() < tranchetravail::kBudgetMs) {
        if (m_copie) {
            // False means the end of the file. A read or write error returns true with m_copie
            // already reset, so that the failed file is not finished and the loop goes on to the
            // next element.
            if (!avancerCopie())
                terminerCopie();
            continue;
        }
        if (m_suivant >= m_elements.size()) {
            // A failed file does not stop the others, so the result lists them all. But a single
            // failure, even one from the listing, ends the migration before anything is installed.
            m_etape = m_resultat.echecs.isEmpty() ? Etape::Installation : Etape::Finie;
            if (m_etape == Etape::Finie)
                finir();
            return;
        }
        const Element& e = m_elements[m_suivant++];
        const QString cible = QDir(m_temporaire).filePath(e.relatif);
        if (e.dossier) {
            if (e.relatif != QLatin1String("Data") && !QDir().mkdir(cible))
                echec(QStringLiteral("« %1 » : %2").arg(e.relatif, raison(errno)));
            continue;
        }
        ouvrirCopie(e);
    }
}

// e must be an element of m_elements and not a temporary, since its address is kept. A failure
// adds the file's size to m_fait, as if it had been copied, and leaves m_copie null.
bool MigrationDonnees::ouvrirCopie(const Element& e)
{
    auto copie = std::make_unique<Copie>();
    copie->element = &e;
    // O_NOFOLLOW: a file replaced by a link since the listing is not read.
    const int fd = ::open(QFile::encodeName(e.source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        echec(QStringLiteral("« %1 » : %2").arg(e.relatif, raison(errno)));
        m_fait += e.taille;
        return false;
    }
    // With AutoCloseHandle the QFile owns the descriptor once opened; until then it has to be
    // closed by hand.
    if (!copie->source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        echec(QStringLiteral("« %1 » : %2").arg(e.relatif, erreursysteme::fichier(copie->source)));
        m_fait += e.taille;
        return false;
    }
    copie->cible.setFileName(QDir(m_temporaire).filePath(e.relatif));
    // NewOnly refuses a name already present. On a volume that ignores case, "Note.pdf" and
    // "note.pdf" from the same source folder give a failure instead of one overwriting the other.
    if (!copie->cible.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        echec(QStringLiteral("« %1 » : %2").arg(e.relatif, erreursysteme::fichier(copie->cible)));
        m_fait += e.taille;
        return false;
    }
    copie->tampon.resize(kMorceau);
    m_copie = std::move(copie);
    return true;
}

bool MigrationDonnees::avancerCopie()
{
    Copie& c = *m_copie;
    // A file of 2.5 MiB takes three reads that return data and a fourth that returns 0.
    const qint64 lus = c.source.read(c.tampon.data(), kMorceau);
    if (lus < 0) {
        echec(QStringLiteral("« %1 » : %2").arg(c.element->relatif, erreursysteme::fichier(c.source)));
        c.cible.remove();
        m_copie.reset();
        return true;
    }
    if (lus == 0)
        return false;
    // A short write counts as a failure, for instance on a full disk, and the truncated copy is
    // removed.
    if (c.cible.write(c.tampon.constData(), lus) != lus) {
        echec(QStringLiteral("« %1 » : %2").arg(c.element->relatif, erreursysteme::fichier(c.cible)));
        c.cible.remove();
        m_copie.reset();
        return true;
    }
    m_fait += lus;
    return true;
}

void MigrationDonnees::terminerCopie()
{
    if (!m_copie)
        return;
    Copie& c = *m_copie;
    // flush() hands Qt's buffer to the system and fsync() waits for the disk, so that a late write
    // error is known before the file can be installed. The time is set afterwards because a write
    // would change it again.
    bool ok = c.cible.flush() && ::fsync(c.cible.handle()) == 0;
    if (ok) {
        // The documents page sorts and dates the files by their time.
        c.cible.setFileTime(QFileInfo(c.element->source).lastModified(), QFileDevice::FileModificationTime);
        c.cible.setPermissions(c.source.permissions());
    }
    if (!ok) {
        echec(QStringLiteral("« %1 » : %2").arg(c.element->relatif, erreursysteme::fichier(c.cible)));
        c.cible.remove();
    }
    // Brings the count back to the listed size when the file changed meanwhile: listed at 1000
    // bytes and read to 1200, it adds -200, and the total stays reachable.
    m_fait += c.element->taille - c.source.pos();
    m_copie.reset();
}

void MigrationDonnees::installer()
{
    // The event loop ran between the slices: a file written since the
    // listing would be stale or missing in the copy. The store is copied
    // now, in the slice that switches, so that no save falls in between.
    verifierSources();
    if (m_resultat.echecs.isEmpty())
        copierStore();
    // Data goes last: its single rename brings in the store and its files together, once the
    // documents are in place. A failure at either step puts the former Documents folder back.
    if (m_resultat.echecs.isEmpty() && mettreDocumentsDeCote()) {
        if (!installerDocuments() || !installerData())
            remettreDocuments();
    }
    finir();
}

// True also means that there was nothing to set aside; false is a failure already reported.
// Without a store at the destination, its Documents folder stays and the copies are merged into
// it.
bool MigrationDonnees::mettreDocumentsDeCote()
{
    // The documents of a store already at the destination stay with it.
    const QString documents = migrationdonnees::dossierDocuments(m_destination);
    const QFileInfo info(documents);
    if (!migrationdonnees::storeExistant(m_destination) || !info.isDir() || info.isSymLink() ||
        QDir(documents).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return true;
    const QString nom = migrationdonnees::nomDocumentsMisDeCote(m_misDeCote);
    const QString misDeCote = QDir(m_destination).filePath(nom);
    if (fichiersdocuments::existe(misDeCote) ||
        std::rename(QFile::encodeName(documents).constData(), QFile::encodeName(misDeCote).constData()) != 0) {
        echec(QStringLiteral("Impossible de renommer le dossier « Documents » existant en « %1 » : %2")
                  .arg(nom, raison(errno)));
        return false;
    }
    // Recorded only once the rename has succeeded: remettreDocuments() takes a non-empty path as
    // proof that there is a folder to put back.
    m_documentsMisDeCote = misDeCote;
    return true;
}

void MigrationDonnees::remettreDocuments()
{
    if (m_documentsMisDeCote.isEmpty())
        return;
    // Made after the set-aside: only our copies are there.
    const QString documents = migrationdonnees::dossierDocuments(m_destination);
    // The new folder has to go first, since rename() does not replace a folder that has contents.
    // Removing one that was never created also succeeds, so the former folder returns in that case
    // too.
    if (QDir(documents).removeRecursively())
        std::rename(QFile::encodeName(m_documentsMisDeCote).constData(), QFile::encodeName(documents).constData());
    m_documentsMisDeCote.clear();
}

void MigrationDonnees::verifierSources()
{
    // Entries found again are taken out of the table, so what remains at the end has been removed
    // or renamed. A file listed with 100 bytes and now 120 is reported, as is a name that was not
    // listed.
    QHash<QString, const Element*> listes;
    for (const Element& e : m_elements)
        listes.insert(e.relatif, &e);
    QStringList changes;
    for (const Element& e : lister()) {
        const auto avant = listes.constFind(e.relatif);
        if (avant == listes.cend() || (*avant)->dossier != e.dossier || (*avant)->taille != e.taille ||
            (*avant)->modifie != e.modifie)
            changes.append(e.relatif);
        if (avant != listes.cend())
            listes.erase(avant);
    }
    for (auto it = listes.cbegin(); it != listes.cend(); ++it)
        changes.append(it.key());
    // The table has no fixed order; sorting gives the messages a stable one.
    changes.sort();
    for (const QString& relatif : std::as_const(changes))
        echec(QStringLiteral("« %1 » a changé pendant la copie : relancez la migration.").arg(relatif));
}

bool MigrationDonnees::installerDocuments()
{
    const QDir destination(m_destination);
    // Checked before anything moves: a link or a file where a folder goes, a
    // folder where a file goes.
    for (const Element& e : m_elements) {
        if (!e.relatif.startsWith(QLatin1String("Documents")))
            continue;
        const QFileInfo cible(destination.filePath(e.relatif));
        if (e.dossier) {
            if (cible.isSymLink() || (cible.exists() && !cible.isDir()))
                echec(QStringLiteral("« %1 » : un fichier ou un lien porte déjà ce nom dans la destination.")
                          .arg(e.relatif));
        } else if (cible.isDir() && !cible.isSymLink()) {
            echec(QStringLiteral("« %1 » : un dossier porte déjà ce nom dans la destination.").arg(e.relatif));
        }
    }
    if (!m_resultat.echecs.isEmpty())
        return false;
    for (const Element& e : m_elements) {
        if (!e.relatif.startsWith(QLatin1String("Documents")))
            continue;
        const QString cible = destination.filePath(e.relatif);
        if (e.dossier) {
            // An existing folder is kept and filled, not replaced. Parents come earlier in
            // m_elements, so mkdir() finds them.
            if (!QFileInfo(cible).isDir() && !QDir().mkdir(cible)) {
                echec(QStringLiteral("« %1 » : %2").arg(e.relatif, raison(errno)));
                return false;
            }
            continue;
        }
        // rename() replaces a file, or a link itself, never what a link points at.
        const QString copie = QDir(m_temporaire).filePath(e.relatif);
        if (std::rename(QFile::encodeName(copie).constData(), QFile::encodeName(cible).constData()) != 0) {
            echec(QStringLiteral("« %1 » : %2").arg(e.relatif, raison(errno)));
            return false;
        }
    }
    return true;
}

bool MigrationDonnees::installerData()
{
    const QDir destination(m_destination);
    const QString data = migrationdonnees::dossierData(m_destination);
    const QFileInfo info(data);
    QString misDeCote;
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        echec(QStringLiteral("« Data » : un fichier ou un lien porte déjà ce nom dans la destination."));
        return false;
    }
    // rmdir() removes only an empty folder. When it succeeds the name is free and nothing needs
    // keeping, so dossierMisDeCote stays empty in the result.
    if (info.isDir() && !QDir().rmdir(data)) {
        // Not empty: kept whole, the store with its journal and its files.
        misDeCote = destination.filePath(m_misDeCote);
        if (fichiersdocuments::existe(misDeCote) ||
            std::rename(QFile::encodeName(data).constData(), QFile::encodeName(misDeCote).constData()) != 0) {
            echec(QStringLiteral("Impossible de renommer le dossier « Data » existant en « %1 » : %2")
                      .arg(m_misDeCote, raison(errno)));
            return false;
        }
    }
    const QString copie = QDir(m_temporaire).filePath(QStringLiteral("Data"));
    if (std::rename(QFile::encodeName(copie).constData(), QFile::encodeName(data).constData()) != 0) {
        echec(QStringLiteral("« Data » : %1").arg(raison(errno)));
        // Puts the former folder back under its name, so that the destination does not lose its
        // store because the new one could not be moved.
        if (!misDeCote.isEmpty())
            std::rename(QFile::encodeName(misDeCote).constData(), QFile::encodeName(data).constData());
        return false;
    }
    m_resultat.dossierMisDeCote = misDeCote;
    return true;
}

void MigrationDonnees::finir()
{
    // Closes the open files before their folder is removed.
    m_copie.reset();
    m_resultat.reussi = m_resultat.echecs.isEmpty();
    // Only our own copies are there: what was installed has left it.
    if (!m_temporaire.isEmpty())
        QDir(m_temporaire).removeRecursively();
    m_etape = Etape::Finie;
}
