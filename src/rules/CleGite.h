#pragma once

#include <QString>

class Settings;

// The per-accommodation user defaults ("pays_", "tva_rate_", "taxe_mineurs_"…)
// are keyed by a prefix followed by the accommodation key.
namespace clegite {

// The accommodation key of a giteID: the identifier with spaces and tabs
// trimmed at both ends (line breaks are kept), "default" when it is absent
// or nothing is left.
QString cleGite(const QString& giteID);

// The accommodation key of an accommodation; "default" without one.
QString cleGiteTaxe(const Settings* gite);

} // namespace clegite
