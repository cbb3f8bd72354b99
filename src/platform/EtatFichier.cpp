/*
 * Reads a path's identity, size and change times with stat, and the current time in the same
 * nanosecond unit so that both can be compared.
 */
#include "platform/EtatFichier.h"

#include <QFile>

#include <sys/stat.h>

#include <ctime>

namespace etatfichier {
namespace {

qint64 ns(const timespec& t)
{
    // Widened before multiplying: 2 s and 5 ns give 2000000005.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

std::optional<EtatFichier> lire(const QString& chemin, Genre genre)
{
    struct stat st
    {
    };
    // stat follows links, so the state is that of the target.
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return std::nullopt;
    if (genre == Genre::fichier ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))
        return std::nullopt;
    return EtatFichier{chemin,           quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                       ns(st.st_mtim), ns(st.st_ctim)};
}

qint64 maintenantNs()
{
    timespec maintenant{};
    // A failed read gives 0, the epoch itself.
    if (::clock_gettime(CLOCK_REALTIME, &maintenant) != 0)
        return 0;
    return ns(maintenant);
}

} // namespace etatfichier
