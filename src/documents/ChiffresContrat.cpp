/*
 * Splits a stay's total price into rent, cleaning fee, tourist tax and Québec sales taxes, with
 * the rent as the remainder.
 */
#include "documents/ChiffresContrat.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "rules/RegleSejour.h"
#include "rules/TexteMontant.h"

#include <algorithm>

ChiffresContrat ChiffresContrat::calculer(const Reservation& sejour, const Settings* gite)
{
    ChiffresContrat c;
    QString giteID = sejour.giteID();
    // Only a null id falls back on the accommodation's; an empty, non-null one is kept.
    if (giteID.isNull() && gite)
        giteID = gite->giteID();
    c.reglages = reglagesfiscaux::reglagesFiscauxPourGite(giteID);
    c.devise = c.reglages.pays.devise();
    c.total = sejour.totalPrice();
    c.taxeSejour = sejour.taxeSejour();
    c.menage = std::max(sejour.cleaningFee(), 0.0);
    c.taxesQuebec = reglesejour::taxesQuébecIncluses(sejour);
    // A total of 500 with 20 of tourist tax, 50 of cleaning and no Québec tax leaves 430.
    c.loyer = std::max(c.total - c.taxeSejour - c.menage - c.taxesQuebec, 0.0);
    c.tps = c.reglages.taxesQuebec(std::max(c.total - c.taxesQuebec, 0.0)).tps;
    c.tvq = c.taxesQuebec - c.tps;
    c.depot = sejour.securityDeposit();
    return c;
}

QString ChiffresContrat::argent(double montant) const
{
    return textemontant::formaterMontantDevise(devise, 2, montant);
}
