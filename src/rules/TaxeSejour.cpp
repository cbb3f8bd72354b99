/*
 * Picks one way to compute a stay's tourist tax and returns the amount with a label that spells
 * out the calculation. calculerTaxeSejour checks the input, reads the mode and the country, packs
 * the arguments in a Sejour and hands it to a single tax function, which builds amount and label
 * together. Those functions share no state. They use the number of nights as a divisor or factor
 * without testing it, so they rely on the check made at the entry.
 */
#include "rules/TaxeSejour.h"

#include "model/Settings.h"
#include "rules/Arrondi.h"
#include "rules/CachePays.h"
#include "rules/ModeTaxeSejour.h"
#include "rules/ReglagesFiscaux.h"
#include "rules/ReglagesTaxeSejour.h"
#include "rules/TexteMontant.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using arrondi::arrondiAuCentime;

namespace taxesejour {
namespace {

// Beyond this many nights the Québec lodging tax is not due.
constexpr int kNuitsMaximumQuebec = 31;
constexpr double kTauxQuebecParDefaut = 3.5;

// The price on which a percentage is taken: the cleaning fee is not a night.
struct BaseHorsMenage
{
    double base = 0;
    bool menageDeduit = false;
};

// The fee never pushes the base below 0: a price of 300 with a fee of 50 gives 250, and a price of
// 40 with the same fee gives 0, both marked as deducted. With a negative price or fee nothing is
// deducted, and a negative price counts as 0.
BaseHorsMenage baseHorsMenage(double prix, double fraisMenage)
{
    if (prix >= 0 && fraisMenage >= 0) {
        const double deduit = std::min(prix, fraisMenage);
        return {prix - deduit, deduit > 0};
    }
    return {prix >= 0 ? prix : 0, false};
}

// NaN fails the comparison, so it gives 0 too.
double positifOuZero(double valeur)
{
    return valeur > 0 ? valeur : 0;
}

QString pluriel(bool plusieurs)
{
    return plusieurs ? QStringLiteral("s") : QString();
}

// Money in a label: the money text with 2 decimals in that currency.
QString argent(const QString& devise, double montant)
{
    return textemontant::formaterMontantDevise(devise, 2, montant);
}

// The arguments of one calculation. The accommodation is held by reference, so a Sejour must not
// outlive the call that built it.
struct Sejour
{
    const Settings& gite;
    PaysHébergement pays;
    QString devise;
    int nuits;
    int adultes;
    int occupants;
    double prix;
    double fraisMenage;
};

std::optional<ResultatTaxeSejour> taxeHebergementQuebec(const Sejour& s)
{
    // An amount of 0 with its reason, not an empty result, so that the explanation reaches the
    // caller. A stay of exactly 31 nights is still taxed.
    if (s.nuits > kNuitsMaximumQuebec) {
        return ResultatTaxeSejour{0, QStringLiteral("Séjour de plus de ") + QString::number(kNuitsMaximumQuebec) +
                                         QStringLiteral(" jours : pas de taxe sur l'hébergement.")};
    }
    // A rate of 0 does not cancel the tax here, unlike in the other functions: 3.5 takes over.
    const double taux = s.gite.taxeSejourTaux() > 0 ? s.gite.taxeSejourTaux() : kTauxQuebecParDefaut;
    const BaseHorsMenage b = baseHorsMenage(s.prix, s.fraisMenage);
    if (!(b.base > 0))
        return std::nullopt;
    const double montant = arrondiAuCentime(taux * b.base / 100);
    const QString libelle = formaterTaux(taux) + QStringLiteral(" % × ") + argent(s.devise, b.base) +
                            QStringLiteral(" (") + QString::number(s.nuits) + QStringLiteral(" nuitée") +
                            pluriel(s.nuits > 1) + (b.menageDeduit ? QStringLiteral(", hors ménage") : QString()) +
                            QStringLiteral(") = ") + argent(s.devise, montant);
    return ResultatTaxeSejour{montant, libelle};
}

std::optional<ResultatTaxeSejour> taxePourcentageLuxembourg(const Sejour& s)
{
    const double taux = s.gite.taxeSejourTaux();
    if (!(taux > 0))
        return std::nullopt;
    const BaseHorsMenage b = baseHorsMenage(s.prix, s.fraisMenage);
    const RéglagesFiscaux reglages = reglagesfiscaux::reglagesFiscauxPourGite(s.gite.giteID());
    const bool horsTVA = reglages.assujetti && reglages.tauxTVA > 0;
    // Takes the VAT out of a price that includes it: at 17 %, 234 becomes 234 / 1.17 = 200, and a
    // 3 % tax then gives 6.00. The amount uses this unrounded base; only the label rounds it.
    const double baseHT = horsTVA ? b.base / (reglages.tauxTVA / 100 + 1) : b.base;
    if (!(baseHT > 0))
        return std::nullopt;
    const double montant = arrondiAuCentime(taux * baseHT / 100);
    QStringList mentions;
    if (horsTVA)
        mentions.append(QStringLiteral("hors TVA"));
    if (b.menageDeduit)
        mentions.append(QStringLiteral("hors ménage"));
    QString libelle = formaterTaux(taux) + QStringLiteral(" % × ") + argent(s.devise, arrondiAuCentime(baseHT));
    if (!mentions.isEmpty())
        libelle += QStringLiteral(" (") + mentions.join(QStringLiteral(", ")) + QLatin1Char(')');
    libelle += QStringLiteral(" = ") + argent(s.devise, montant);
    return ResultatTaxeSejour{montant, libelle};
}

std::optional<ResultatTaxeSejour> taxeParChambre(const Sejour& s)
{
    const double tarif = positifOuZero(s.gite.taxeSejourTarif());
    if (!(tarif > 0))
        return std::nullopt;
    const int chambres = reglagestaxesejour::nombreChambresTaxe(&s.gite);
    // 2 rooms for 3 nights at 1.50 give 9.00, whatever the number of guests.
    const double montant = arrondiAuCentime(chambres * tarif * s.nuits);
    const QString libelle = QString::number(chambres) + QStringLiteral(" chambre") + pluriel(chambres > 1) +
                            QStringLiteral(" × ") + QString::number(s.nuits) + QStringLiteral(" nuit") +
                            pluriel(s.nuits > 1) + QStringLiteral(" × ") + argent(s.devise, tarif) +
                            QStringLiteral(" = ") + argent(s.devise, montant);
    return ResultatTaxeSejour{montant, libelle};
}

// Finds a price per person and night, adds the additional taxes, rounds, then multiplies by the
// weighted persons and the nights. Take 400 including a fee of 40, 3 nights, 2 adults and 1 minor
// at half rate, with 5 % and 10 % additional: 360 / 3 / 3 = 40, 5 % of it is 2.00, the addition
// makes 2.20, and 2.5 × 2.20 × 3 = 16.50.
std::optional<ResultatTaxeSejour> taxeParPersonne(const Sejour& s, ModeTaxeSejour mode)
{
    const int adultes = s.adultes;
    if (adultes <= 0)
        return std::nullopt;
    const bool enFrance = s.pays == PaysHébergement::france;
    const double additionnel = enFrance ? positifOuZero(s.gite.taxeSejourAdditionnelle()) : 0;
    // Fewer occupants than adults means 0 minors, not a negative count that would lower the tax.
    const int mineurs = std::max(s.occupants - adultes, 0);
    const TraitementMineurs traitement = reglagestaxesejour::traitementMineursTaxe(&s.gite);
    const double mineursPonderes = mineurs * traitement.poids();

    double unitaire = 0;
    QString texteTaux;
    if (mode == ModeTaxeSejour::forfait) {
        const double tarif = positifOuZero(s.gite.taxeSejourTarif());
        if (!(tarif > 0))
            return std::nullopt;
        unitaire = tarif;
        texteTaux = argent(s.devise, tarif) + QStringLiteral("/pers/nuit");
    } else {
        const double taux = positifOuZero(s.gite.taxeSejourTaux());
        if (!(taux > 0))
            return std::nullopt;
        // The price per person and night counts every occupant, minors
        // included whatever their treatment; the weighting comes after.
        const int nbPersonnes = s.occupants > 0 ? s.occupants : 1;
        const BaseHorsMenage b = baseHorsMenage(s.prix, s.fraisMenage);
        const double parPersonneNuit = b.base / s.nuits / nbPersonnes;
        unitaire = taux * parPersonneNuit / 100;
        const QString horsMenage = b.menageDeduit ? QStringLiteral(" (hors ménage)") : QString();
        const double plafond = enFrance ? positifOuZero(s.gite.taxeSejourPlafond()) : 0;
        // The cap comes before the additional taxes, so the nightly rate can end above it: a cap
        // of 4 with 10 % additional gives 4.40.
        if (plafond > 0 && unitaire > plafond) {
            unitaire = plafond;
            texteTaux = formaterTaux(taux) + QStringLiteral(" % de ") + argent(QStringLiteral("EUR"), parPersonneNuit) +
                        horsMenage + QStringLiteral(" plafonné à ") + argent(QStringLiteral("EUR"), plafond);
        } else {
            texteTaux = formaterTaux(taux) + QStringLiteral(" % de ") + argent(s.devise, parPersonneNuit) +
                        QStringLiteral("/pers/nuit") + horsMenage;
        }
    }

    // Rounded before multiplying, so that the amount follows from the nightly rate shown in the
    // label: 0.83 plus 10 % is 0.913, kept as 0.91, and 2 adults for 3 nights pay 5.46, not 5.48.
    const double parNuitee = arrondiAuCentime((1 + additionnel / 100) * unitaire);
    const double montant = arrondiAuCentime((adultes + mineursPonderes) * parNuitee * s.nuits);

    QString personnes = QString::number(adultes) + QStringLiteral(" adulte") + pluriel(adultes != 1);
    if (mineurs > 0 && traitement != TraitementMineurs::exonérés) {
        personnes = QLatin1Char('(') + personnes + QStringLiteral(" + ") + QString::number(mineurs) +
                    QStringLiteral(" mineur") + pluriel(mineurs != 1) +
                    (traitement == TraitementMineurs::demiTarif ? QStringLiteral(" à ½ tarif)") : QStringLiteral(")"));
    }
    QString libelle = personnes + QStringLiteral(" × ") + QString::number(s.nuits) + QStringLiteral(" nuit") +
                      pluriel(s.nuits != 1) + QStringLiteral(" × ") + texteTaux;
    if (additionnel > 0)
        libelle += QStringLiteral(" + ") + formaterTaux(additionnel) + QStringLiteral(" % additionnels");
    libelle += QStringLiteral(" = ") + argent(s.devise, parNuitee) + QStringLiteral("/nuitée");
    return ResultatTaxeSejour{montant, libelle};
}

} // namespace

std::optional<ResultatTaxeSejour> calculerTaxeSejour(const Settings* gite, int nuits, int adultes, int occupants,
                                                     double prix, double fraisMenage)
{
    if (!gite || nuits <= 0)
        return std::nullopt;
    const std::optional<ModeTaxeSejour> mode = ModeTaxeSejour::fromRawValue(gite->taxeSejourMode());
    if (!mode || *mode == ModeTaxeSejour::aucune)
        return std::nullopt;
    const PaysHébergement pays = cachepays::paysDuGite(gite->giteID());
    const Sejour sejour{*gite, pays, pays.devise(), nuits, adultes, occupants, prix, fraisMenage};
    // Tested before the mode is looked at further, so in Québec every mode other than aucune leads
    // to the lodging tax.
    if (pays == PaysHébergement::quebec)
        return taxeHebergementQuebec(sejour);
    if (*mode == ModeTaxeSejour::pourcentage && pays == PaysHébergement::luxembourg)
        return taxePourcentageLuxembourg(sejour);
    if (*mode == ModeTaxeSejour::parChambre)
        return taxeParChambre(sejour);
    return taxeParPersonne(sejour, *mode);
}

QString formaterTaux(double pourcentage)
{
    // Only an exactly whole value loses its decimals: 2.999 gives "3,00", not "3".
    if (pourcentage == std::round(pourcentage))
        return textemontant::ecritureAvecPoint(pourcentage, 0);
    return textemontant::ecritureAvecPoint(pourcentage, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace taxesejour
