#pragma once

#include "platform/Alerts.h"
#include "platform/UserDefaults.h"

#include <QString>
#include <QStringList>

#include <optional>

// How a stay was paid: six fixed modes and the owner's own, kept in the user
// default "modes_reglement_perso" (one per line, in the order added), which the
// shared settings file carries to the other computers. Nothing is cached: each
// call reads the user default again. Main thread only.
namespace modesreglement {

inline const QString kCleModesPerso = QStringLiteral("modes_reglement_perso");
// The mode of a stay whose payment method was not given.
inline const QString kNonRenseigne = QStringLiteral("Non renseigné");

// "Non renseigné", "Carte bancaire", "Virement", "Espèces", "Chèque", "PayPal".
const QStringList& modesReglementParDefaut();

// The owner's modes: the stored text split at line feeds, each piece trimmed
// of spaces and tabs (a carriage return stays), empty pieces dropped.
QStringList modesReglementPerso(UserDefaults& defaults = UserDefaults::standard());

// The fixed modes, then the owner's, then modeActuel when it is not empty and
// not exactly one of them (a stay keeps a mode removed since).
QStringList modesReglementDisponibles(const QString& modeActuel = QString(),
                                      UserDefaults& defaults = UserDefaults::standard());

// Adds a mode trimmed of white space and line breaks, its inner line feeds
// turned into spaces. Returns the mode now listed: that text, or the listed
// mode it equals ignoring case (nothing stored then); no value for a blank text.
std::optional<QString> ajouterModeReglement(const QString& texte, UserDefaults& defaults = UserDefaults::standard());

// Stores the owner's modes that are not exactly the text (written even when
// none was removed). The fixed modes are not stored, so never removed.
void supprimerModeReglement(const QString& texte, UserDefaults& defaults = UserDefaults::standard());

// Asks for a new mode in a modal prompt ("Nouveau mode de règlement") and adds
// it; no value when cancelled or blank. Blocks until the prompt is closed.
std::optional<QString> demanderNouveauModeReglement(UserDefaults& defaults = UserDefaults::standard());

// The prompt that demanderNouveauModeReglement shows.
PromptRequest demandeNouveauModeReglement();

} // namespace modesreglement
