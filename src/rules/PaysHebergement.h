#pragma once

#include "rules/TexteEnum.h"

// The fiscal region of an accommodation ("country"): it fixes the currency of
// all its amounts, the VAT defaults, the tourist-tax rules and, in Québec, the
// two sales taxes. Stored in the user defaults as its raw value; France,
// Belgium, Switzerland, Luxembourg, Québec is the order of every list.
class PaysHébergement : public TexteEnum<PaysHébergement, 5>
{
public:
    enum Cas
    {
        france,
        belgique,
        suisse,
        luxembourg,
        quebec
    };

    constexpr PaysHébergement(Cas cas = france) : m_cas(cas) {}
    constexpr operator Cas() const { return m_cas; }
    static const std::array<QString, 5>& rawValues();

    // Currency code of every amount of the accommodation: EUR, CHF or CAD.
    QString devise() const;
    // VAT rate in percent when nothing is stored (Québec: TPS + TVQ, 14.975).
    double tauxTVAParDefaut() const;
    // Legal mention printed on invoices when no VAT is charged.
    QString mentionNonAssujettiParDefaut() const;
    // Who receives the tourist tax, as printed on contracts.
    QString bénéficiaireTaxeSéjourParDefaut() const;

    // The name of the owner's company identifier: "SIRET", "N° d'entreprise",
    // "N° IDE", "N° RCS" or "NEQ".
    QString libelleIdentifiantEntreprise() const;
    // The name of the VAT number: "N° TVA intracommunautaire" (France,
    // Luxembourg), "N° TVA", "N° TVA (IDE)" or "N° TPS".
    QString libelleNumeroTVA() const;
    // The currency sign the forms and cards write after their amount fields:
    // "CHF" in Switzerland, "$" in Québec, "€" elsewhere (the money texts
    // and the reports write "$ CA": textemontant::symboleDevise).
    QString symboleMonnaie() const;
    // The name of the tourist tax: "Taxe sur l'hébergement" in Québec,
    // "Taxe de séjour" elsewhere.
    QString nomTaxeSejour() const;

private:
    Cas m_cas;
};
