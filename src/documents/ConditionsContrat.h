#pragma once

#include <QString>

class Settings;

// The conditions a rental contract prints when the stay has none frozen: the
// general conditions (one per line, each opened by a bullet) and the
// cancellation conditions (one paragraph). Each comes from the accommodation
// when it has its own text, else from a common default.
namespace conditions {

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

} // namespace conditions
