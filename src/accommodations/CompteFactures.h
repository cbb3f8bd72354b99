#pragma once

#include "ui/Crochet.h"

#include <QString>

// How many invoices were issued for an accommodation (those whose giteID
// equals the given one exactly), asked before its currency changes. The
// invoices install the count at start (the rule of ui/Crochet.h); until they
// do, the count is that of an empty store, 0.
namespace facturesgite {

Crochet<qsizetype(const QString& giteID)>& compteFactures();

} // namespace facturesgite
