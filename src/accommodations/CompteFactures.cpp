/*
 * Keeps one shared count hook, built on the first call.
 */
#include "accommodations/CompteFactures.h"

namespace facturesgite {

Crochet<qsizetype(const QString&)>& compteFactures()
{
    static Crochet<qsizetype(const QString&)> crochet;
    return crochet;
}

} // namespace facturesgite
