/*
 * Turns a snapshot of stays and the page's state into the figures of the revenue page. The active
 * currency is settled first, because the sums that follow keep to it. One loop over the stays then
 * feeds the months, the sources and the totals, and a second one walks the payments when the mode
 * asks for them. The years found on the way can be given to ajusterAnneeChoisie; if it changes the
 * year, the figures must be calculated again.
 */
#include "reports/revenue/FiguresRevenus.h"

#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "rules/DatesFrancaises.h"
#include "rules/Devises.h"
#include "rules/TexteMontant.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// French month names do not change from one year to the next.
const std::array<QString, 12>& nomsMois()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::array<QString, 12> noms = [] {
        std::array<QString, 12> n;
        for (int m = 1; m <= 12; ++m)
            n[size_t(m - 1)] = datesfrancaises::capitaliserMots(datesfrancaises::nomMois(m));
        return n;
    }();
    return noms;
}

bool duFiltre(const SejourRevenu& s, const QString& selectedID, bool tous)
{
    // Qt compares a null string equal to an empty one: without the null test, a stay without
    // giteID would match an empty selectedID.
    return tous || (!s.giteID.isNull() && s.giteID == selectedID);
}

QList<int> anneesDecroissantes(QList<int> annees)
{
    // std::unique drops only neighbouring duplicates, hence the sort first: 2023, 2025, 2023
    // becomes 2025, 2023.
    std::sort(annees.begin(), annees.end(), std::greater<int>());
    annees.erase(std::unique(annees.begin(), annees.end()), annees.end());
    return annees;
}

struct CumulSource
{
    double net = 0;
    int count = 0;
};

} // namespace

bool EtatRevenus::ajusterAnneeChoisie(const QList<int>& anneesDisponibles)
{
    if (!selectedYear || anneesDisponibles.isEmpty() || anneesDisponibles.contains(*selectedYear))
        return false;
    // The first year is the most recent only because the list comes in descending order.
    selectedYear = anneesDisponibles.first();
    return true;
}

FiguresRevenus FiguresRevenus::calculer(const InstantaneRevenus& instantane, const EtatRevenus& etat)
{
    FiguresRevenus f;
    f.annee = etat.selectedYear;
    f.vue = etat.vue;
    const bool tous = etat.selectedID == GiteSelection::kTous;
    f.afficherGite = tous && instantane.gites().size() >= 2;
    f.libelleHebergementActif = libellehebergementactif::libelleHebergementActif(instantane.gites(), etat.selectedID);

    const std::vector<SejourRevenu>& sejours = instantane.sejours();
    for (const SejourRevenu& s : sejours) {
        // Stays that are not counted offer no currency, though their payments can be listed below
        // when their currency is the active one.
        if (s.compte && duFiltre(s, etat.selectedID, tous) && !f.devises.contains(s.devise))
            f.devises.append(s.devise);
    }
    devises::trierDevises(f.devises);
    if (etat.deviseChoisie && f.devises.contains(*etat.deviseChoisie))
        f.deviseActive = *etat.deviseChoisie;
    else
        f.deviseActive = f.devises.isEmpty() ? QStringLiteral("EUR") : f.devises.first();
    f.symboleDevise = textemontant::symboleDevise(f.deviseActive);

    const std::optional<int> annee = etat.selectedYear;
    const auto dansLaPeriode = [&](const std::optional<int>& anneeDuSejour) {
        // With a year chosen, an empty optional equals no year, so a stay without a reference date
        // belongs to all years only.
        return !annee || anneeDuSejour == annee;
    };

    // By stay.
    std::vector<char> deLaDevise(sejours.size(), 0);
    std::array<MoisRevenus, 12> mois;
    std::map<QString, CumulSource> parSource; // plain text order, case counts
    QList<int> anneesSejours;
    for (size_t i = 0; i < sejours.size(); ++i) {
        const SejourRevenu& s = sejours[i];
        if (!s.compte || s.devise != f.deviseActive || !duFiltre(s, etat.selectedID, tous))
            continue;
        deLaDevise[i] = 1;
        f.reservationsDeLaDevise.append(&s);
        f.totalToutesAnnees += s.net;
        // Gathered before any test on the period, so that choosing one year leaves the others on
        // offer.
        if (s.anneeReference && !anneesSejours.contains(*s.anneeReference))
            anneesSejours.append(*s.anneeReference);
        // The year is tested inside this branch: a stay arriving in another year must not fall
        // through to the stays without dates.
        if (s.arrivee.isValid()) {
            if (!annee || s.anneeArrivee == *annee) {
                MoisRevenus& m = mois[size_t(s.moisArrivee - 1)];
                m.net += s.net;
                ++m.count;
            }
        } else if (dansLaPeriode(s.anneeReference)) {
            f.reservationsSansDates.append(&s);
            f.totalSansDates += s.net;
        }
        // An empty source that is not null gets its own entry; a null one is left out, so the
        // sources can add up to less than the period's total.
        if (!s.source.isNull() && dansLaPeriode(s.anneeReference)) {
            CumulSource& c = parSource[s.source];
            c.net += s.net;
            ++c.count;
        }
    }
    double totalMois = 0;
    for (int m = 0; m < 12; ++m) {
        mois[size_t(m)].label = nomsMois()[size_t(m)];
        f.nombreReservationsPeriode += mois[size_t(m)].count;
        totalMois += mois[size_t(m)].net;
        f.revenusParMois.append(mois[size_t(m)]);
    }
    // For a year with arrivals of 300 and 500 and an undated stay of 200 paid that year, the total
    // is 1000 and the count 3.
    if (annee) {
        f.totalPeriode = totalMois + f.totalSansDates;
        f.nombreTotalPeriode = f.nombreReservationsPeriode + int(f.reservationsSansDates.size());
    } else {
        f.totalPeriode = f.totalToutesAnnees;
        f.nombreTotalPeriode = int(f.reservationsDeLaDevise.size());
    }
    for (const auto& [source, cumul] : parSource)
        f.revenusParSource.append({source, cumul.net, cumul.count});
    // ordreDetail holds positions in sejours, the same ones that index deLaDevise.
    for (int i : instantane.ordreDetail()) {
        const SejourRevenu& s = sejours[size_t(i)];
        if (deLaDevise[size_t(i)] && dansLaPeriode(s.anneeReference))
            f.detailReservations.append(&s);
    }

    // By payment: every status; the currency is still the one the counted
    // stays offer. Only this mode reads the payments.
    std::array<MoisEncaissements, 12> moisEncaissements;
    QList<int> anneesEncaissements;
    // A named empty vector lets the loop below bind to a reference in both cases; a temporary
    // would make it walk a copy, and the addresses kept would dangle.
    static const std::vector<Encaissement> aucun;
    const bool parEncaissement = etat.vue == VueRevenus::encaissements;
    // The stays whose payments are listed: those of the filter in the active
    // currency, whatever their status.
    const auto reservationsEncaissements = [&](const SejourRevenu& s) {
        return s.devise == f.deviseActive && duFiltre(s, etat.selectedID, tous);
    };
    for (const Encaissement& e : parEncaissement ? instantane.encaissements() : aucun) {
        if (!reservationsEncaissements(*e.sejour))
            continue;
        f.encaissements.append(&e);
        if (!anneesEncaissements.contains(e.annee))
            anneesEncaissements.append(e.annee);
        if (annee && e.annee != *annee)
            continue;
        f.encaissementsAnnee.append(&e);
        f.totalEncaissementsAnnee += e.montant;
        MoisEncaissements& m = moisEncaissements[size_t(e.mois - 1)];
        ++m.nombre;
        m.total += e.montant;
    }
    for (int m = 0; m < 12; ++m) {
        moisEncaissements[size_t(m)].mois = nomsMois()[size_t(m)];
        f.encaissementsParMois.append(moisEncaissements[size_t(m)]);
    }

    f.anneesDisponibles = anneesDecroissantes(parEncaissement ? anneesEncaissements : anneesSejours);
    return f;
}
