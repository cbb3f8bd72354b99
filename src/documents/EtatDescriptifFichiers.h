#pragma once

#include <QString>

#include <optional>

class Reservation;

// Where the état descriptif of each accommodation is kept: the folder
// "Descriptifs" beside the store file, with one mode, text and PDF file per
// accommodation key, and in its folder "Figés" the annex frozen into the
// contract of each stay, named by the stay's key.
namespace EtatDescriptif {

// The folder "Descriptifs" beside the shared store's file, created when
// missing; none without a shared store.
std::optional<QString> dossierDescriptifs();

// The folder "Figés" inside "Descriptifs", created when missing; none
// without a shared store.
std::optional<QString> dossierFiges();

// Whether a key may name a file: an accommodation key, the text of a UUID
// (either case, without braces) or "default", or a stay key, an entity name of
// ASCII letters, "-p" and a row number. Any other key, which could climb out
// of the folder or name another file, is refused by every file operation.
bool cleFichierValide(const QString& cle);

// The key of a stay: its entity name, "-" and the instance part of its
// object identifier ("Reservation-p12"); none for a stay never saved, whose
// identifier is still temporary. It never changes for the life of the stay.
std::optional<QString> cleReservation(const Reservation& reservation);

// Figés/<stay key>.pdf, the stay's frozen annex (which may not exist); none
// without a key or without the folder.
std::optional<QString> urlFige(const Reservation& reservation);

// Moves the accommodation's "json", "txt" and "pdf" files, in this order, to
// the trash when they exist; a file that cannot be moved stays, silently.
// A key refused by cleFichierValide touches nothing.
void supprimerDescriptif(const QString& cle);

// Deletes the frozen annex file at that location (from urlFige), directly,
// not to the trash; no file or a failure is ignored. Callers take the
// location before the stay is deleted or changed, and remove the file once
// that change is saved.
void supprimerFichierFige(const std::optional<QString>& chemin);

// Deletes the stay's frozen annex file when there is one.
void supprimerDescriptifFige(const Reservation& reservation);

} // namespace EtatDescriptif
