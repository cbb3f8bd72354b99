/*
 * Keeps a single hook for the whole process, built on the first call.
 */
#include "ui/OuvertureHebergement.h"

namespace ouverturehebergement {

Crochet<void(const QString&, QWidget*)>& ouvreurProprietaire()
{
    static Crochet<void(const QString&, QWidget*)> crochet;
    return crochet;
}

} // namespace ouverturehebergement
