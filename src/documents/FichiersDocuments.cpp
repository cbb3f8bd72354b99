/*
 * Copies, moves and deletes files and folder trees, giving a copy its final name only once it is
 * finished. copier and deplacer refuse an occupied target; copierEnPlace then has a Copie fill a
 * hidden temporary entry beside the target and renames it into place. deplacer tries a plain
 * rename first and needs the copy only across file systems. A Copie walks the tree recursively,
 * stops at the first failure and lists in the Rapport the entries it leaves out. Temporary entries
 * of an interrupted session are swept by retirerCopiesInterrompues.
 */
#include "documents/FichiersDocuments.h"

#include "documents/EtatDossier.h"
#include "platform/ErreurSysteme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fichiersdocuments {
namespace {

namespace fs = std::filesystem;

// When this process started: a temporary copy last written before it is
// the leftover of another session.
const timespec kDebutSession = [] {
    // Wall-clock time, because it is compared with the modification times of files.
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t;
}();

constexpr std::size_t kMorceau = 256 * 1024;

fs::path chemin(const QString& texte)
{
    // encodeName gives the bytes QFile itself would use for the name, and the path hands them
    // unchanged to the system calls.
    return fs::path(QFile::encodeName(texte).toStdString());
}

// Why an entry is left out of a copy, or why nothing was copied.
enum class Cause
{
    LienExterieur,
    LienCasse,
    LienBoucle,
    NiFichierNiDossier,
};

QString texte(Cause cause)
{
    switch (cause) {
    case Cause::LienExterieur:
        return QStringLiteral("Ce lien symbolique mène hors du dossier déposé.");
    case Cause::LienCasse:
        return QStringLiteral("Ce lien symbolique ne mène à aucun fichier.");
    case Cause::LienBoucle:
        return QStringLiteral("Ce lien symbolique mène à un dossier qui le contient.");
    case Cause::NiFichierNiDossier:
        break;
    }
    return QStringLiteral("Ce n'est ni un fichier ni un dossier.");
}

// Compares text only: both paths must already be real ones, without links or "..".
bool dansOuEgal(const fs::path& chemin, const fs::path& dossier)
{
    const std::string& c = chemin.native();
    const std::string& d = dossier.native();
    if (c.size() < d.size() || c.compare(0, d.size(), d) != 0)
        return false;
    // A common beginning is not enough: /a/bc starts with /a/b, but the next character is "c" and
    // not "/". The test on d.back() is for the root, which already ends with the separator.
    return c.size() == d.size() || d.back() == '/' || c[d.size()] == '/';
}

// A free hidden name in dossier for a copy under way.
fs::path nomTemporaire(const fs::path& dossier)
{
    for (;;) {
        // Padded to 16 hexadecimal digits: 255 gives 00000000000000ff.
        const QString nom =
            kPrefixeTemporaire + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
        fs::path candidat = dossier / chemin(nom);
        // The name is free but not reserved. If another program takes it first, the creation
        // fails, as open uses O_EXCL and mkdir refuses an existing entry.
        if (!existe(QFile::decodeName(candidat.c_str())))
            return candidat;
    }
}

// Syncing a file does not cover its entry in the folder: the folder must be synced itself for new
// names to survive a crash.
bool synchroniserDossier(const fs::path& dossier)
{
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Renames without ever replacing what another program put at cible meanwhile.
int renommerSansRemplacer(const fs::path& source, const fs::path& cible)
{
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, cible.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two codes can mean that the flag or the call is not supported. Others are final
    // answers, such as EEXIST for a taken target or EXDEV, which deplacer waits for. EINVAL also
    // comes when a folder would move into itself; the plain rename below then fails with it again.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot promise it: the check, then the rename.
    struct stat st
    {
    };
    // lstat, so that a broken link at the target also counts as occupying it.
    if (::lstat(cible.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(source.c_str(), cible.c_str()) == 0 ? 0 : errno;
}

// One copy of a file or a folder tree into a new place.
class Copie
{
public:
    enum class Liens
    {
        // Replaced by what they point at, inside the copied folder only.
        Suivis,
        // Copied as links.
        Gardes,
    };

    // One object serves one copy: after a failure the stack, the code and the reason keep their
    // values. omis is borrowed and must outlive the object, and racine must be a real path when
    // links are followed, as it is compared as text.
    Copie(Liens liens, fs::path racine, QList<Rapport::Omission>* omis)
        : m_liens(liens), m_racine(std::move(racine)), m_omis(omis)
    {}

    // The entry at source (a link followed at the top only when links are),
    // copied to cible; false at the first failure, errno in erreur().
    bool premier(const fs::path& source, const fs::path& cible, const QString& nom)
    {
        struct stat st
        {
        };
        const int resultat = m_liens == Liens::Suivis ? ::stat(source.c_str(), &st) : ::lstat(source.c_str(), &st);
        if (resultat != 0)
            return echec(errno);
        if (S_ISLNK(st.st_mode))
            return lien(source, cible);
        if (S_ISDIR(st.st_mode))
            return dossier(source, cible, nom, st);
        if (S_ISREG(st.st_mode))
            return fichier(source, cible);
        // No code is set here: erreur() stays 0, so the caller must look at raison() as well.
        m_raison = texte(Cause::NiFichierNiDossier);
        return false;
    }

    int erreur() const { return m_erreur; }
    // The reason of a failure that has no error code.
    const QString& raison() const { return m_raison; }

private:
    bool echec(int code)
    {
        // A failure with code 0 and no reason would pass for a success in copierEnPlace, hence
        // EIO.
        m_erreur = code ? code : EIO;
        return false;
    }

    void omettre(const QString& relatif, const QString& raison) { m_omis->append({relatif, raison}); }

    bool fichier(const fs::path& source, const fs::path& cible)
    {
        // O_NONBLOCK keeps open from waiting for a writer if the entry has become a FIFO since it
        // was examined, and O_NOCTTY keeps a terminal from becoming the controlling one. The fstat
        // below then judges what was really opened.
        const int entree = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (entree < 0)
            return echec(errno);
        struct stat st
        {
        };
        if (::fstat(entree, &st) != 0) {
            // Kept before close, which may change errno.
            const int code = errno;
            ::close(entree);
            return echec(code);
        }
        if (!S_ISREG(st.st_mode)) {
            ::close(entree);
            m_raison = texte(Cause::NiFichierNiDossier);
            return false;
        }
        // O_EXCL refuses an existing entry, even a link. The mask drops the set-user-ID,
        // set-group-ID and sticky bits: 04775 gives 0775, then 0755 under a umask of 022.
        const int sortie = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
        if (sortie < 0) {
            const int code = errno;
            ::close(entree);
            return echec(code);
        }
        const int code = recopier(entree, sortie);
        ::close(entree);
        // The content on the disk before the name points at it.
        int fin = code;
        if (!fin && ::fdatasync(sortie) != 0)
            fin = errno;
        // Closed whatever happened before, but the first error is the one kept. close can itself
        // report a write that failed late, so its result counts.
        if (::close(sortie) != 0 && !fin)
            fin = errno;
        if (fin) {
            ::unlink(cible.c_str());
            return echec(fin);
        }
        return true;
    }

    int recopier(int entree, int sortie)
    {
        // The buffer belongs to the object, so a tree of many files allocates it once.
        m_tampon.resize(kMorceau);
        for (;;) {
            const ssize_t lus = ::read(entree, m_tampon.data(), m_tampon.size());
            if (lus < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (lus == 0)
                return 0;
            ssize_t faits = 0;
            // write may take less than it is given: if it accepts 100000 of 262144 bytes, the next
            // turn sends the other 162144 from offset 100000.
            while (faits < lus) {
                const ssize_t n = ::write(sortie, m_tampon.data() + faits, std::size_t(lus - faits));
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    return errno;
                }
                faits += n;
            }
        }
    }

    bool lien(const fs::path& source, const fs::path& cible)
    {
        std::error_code ec;
        // The link's text is copied as it stands, relative or absolute, and its target need not
        // exist.
        const fs::path vers = fs::read_symlink(source, ec);
        if (ec)
            return echec(ec.value());
        fs::create_symlink(vers, cible, ec);
        return ec ? echec(ec.value()) : true;
    }

    bool dossier(const fs::path& source, const fs::path& cible, const QString& relatif, const struct stat& st)
    {
        // S_IRWXU lets the copy of a read-only folder be filled: 0555 becomes 0755, and stays so.
        if (::mkdir(cible.c_str(), (st.st_mode & 0777) | S_IRWXU) != 0)
            return echec(errno);
        std::error_code ec;
        const fs::path reel = fs::canonical(source, ec);
        if (ec)
            return echec(ec.value());
        // Stays on the stack while the entries are copied, for entree() to recognise links that
        // lead back here. A failure leaves it there, since the whole copy then stops.
        m_pile.push_back(reel);
        std::vector<fs::path> entrees;
        // The listing is finished and closed before the recursion, so a deep tree does not keep
        // one folder open per level.
        for (fs::directory_iterator it(source, ec), fin; !ec && it != fin; it.increment(ec))
            entrees.push_back(it->path().filename());
        if (ec)
            return echec(ec.value());
        // In the order of their names: what is left out is listed in it.
        std::sort(entrees.begin(), entrees.end());
        for (const fs::path& nom : entrees) {
            if (!entree(source / nom, cible / nom, relatif + QLatin1Char('/') + QFile::decodeName(nom.c_str())))
                return false;
        }
        m_pile.pop_back();
        // Comes last, so that the sync covers the entries created above.
        if (!synchroniserDossier(cible))
            return echec(errno);
        return true;
    }

    // One entry of a folder being copied.
    bool entree(const fs::path& source, const fs::path& cible, const QString& relatif)
    {
        struct stat st
        {
        };
        // lstat, whatever the mode: a link inside the tree must be seen as a link before it is
        // checked or copied.
        if (::lstat(source.c_str(), &st) != 0)
            return echec(errno);
        if (S_ISDIR(st.st_mode))
            return dossier(source, cible, relatif, st);
        if (S_ISREG(st.st_mode))
            return fichier(source, cible);
        if (!S_ISLNK(st.st_mode)) {
            // Inside a tree, a socket or a FIFO is left out and the copy goes on; the same entry
            // at the top makes premier() fail.
            omettre(relatif, texte(Cause::NiFichierNiDossier));
            return true;
        }
        if (m_liens == Liens::Gardes)
            return lien(source, cible);
        std::error_code ec;
        // Resolves the whole chain of links, so that the test against the root is made on the
        // place finally reached.
        const fs::path vers = fs::canonical(source, ec);
        if (ec) {
            omettre(relatif, texte(Cause::LienCasse));
            return true;
        }
        if (!dansOuEgal(vers, m_racine)) {
            omettre(relatif, texte(Cause::LienExterieur));
            return true;
        }
        struct stat cibleLien
        {
        };
        if (::stat(vers.c_str(), &cibleLien) != 0) {
            omettre(relatif, texte(Cause::LienCasse));
            return true;
        }
        if (S_ISDIR(cibleLien.st_mode)) {
            for (const fs::path& ouvert : m_pile) {
                // Without this test the recursion would not end. With /d and /d/a open, a link to
                // /d or to /d/a is a loop, because an open folder lies in its target or is that
                // target. A link to /d/b is none, and /d/b is copied in its place.
                if (dansOuEgal(ouvert, vers)) {
                    omettre(relatif, texte(Cause::LienBoucle));
                    return true;
                }
            }
            // The content is read from the target, but relatif keeps the place of the link in the
            // tree, so that omissions are reported where the user sees them.
            return dossier(vers, cible, relatif, cibleLien);
        }
        if (S_ISREG(cibleLien.st_mode))
            return fichier(vers, cible);
        omettre(relatif, texte(Cause::NiFichierNiDossier));
        return true;
    }

    Liens m_liens;
    fs::path m_racine;
    QList<Rapport::Omission>* m_omis;
    // The real paths of the folders being copied, outermost first.
    std::vector<fs::path> m_pile;
    std::vector<char> m_tampon;
    int m_erreur = 0;
    QString m_raison;
};

// The copy under a temporary name beside cible, synced, then renamed to it.
bool copierEnPlace(Copie::Liens liens, const fs::path& source, const fs::path& racine, const fs::path& cible,
                   Rapport& rapport)
{
    const QString nom = QFile::decodeName(cible.filename().c_str());
    // In the target's own folder, because the final rename cannot cross file systems.
    const fs::path temporaire = nomTemporaire(cible.parent_path());
    Copie copie(liens, racine, &rapport.omis);
    int code = 0;
    if (!copie.premier(source, temporaire, nom)) {
        code = copie.erreur();
        if (!copie.raison().isEmpty())
            rapport.raison = copie.raison();
    } else {
        code = renommerSansRemplacer(temporaire, cible);
    }
    // Either one marks a failure: an error code, or a reason that has no code. A reason already
    // set is kept over the text of the code.
    if (code || !rapport.raison.isEmpty()) {
        std::error_code ignore;
        fs::remove_all(temporaire, ignore);
        if (rapport.raison.isEmpty())
            rapport.raison = erreursysteme::texte(code);
        // The omissions describe a copy that has just been removed.
        rapport.omis.clear();
        return false;
    }
    // The new name itself on the disk.
    synchroniserDossier(cible.parent_path());
    return true;
}

} // namespace

bool existe(const QString& chemin)
{
    const QFileInfo info(chemin);
    // exists() follows links and is false for a broken one, which still occupies its name.
    return info.exists() || info.isSymLink();
}

QString nomUnique(const QString& nom, const QString& dossier)
{
    const QDir d(dossier);
    const QString candidat = d.filePath(nom);
    if (!existe(candidat))
        return candidat;
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension: ".notes" gives ".notes 2". Otherwise the last dot
    // counts: "bail.pdf" gives "bail 2.pdf" and "a.tar.gz" gives "a.tar 2.gz".
    const bool avecExtension = point > 0;
    const QString base = avecExtension ? nom.left(point) : nom;
    const QString extension = avecExtension ? nom.mid(point) : QString();
    for (int n = 2;; ++n) {
        const QString suivant = d.filePath(base + QLatin1Char(' ') + QString::number(n) + extension);
        if (!existe(suivant))
            return suivant;
    }
}

QString cheminReel(const QString& texte)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(texte).absoluteFilePath()));
    // Only the parent folder is resolved; the last name is kept even when it is a link, so the
    // result names the entry itself. If /l leads to /d, then /l/x gives /d/x. A parent that does
    // not exist leaves the cleaned absolute path.
    const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (dossier.isEmpty())
        return info.absoluteFilePath();
    if (info.fileName().isEmpty())
        return dossier;
    return QDir(dossier).filePath(info.fileName());
}

bool estDansOuEgal(const QString& texte, const QString& dossier)
{
    const QString c = cheminReel(texte);
    // An existing folder is resolved entirely, last name included, unlike texte: an entry is
    // judged by where it lies, the folder by where it leads.
    const QString d =
        QFileInfo(dossier).canonicalFilePath().isEmpty() ? cheminReel(dossier) : QFileInfo(dossier).canonicalFilePath();
    return c == d || c.startsWith(d + QLatin1Char('/'));
}

bool copier(const QString& source, const QString& cible, Rapport* rapport)
{
    Rapport local;
    Rapport& r = rapport ? *rapport : local;
    r = {};
    // Spares a useless copy; the target is tested again at the final rename, as it may appear
    // meanwhile.
    if (existe(cible)) {
        r.raison = erreursysteme::texte(EEXIST);
        return false;
    }
    std::error_code ec;
    // What a link given points at; the folder copied for the links inside.
    const fs::path reel = fs::canonical(chemin(source), ec);
    if (ec) {
        r.raison = erreursysteme::texte(ec.value());
        return false;
    }
    return copierEnPlace(Copie::Liens::Suivis, reel, reel, chemin(cible), r);
}

bool deplacer(const QString& source, const QString& cible, Rapport* rapport)
{
    Rapport local;
    Rapport& r = rapport ? *rapport : local;
    r = {};
    if (existe(cible)) {
        r.raison = erreursysteme::texte(EEXIST);
        return false;
    }
    const fs::path depart = chemin(source);
    const fs::path arrivee = chemin(cible);
    const int code = renommerSansRemplacer(depart, arrivee);
    if (code == 0)
        return true;
    // Only a target on another file system calls for a copy; another failure is reported as it is.
    if (code != EXDEV) {
        r.raison = erreursysteme::texte(code);
        return false;
    }
    // Links stay links, as a rename would have left them. The root is consulted only for links
    // that are followed, so depart need not be a real path here.
    if (!copierEnPlace(Copie::Liens::Gardes, depart, depart, arrivee, r))
        return false;
    // The copy is whole: a source that cannot be removed entirely stays
    // behind rather than risk losing both.
    supprimerDefinitivement(source);
    return true;
}

void retirerCopiesInterrompues(const QString& dossier)
{
    // A folder swept already, whose entries did not change since, holds no
    // copy of an earlier session: such a copy would have come in as a new
    // entry. Its state is taken before the sweep, so that what comes in
    // during the sweep is seen at the next one.
    static QHash<QString, etatdossier::EtatDossier> balayes;
    if (const auto balaye = balayes.constFind(dossier); balaye != balayes.constEnd() && etatdossier::inchange(*balaye))
        return;
    // Forgotten first: a folder that cannot be read, or that changed too recently, stays out of
    // the table and is swept again next time.
    balayes.remove(dossier);
    const qint64 debut = QDateTime::currentMSecsSinceEpoch();
    const std::optional<etatdossier::EtatDossier> avantBalayage = etatdossier::lire(dossier);
    if (avantBalayage && !etatdossier::recent(*avantBalayage, debut))
        balayes.insert(dossier, *avantBalayage);
    const std::string prefixe = QFile::encodeName(kPrefixeTemporaire).toStdString();
    std::vector<fs::path> restes;
    std::error_code ec;
    for (fs::directory_iterator it(chemin(dossier), ec), fin; !ec && it != fin; it.increment(ec)) {
        if (it->path().filename().native().compare(0, prefixe.size(), prefixe) != 0)
            continue;
        struct stat st
        {
        };
        if (::lstat(it->path().c_str(), &st) != 0)
            continue;
        // Seconds decide, then nanoseconds when they are equal: 100 s 5 ns is before 100 s 9 ns. A
        // copy under way in this session has a later time and is left alone.
        const bool avant = st.st_mtim.tv_sec < kDebutSession.tv_sec ||
                           (st.st_mtim.tv_sec == kDebutSession.tv_sec && st.st_mtim.tv_nsec < kDebutSession.tv_nsec);
        if (avant)
            restes.push_back(it->path());
    }
    // Removed after the listing, since what a directory iterator shows of entries removed during
    // its walk is unspecified. A removal changes the folder, so a state stored above no longer
    // matches and the next call sweeps again.
    for (const fs::path& reste : restes) {
        std::error_code ignore;
        fs::remove_all(reste, ignore);
    }
}

bool supprimerDefinitivement(const QString& texte)
{
    std::error_code ec;
    // A path that does not exist is no error for remove_all, so it gives true; a link is removed
    // itself, not what it points at.
    std::filesystem::remove_all(chemin(texte), ec);
    return !ec && !existe(texte);
}

} // namespace fichiersdocuments
