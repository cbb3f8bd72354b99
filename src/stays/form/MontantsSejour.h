#pragma once

#include "rules/ReglagesFiscaux.h"

// The amounts of a stay that the reservation form computes from what it
// holds: the total due, what remains to be paid and the balance. Nothing is
// rounded here: the money texts round to the cent.
namespace montantssejour {

struct Montants
{
    double prix = 0; // totalPrice: the stay with its cleaning fee
    double taxeSejour = 0;
    TaxesQuebec taxesQuebec; // of a Québec stay; none elsewhere
    double acompte = 0;      // montantAcompte
    bool acomptePaye = false;
    bool soldePaye = false;

    // The price, the tourist tax, the TPS and the TVQ.
    double total() const;
    // The total less the deposit received (when above 0) and the balance
    // received (the total less the deposit, at least 0).
    double resteARegler() const;
    // The total less the deposit, at least 0.
    double solde() const;
    // The total is above the deposit.
    bool soldeRestant() const;
    // A deposit above 0 that is not received yet.
    bool acompteEnAttente() const;
};

} // namespace montantssejour
