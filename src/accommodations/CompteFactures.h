#pragma once

#include <QString>

#include <functional>

// How many invoices were issued for an accommodation, asked before its
// currency changes: those of the shared invoice store, unless a count was
// installed with remplacerCompteFactures.
namespace facturesgite {

using CompteFactures = std::function<qsizetype(const QString& giteID)>;

// The invoices whose giteID equals the given one exactly.
qsizetype nombreFacturesDuGite(const QString& giteID);

// Installs another count; an empty function brings back the store's.
void remplacerCompteFactures(CompteFactures compte);

} // namespace facturesgite
