#pragma once

#include "invoices/FactureSaisonniere.h"
#include "rules/ReglagesFiscaux.h"

#include <QList>
#include <QString>

#include <optional>

// The figures that the PDF and the HTML of an invoice print alike, from the
// invoice and its fiscal settings. The tax lines, montantHT and
// montantAvantTaxesQuebec come rounded to the cent from the fiscal settings;
// the other amounts are not rounded here: the money texts round them.
struct ChiffresFacture
{
    int nuits = 0;                      // nombreNuits, as it is (printed in the letting row)
    int diviseur = 1;                   // the nights, or 1 below one night
    double totalOptions = 0;            // the options, in list order
    double menage = 0;                  // fraisMenage, 0 when absent or negative
    double montantAvantTaxesQuebec = 0; // montant less TPS and TVQ for a registered Québec owner
    double montantLocation = 0;         // the letting line, never below 0
    double prixParNuit = 0;

    bool assujetti = false;
    // A liable owner only: the tax lines, their base and its label.
    QList<RéglagesFiscaux::LigneTaxe> lignesTaxes;
    bool taxeSejourExclue = false;
    double montantHT = 0;
    QString libelleSousTotal;    // empty when not liable
    QString mentionNonAssujetti; // empty when liable
    QString libelleTotal;        // "TOTAL TTC", or "TOTAL" in Québec and when not liable
    QString libelleTaxeSejour;   // the tourist-tax row, printed when taxeSejour is above 0
    double total = 0;            // always montant
    QString devise;              // EUR, CHF or CAD
    // The VAT and TVQ numbers to print: a liable owner's, when set; else empty.
    QString numeroTVA;
    QString numeroTVQ;

    // The security deposit, only when above 0, with its mode trimmed of
    // spaces and line breaks (empty: no parentheses).
    std::optional<double> depotGarantie;
    QString modeDepot;
    QString modePaiement; // "À définir" when none was given

    static ChiffresFacture calculer(const FactureSaisonniere& facture, const RéglagesFiscaux& reglages);
};
