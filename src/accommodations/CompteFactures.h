#pragma once

#include <QString>

#include <functional>

// How many invoices were issued for an accommodation, asked before its
// currency changes. The invoice store is not part of the application yet:
// until it is, the count is that of an empty store, 0, and the invoices can
// install the real count with remplacerCompteFactures.
namespace facturesgite {

using CompteFactures = std::function<qsizetype(const QString& giteID)>;

// The invoices whose giteID equals the given one exactly.
qsizetype nombreFacturesDuGite(const QString& giteID);

// Installs the count (tests, and the invoice store once it exists); an empty
// function brings back the count of the empty store.
void remplacerCompteFactures(CompteFactures compte);

} // namespace facturesgite
