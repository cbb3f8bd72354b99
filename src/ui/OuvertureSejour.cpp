/*
 * Installer and callers share one hook, built on first use.
 */
#include "ui/OuvertureSejour.h"

namespace ouverturesejour {

Crochet<void(Reservation&, QWidget*)>& ouvreur()
{
    static Crochet<void(Reservation&, QWidget*)> crochet;
    return crochet;
}

} // namespace ouverturesejour
