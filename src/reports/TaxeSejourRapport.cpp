/*
 * Splits the tourist-tax lines of the selected accommodation by currency, then slices, sums and
 * names them for display and export. A report is built either from all the stays or, by
 * apresModifications, from an earlier report and the few stays that changed. The year slices, the
 * list of years and the month ranges of TableauTaxeSejour all rely on the lines of a currency
 * being ordered by month key. The spans handed out point into the report's own lists, so the
 * report must outlive them and any table built on them.
 */
#include "reports/TaxeSejourRapport.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "reports/TaxeSejourLibelles.h"
#include "rules/Devises.h"

#include <QSet>

#include <algorithm>

namespace taxesejourrapport {
namespace {

// The lines of the keys [premiere, derniere] of lines ordered by month key.
std::span<const taxesejourlignes::LigneTaxeSéjour> tranche(std::span<const taxesejourlignes::LigneTaxeSéjour> lignes,
                                                           int premiere, int derniere)
{
    // Both searches are binary and need lines ordered by key. The second starts where the first
    // stopped, which is right as long as premiere is not above derniere; when no key falls in the
    // range, both meet and the span is empty.
    const auto debut =
        std::lower_bound(lignes.begin(), lignes.end(), premiere,
                         [](const taxesejourlignes::LigneTaxeSéjour& l, int cle) { return l.cleMois() < cle; });
    const auto fin =
        std::upper_bound(debut, lignes.end(), derniere,
                         [](int cle, const taxesejourlignes::LigneTaxeSéjour& l) { return cle < l.cleMois(); });
    return {debut, fin};
}

} // namespace

RapportTaxeSejour::RapportTaxeSejour(const QList<Reservation*>& reservations, const QList<Settings*>& gites,
                                     const QString& selectedID)
{
    for (const Settings* gite : gites) {
        const QString id = gite->giteID();
        if (id.isNull()) {
            // The first accommodation without an identifier answers for the stays that have none,
            // and below, the first of several sharing an identifier wins. The order of the list
            // therefore matters.
            if (!m_giteSansIdentifiant)
                m_giteSansIdentifiant = gite;
        } else if (!m_gites.contains(id)) {
            m_gites.insert(id, gite);
        }
    }

    // Set before the filtering, because retenue reads it. The accommodations above must be in
    // place too, since giteDe looks them up while the lines are built.
    m_selectedID = selectedID;
    QList<Reservation*> filtrees;
    if (selectedID == GiteSelection::kTous) {
        filtrees = reservations;
    } else {
        for (Reservation* r : reservations) {
            if (retenue(*r))
                filtrees.append(r);
        }
    }
    repartir(taxesejourlignes::lignesTaxeSejour(filtrees, [this](const Reservation& r) { return giteDe(r); }));
    ordonnerDevises();
}

RapportTaxeSejour RapportTaxeSejour::apresModifications(const QSet<Reservation*>& modifiees) const
{
    // The accommodations and the selection are carried over as they were, so this only suits a
    // save that changed no accommodation. The kept lines are compared through their reservation
    // pointers, so those stays must still exist.
    RapportTaxeSejour apres;
    apres.m_gites = m_gites;
    apres.m_giteSansIdentifiant = m_giteSansIdentifiant;
    apres.m_selectedID = m_selectedID;

    // Read in the order a full pass reads them: by arrival, then store order.
    QList<Reservation*> relues;
    for (Reservation* r : modifiees) {
        if (retenue(*r))
            relues.append(r);
    }
    // A QSet has no order of its own. Sorting here matters because lignesTaxeSejour keeps the
    // incoming order for lines of the same month and arrival, and the merge below expects store
    // order there.
    relues = sortedByKey(relues, [](const Reservation& r) { return std::pair(r.startInstant(), r.storeOrder()); });
    apres.repartir(taxesejourlignes::lignesTaxeSejour(relues, [this](const Reservation& r) { return giteDe(r); }));

    // Lines of one month and one arrival follow the stays' store order,
    // since a full pass reads the stays by arrival with ties in that order.
    const auto avant = [](const taxesejourlignes::LigneTaxeSéjour& a, const taxesejourlignes::LigneTaxeSéjour& b) {
        if (a.cleMois() != b.cleMois())
            return a.cleMois() < b.cleMois();
        const qint64 arriveeA = a.reservation->startInstant();
        const qint64 arriveeB = b.reservation->startInstant();
        if (arriveeA != arriveeB)
            return arriveeA < arriveeB;
        return a.reservation->storeOrder() < b.reservation->storeOrder();
    };
    std::vector<Devise> parDevise;
    for (const Devise& d : m_parDevise) {
        auto nouvelles = std::find_if(apres.m_parDevise.begin(), apres.m_parDevise.end(),
                                      [&](const Devise& n) { return n.code == d.code; });
        Devise fusion{d.code, {}, true};
        fusion.lignes.reserve(d.lignes.size() + (nouvelles != apres.m_parDevise.end() ? nouvelles->lignes.size() : 0));
        qsizetype suivante = 0;
        for (const taxesejourlignes::LigneTaxeSéjour& ligne : d.lignes) {
            // Old lines of a changed stay are dropped in every currency, even when the stay now
            // gives no line, left the selection or moved to another currency. Its new lines, if it
            // has any, come from the fresh reading.
            if (modifiees.contains(ligne.reservation))
                continue;
            if (nouvelles != apres.m_parDevise.end()) {
                // Merges two ordered lists. With kept lines for 202501 and 202504 and a new one
                // for 202502, the new line waits while 202501 is added, then goes in just before
                // 202504.
                while (suivante < nouvelles->lignes.size() && avant(nouvelles->lignes[suivante], ligne))
                    fusion.lignes.append(std::move(nouvelles->lignes[suivante++]));
            }
            fusion.lignes.append(ligne);
        }
        if (nouvelles != apres.m_parDevise.end()) {
            while (suivante < nouvelles->lignes.size())
                fusion.lignes.append(std::move(nouvelles->lignes[suivante++]));
            // What remains in apres after the loop is then only the currencies that the earlier
            // report did not have. The iterator is dead from here on, so the erasure comes after
            // its last use.
            apres.m_parDevise.erase(nouvelles);
        }
        // A currency that lost its last line disappears, as it would in a full pass, where only a
        // line can create one.
        if (fusion.lignes.isEmpty())
            continue;
        // The flag is worked out again from the merged lines instead of being copied: dropping the
        // only line from another country can make it true again.
        for (const taxesejourlignes::LigneTaxeSéjour& ligne : fusion.lignes)
            fusion.seulementQuebec = fusion.seulementQuebec && ligne.pays == PaysHébergement::quebec;
        parDevise.push_back(std::move(fusion));
    }
    // The currencies that only the changed stays now have.
    for (Devise& d : apres.m_parDevise)
        parDevise.push_back(std::move(d));
    apres.m_parDevise = std::move(parDevise);
    // New currencies were appended at the end, so the order has to be set again; this also fills
    // m_devises, still empty in the new report.
    apres.ordonnerDevises();
    return apres;
}

bool RapportTaxeSejour::retenue(const Reservation& r) const
{
    // Stays without accommodation are only shown with all accommodations.
    return m_selectedID == GiteSelection::kTous || r.giteID() == m_selectedID;
}

void RapportTaxeSejour::repartir(QList<taxesejourlignes::LigneTaxeSéjour>&& lignes)
{
    // The currency of a line is its accommodation's, given by its country.
    for (taxesejourlignes::LigneTaxeSéjour& ligne : lignes) {
        const QString code = ligne.pays.devise();
        auto it = std::find_if(m_parDevise.begin(), m_parDevise.end(), [&](const Devise& d) { return d.code == code; });
        if (it == m_parDevise.end()) {
            m_parDevise.push_back({code, {}, true});
            it = std::prev(m_parDevise.end());
        }
        // The flag starts true and falls at the first line from another country. It is read before
        // the line is moved away.
        it->seulementQuebec = it->seulementQuebec && ligne.pays == PaysHébergement::quebec;
        // Lines arrive ordered by month key, and appending them one by one keeps that order inside
        // each currency.
        it->lignes.append(std::move(ligne));
    }
}

void RapportTaxeSejour::ordonnerDevises()
{
    std::stable_sort(m_parDevise.begin(), m_parDevise.end(),
                     [](const Devise& a, const Devise& b) { return devises::ordreDevises(a.code, b.code); });
    // Rebuilt after the sort, so that both lists follow the same order and the first code is the
    // one deviseActive falls back on.
    m_devises.clear();
    for (const Devise& d : m_parDevise)
        m_devises.append(d.code);
}

const RapportTaxeSejour::Devise* RapportTaxeSejour::devise(const QString& code) const
{
    for (const Devise& d : m_parDevise) {
        if (d.code == code)
            return &d;
    }
    return nullptr;
}

QString RapportTaxeSejour::deviseActive(const std::optional<QString>& deviseChoisie) const
{
    // A chosen currency holds only while it still has lines: after a change of accommodation or of
    // stays, the first available one takes over, and EUR stands in when there are no lines at all.
    if (deviseChoisie && m_devises.contains(*deviseChoisie))
        return *deviseChoisie;
    return m_devises.isEmpty() ? QStringLiteral("EUR") : m_devises.first();
}

std::span<const taxesejourlignes::LigneTaxeSéjour> RapportTaxeSejour::lignesDeLaDevise(const QString& code) const
{
    const Devise* d = devise(code);
    if (!d)
        return {};
    return {d->lignes.constData(), size_t(d->lignes.size())};
}

std::span<const taxesejourlignes::LigneTaxeSéjour> RapportTaxeSejour::lignesAffichees(const QString& code,
                                                                                      std::optional<int> annee) const
{
    const std::span<const taxesejourlignes::LigneTaxeSéjour> lignes = lignesDeLaDevise(code);
    if (!annee)
        return lignes;
    // Month keys make a year one contiguous range: 2025 is 202501 to 202512.
    return tranche(lignes, *annee * 100 + 1, *annee * 100 + 12);
}

QList<int> RapportTaxeSejour::anneesDisponibles(const QString& code, int anneeCourante) const
{
    // The current year is put in first, so it can be chosen even without any line; the loop skips
    // it to avoid a duplicate. With 2024 current and lines in 2023 and 2025, the list becomes
    // 2025, 2024, 2023.
    QList<int> annees{anneeCourante};
    // Ordered by month key, hence by year: each new year shows at a change.
    std::optional<int> precedente;
    for (const taxesejourlignes::LigneTaxeSéjour& ligne : lignesDeLaDevise(code)) {
        if (ligne.année != precedente && ligne.année != anneeCourante)
            annees.append(ligne.année);
        precedente = ligne.année;
    }
    std::sort(annees.begin(), annees.end(), std::greater<>());
    return annees;
}

QString RapportTaxeSejour::nomTaxe(const QString& code) const
{
    const Devise* d = devise(code);
    // One line from another country in the same currency is enough to bring back the general name,
    // and so does a currency without lines.
    return d && d->seulementQuebec && !d->lignes.isEmpty() ? QStringLiteral("Taxe sur l'hébergement")
                                                           : QStringLiteral("Taxe de séjour");
}

QString RapportTaxeSejour::suffixeFichier(const QString& code) const
{
    // The code is added only when the report has several currencies, to keep their files for one
    // period from sharing a name.
    return plusieursDevises() ? QLatin1Char('_') + code : QString();
}

const Settings* RapportTaxeSejour::giteDe(const Reservation& r) const
{
    const QString id = r.giteID();
    // The test is for null, as in the constructor: an empty but non-null identifier is looked up
    // in the hash like any other.
    if (id.isNull())
        return m_giteSansIdentifiant;
    return m_gites.value(id, nullptr);
}

QString RapportTaxeSejour::nomHebergementDe(const Reservation& r) const
{
    const Settings* gite = giteDe(r);
    return gite ? gite->nomAffiche() : QStringLiteral("—");
}

QString RapportTaxeSejour::titreExport(const QString& code, std::optional<int> annee) const
{
    QString titre =
        nomTaxe(code) + QStringLiteral(" - ") + (annee ? QString::number(*annee) : QStringLiteral("toutes années"));
    if (plusieursDevises())
        titre += QStringLiteral(" (") + code + QLatin1Char(')');
    return titre;
}

QString RapportTaxeSejour::nomFichierExport(const QString& code, std::optional<int> annee) const
{
    // With a single currency, 2025 gives "Taxe_sejour_2025.csv"; all years in CHF beside another
    // currency give "Taxe_sejour_Toutes_Annees_CHF.csv".
    return QStringLiteral("Taxe_sejour_") + (annee ? QString::number(*annee) : QStringLiteral("Toutes_Annees")) +
           suffixeFichier(code) + QStringLiteral(".csv");
}

TableauTaxeSejour::TableauTaxeSejour(std::span<const taxesejourlignes::LigneTaxeSéjour> lignes,
                                     std::optional<int> annee)
    : m_lignes(lignes), m_annee(annee)
{
    // One walk: the lines of a month are consecutive.
    QHash<int, taxesejourlignes::CumulTaxe> parMois;
    taxesejourlignes::CumulTaxe total;
    QSet<const Reservation*> sejours;
    for (qsizetype i = 0; i < qsizetype(lignes.size()); ++i) {
        const taxesejourlignes::LigneTaxeSéjour& ligne = lignes[size_t(i)];
        const int cle = ligne.cleMois();
        auto plage = m_plages.find(cle);
        if (plage == m_plages.end()) {
            // Ranges are half-open and fin moves forward with each line: a month whose lines sit
            // at 4, 5 and 6 ends as 4 to 7. Lines not grouped by month would put other months'
            // lines inside the range.
            plage = m_plages.insert(cle, {i, i});
            if (!annee)
                m_moisAffiches.append(cle);
        }
        plage->fin = i + 1;
        // CumulTaxe ignores lines collected by a platform, so a month holding only those has a
        // range, and hence a detail, but sums of zero.
        parMois[cle].ajouter(ligne);
        total.ajouter(ligne);
        m_chambres = m_chambres || ligne.chambres.has_value();
        // The set counts a stay once however many months it touches, whereas the séjours of the
        // sums count it once per month.
        if (!ligne.collectéePlateforme)
            sejours.insert(ligne.reservation);
    }
    m_sejoursDistincts = int(sejours.size());
    if (annee) {
        // A chosen year shows its twelve months, empty ones included, so each quarter is sure to
        // reach its closing month below.
        for (int mois = 1; mois <= 12; ++mois)
            m_moisAffiches.append(*annee * 100 + mois);
    }

    taxesejourlignes::CumulTaxe trimestre;
    for (qsizetype rang = 0; rang < m_moisAffiches.size(); ++rang) {
        const int cle = m_moisAffiches[rang];
        const taxesejourlignes::CumulTaxe cumul = parMois.value(cle);
        RangeeTaxe rangee;
        rangee.cleMois = cle;
        rangee.rangMois = int(rang);
        rangee.libellé = taxesejourlibelles::libelleMois(cle);
        // The year is already known from the choice, so "Mars 2025" is cut at the first space to
        // "Mars".
        if (annee)
            rangee.libellé = rangee.libellé.section(QLatin1Char(' '), 0, 0);
        rangee.sommes = cumul.sommes();
        m_rangees.append(rangee);
        if (!annee)
            continue;
        trimestre.ajouter(cumul);
        // Months 3, 6, 9 and 12 close a quarter: 202506 gives month 6, hence quarter 2. The
        // running total is emptied afterwards so that the next quarter starts from zero.
        if ((cle % 100) % 3 == 0) {
            RangeeTaxe t;
            t.genre = RangeeTaxe::Genre::trimestre;
            t.trimestre = (cle % 100) / 3;
            t.libellé = taxesejourlibelles::libelléTrimestre(t.trimestre, *annee);
            t.sommes = trimestre.sommes();
            m_rangees.append(t);
            trimestre = {};
        }
    }
    m_total.genre = RangeeTaxe::Genre::total;
    m_total.libellé = QStringLiteral("Total");
    m_total.sommes = total.sommes();
}

std::span<const taxesejourlignes::LigneTaxeSéjour> TableauTaxeSejour::lignesDuMois(int cleMois) const
{
    const auto plage = m_plages.constFind(cleMois);
    if (plage == m_plages.constEnd())
        return {};
    return m_lignes.subspan(size_t(plage->debut), size_t(plage->fin - plage->debut));
}

std::optional<int> TableauTaxeSejour::moisDetaille(std::optional<int> moisChoisi, const QDate& aujourdhui) const
{
    if (moisChoisi && m_moisAffiches.contains(*moisChoisi))
        return moisChoisi;
    // Without a valid choice, today's month comes first, provided that it is shown and has lines.
    const int cleAujourdhui = aujourdhui.year() * 100 + aujourdhui.month();
    if (m_moisAffiches.contains(cleAujourdhui) && m_plages.contains(cleAujourdhui))
        return cleAujourdhui;
    // The months shown are in ascending order, so walking backwards finds the latest one with
    // lines. Failing that, the first month shown is used, such as January of a year without lines;
    // none is returned only when no month is shown.
    for (auto it = m_moisAffiches.crbegin(); it != m_moisAffiches.crend(); ++it) {
        if (m_plages.contains(*it))
            return *it;
    }
    if (m_moisAffiches.isEmpty())
        return std::nullopt;
    return m_moisAffiches.first();
}

QString titreExportMois(const QString& nomTaxe, int cleMois)
{
    return nomTaxe + QStringLiteral(" - ") + taxesejourlibelles::libelleMois(cleMois);
}

QString nomFichierMois(int cleMois, const QString& suffixeFichier)
{
    // The month is padded to two digits so that files sort by date: 202503 with no suffix gives
    // "Taxe_sejour_2025-03.csv".
    return QStringLiteral("Taxe_sejour_") + QString::number(cleMois / 100) + QLatin1Char('-') +
           QStringLiteral("%1").arg(cleMois % 100, 2, 10, QLatin1Char('0')) + suffixeFichier + QStringLiteral(".csv");
}

} // namespace taxesejourrapport
