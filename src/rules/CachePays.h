#pragma once

#include "rules/PaysHebergement.h"

#include <QString>

// The country of each accommodation, asked for by every row of the lists, the
// calendar and the reports: kept in a cache per accommodation key, emptied at
// every change of the user defaults so that a new country is read at once.
// Main thread only.
namespace cachepays {

// The country stored under "pays_" + key (the key used as given); France when
// nothing or a text naming no country is stored.
PaysHébergement paysPourGite(const QString& cle);

// The country of an accommodation by its giteID (absent or blank: "default").
// This is the lookup the pages use.
PaysHébergement paysDuGite(const QString& giteID);

// Empties the cache; the first call also makes every change of the standard
// user defaults empty it. The first paysPourGite runs it.
void reinitialiserCachePays();

} // namespace cachepays
