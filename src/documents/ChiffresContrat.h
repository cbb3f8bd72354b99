#pragma once

#include "rules/ReglagesFiscaux.h"

#include <QString>

class Reservation;
class Settings;

// The financial figures of a stay's contract, in the currency of its
// accommodation's country: the rent is what is left of the total once the
// tourist tax, the cleaning fee and the Québec sales taxes it contains are
// taken out, and the TPS and TVQ always add up to those contained taxes.
struct ChiffresContrat
{
    RéglagesFiscaux reglages; // of the stay's giteID, else of the accommodation's
    QString devise;           // EUR, CHF or CAD
    double total = 0;         // totalPrice
    double taxeSejour = 0;
    double menage = 0;      // cleaningFee, 0 when negative
    double taxesQuebec = 0; // TPS + TVQ contained in the total, 0 where they do not apply
    double tps = 0;
    double tvq = 0;
    double loyer = 0; // never below 0
    double depot = 0; // securityDeposit

    static ChiffresContrat calculer(const Reservation& sejour, const Settings* gite);

    // The amount as money of the contract's currency, with 2 decimals.
    QString argent(double montant) const;
};
