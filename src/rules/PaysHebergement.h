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

private:
    Cas m_cas;
};
