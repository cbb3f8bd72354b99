#pragma once

#include "model/CustomSource.h"
#include "model/Palette.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class UserDefaults;

// Booking sources: where a stay was booked ("Direct", a platform, a source of
// the owner's), each with a colour and two flags. The list is kept in the user
// default "sourcesList" and, when the data folder came from the storage
// bookmark, in Data/sources_reservations.json so that two computers sharing the
// folder offer the same sources. Pages read it through a cache refreshed when
// older than 2 seconds. Main thread only.
//
// Comparisons: "exactly" is equal texts; "ignoring case" is
// textcompare::equalsIgnoringCase (accents count); "trimmed" removes spaces,
// tabs and line breaks at both ends.
namespace sourcesreservation {

// The source of stays booked directly: always first, never renamed nor removed.
inline const QString kNomDirect = QStringLiteral("Direct");
inline const QString kFichierSources = QStringLiteral("sources_reservations.json");
inline const QString kFichierAncien = QStringLiteral("sources_personnalisees.json");
inline const QString kCleSourcesList = QStringLiteral("sourcesList");
inline const QString kCleAncienne = QStringLiteral("customSources");

// "Direct", "Airbnb", "GreenGo", "Wonderbox", in this order.
const QList<customsource::CustomSource>& sourcesParDefaut();

// Where the list lives: the process-wide user defaults and the folder of the
// store file given by the storage bookmark (datafolder::urlDossierStockage), or no
// folder, at the first use. Tests and tools point it elsewhere; the cache is
// emptied.
void utiliserStockage(UserDefaults& defaults, const std::optional<QString>& dossierStore);

// --- Queries, on the cached list ---

// The list, loaded again when the cache is more than 2 seconds old.
QList<customsource::CustomSource> sourcesEnCache();

// Whether the booking source of that name (trimmed, case ignored) is a paying
// platform: it collects the guest's payment and pays out a net amount. False
// when no source has that name.
bool estVersementPlateforme(const QString& nomSource);

// Whether the booking source of that name (trimmed, case ignored) collects the
// tourist tax; no value when no source has that name (callers then fall back
// on plateformeCollecteTaxe).
std::optional<bool> collecteTaxePlateforme(const QString& nomSource);

// The names in list order, then nomActuel when it is not empty and not exactly
// one of them (a stay keeps showing a source renamed or removed since).
QStringList nomsSources(const QString& nomActuel = QString());

// The palette colour of the first source named exactly so; the standard gray
// for a null name, an unknown source or a key not in the palette.
Rgb couleurSource(const QString& nomSource);

// The first palette key that no source uses ("blue" when all are used).
QString premiereCouleurLibre();

// Whether the name designates a known platform that collects the tourist tax
// itself (Airbnb, Booking.com…): trimmed, lower-cased, containing one of their
// names. False for a null or blank name.
bool plateformeCollecteTaxe(const QString& nomSource);

// --- Storage and changes ---

// The list read from storage, never from the cache: the file, else
// "sourcesList", else the defaults followed by an older list
// (sources_personnalisees.json, else "customSources"), which is not stored
// until the next change.
QList<customsource::CustomSource> chargerSources();

// Makes the list the cache, stores it in "sourcesList" and, when the folder is
// known, in the file. Failures are silent; a file that exists but cannot be
// read or decoded is left as it is.
void enregistrerSources(const QList<customsource::CustomSource>& list);

// Gives the trimmed new name to the source named exactly oldName, keeping its
// place, colour and flags. Refused (false, nothing stored) for "Direct", a
// blank new name, an unknown old name, or a new name that another source has
// ignoring case. The caller renames the stays.
bool renommerSource(const QString& ancienNom, const QString& nouveauNom);
// Whether renommerSource would accept the rename, read from storage; lets a
// caller rename the stays first and the list only once they are saved.
bool renommageAccepte(const QString& ancienNom, const QString& nouveauNom);

// Set the flag of the first source whose name equals nom ignoring case
// (untrimmed); nothing is stored when none does.
void definirVersement(const QString& nom, bool valeur);
void definirCollecte(const QString& nom, bool valeur);

// Sets the colour of the first source named exactly nom; nothing when none.
void definirCouleurSource(const QString& nom, const QString& cle);

// Removes every source named exactly nom and stores the list (also when none
// was removed); "Direct" is never removed. Stays are not looked at.
void supprimerSource(const QString& nom);

} // namespace sourcesreservation
