#include "documents/EtatDossier.h"

namespace etatdossier {
namespace {

// A change this close to the reading may share its tick of the clock (two
// seconds on some file systems).
constexpr qint64 kMargeMs = 3000;

} // namespace

std::optional<EtatDossier> lire(const QString& chemin)
{
    return etatfichier::lire(chemin, etatfichier::Genre::dossier);
}

bool recent(const EtatDossier& etat, qint64 instantMs)
{
    return instantMs - etat.modificationNs / 1000000 < kMargeMs;
}

bool inchange(const EtatDossier& etat)
{
    const std::optional<EtatDossier> maintenant = lire(etat.chemin);
    return maintenant && *maintenant == etat;
}

} // namespace etatdossier
