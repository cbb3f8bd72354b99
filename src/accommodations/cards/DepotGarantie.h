#pragma once

#include "rules/ModesDepotGarantie.h"

#include <QString>
#include <QStringList>

class Settings;

// The security-deposit defaults of an accommodation as its card edits them.
namespace depotgarantie {

inline constexpr int kDelaiMaximum = 90;

// The mode shown: the stored depositDefaultMode trimmed when it is exactly one
// of the modes, else "Non précisé".
QString modeDepotChoisi(const Settings& gite);
// Stores the chosen mode ("Non précisé" as an absent value).
void choisirModeDepot(Settings& gite, const QString& mode);

// Stores a return delay brought within 0 to 90 days.
void definirDelaiRestitution(Settings& gite, int jours);

} // namespace depotgarantie
