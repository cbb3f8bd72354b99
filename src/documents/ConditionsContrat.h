#pragma once

#include <QString>
#include <QStringList>

class Reservation;
class Settings;

// The conditions a rental contract prints when the stay has none frozen: the
// general conditions (one per line, each opened by a bullet) and the
// cancellation conditions (one paragraph). Each comes from the accommodation
// when it has its own text, else from a common default.
namespace conditionscontrat {

// The seven general conditions built into the application, joined by line
// feeds, without a line feed after the last one.
QString conditionsGeneralesIntegrees();
// The refund scale built into the application.
QString annulationIntegree();

// The common general conditions of every contract: the user default
// "customConditions" trimmed of white space and line breaks when something is
// left, else the built-in text. Read afresh at each call; never empty.
QString conditionsParDefaut();

// The cancellation conditions of an accommodation's contracts: its
// cancellationPolicy trimmed when something is left, else the built-in text.
// Never empty; without an accommodation, the built-in text.
QString annulationParDefaut(const Settings* gite);

// Whether the accommodation has general conditions of its own: its
// termsAndConditions is not blank. False without an accommodation.
bool conditionsHebergementRenseignees(const Settings* gite);

// General conditions as the contract prints them, one line each: the text cut
// at every line break (a carriage return before a line feed leaves an empty
// piece), each piece trimmed of spaces and tabs, the empty ones dropped, and
// "• " put before a piece that does not already begin with the bullet.
QStringList lignesConditions(const QString& texte);

// Freezes on the stay, unless its contractTerms already holds a character,
// the general conditions (the accommodation's own as stored, else the common
// ones), the cancellation conditions and the moment; saves the stay's context
// when it has changes, then freezes the annex. A failed save rolls the
// context back, is logged and leaves the annex alone. True when it froze.
bool figerConditionsContrat(Reservation& sejour, const Settings* gite);

// Clears the frozen conditions (contractTerms, contractCancellationPolicy,
// contractGeneratedAt) and saves; the frozen annex file goes once the save
// succeeded. A failed save rolls the context back, keeps the annex and shows
// kTitreEnregistrementImpossible. True once saved.
bool reinitialiserContrat(Reservation& sejour);

} // namespace conditionscontrat
