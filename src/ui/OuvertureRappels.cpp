/*
 * The function-local static gives the installer and the callers the same hook.
 */
#include "ui/OuvertureRappels.h"

namespace ouverturerappels {

Crochet<void(QWidget*)>& ouvreur()
{
    static Crochet<void(QWidget*)> crochet;
    return crochet;
}

} // namespace ouverturerappels
