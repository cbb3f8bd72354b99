#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The documents of the Documents tree as the page lists them: files (and
// folders) whose lower-cased extension is a known document type, hidden
// entries and symbolic links to folders never entered, ordered by name as a
// file browser orders them.
namespace listedocuments {

// "pdf", "docx", "doc", "jpg", "jpeg", "png", "pages".
const QStringList& extensionsDocuments();
bool estDocument(const QString& nom);

struct FichierDocument
{
    QString chemin;
    QString nom;
    // When the file was created; its last change where the file system keeps
    // no creation date; none when neither can be read.
    std::optional<QDateTime> dateCréation;
};

// The documents directly inside the folder.
QList<FichierDocument> listerDossier(const QString& dossier);
// The documents of the whole tree, at any depth.
QList<FichierDocument> listerArbre(const QString& dossier);
// Both keep the last listing of each folder they were asked for, with the
// state of every folder they went through (EtatDossier): asked again while
// none of those folders changed, they give it back without reading the
// folders' entries again. Main thread only.

// How many times the folders' entries were read since the start (tests,
// benchmarks).
int lectures();

// By file name: case ignored, numbers by their value ("Facture 2.pdf" before
// "Facture 10.pdf"), equal names in the listing's order.
void trier(QList<FichierDocument>& documents);

} // namespace listedocuments
