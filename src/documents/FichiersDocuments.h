#pragma once

#include <QList>
#include <QString>

// The file operations of the documents page: free names, copies and moves
// of files and whole folders, and where a path really lies. A copy is
// written under a hidden temporary name beside its target, synced, then
// renamed: a copy cut short (a full disk, the application killed) never
// shows under the final name.
namespace fichiersdocuments {

// The start of the hidden names under which copies are written.
inline const QString kPrefixeTemporaire = QStringLiteral(".tavronik-copie-");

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

// What a copy or a move did not do, in French.
struct Rapport
{
    struct Omission
    {
        // The path inside the copied folder, its name first ("Plans/rdc.png").
        QString chemin;
        QString raison;
    };
    // Why nothing was put at the target; empty when something was.
    QString raison;
    // The entries of a copied folder that were left out of the copy.
    QList<Omission> omis;
};

// Copies a file or a whole folder to cible, which must not exist. A link
// given is followed: what it points at is copied. Inside a folder, a link is
// replaced by a copy of what it points at when that lies inside the folder
// copied (and is not a folder holding the link); the other links, and
// whatever is neither a file nor a folder, are left out and listed in the
// report. A failed copy leaves nothing, neither at cible nor beside it.
bool copier(const QString& source, const QString& cible, Rapport* rapport = nullptr);

// Moves a file or a whole folder to cible (which must not exist): a rename,
// else (another file system) a copy that keeps links as links, then the
// removal of the source.
bool deplacer(const QString& source, const QString& cible, Rapport* rapport = nullptr);

// Removes from dossier the temporary copies that an earlier session left
// behind (it was killed while copying, or its computer stopped); those of the
// running session are kept.
void retirerCopiesInterrompues(const QString& dossier);

// Removes a file, a link or a whole folder for good.
bool supprimerDefinitivement(const QString& chemin);

// Whether anything, a broken link included, is at that path.
bool existe(const QString& chemin);

} // namespace fichiersdocuments
