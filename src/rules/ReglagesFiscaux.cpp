/*
 * Loads the fiscal settings of an accommodation from the user defaults and splits amounts into tax
 * and pre-tax parts. chargerReglagesFiscaux finds the country first, since the rate, the mention
 * and the beneficiary fall back on it; the struct it fills then does its arithmetic without
 * reading the defaults again. In Québec, lignesTaxes gets the pre-tax amount from montantHTQuebec,
 * which tests candidates with the same rounding as taxesQuebec; elsewhere it divides by a single
 * VAT rate.
 */
#include "rules/ReglagesFiscaux.h"

#include "platform/UserDefaults.h"
#include "rules/Arrondi.h"
#include "rules/CachePays.h"
#include "rules/CleGite.h"
#include "rules/TexteMontant.h"

#include <cmath>

using arrondi::arrondiAuCentime;

namespace {

// Percentages of the amount before taxes. The divisor 1.14975 in montantHTQuebec is 1 + 5 % +
// 9.975 % and must change with them, as must the Québec rate in PaysHébergement.
constexpr double kTauxTPS = 5;
constexpr double kTauxTVQ = 9.975;

TaxesQuebec taxesArrondies(double montant)
{
    return {arrondiAuCentime(montant * kTauxTPS / 100), arrondiAuCentime(montant * kTauxTVQ / 100)};
}

} // namespace

TaxesQuebec RéglagesFiscaux::taxesQuebec(double montant) const
{
    // The amount test is written as a negation so that NaN gives no taxes either.
    if (pays != PaysHébergement::quebec || !assujetti || !(montant > 0))
        return {};
    return taxesArrondies(montant);
}

double RéglagesFiscaux::montantHTQuebec(bool forcer, double montantTTC) const
{
    const bool calcul = forcer || (pays == PaysHébergement::quebec && assujetti);
    if (!calcul || !(montantTTC > 0))
        return montantTTC;
    const double division = arrondiAuCentime(montantTTC / 1.14975);
    // Rounding each tax apart can miss the total by a cent, so the neighbours are tried too,
    // nearest first. For 100, 86.98 gives taxes of 4.35 and 8.68, in all 100.01; 86.97 gives 4.35
    // and 8.68 again, in all 100.00, and is returned.
    for (const double ecart : {0.0, -0.01, 0.01, -0.02, 0.02}) {
        const double candidat = arrondiAuCentime(division + ecart);
        const TaxesQuebec taxes = taxesArrondies(candidat);
        // Half a cent of tolerance absorbs floating-point error yet still rejects a sum one cent
        // off.
        if (std::abs(taxes.tps + candidat + taxes.tvq - montantTTC) < 0.005)
            return candidat;
    }
    return division;
}

RéglagesFiscaux::LignesTaxes RéglagesFiscaux::lignesTaxes(double montantTTC, double taxeSejour) const
{
    LignesTaxes resultat;
    if (pays == PaysHébergement::quebec) {
        const double montant = montantTTC >= 0 ? montantTTC : 0;
        // Forced, so that the split is made whether or not the accommodation is liable.
        const double ht = montantHTQuebec(true, montant);
        const double tps = arrondiAuCentime(ht * kTauxTPS / 100);
        // The TVQ takes the remainder, so that HT + TPS + TVQ is the invoiced
        // amount to the cent.
        const double tvq = arrondiAuCentime(montant - ht - tps);
        resultat.lignes = {
            {QStringLiteral("TPS (") + textemontant::formaterMontant(kTauxTPS) + QStringLiteral(" %)"), tps},
            {QStringLiteral("TVQ (") + textemontant::formaterMontant(kTauxTVQ) + QStringLiteral(" %)"), tvq},
        };
        resultat.montantHT = ht;
        return resultat;
    }
    // With a VAT rate of 10, a total of 120 containing 10 of tourist tax gives a base of 110, so
    // 100 before tax and 10 of VAT.
    resultat.taxeSejourExclue = taxeSejour > 0;
    double base = resultat.taxeSejourExclue ? montantTTC - taxeSejour : montantTTC;
    if (base < 0)
        base = 0;
    const double ht = arrondiAuCentime(base / (tauxTVA / 100 + 1));
    resultat.lignes = {
        {QStringLiteral("TVA (") + textemontant::formaterMontant(tauxTVA) + QStringLiteral(" %)"),
         arrondiAuCentime(base - ht)},
    };
    resultat.montantHT = ht;
    return resultat;
}

namespace reglagesfiscaux {

RéglagesFiscaux chargerReglagesFiscaux(const QString& cle)
{
    const UserDefaults& defaults = UserDefaults::standard();
    RéglagesFiscaux r;
    r.pays = cachepays::paysPourGite(cle);

    // A stored false must win over a common true: presence decides.
    const QString cleAssujetti = QStringLiteral("tva_assujetti_") + cle;
    r.assujetti = defaults.contains(cleAssujetti) ? defaults.boolean(cleAssujetti)
                                                  : defaults.boolean(QStringLiteral("isSubjectToVAT"));

    if (r.pays == PaysHébergement::quebec) {
        r.tauxTVA = r.pays.tauxTVAParDefaut();
    } else if (const double taux = defaults.doubleValue(QStringLiteral("tva_rate_") + cle); taux > 0) {
        // A rate of 0 or below counts as not set, and the next source is asked.
        r.tauxTVA = taux;
    } else if (const double commun = defaults.doubleValue(QStringLiteral("vatRate")); commun > 0) {
        r.tauxTVA = commun;
    } else {
        r.tauxTVA = r.pays.tauxTVAParDefaut();
    }

    r.numéroTVA = defaults.string(QStringLiteral("vatNumber")).value_or(QString());
    if (r.pays == PaysHébergement::quebec)
        r.numéroTVQ = defaults.string(QStringLiteral("tvqNumber")).value_or(QString());
    r.mentionNonAssujetti = chaineOuDefaut(QStringLiteral("tva_mention_") + cle, r.pays.mentionNonAssujettiParDefaut());
    r.bénéficiaireTaxeSéjour =
        chaineOuDefaut(QStringLiteral("taxe_beneficiaire_") + cle, r.pays.bénéficiaireTaxeSéjourParDefaut());
    return r;
}

RéglagesFiscaux reglagesFiscauxPourGite(const QString& giteID)
{
    return chargerReglagesFiscaux(clegite::cleGite(giteID));
}

QString chaineOuDefaut(const QString& cleDefaults, const QString& defaut)
{
    const QString texte = UserDefaults::standard().string(cleDefaults).value_or(QString()).trimmed();
    return texte.isEmpty() ? defaut : texte;
}

// The last two prefixes are those ReglagesTaxeSejour.cpp reads and writes, and must stay spelled
// alike.
QStringList clesFiscalesGite(const QString& cle)
{
    return {QStringLiteral("pays_") + cle, QStringLiteral("tva_mention_") + cle,
            QStringLiteral("taxe_beneficiaire_") + cle, QStringLiteral("taxe_mineurs_") + cle,
            QStringLiteral("taxe_chambres_") + cle};
}

QString libelleTaxeSejour(PaysHébergement pays)
{
    if (pays == PaysHébergement::quebec)
        return QStringLiteral("Taxe sur l'hébergement de ") + textemontant::formaterMontant(3.5) + QStringLiteral(" %");
    return QStringLiteral("Taxe de séjour");
}

QString libelleSousTotal(PaysHébergement pays, bool taxeSejourExclue)
{
    // lignesTaxes leaves the flag false in Québec, so it is not looked at there.
    if (pays == PaysHébergement::quebec)
        return QStringLiteral("Sous-total avant taxes");
    return taxeSejourExclue ? QStringLiteral("Total HT (hors taxe de séjour)") : QStringLiteral("Total HT");
}

QString libelleTotal(PaysHébergement pays)
{
    return pays == PaysHébergement::quebec ? QStringLiteral("TOTAL") : QStringLiteral("TOTAL TTC");
}

} // namespace reglagesfiscaux
