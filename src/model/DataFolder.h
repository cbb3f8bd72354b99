#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class UserDefaults;

// The data folder: its root (by default ~/Documents/Tavronik) holds Data/ with
// the store and its JSON files, and Documents/ with the category folders.
// The root chosen by the owner is recorded in the user default
// "coreDataStoreBookmark" (a folder bookmark, platform/FolderBookmark.h).
namespace datafolder {

inline const QString kCleSignetStockage = QStringLiteral("coreDataStoreBookmark");
inline const QString kCleSignetDocuments = QStringLiteral("documentsFolderBookmark");

// "Contrats", "Factures PDF", "Courriers", "Photos", "Autres", in this order.
const QStringList& dossiersCategories();

// The user's documents folder; empty when the platform gives none.
QString dossierDocumentsUtilisateur();
// <documents>/Tavronik
QString racineParDefaut();

// The default store file <documents>/Tavronik/Data/Tavronik.sqlite, after
// creating its folder (a failure to create it is ignored).
QString dossierDonneesParDefaut();

// The store file inside the root recorded by "coreDataStoreBookmark", or no
// value: computed at the first call of the process and then kept, so that a
// bookmark changed while the application runs takes effect at the next start.
const std::optional<QString>& urlDossierStockage();

// The same computation, uncached, on given user defaults (tests).
std::optional<QString> calculerUrlDossierStockage(UserDefaults& defaults);

// The data root where files are saved beside the store, when it is a folder
// that can be entered and read; no value otherwise. Once the store of the
// process is open (retenirRacineEnUsage), its root, for the life of the
// process: a bookmark changed by the storage card counts at the next start,
// so that nothing is written into another data folder meanwhile. Before
// that, the root that "coreDataStoreBookmark" leads to now (none without a
// bookmark). The bookmark is left as it is, even when stale.
std::optional<QString> racineDuSignetStockage(const UserDefaults& defaults);

// Records the root of the store the process opened at start-up.
void retenirRacineEnUsage(const QString& storePath);

// The root recorded by "coreDataStoreBookmark" when it does not lead to a
// data folder holding a store (an unmounted network share, a removed disk):
// the path as recorded. No value without a bookmark, for a usable root, and
// for a root in a trash (that bookmark is dropped).
std::optional<QString> racineEnregistreeIntrouvable(UserDefaults& defaults);

// Before the local store stands in for a recorded root that is missing: the
// alert naming that root. True when the owner chose "Utiliser le dossier
// local"; false for "Quitter" (Return and Escape). The bookmark stays.
bool demanderDossierIntrouvable(const QString& racine);

// After unreadable preferences were set aside: the storage bookmark is read
// back out of the set-aside file when it can still be found there, and the
// owner is told once with an alert naming that file; when only some members
// could not be read, the alert names the keys reset and the copy of the
// original file. Nothing happens when the preferences were readable.
void recupererPreferencesMisesDeCote(UserDefaults& defaults);

// Builds the default folder tree and records the first bookmarks.
void initialiserDossierDocuments(UserDefaults& defaults);

// The alert of a store that cannot be opened. "Revenir au dossier local" is
// offered only when the store is not the local default one; returns true
// when the owner chose it (the storage bookmark is then removed).
bool demanderApresOuvertureImpossible(const QString& errorText, const std::optional<QString>& storePath,
                                      UserDefaults& defaults);

// Shows that alert, starts the application again when the owner asked to go
// back to the local folder, and ends the process.
[[noreturn]] void alerteOuvertureImpossible(const QString& errorText, const std::optional<QString>& storePath);

// The hidden folder that a migration copies into, inside the destination
// root, until it installs the copies: this prefix and a random suffix. The
// user default names the one of a migration under way, so that a copy left
// by a migration that never ended (the application killed) can be removed.
inline const QString kPrefixeCopieMigration = QStringLiteral(".tavronik-migration-");
inline const QString kCleCopieMigration = QStringLiteral("migrationCopieEnCours");

// Removes the copies that migrations which never ended left in racine (the
// hidden folders of kPrefixeCopieMigration), except the folder sauf.
void retirerCopiesMigration(const QString& racine, const QString& sauf = {});

// Records, and writes at once, the copy folder of the migration starting;
// forgets it when the migration has ended.
void retenirCopieMigration(UserDefaults& defaults, const QString& copie);
void oublierCopieMigration(UserDefaults& defaults);

// The copies left in the root of the recorded copy folder are removed, and the
// record with them; it stays while that root cannot be reached (a network
// share not mounted). Not while a migration runs.
void retirerCopieMigrationRetenue(UserDefaults& defaults);

// Starts the application again one second after this process has ended.
void relancerApplication();

} // namespace datafolder
