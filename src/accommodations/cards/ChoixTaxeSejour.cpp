/*
 * Decides what the tourist tax card offers for a country: the modes, the lines to show and their
 * texts. The chosen mode lives in the accommodation as a raw string, read by modeChoisi and
 * written by choisirMode or the Québec switch; an absent or unknown string counts as "aucune". The
 * card combines that mode with the country in lignesVisibles to know which inputs matter.
 * ReglagesLocaux covers the two settings kept through reglagestaxesejour, the treatment of minors
 * and the number of rooms: it holds a copy for display and writes each choice through at once.
 */
#include "accommodations/cards/ChoixTaxeSejour.h"

#include "model/Settings.h"
#include "rules/ReglagesTaxeSejour.h"

#include <cmath>

namespace choixtaxesejour {

// The modes a country normally offers, in display order, always starting with "aucune".
QList<ModeTaxeSejour> modesDuPays(PaysHébergement pays)
{
    using M = ModeTaxeSejour;
    switch (pays) {
    case PaysHébergement::france:
        return {M::aucune, M::forfait, M::pourcentage};
    case PaysHébergement::belgique:
        return {M::aucune, M::forfait, M::parChambre};
    case PaysHébergement::suisse:
        return {M::aucune, M::forfait};
    case PaysHébergement::luxembourg:
        return {M::aucune, M::forfait, M::pourcentage, M::parChambre};
    case PaysHébergement::quebec:
        break;
    }
    // Reached for Québec, whose tax is a percentage or nothing, which is why a plain switch can
    // stand for it.
    return {M::aucune, M::pourcentage};
}

ModeTaxeSejour modeChoisi(const Settings& gite)
{
    // A missing or unrecognised value reads as no tax instead of failing.
    return ModeTaxeSejour::fromRawValue(gite.taxeSejourMode()).value_or(ModeTaxeSejour::aucune);
}

void choisirMode(Settings& gite, ModeTaxeSejour mode)
{
    // "Aucune" is stored as an absent value, the same form that definirTaxeQuebecActive writes,
    // and modeChoisi reads it back as "aucune".
    gite.setTaxeSejourMode(mode == ModeTaxeSejour::aucune ? QString() : mode.rawValue());
}

QList<ModeTaxeSejour> modesProposes(PaysHébergement pays, const Settings& gite)
{
    QList<ModeTaxeSejour> modes = modesDuPays(pays);
    const ModeTaxeSejour actuel = modeChoisi(gite);
    // Keeps the stored mode selectable when the country does not offer it, for instance after a
    // change of country: "pourcentage" in Switzerland gives aucune, forfait, pourcentage. Without
    // it the picker would have no entry for the current value.
    if (!modes.contains(actuel))
        modes.append(actuel);
    return modes;
}

QString libelleMode(ModeTaxeSejour mode)
{
    switch (mode) {
    case ModeTaxeSejour::aucune:
        return QStringLiteral("Aucune");
    case ModeTaxeSejour::forfait:
        return QStringLiteral("Tarif par personne et par nuit");
    case ModeTaxeSejour::pourcentage:
        return QStringLiteral("Pourcentage de la nuitée");
    case ModeTaxeSejour::parChambre:
        break;
    }
    return QStringLiteral("Tarif par chambre et par nuit");
}

QString libelleMineurs(TraitementMineurs traitement)
{
    switch (traitement) {
    case TraitementMineurs::exonérés:
        return QStringLiteral("Exonérés");
    case TraitementMineurs::demiTarif:
        return QStringLiteral("Demi-tarif");
    case TraitementMineurs::pleinTarif:
        break;
    }
    return QStringLiteral("Plein tarif");
}

bool taxeQuebecActive(const Settings& gite)
{
    // Any mode other than "aucune" counts as active, even one that Québec does not offer.
    return modeChoisi(gite) != ModeTaxeSejour::aucune;
}

void definirTaxeQuebecActive(Settings& gite, bool active)
{
    if (!active) {
        // The rate is left alone, so switching the tax on again finds the former one.
        gite.setTaxeSejourMode(QString());
        return;
    }
    // The enumerator is wrapped in a ModeTaxeSejour because rawValue belongs to the class. A rate
    // of 0 becomes 3.5 below, the percentage that the Québec help text gives, while a rate of 5
    // stays 5.
    gite.setTaxeSejourMode(ModeTaxeSejour(ModeTaxeSejour::pourcentage).rawValue());
    // "Not above 0" also catches a rate that is not a number.
    if (!(gite.taxeSejourTaux() > 0))
        gite.setTaxeSejourTaux(3.5);
}

// Turns the country and mode into one flag per line. France with "pourcentage" shows the rate, the
// cap, the additional taxes and the explanation; Belgium with "parChambre" shows the room rate,
// the number of rooms and the explanation.
Lignes lignesVisibles(PaysHébergement pays, ModeTaxeSejour mode)
{
    const bool france = pays == PaysHébergement::france;
    Lignes l;
    l.tarifParPersonne = mode == ModeTaxeSejour::forfait;
    l.tarifParChambre = mode == ModeTaxeSejour::parChambre;
    l.chambres = mode == ModeTaxeSejour::parChambre;
    l.taux = mode == ModeTaxeSejour::pourcentage;
    // Only France has a cap, and only for a percentage.
    l.plafond = mode == ModeTaxeSejour::pourcentage && france;
    // Minors can be set where the price depends on persons. France is left out because its minors
    // are always exempt, Luxembourg's percentage because it applies to the amount of the lodging,
    // and a price per room because travellers do not count.
    l.mineurs = !france && (mode == ModeTaxeSejour::forfait ||
                            (mode == ModeTaxeSejour::pourcentage && pays != PaysHébergement::luxembourg));
    l.taxesAdditionnelles = mode != ModeTaxeSejour::aucune && france;
    l.explication = mode != ModeTaxeSejour::aucune;
    return l;
}

QString titreFixe(PaysHébergement pays)
{
    // The fixed start of the card's heading, with the name the country gives to its tax.
    return pays.nomTaxeSejour() + QStringLiteral(" — ");
}

QString texteAide(PaysHébergement pays)
{
    switch (pays) {
    case PaysHébergement::quebec:
        return QStringLiteral(
            "Au Québec, la taxe sur l'hébergement est de 3,5 % du prix de chaque nuitée, dans les régions "
            "touristiques où elle s'applique (presque toutes). Elle ne dépend pas du nombre de personnes et ne "
            "s'applique pas aux séjours de plus de 31 jours. Vérifiez votre situation auprès de Revenu Québec.");
    case PaysHébergement::france:
        return QStringLiteral(
            "Le barème est voté par votre commune et révisé chaque année. Saisissez-le ici : l'application "
            "calcule, elle ne connaît aucun tarif officiel. Un hébergement classé relève du tarif fixe, un non "
            "classé du pourcentage : celui-ci s'applique au coût de la nuitée par personne, hors ménage facturé "
            "à part.");
    case PaysHébergement::belgique:
        return QStringLiteral(
            "En Belgique, la taxe de séjour dépend de la région et de la commune. À Bruxelles, la taxe régionale "
            "est due par chambre et par nuit (5 € pour un établissement standard, 4 € pour un hébergement à "
            "domicile en 2026). Ailleurs, appliquez le règlement de votre commune. Une taxe forfaitaire annuelle "
            "(par lit, par logement) ne se calcule pas par réservation : choisissez alors « Aucune ».");
    case PaysHébergement::suisse:
        return QStringLiteral(
            "En Suisse, la taxe de séjour est fixée par la commune ou le canton, par personne et par nuit. Le "
            "traitement des enfants varie (souvent exonérés avant 6 ans, demi-tarif de 6 à 16 ans) : réglez-le "
            "ci-dessous selon votre règlement communal. Si votre commune perçoit aussi une taxe d'hébergement (ou "
            "de promotion touristique) par personne et par nuit, additionnez les deux tarifs dans le forfait.");
    case PaysHébergement::luxembourg:
        // Luxembourg leaves the switch and gets the text below it, so the function returns on all
        // paths.
        break;
    }
    return QStringLiteral(
        "Au Luxembourg, seule une dizaine de communes perçoivent une taxe de séjour (Luxembourg-Ville, "
        "Esch-sur-Alzette, Echternach, Vianden, Mamer, Berdorf…) ; ailleurs, choisissez « Aucune ». Les règles "
        "varient : la Ville de Luxembourg prélève 3 % du montant hors TVA de l'hébergement (« Pourcentage »), "
        "d'autres communes un montant fixe par personne ou par chambre et par nuit. Appliquez le règlement de "
        "votre commune.");
}

QString uniteTarifParPersonne(PaysHébergement pays)
{
    return pays.symboleMonnaie() + QStringLiteral(" par personne et par nuit");
}

QString uniteTarifParChambre(PaysHébergement pays)
{
    return pays.symboleMonnaie() + QStringLiteral(" par chambre et par nuit");
}

QString uniteTaux(PaysHébergement pays)
{
    // The unit names the base of the percentage: the whole amount before VAT in Luxembourg, the
    // cost of the night per person elsewhere.
    return pays == PaysHébergement::luxembourg
               ? QStringLiteral("% du montant hors TVA de l'hébergement (Ville de Luxembourg : 3 %)")
               : QStringLiteral("% du coût de la nuitée par personne");
}

QString unitePlafond(PaysHébergement pays)
{
    return pays.symboleMonnaie() +
           QStringLiteral(" par personne et par nuit, part communale avant taxes additionnelles (Paris : "
                          "4,90 €), 0 = pas de plafond");
}

// Explains who is counted, from the most general rule to the most particular: a price per room
// ignores travellers, France ignores the setting for minors, and only then does that setting
// decide.
QString explicationCalcul(PaysHébergement pays, ModeTaxeSejour mode, TraitementMineurs mineurs)
{
    const QString exclusion = QStringLiteral(
        " Les réservations passées par une plateforme qui collecte la taxe sont automatiquement exclues du calcul.");
    if (mode == ModeTaxeSejour::parChambre)
        return QStringLiteral("Le nombre de voyageurs n'entre pas en compte.") + exclusion;
    // Must come before the switch: a treatment of minors left from another country would otherwise
    // be described although it does not apply in France.
    if (pays == PaysHébergement::france)
        return QStringLiteral("Les mineurs sont exonérés : seuls les adultes déclarés sur la réservation sont "
                              "comptés.") +
               exclusion;
    switch (mineurs) {
    case TraitementMineurs::exonérés:
        return QStringLiteral("Seuls les adultes déclarés sur la réservation sont comptés.") + exclusion;
    case TraitementMineurs::demiTarif:
        return QStringLiteral("Les mineurs déclarés sur la réservation paient la moitié du tarif.") + exclusion;
    case TraitementMineurs::pleinTarif:
        break;
    }
    return QStringLiteral("Tous les voyageurs déclarés paient le tarif plein.") + exclusion;
}

// Keeps a reference to the accommodation, which must outlive this object, and reads nothing yet:
// charger fetches the stored values.
ReglagesLocaux::ReglagesLocaux(const Settings& gite, std::function<void()> onChange)
    : m_gite(gite), m_onChange(std::move(onChange))
{}

void ReglagesLocaux::charger()
{
    // Both values are read again together, so a call after a change made elsewhere replaces the
    // copies held here.
    m_mineurs = reglagestaxesejour::traitementMineursTaxe(&m_gite);
    m_chambres = reglagestaxesejour::nombreChambresTaxe(&m_gite);
}

void ReglagesLocaux::choisirMineurs(TraitementMineurs traitement)
{
    // The copy is updated and the setting stored before the callback, so that a redraw or
    // calculation started by it sees the new treatment.
    m_mineurs = traitement;
    reglagestaxesejour::definirTraitementMineursTaxe(traitement, &m_gite);
    if (m_onChange)
        m_onChange();
}

void ReglagesLocaux::choisirChambres(int chambres)
{
    // Anything below 2 becomes 1, so 0 and -3 both give one room and 4 stays 4. The corrected
    // number is the one stored, which keeps the copy and the setting equal.
    m_chambres = chambres >= 2 ? chambres : 1;
    reglagestaxesejour::definirNombreChambresTaxe(m_chambres, &m_gite);
    if (m_onChange)
        m_onChange();
}

} // namespace choixtaxesejour
