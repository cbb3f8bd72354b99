#include "stays/OuvertureSejour.h"

#include <utility>

namespace ouverturesejour {

namespace {
Ouvreur& ouvreur()
{
    static Ouvreur instance;
    return instance;
}

OuvreurNouveau& ouvreurNouveau()
{
    static OuvreurNouveau instance;
    return instance;
}
} // namespace

void definirOuvreur(Ouvreur o)
{
    ouvreur() = std::move(o);
}

bool ouvreurDefini()
{
    return bool(ouvreur());
}

void ouvrir(Reservation& sejour, QWidget* parent)
{
    // A copy: the opener may install another one while it runs.
    const Ouvreur o = ouvreur();
    if (o)
        o(sejour, parent);
}

void definirOuvreurNouveau(OuvreurNouveau o)
{
    ouvreurNouveau() = std::move(o);
}

bool ouvreurNouveauDefini()
{
    return bool(ouvreurNouveau());
}

void ouvrirNouveau(QWidget* parent)
{
    const OuvreurNouveau o = ouvreurNouveau();
    if (o)
        o(parent);
}

} // namespace ouverturesejour
