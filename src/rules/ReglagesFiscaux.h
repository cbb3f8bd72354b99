#pragma once

#include "rules/PaysHebergement.h"

#include <QList>
#include <QString>
#include <QStringList>

// The two Québec sales taxes of an amount, each rounded to the cent.
struct TaxesQuebec
{
    double tps = 0; // 5 %
    double tvq = 0; // 9.975 %
};

// The fiscal settings of one accommodation, read from the per-accommodation
// user defaults with the defaults of its country. Not cached: each read sees
// the defaults as they are.
struct RéglagesFiscaux
{
    // One tax line of an invoice, in the accommodation's currency.
    struct LigneTaxe
    {
        QString libellé;
        double montant = 0;
    };

    // The tax lines of an invoiced amount and the amount before tax.
    struct LignesTaxes
    {
        QList<LigneTaxe> lignes;
        bool taxeSejourExclue = false; // the tourist tax was taken out of the taxable base
        double montantHT = 0;
    };

    PaysHébergement pays = PaysHébergement::france;
    bool assujetti = false; // liable to VAT; in Québec, registered for TPS and TVQ
    double tauxTVA = 10;    // percent; in Québec always 14.975
    QString numéroTVA;      // common to all accommodations
    QString numéroTVQ;      // common to all accommodations; empty outside Québec
    QString mentionNonAssujetti;
    QString bénéficiaireTaxeSéjour;

    // TPS and TVQ of an amount before taxes; both 0 unless the accommodation is
    // in Québec, liable, and the amount above 0.
    TaxesQuebec taxesQuebec(double montant) const;

    // The amount before TPS and TVQ contained in a tax-inclusive amount, chosen
    // within two cents of the plain division so that it and its two rounded
    // taxes add up to the amount to the cent whenever such a split exists.
    // Runs for a liable Québec accommodation, or whenever `forcer` is set;
    // otherwise, and for an amount not above 0, the amount is returned as is.
    double montantHTQuebec(bool forcer, double montantTTC) const;

    // The tax lines of an invoice for a tax-inclusive amount containing a
    // tourist tax. Québec: TPS and TVQ, the TVQ line taking the remainder so
    // that the lines add up to the amount. Elsewhere one VAT line on the amount
    // less the tourist tax. Liability is not looked at outside Québec: whether
    // lines are shown is the invoice's decision.
    LignesTaxes lignesTaxes(double montantTTC, double taxeSejour) const;
};

namespace reglagesfiscaux {

// The fiscal settings of an accommodation key, used exactly as given; a key
// with nothing stored gives the defaults of France. Callers without an
// accommodation pass "default".
RéglagesFiscaux chargerReglagesFiscaux(const QString& cle);

// The fiscal settings of an accommodation by its giteID.
RéglagesFiscaux reglagesFiscauxPourGite(const QString& giteID);

// The text stored under the key, trimmed of spaces and line breaks, when
// something is left; else the default.
QString chaineOuDefaut(const QString& cleDefaults, const QString& defaut);

// The keys "pays_", "tva_mention_", "taxe_beneficiaire_", "taxe_mineurs_" and
// "taxe_chambres_" of an accommodation key, in this order, which go with the
// accommodation when it is deleted.
QStringList clesFiscalesGite(const QString& cle);

// "Taxe sur l'hébergement de 3,5 %" in Québec (always that rate), else
// "Taxe de séjour".
QString libelleTaxeSejour(PaysHébergement pays);
// "Sous-total avant taxes" in Québec; elsewhere "Total HT (hors taxe de
// séjour)" when the tourist tax was taken out of the base, else "Total HT".
QString libelleSousTotal(PaysHébergement pays, bool taxeSejourExclue);
// "TOTAL" in Québec, else "TOTAL TTC".
QString libelleTotal(PaysHébergement pays);

} // namespace reglagesfiscaux
