#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;
class Reservation;
class Settings;
class UserDefaults;

// A stay's contract made into a file: the owner checked, the conditions and
// the annex frozen, the PDF drawn, written into Documents/Contrats of the data
// folder (or where a save panel says when that folder cannot be used), and
// announced by the notice "Contrat généré".
namespace generationcontrat {

// "Contrat_", the accommodation's file prefix, the tenant with diacritics
// removed and every character other than a letter or a digit turned into
// "_", "_", the arrival "yyyy-MM-dd" (today without one) and ".pdf"; the
// names are cut to what a file system takes.
QString nomFichierContrat(const QString& nomLocataire, const Settings* gite, const QDateTime& arrivee);
// The name the save panel proposes: the same without the date.
QString nomProposeContrat(const QString& nomLocataire, const Settings* gite);

// Documents/Contrats of the data root (datafolder::racineDuSignetStockage: the
// root in use once the store is open, else the root "coreDataStoreBookmark"
// leads to); none when there is no folder that can be used.
std::optional<QString> dossierContrats(const UserDefaults& defaults);

// The button of the alert "Propriétaire manquant" that opens the
// accommodation's card "Propriétaire".
inline const QString kOuvrirCarteProprietaire = QStringLiteral("Ouvrir la carte Propriétaire");

// The alert "Propriétaire manquant": where the owner's name and address are
// filled in, and, for an accommodation and while the opener is installed
// (ouverturehebergement), a button that opens that card on it.
void signalerProprietaireManquant(const std::optional<QString>& giteID, QWidget* parent);

// The drawing of a stay's contract (with its annex pages); none when it
// cannot be made.
using Dessin = std::function<std::optional<QByteArray>(const Reservation& sejour, const Settings* gite)>;

// Replaces pdfcontrat::pdfContrat as the drawing of figerEtDessiner (an
// empty function restores it).
void setDessinForTesting(Dessin dessin);

// Freezes the stay's conditions and annex unless they are frozen already
// (conditionscontrat::figerConditionsContrat), then draws the contract: what the
// generation below and the contract e-mail send. None when drawing fails.
std::optional<QByteArray> figerEtDessiner(Reservation& sejour, const Settings* gite);

// The alert "Propriétaire manquant" without an accommodation or an owner's
// name; else freezes and draws (figerEtDessiner) and, at the next turn of the
// event loop, saves (enregistrerContrat). `contratEnregistre` runs once the
// file is written and only then. The alert and the save never run once
// `contexte` is destroyed.
void genererContrat(Reservation& sejour, Settings* gite, QObject* contexte, std::function<void()> contratEnregistre);

// Writes the PDF atomically into Documents/Contrats under nomFichier,
// replacing a contract of that name; when that folder cannot be used or the
// write fails (logged), a save panel proposing nomPropose. A failed write at
// the panel's place shows kTitreEnregistrementImpossible. After a write: the
// notice, then `contratEnregistre`.
void enregistrerContrat(const QString& nomLocataire, const QString& nomFichier, const QString& nomPropose,
                        const QByteArray& pdf, QObject* contexte, std::function<void()> contratEnregistre);

// A notification shown at once, with the default sound.
void notifier(const QString& titre, const QString& corps);

} // namespace generationcontrat
