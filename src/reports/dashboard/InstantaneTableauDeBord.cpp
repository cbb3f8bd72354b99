/*
 * Copies what the dashboard needs out of the stay records into plain values sorted by arrival, and
 * refreshes that copy cheaply after a save. Lecteur does the reading for both paths, so a stay
 * read again follows the same rules as at first. The stays and their ranks are two parallel
 * vectors: position k of both describes the same stay, and every reordering has to move them
 * together.
 */
#include "reports/dashboard/InstantaneTableauDeBord.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "rules/RegleSejour.h"

#include <QHash>

#include <algorithm>
#include <numeric>

bool SejourTableauDeBord::aArrivee() const
{
    return arrivee != ManagedObject::kNoInstant;
}

namespace {

// Reads the stays for one list of accommodations.
class Lecteur
{
public:
    explicit Lecteur(const QList<Settings*>& gites)
    {
        // Filled from the end so that the first record of an identifier wins.
        for (auto it = gites.crbegin(); it != gites.crend(); ++it)
            m_parID.insert(cle((*it)->giteID()), *it);
    }

    // Overwrites all the fields of the stay, so it serves a new entry as well as one read before.
    // The arrival is passed in because the caller has already asked for it to sort or compare.
    void lire(SejourTableauDeBord& s, Reservation* r, qint64 arrivee)
    {
        s.reservation = r;
        s.giteID = r->giteID();
        s.gite = m_parID.value(cle(s.giteID), nullptr);
        s.source = r->source();
        s.arrivee = arrivee;
        // aArrivee looks at s.arrivee, so this line has to follow the assignment above.
        s.reference = s.aArrivee() ? s.arrivee : r->instant(Reservation::Attr::dateReglement);
        s.annulee = reglesejour::estAnnulée(*r);
        s.compte = reglesejour::estCompteEnRevenu(*r);
        s.paye = r->isPaid();
        s.masque = r->hideFromCalendar();
        s.reglee = reglesejour::estRéglée(*r);
        // The currency follows the accommodation's country: asked once per giteID.
        auto devise = m_devises.constFind(cle(s.giteID));
        // The iterator returned by insert replaces the end iterator, so the line that dereferences
        // it is valid in both cases.
        if (devise == m_devises.constEnd())
            devise = m_devises.insert(cle(s.giteID), reglesejour::devise(*r));
        s.devise = *devise;
        s.net = reglesejour::montantNet(*r);
        s.reste = reglesejour::resteAPercevoir(*r);
    }

private:
    // Keyed apart from every real identifier, an absent one finds the first
    // accommodation without identifier.
    static QString cle(const QString& giteID) { return giteID.isNull() ? QStringLiteral("\x01") : giteID; }

    QHash<QString, Settings*> m_parID;
    // Lives as long as the reader, that is one construction or one refresh, so a currency is not
    // carried from one refresh to the next.
    QHash<QString, QString> m_devises;
};

} // namespace

InstantaneTableauDeBord::InstantaneTableauDeBord(const QList<Reservation*>& reservations, const QList<Settings*>& gites)
    : m_gites(gites), m_reservations(reservations)
{
    // Arrivals are read once per record, so the comparisons of the sort work on plain integers.
    std::vector<qint64> cles(size_t(reservations.size()));
    for (qsizetype i = 0; i < reservations.size(); ++i)
        cles[size_t(i)] = reservations[i]->startInstant();
    std::vector<int> ordre(cles.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    // Indices are sorted, not stays. Arrivals 30, 10, 30 give the order 1, 0, 2: the two equal
    // ones keep their given order because the sort is stable.
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return cles[size_t(a)] < cles[size_t(b)]; });

    Lecteur lecteur(gites);
    m_sejours.reserve(ordre.size());
    for (int i : ordre)
        lecteur.lire(m_sejours.emplace_back(), reservations[i], cles[size_t(i)]);
    // Done last, as the loop above still walks ordre. From here m_rangs[k] is the given index of
    // the stay at position k.
    m_rangs = std::move(ordre);
}

InstantaneTableauDeBord InstantaneTableauDeBord::apresModifications(const QSet<Reservation*>& modifiees) const
{
    // Works on a copy: this snapshot stays as it was, and figures that point into it remain valid
    // while it lives.
    InstantaneTableauDeBord apres = *this;
    Lecteur lecteur(m_gites);
    std::vector<bool> deplacees(apres.m_sejours.size(), false);
    qsizetype nombreDeplacees = 0;
    for (size_t i = 0; i < apres.m_sejours.size(); ++i) {
        SejourTableauDeBord& s = apres.m_sejours[i];
        if (!modifiees.contains(s.reservation))
            continue;
        // Kept before lire overwrites it, to tell whether the stay must change place.
        const qint64 avant = s.arrivee;
        lecteur.lire(s, s.reservation, s.reservation->startInstant());
        if (s.arrivee != avant) {
            deplacees[i] = true;
            ++nombreDeplacees;
        }
    }
    if (nombreDeplacees == 0)
        return apres;

    // By arrival, then in the order given: the records being the same, the
    // order that reading them all again gives.
    const auto avant = [](qint64 arriveeA, int rangA, qint64 arriveeB, int rangB) {
        // Ranks are distinct, so two different stays never compare as equal and the resulting
        // order is unique.
        return arriveeA != arriveeB ? arriveeA < arriveeB : rangA < rangB;
    };
    std::vector<std::pair<SejourTableauDeBord, int>> sorties;
    std::vector<SejourTableauDeBord> restes;
    std::vector<int> rangs;
    restes.reserve(apres.m_sejours.size());
    rangs.reserve(apres.m_sejours.size());
    for (size_t i = 0; i < apres.m_sejours.size(); ++i) {
        if (deplacees[i]) {
            // The stays are moved out of the copy, which is why both of its vectors are replaced
            // as a whole at the end.
            sorties.emplace_back(std::move(apres.m_sejours[i]), apres.m_rangs[i]);
        } else {
            restes.push_back(std::move(apres.m_sejours[i]));
            rangs.push_back(apres.m_rangs[i]);
        }
    }
    // The others keep their order: each moved stay goes back in its place.
    for (auto& [s, rang] : sorties) {
        // Binary search for the first stay that does not come before this one. With arrivals 10
        // and 30 of ranks 1 and 0, a stay moved to 30 with rank 2 is compared with the second,
        // comes after it by rank, and lands at the end. Stays put back earlier in the loop take
        // part in the search.
        size_t bas = 0;
        size_t haut = restes.size();
        while (bas < haut) {
            const size_t milieu = (bas + haut) / 2;
            if (avant(restes[milieu].arrivee, rangs[milieu], s.arrivee, rang))
                bas = milieu + 1;
            else
                haut = milieu;
        }
        // The same index serves both vectors, which keeps stay and rank side by side for the next
        // search.
        restes.insert(restes.begin() + qsizetype(bas), std::move(s));
        rangs.insert(rangs.begin() + qsizetype(bas), rang);
    }
    apres.m_sejours = std::move(restes);
    apres.m_rangs = std::move(rangs);
    return apres;
}
