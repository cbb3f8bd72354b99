#pragma once

#include <QString>

#include <optional>

// Where the état descriptif of each accommodation is kept: the folder
// "Descriptifs" beside the store file, with one mode, text and PDF file per
// accommodation key.
namespace EtatDescriptif {

// The folder "Descriptifs" beside the shared store's file, created when
// missing; none without a shared store.
std::optional<QString> dossierDescriptifs();

// Whether an accommodation key may name a file: the text of a UUID (either
// case, without braces) or "default". Any other key, which could climb out of
// the folder or name another file, is refused by every file operation.
bool cleFichierValide(const QString& cle);

// Moves the accommodation's "json", "txt" and "pdf" files, in this order, to
// the trash when they exist; a file that cannot be moved stays, silently.
// A key refused by cleFichierValide touches nothing.
void supprimerDescriptif(const QString& cle);

} // namespace EtatDescriptif
