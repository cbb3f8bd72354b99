#pragma once

#include "platform/EtatFichier.h"

#include <QString>

#include <optional>

// What tells that a folder's entries changed (an entry added, removed or
// renamed in it, or the folder replaced by another): its identity and the
// times of its last change of entries and of state. Equal states tell that
// nothing changed, unless the folder changed in the same tick of the file
// system's clock as the state was taken: a state taken a few seconds or less
// after a change proves nothing.
namespace etatdossier {

using EtatDossier = etatfichier::EtatFichier;

// None when it is no folder or cannot be read.
std::optional<EtatDossier> lire(const QString& chemin);

// Whether its entries changed within the few seconds before `instantMs`
// (milliseconds since the epoch): a state read then proves nothing.
bool recent(const EtatDossier& etat, qint64 instantMs);

// Whether the folder is still in that state, taken that long enough after
// its last change.
bool inchange(const EtatDossier& etat);

} // namespace etatdossier
