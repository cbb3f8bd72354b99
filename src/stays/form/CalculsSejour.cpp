/*
 * Works out the amounts of a stay from plain values, keeping nothing between calls. Each result
 * feeds the next: nights go into the price, price into the tourist tax, and both into the Quebec
 * taxes, so a full recalculation follows that order. An empty optional means there is no value to
 * apply, which differs from an amount of zero.
 */
#include "stays/form/CalculsSejour.h"

#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "rules/ModesDepotGarantie.h"
#include "rules/Nuits.h"
#include "rules/TarifOptimal.h"

#include <algorithm>

namespace calculssejour {

double positif(double valeur)
{
    return valeur < 0 ? 0 : valeur;
}

int nuits(bool sansDates, const QDateTime& arrivee, const QDateTime& depart)
{
    return sansDates ? 0 : nuits::nuitsEntreDates(arrivee, depart);
}

int occupants(const Sejour& s)
{
    // Each count is floored on its own: 2 adults and -1 minors give 2, not 1.
    return std::max(s.nbAdultes, 0) + std::max(s.nbMineurs, 0);
}

int compteBorne(int compte)
{
    return std::clamp(compte, 0, kCompteMaximum);
}

std::optional<bool> collecteDeLaSource(const QString& source)
{
    // Tests whether an answer exists, not what it is: a stored "no" is returned as it stands, and
    // only a missing answer falls back to the platform's rule.
    if (const std::optional<bool> collecte = sourcesreservation::collecteTaxePlateforme(source))
        return collecte;
    return sourcesreservation::plateformeCollecteTaxe(source);
}

std::optional<double> prixRecalcule(const Settings* gite, const Sejour& s)
{
    if (s.isPriceManual)
        return std::nullopt;
    const std::optional<tarifoptimal::DecompositionTarif> tarif = tarifoptimal::tarifOptimal(gite, s.saison, s.nuits);
    if (!tarif)
        return std::nullopt;
    // The price includes the cleaning fee: a rate of 300 and a fee of 40 give 340.
    return tarif->total + positif(s.fraisMenage);
}

std::optional<taxesejour::ResultatTaxeSejour> taxeDue(const Settings* gite, const Sejour& s)
{
    if (s.taxeCollecteePlateforme)
        return std::nullopt;
    return taxesejour::calculerTaxeSejour(gite, s.nuits, s.nbAdultes, occupants(s), positif(s.prix),
                                          positif(s.fraisMenage));
}

std::optional<double> taxeRecalculee(const Settings* gite, const Sejour& s)
{
    // Checked before the manual flag, so a tax typed by hand gives way to 0 when the platform
    // collects it. Otherwise a manual tax yields no value and is left alone.
    if (s.taxeCollecteePlateforme)
        return 0.0;
    if (s.taxeManuelle)
        return std::nullopt;
    const std::optional<taxesejour::ResultatTaxeSejour> taxe = taxeDue(gite, s);
    return taxe ? taxe->montant : 0.0;
}

TaxesQuebec taxesQuebec(const RéglagesFiscaux& reglages, const Sejour& s)
{
    if (s.versementPlateforme)
        return {};
    // The tourist tax is part of the base: a price of 200 and a tax of 10 are taxed on 210.
    return reglages.taxesQuebec(positif(s.prix) + positif(s.taxeSejour));
}

montantssejour::Montants montants(const Sejour& s, const TaxesQuebec& taxes)
{
    montantssejour::Montants m;
    m.prix = s.prix;
    m.taxeSejour = s.taxeSejour;
    m.taxesQuebec = taxes;
    m.acompte = s.acompte;
    m.acomptePaye = s.acomptePaye;
    m.soldePaye = s.soldePaye;
    return m;
}

// Zero amounts alone are not enough: price and tax must both be manual, which tells a free stay
// from one not priced yet.
bool sejourOffert(const Sejour& s)
{
    return s.isPriceManual && s.taxeManuelle && !s.versementPlateforme && s.prix == 0 && s.fraisMenage == 0 &&
           s.taxeSejour == 0;
}

double plafondAcompte(const Sejour& s)
{
    return positif(s.prix);
}

std::optional<double> menageParDefaut(const Settings* gite)
{
    if (!gite)
        return std::nullopt;
    return positif(gite->cleaningFee());
}

std::optional<DepotParDefaut> depotParDefaut(const Settings* gite)
{
    if (!gite)
        return std::nullopt;
    // A mode made only of spaces counts as not set.
    const QString mode = gite->depositDefaultMode().trimmed();
    return DepotParDefaut{gite->securityDeposit(), mode.isEmpty() ? modesdepotgarantie::kDepotNonPrecise : mode};
}

} // namespace calculssejour
