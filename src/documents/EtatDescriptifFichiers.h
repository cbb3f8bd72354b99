#pragma once

#include <QList>
#include <QString>

#include <optional>

class Reservation;
class Settings;

// Where the état descriptif of each accommodation is kept: the folder
// "Descriptifs" beside the store file, with one mode, text and PDF file per
// accommodation key, and in its folder "Figés" the annex frozen into the
// contract of each stay, named by the stay's key.
namespace etatdescriptiffichiers {

// The annex setting of an accommodation, stored in its mode file by its raw
// value ("aucun", "texte", "pdf").
enum class Mode
{
    aucun,
    texte,
    pdf
};

// Every mode, in that order.
QList<Mode> tousLesModes();
QString texteMode(Mode mode);
// The mode of that raw value, matched exactly ("Texte" is none).
std::optional<Mode> modeDepuisTexte(const QString& texte);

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

// The key of an accommodation's files: its giteID trimmed of spaces and
// tabs (line breaks stay), "default" without an accommodation or when
// nothing is left.
QString cleGite(const Settings* gite);

// Descriptifs/<key>.<extension> (which may not exist), the folder created
// when missing; none without the folder or for a key that cannot name a file.
std::optional<QString> urlFichierDescriptif(const Settings* gite, const QString& extension);

// Writes the mode file: {"mode":"<raw value>"}, compact, atomically; a
// failure leaves the previous file and gives false, with its reason in
// erreur (in French).
bool enregistrerModeDescriptif(Mode mode, const Settings* gite, QString* erreur = nullptr);

// The mode in the mode file; none when there is no file, or it is not a JSON
// object of texts with a "mode" member holding one of the raw values.
std::optional<Mode> lireModeDescriptif(const Settings* gite);

// The written annex, as stored (not trimmed); none without a file or when
// its bytes are not UTF-8.
std::optional<QString> lireTexteDescriptif(const Settings* gite);

// Writes the written annex in UTF-8 atomically (an empty text as an empty
// file); a failure leaves the previous file and gives false, with its
// reason in erreur.
bool enregistrerTexteDescriptif(const QString& texte, const Settings* gite, QString* erreur = nullptr);

// Writes the text in UTF-8 atomically at chemin, a text file of
// urlFichierDescriptif. A file already there that cannot be read back as
// text (not UTF-8, not a plain file) may be the owner's only copy of a text
// written elsewhere: it is first set aside (setFileAside), and nothing is
// written when it cannot be. False when nothing was written, with the
// reason in erreur.
bool ecrireTexteDescriptif(const QString& chemin, const QString& texte, QString* erreur = nullptr);

// The imported PDF when there is one.
std::optional<QString> urlPDFDescriptif(const Settings* gite);

// Why a PDF was not imported: it does not open as a PDF, or only with the
// password that locks it.
enum class RefusImportPDF
{
    illisible,
    motDePasse
};

// Copies the PDF at source as the accommodation's imported annex; true when
// it is now in place. A file that does not open as a PDF with at least one
// page (not a PDF, damaged, locked by a password) is refused, with its reason
// in refus, and the previous PDF stays; the copy replaces the previous one in
// one rename, so that a failed copy leaves it too. A PDF restricted by an
// owner password alone opens anywhere without one: it is imported.
bool importerPDFDescriptif(const QString& source, const Settings* gite, RefusImportPDF* refus = nullptr);

// Moves the imported PDF to the trash, or deletes it when the trash cannot
// take it; failures are silent. False when the PDF is still in place.
bool supprimerPDFDescriptif(const Settings* gite);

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

} // namespace etatdescriptiffichiers
