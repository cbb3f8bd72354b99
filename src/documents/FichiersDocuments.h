#pragma once

#include <QString>

// The file operations of the documents page: free names, copies and moves
// of files and whole folders (symbolic links copied as links, never
// followed), and where a path really lies.
namespace fichiersdocuments {

// The path of nom in dossier when nothing is there; else the first free one of
// "<base> 2.<ext>", "<base> 3.<ext>"… where the extension is what follows the
// last dot ("rapport.final.pdf" gives "rapport.final 2.pdf", "Notes" gives
// "Notes 2", ".profile" has no extension).
QString nomUnique(const QString& nom, const QString& dossier);

// The path with its folder's symbolic links resolved, the last component kept
// as it is (a link dropped is the link, not what it points at); the cleaned
// absolute path when the folder does not exist.
QString cheminReel(const QString& chemin);

// Whether chemin is dossier itself or lies inside it (both real paths).
bool estDansOuEgal(const QString& chemin, const QString& dossier);

// Copies a file or a whole folder to cible, which must not exist. A failed
// copy leaves nothing at cible.
bool copier(const QString& source, const QString& cible);

// Moves a file or a whole folder to cible (which must not exist): a rename,
// else (another file system) a copy then the removal of the source.
bool deplacer(const QString& source, const QString& cible);

// Removes a file, a link or a whole folder for good.
bool supprimerDefinitivement(const QString& chemin);

// Whether anything, a broken link included, is at that path.
bool existe(const QString& chemin);

} // namespace fichiersdocuments
