/*
 * Computes a stay's amounts from the fields of Montants at each call and keeps no result.
 */
#include "stays/form/MontantsSejour.h"

namespace montantssejour {
namespace {

double positif(double valeur)
{
    return valeur < 0 ? 0 : valeur;
}

} // namespace

double Montants::total() const
{
    return prix + taxeSejour + taxesQuebec.tps + taxesQuebec.tvq;
}

double Montants::resteARegler() const
{
    const double t = total();
    const double acompteRecu = acomptePaye && acompte > 0 ? acompte : 0;
    // With a total of 500, an unreceived deposit of 200 and the balance received, 300 comes off
    // and 200 remains.
    const double soldeRecu = soldePaye ? positif(t - acompte) : 0;
    return t - acompteRecu - soldeRecu;
}

double Montants::solde() const
{
    return positif(total() - acompte);
}

bool Montants::soldeRestant() const
{
    return total() > acompte;
}

bool Montants::acompteEnAttente() const
{
    return acompte > 0 && !acomptePaye;
}

} // namespace montantssejour
