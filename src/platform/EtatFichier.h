#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the file system says of a path, enough to tell that it changed: its
// identity (device, inode), its size and the times of its last change of
// content and of state, in nanoseconds since the epoch. Equal states tell
// that nothing changed, unless the change fell in the same tick of the file
// system's clock as the state was read (a few milliseconds, seconds on some
// shares): a state read shortly after a change proves nothing.
namespace etatfichier {

struct EtatFichier
{
    QString chemin;
    quint64 appareil = 0;
    quint64 noeud = 0;
    qint64 taille = -1;
    qint64 modificationNs = 0;
    qint64 changementNs = 0;
    bool operator==(const EtatFichier&) const = default;
};

enum class Genre
{
    fichier,
    dossier,
};

// None when the path is not of that kind or cannot be read.
std::optional<EtatFichier> lire(const QString& chemin, Genre genre);

// The system's clock now, in nanoseconds since the epoch.
qint64 maintenantNs();

} // namespace etatfichier
