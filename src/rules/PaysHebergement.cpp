/*
 * Gives a fiscal region its text, its currency and its tax defaults and labels. Apart from
 * rawValues and nomTaxeSejour, the methods switch over m_cas without a default, and one group of
 * cases breaks out to the return at the end. A new enumerator therefore needs its own case in
 * those switches: without one it would silently take that last value, which is Québec's except in
 * devise and symboleMonnaie, where it is the euro's. ReglagesFiscaux.cpp falls back on the
 * ParDefaut methods when the user defaults hold nothing usable.
 */
#include "rules/PaysHebergement.h"

// The texts stand in the order of Cas, from france at 0 to quebec at 4; a new region takes the
// same place in both, and the array size grows with it.
const std::array<QString, 5>& PaysHébergement::rawValues()
{
    static const std::array<QString, 5> values = {QStringLiteral("france"), QStringLiteral("belgique"),
                                                  QStringLiteral("suisse"), QStringLiteral("luxembourg"),
                                                  QStringLiteral("quebec")};
    return values;
}

QString PaysHébergement::devise() const
{
    switch (m_cas) {
    case suisse:
        return QStringLiteral("CHF");
    case quebec:
        return QStringLiteral("CAD");
    case france:
    case belgique:
    case luxembourg:
        break;
    }
    return QStringLiteral("EUR");
}

double PaysHébergement::tauxTVAParDefaut() const
{
    switch (m_cas) {
    case france:
        return 10;
    case belgique:
        return 12;
    case suisse:
        return 3.8;
    case luxembourg:
        return 3;
    case quebec:
        break;
    }
    // The sum of the TPS at 5 and the TVQ at 9.975, both taken on the amount before taxes.
    return 14.975;
}

QString PaysHébergement::mentionNonAssujettiParDefaut() const
{
    switch (m_cas) {
    case france:
        return QStringLiteral("TVA non applicable – art. 293 B du CGI");
    case belgique:
        return QStringLiteral("Location immobilière exemptée de TVA (art. 44, § 3, 2°, du Code de la TVA)");
    case suisse:
        return QStringLiteral("Non assujetti à la TVA");
    case luxembourg:
        return QStringLiteral("Régime de franchise des petites entreprises");
    case quebec:
        break;
    }
    return QStringLiteral("Petit fournisseur – TPS et TVQ non perçues");
}

QString PaysHébergement::bénéficiaireTaxeSéjourParDefaut() const
{
    switch (m_cas) {
    case france:
        return QStringLiteral("la Communauté de Communes");
    case belgique:
    case suisse:
    case luxembourg:
        return QStringLiteral("la commune");
    case quebec:
        break;
    }
    return QStringLiteral("Revenu Québec");
}

QString PaysHébergement::libelleIdentifiantEntreprise() const
{
    switch (m_cas) {
    case france:
        return QStringLiteral("SIRET");
    case belgique:
        return QStringLiteral("N° d'entreprise");
    case suisse:
        return QStringLiteral("N° IDE");
    case luxembourg:
        return QStringLiteral("N° RCS");
    case quebec:
        break;
    }
    return QStringLiteral("NEQ");
}

QString PaysHébergement::libelleNumeroTVA() const
{
    switch (m_cas) {
    case france:
    case luxembourg:
        return QStringLiteral("N° TVA intracommunautaire");
    case belgique:
        return QStringLiteral("N° TVA");
    case suisse:
        return QStringLiteral("N° TVA (IDE)");
    case quebec:
        break;
    }
    return QStringLiteral("N° TPS");
}

QString PaysHébergement::symboleMonnaie() const
{
    switch (m_cas) {
    case suisse:
        return QStringLiteral("CHF");
    // Only the sign is shortened here: devise() gives CAD for the same region.
    case quebec:
        return QStringLiteral("$");
    case france:
    case belgique:
    case luxembourg:
        break;
    }
    return QStringLiteral("€");
}

QString PaysHébergement::nomTaxeSejour() const
{
    return m_cas == quebec ? QStringLiteral("Taxe sur l'hébergement") : QStringLiteral("Taxe de séjour");
}
