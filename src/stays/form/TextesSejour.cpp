/*
 * Turns the plain values of a stay into the French texts, colours and summary rows shown for it.
 * The functions keep no state and change nothing in their input, so the same values give the same
 * result and they can be called in any order. Where several situations can hold at once, the order
 * of the early returns decides which text wins. An empty optional means there is nothing to show.
 * Amounts are formatted through one helper, so currency and decimals stay alike across the help
 * lines, notices and summary.
 */
#include "stays/form/TextesSejour.h"

#include "rules/DatesFrancaises.h"
#include "rules/TexteMontant.h"

#include <QStringList>

#include <cmath>

namespace textessejour {
namespace {

// A remainder at most this small reads "Soldé": sums of doubles leave crumbs.
constexpr double kSoldeNegligeable = 0.004;
// A stored tax this close to the computation is not worth a proposal.
constexpr double kEcartTaxeSignificatif = 0.005;

} // namespace

// The switch has no default, so a compiler can warn when a season is added without a text. The
// last season leaves the switch and takes the final return, which also gives a value outside the
// enumeration a text.
QString libelleSaison(Saison saison)
{
    switch (saison) {
    case Saison::basse:
        return QStringLiteral("Basse saison");
    case Saison::moyenne:
        return QStringLiteral("Moyenne saison");
    case Saison::haute:
        break;
    }
    return QStringLiteral("Haute saison");
}

QString texteArgent(const Valeurs& v, double montant)
{
    // The currency follows the country of the accommodation, while the number of decimals is fixed
    // at 2.
    return textemontant::formaterMontantDevise(v.pays.devise(), 2, montant);
}

QString titre(const Valeurs& v)
{
    return v.sejourEnregistre ? QStringLiteral("Modifier la réservation") : QStringLiteral("Nouvelle réservation");
}

QString resumeSejour(const Valeurs& v)
{
    const QString& nom = v.nomHebergement;
    // Leaves before the dates are formatted, since they mean nothing here. With a name the text
    // reads "Chalet · sans dates".
    if (v.hasNoDates)
        return nom.isEmpty() ? QStringLiteral("Sans dates") : nom + QStringLiteral(" · sans dates");
    const QString dates =
        datesfrancaises::jourMois(v.startDate) + QStringLiteral(" → ") + datesfrancaises::moyenne(v.endDate);
    const int nuits = v.nuits;
    // French takes the plural from 2 on: "0 nuit", "1 nuit", "2 nuits".
    const QString texteNuits =
        QString::number(nuits) + QStringLiteral(" nuit") + (nuits >= 2 ? QStringLiteral("s") : QString());
    QStringList parties;
    // Joining only the parts that have text avoids a leading " · " when no accommodation is
    // chosen. The dates and nights carry fixed characters, so in practice the name is the one that
    // can drop out.
    for (const QString& partie : {nom, dates, texteNuits}) {
        if (!partie.isEmpty())
            parties.append(partie);
    }
    return parties.join(QStringLiteral(" · "));
}

QString nomTaxe(const Valeurs& v)
{
    return v.pays.nomTaxeSejour();
}

QString titreCarteTarif(const Valeurs& v)
{
    return QStringLiteral("Tarif & ") + nomTaxe(v).toLower();
}

QString texteBoutonSansDates(const Valeurs& v)
{
    return v.hasNoDates ? QStringLiteral("Rétablir les dates") : QStringLiteral("Effacer les dates (à reprogrammer)");
}

std::optional<QString> avertissementCapacite(const Valeurs& v)
{
    // A capacity of 0 means it is unknown, so nothing can exceed it. A full accommodation is fine:
    // 4 occupants for 4 places give no warning, 5 for 4 do.
    if (v.capacite <= 0 || v.occupants <= v.capacite)
        return std::nullopt;
    return QString::number(v.occupants) + QStringLiteral(" occupants déclarés pour une capacité de ") +
           QString::number(v.capacite) + QLatin1Char('.');
}

std::optional<QString> titreAvertissementChevauchement(const Valeurs& v)
{
    // Nothing at zero, so the title disappears with the list it introduces. One overlap needs its
    // own sentence because the French wording changes with the number.
    if (v.conflits == 0)
        return std::nullopt;
    if (v.conflits == 1)
        return QStringLiteral("Ces dates chevauchent une réservation existante :");
    return QStringLiteral("Ces dates chevauchent ") + QString::number(v.conflits) +
           QStringLiteral(" réservations existantes :");
}

QString titreMontant(const Valeurs& v)
{
    // All three conditions are needed: a platform payout keeps the plain title even for a Québec
    // accommodation liable to taxes.
    const bool avantTaxes = v.pays == PaysHébergement::quebec && v.assujetti && !v.versementPlateforme;
    return (avantTaxes ? QStringLiteral("Avant taxes, ménage inclus (") : QStringLiteral("Montant, ménage inclus (")) +
           v.pays.symboleMonnaie() + QLatin1Char(')');
}

QString infoBulleMontant(const Valeurs& v)
{
    if (v.sejourOffert)
        return QStringLiteral("Séjour offert : décochez « Invité » pour revenir au tarif.");
    return QStringLiteral(
        "Calculé d'après la grille tarifaire. Cochez « Montant saisi manuellement » pour le modifier.");
}

QString texteCaseMontantManuel(const Valeurs& v)
{
    return v.versementPlateforme ? QStringLiteral("Montant saisi manuellement (versement de la plateforme)")
                                 : QStringLiteral("Montant saisi manuellement (tarif négocié)");
}

TexteTeinte aideTarif(const Valeurs& v, const std::optional<tarifoptimal::DecompositionTarif>& decomposition)
{
    // The cases go from strongest to weakest. An offered stay booked through a platform reads as
    // offered, and a platform stay with a manual price gets the platform's explanation.
    if (v.sejourOffert) {
        return {QStringLiteral("Séjour offert : aucun montant, aucune taxe de séjour. La réservation figure au "
                               "calendrier et bloque les dates. Décochez « Invité » pour revenir au tarif."),
                Teinte::grise};
    }
    if (v.versementPlateforme) {
        return {QStringLiteral("Réservation ") + v.source +
                    QStringLiteral(" : saisissez le montant qui vous est reversé, commission déduite. Le ménage y est "
                                   "déjà compris et n'est pas détaillé sur vos documents."),
                Teinte::grise};
    }
    if (v.isPriceManual)
        return {QStringLiteral("Montant saisi librement. Décochez pour revenir au tarif de la grille."), Teinte::grise};
    // Missing dates are tested before the breakdown: otherwise a stay without dates would be told
    // that its grid has no price.
    const int nuits = v.nuits;
    if (nuits <= 0)
        return {QStringLiteral("Renseignez les dates du séjour pour calculer le tarif."), Teinte::grise};
    if (decomposition) {
        QString texte = tarifoptimal::libelleDecomposition(*decomposition);
        // The fee is added only when there is one, so a zero fee leaves no " + ménage" at the end
        // of the text. Platform stays returned earlier, and their fee is never detailed here.
        if (v.fraisMenage > 0)
            texte += QStringLiteral(" + ménage ") + texteArgent(v, v.fraisMenage);
        return {texte, Teinte::grise};
    }
    // Reached when the nights are known but the grid gives no price. It is the one coral answer of
    // this function, because the user has to act.
    return {QStringLiteral("Aucun tarif « ") + libelleSaison(v.saison).toLower() +
                QStringLiteral(" » pour cet hébergement. Renseignez la grille tarifaire de l'hébergement, ou cochez "
                               "« Montant saisi manuellement »."),
            Teinte::corail};
}

QString titreMenage(const Valeurs& v)
{
    return QStringLiteral("Frais de ménage (") + v.pays.symboleMonnaie() + QLatin1Char(')');
}

QString titreTaxe(const Valeurs& v)
{
    return nomTaxe(v) + QStringLiteral(" (") + v.pays.symboleMonnaie() + QLatin1Char(')');
}

TexteTeinte explicationTaxeSejour(const Valeurs& v, const std::optional<taxesejour::ResultatTaxeSejour>& calcul)
{
    const bool quebec = v.pays == PaysHébergement::quebec;
    // Collection by the platform comes before the offered stay and manual entry: when it is set,
    // the text says not to charge the tax, whatever the other flags hold.
    if (v.taxeCollecteePlateforme) {
        return {QStringLiteral("Ne facturez pas la taxe : ") + v.source +
                    QStringLiteral(" la collecte et la reverse directement ") +
                    (quebec ? QStringLiteral("à Revenu Québec") : QStringLiteral("à la commune")) + QLatin1Char('.'),
                Teinte::grise};
    }
    if (v.sejourOffert) {
        return {QStringLiteral("Séjour offert : pas de ") + nomTaxe(v).toLower() +
                    QStringLiteral(" (hébergement à titre gratuit)."),
                Teinte::grise};
    }
    if (v.taxeManuelle)
        return {QStringLiteral("Montant saisi librement. Décochez pour revenir au calcul."), Teinte::grise};
    // A result wins over the hints below, even with no adults entered.
    if (calcul)
        return {calcul->libellé, Teinte::grise};
    // Québec skips the request for adults: without a result, a stay there goes straight to the
    // message about missing settings.
    if (v.nbAdultes == 0 && !quebec)
        return {QStringLiteral("Renseignez le nombre d'adultes pour calculer la taxe de séjour."), Teinte::grise};
    return {QStringLiteral("Aucun réglage de ") + nomTaxe(v).toLower() +
                QStringLiteral(" pour cet hébergement. Renseignez-le dans ses réglages, ou saisissez le montant à la "
                               "main."),
            Teinte::corail};
}

std::optional<PropositionTaxe> propositionTaxeSejour(const Valeurs& v,
                                                     const std::optional<taxesejour::ResultatTaxeSejour>& calcul)
{
    // Only for a stored stay: its tax was copied, not computed, at the load.
    if (!v.sejourEnregistre || v.taxeCollecteePlateforme || v.sejourOffert || v.taxeManuelle)
        return std::nullopt;
    // Written as a negated >= so that a difference that is not a number also gives no proposal.
    // With 12.00 stored, a computed 12.004 is ignored and a computed 12.01 is offered.
    if (!calcul || !(std::abs(calcul->montant - v.montants.taxeSejour) >= kEcartTaxeSignificatif))
        return std::nullopt;
    // The computed amount travels unrounded beside the text, so a caller need not read it back
    // from the formatted string.
    return PropositionTaxe{QStringLiteral("Montant enregistré : ") + texteArgent(v, v.montants.taxeSejour) +
                               QStringLiteral(". Le calcul actuel donne ") + texteArgent(v, calcul->montant) +
                               QLatin1Char('.'),
                           calcul->montant};
}

QString texteCaseTaxeCollectee(const Valeurs& v)
{
    return nomTaxe(v) + QStringLiteral(" collectée par la plateforme");
}

QString texteCaseTaxeManuelle(const Valeurs& v)
{
    return nomTaxe(v) + QStringLiteral(" saisie manuellement");
}

QString titreMontantDevise(const Valeurs& v)
{
    return QStringLiteral("Montant (") + v.pays.symboleMonnaie() + QLatin1Char(')');
}

std::optional<QString> noticeAcompteRamene(const Valeurs& v)
{
    // The flag reports a reduction already made; this function only words it and leaves the
    // deposit alone.
    if (!v.acompteRamene)
        return std::nullopt;
    // A negative price is shown as 0.
    return QStringLiteral("L'acompte ne peut pas dépasser le montant du séjour (") +
           texteArgent(v, v.montants.prix < 0 ? 0 : v.montants.prix) +
           QStringLiteral(") : il a été ramené à ce montant.");
}

Teinte teinteSolde(const Valeurs& v)
{
    // A balance noted as paid is green without looking at what remains.
    return !v.montants.soldePaye && v.montants.soldeRestant() ? Teinte::corail : Teinte::verte;
}

QString infoBulleSolde(const Valeurs& v)
{
    return v.montants.acompteEnAttente() ? QStringLiteral("Cochez d'abord l'acompte comme payé.") : QString();
}

std::optional<TexteTeinte> messageSolde(const Valeurs& v)
{
    // With no balance left, or the deposit not pending, there is nothing to explain.
    if (!v.montants.acompteEnAttente() || !v.montants.soldeRestant())
        return std::nullopt;
    // The deposit is still pending at this point, so a paid balance contradicts it and gets the
    // coral message. An unpaid one is the ordinary waiting state, in grey.
    if (v.montants.soldePaye) {
        return TexteTeinte{QStringLiteral("Incohérent : le solde est noté payé mais pas l'acompte. Cochez l'acompte ou "
                                          "décochez le solde."),
                           Teinte::corail};
    }
    return TexteTeinte{QStringLiteral("Le solde pourra être noté payé une fois l'acompte reçu."), Teinte::grise};
}

std::optional<QString> noteDepot(const Valeurs& v)
{
    // The negated test covers zero, negative values and values that are not numbers.
    if (!(v.depotGarantie > 0))
        return std::nullopt;
    return kNoteDepot;
}

QList<LigneRecapitulatif> lignesRecapitulatif(const Valeurs& v)
{
    using Style = LigneRecapitulatif::Style;
    QList<LigneRecapitulatif> lignes;
    // The raw amount and its text are made from the same number, so a row cannot show something
    // other than what it holds.
    const auto ajouter = [&](const QString& libelle, double montant, Style style) {
        lignes.append({libelle, montant, texteArgent(v, montant), style});
    };
    ajouter(QStringLiteral("Séjour"), v.montants.prix, Style::normale);
    // The row disappears when the platform collects the tax; otherwise it stays, even at 0.
    if (!v.taxeCollecteePlateforme) {
        ajouter(v.pays == PaysHébergement::quebec ? QStringLiteral("Taxe sur l'hébergement")
                                                  : QStringLiteral("Taxe de séjour"),
                v.montants.taxeSejour, Style::normale);
    }
    const TaxesQuebec taxes = v.montants.taxesQuebec;
    // Both rows depend on the sum, so they appear or vanish together.
    if (taxes.tps + taxes.tvq > 0) {
        // The rates in these two labels are only text, and the amounts come already computed. A
        // change of rate has to be made here as well.
        ajouter(QStringLiteral("TPS (") + textemontant::formaterMontant(5) + QStringLiteral(" %)"), taxes.tps,
                Style::normale);
        // The rate with all of its decimals, which the amount text would round.
        ajouter(QStringLiteral("TVQ (9,975 %)"), taxes.tvq, Style::normale);
    }
    // Taken from the amounts themselves rather than added up from the rows above, so adding or
    // hiding a row does not change it.
    const double total = v.montants.total();
    ajouter(QStringLiteral("Total à régler"), total, Style::total);
    // Payments follow the total as negative amounts. A deposit not yet received is still listed,
    // but with 0, since it takes nothing off what is due.
    if (v.montants.acompte > 0) {
        if (v.montants.acomptePaye)
            ajouter(QStringLiteral("Acompte reçu"), -v.montants.acompte, Style::grise);
        else
            ajouter(QStringLiteral("Acompte (non reçu)"), 0, Style::grise);
    }
    // Only the part beyond the deposit counts as balance: a total of 300 with a deposit of 100
    // gives a row of -200. When the deposit covers the total, there is no row.
    if (v.montants.soldePaye && total > v.montants.acompte)
        ajouter(QStringLiteral("Solde reçu"), -(total - v.montants.acompte), Style::grise);
    return lignes;
}

ResteARegler ligneResteARegler(const Valeurs& v)
{
    const double reste = v.montants.resteARegler();
    // The tolerance also takes in negative remainders: 0.003 or -5 read as settled, 0.01 is still
    // due. An overpayment is then displayed as 0 rather than as a negative amount.
    const bool solde = reste <= kSoldeNegligeable;
    return {solde ? QStringLiteral("Soldé") : QStringLiteral("Reste à régler"), texteArgent(v, reste < 0 ? 0 : reste),
            solde};
}

} // namespace textessejour
