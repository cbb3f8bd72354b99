#include "documents/EtatDossier.h"

#include <QFile>

namespace etatdossier {
namespace {

// A change this close to the reading may share its tick of the clock (two
// seconds on some file systems).
constexpr qint64 kMargeMs = 3000;

bool meme(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool EtatDossier::operator==(const EtatDossier& autre) const
{
    return appareil == autre.appareil && noeud == autre.noeud && meme(modification, autre.modification) &&
           meme(changement, autre.changement);
}

std::optional<EtatDossier> lire(const QString& chemin)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    EtatDossier etat;
    etat.chemin = chemin;
    etat.appareil = st.st_dev;
    etat.noeud = st.st_ino;
    etat.modification = st.st_mtim;
    etat.changement = st.st_ctim;
    return etat;
}

bool recent(const EtatDossier& etat, qint64 instantMs)
{
    const qint64 modificationMs = qint64(etat.modification.tv_sec) * 1000 + etat.modification.tv_nsec / 1000000;
    return instantMs - modificationMs < kMargeMs;
}

bool inchange(const EtatDossier& etat)
{
    const std::optional<EtatDossier> maintenant = lire(etat.chemin);
    return maintenant && *maintenant == etat;
}

} // namespace etatdossier
