#include "ui/OuvertureRappels.h"

namespace ouverturerappels {

Crochet<qsizetype(const QList<Reservation*>&)>& nombreAVerifier()
{
    static Crochet<qsizetype(const QList<Reservation*>&)> crochet;
    return crochet;
}

Crochet<void(QWidget*)>& ouvreur()
{
    static Crochet<void(QWidget*)> crochet;
    return crochet;
}

} // namespace ouverturerappels
