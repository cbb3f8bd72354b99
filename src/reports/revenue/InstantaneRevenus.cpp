#include "reports/revenue/InstantaneRevenus.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "platform/ReadTracker.h"
#include "rules/InstantsLocaux.h"
#include "rules/RegleSejour.h"

#include <QHash>

#include <algorithm>
#include <bitset>
#include <limits>
#include <numeric>

namespace {

const QString kAcompte = QStringLiteral("Acompte");
const QString kSolde = QStringLiteral("Solde");
const QString kReglement = QStringLiteral("Règlement");

// Years and months are those of the local calendar, whatever zone the value
// was given in.
QDateTime enHeureLocale(const QDateTime& date)
{
    return date.isValid() && date.timeSpec() != Qt::LocalTime ? date.toLocalTime() : date;
}

// The first accommodation record of each giteID, in fetch order.
class IndexGites
{
public:
    explicit IndexGites(const QList<Settings*>& gites)
    {
        for (Settings* g : gites) {
            const QString id = g->giteID();
            if (id.isNull()) {
                if (!m_sansID)
                    m_sansID = g;
            } else if (!m_parID.contains(id)) {
                m_parID.insert(id, g);
            }
        }
    }
    Settings* giteDe(const QString& giteID) const
    {
        return giteID.isNull() ? m_sansID : m_parID.value(giteID, nullptr);
    }

private:
    QHash<QString, Settings*> m_parID;
    Settings* m_sansID = nullptr;
};

} // namespace

// The instants of local dates, for sorting. The offsets of the zone are read
// once for the span of the arrivals and a year on each side (deposits come
// before the arrival, balances after), so that converting a date costs a
// lookup, not a time-zone computation; a date outside that span is still
// converted exactly, only slower.
class Instants
{
public:
    Instants(qint64 premier, qint64 dernier)
        : m_instants(premier <= dernier ? premier - kMarge : 0, premier <= dernier ? dernier + kMarge : -1)
    {}
    qint64 instant(const QDateTime& date) const { return m_instants.instant(date, InstantsLocaux::mur(date)); }

private:
    static constexpr qint64 kMarge = 400 * 24 * 3600 * 1000LL;
    InstantsLocaux m_instants;
};

namespace {

// The arrival of a stay as read before the stays are put in order.
struct Arrivee
{
    QDateTime date;                                  // local time; invalid when absent
    qint64 cle = std::numeric_limits<qint64>::min(); // instant; stays without arrival first
};

// The positions of the keys by key ascending; equal keys keep their order.
template <class Cle> std::vector<int> ordreCroissant(const std::vector<Cle>& cles)
{
    std::vector<int> ordre(cles.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return cles[size_t(a)] < cles[size_t(b)]; });
    return ordre;
}

// Reads a stay whose arrival is read already. Returns the instant of its
// reference date (the arrival, else the payment date), none without either.
std::optional<qint64> lireSejour(SejourRevenu& s, Reservation* r, Arrivee arrivee, const IndexGites& index,
                                 const Instants& instants)
{
    s.reservation = r;
    s.giteID = r->giteID();
    s.gite = index.giteDe(s.giteID);
    s.source = r->source();
    s.devise = reglesejour::devise(*r);
    s.net = reglesejour::montantNet(*r);
    s.compte = reglesejour::estCompteEnRevenu(*r);
    s.arrivee = std::move(arrivee.date);
    if (s.arrivee.isValid()) {
        const QDate jour = s.arrivee.date();
        s.anneeArrivee = jour.year();
        s.moisArrivee = jour.month();
        s.anneeReference = s.anneeArrivee;
        return arrivee.cle;
    }
    if (const QDateTime reglement = enHeureLocale(r->dateReglement()); reglement.isValid()) {
        // Only a stay without arrival is filed under its payment date.
        s.anneeReference = reglement.date().year();
        return instants.instant(reglement);
    }
    return std::nullopt;
}

// Whether a payment goes before another: by instant, then by the place of
// its stay (a stay's own payments keep the order they were added in).
bool encaissementAvant(qint64 instantA, const Encaissement& a, qint64 instantB, const Encaissement& b)
{
    return instantA != instantB ? instantA < instantB : a.sejour < b.sejour;
}

// The payments of the stays by date, with the instant of each.
struct Encaissements
{
    std::vector<Encaissement> liste;
    std::vector<qint64> instants;
};

// The payments of the stays with the instants they are sorted on.
class ListeEncaissements
{
public:
    explicit ListeEncaissements(size_t capacite)
    {
        m_liste.reserve(capacite);
        m_instants.reserve(capacite);
    }

    // At most two payments: the deposit received, then the rest of the net
    // amount once the stay is marked paid, dated by the first date it has of
    // the balance, the payment, the departure and the arrival. The stored
    // balance amount and a payment date alone never make a payment: only the
    // paid flag does.
    void ajouterSejour(const SejourRevenu& s, const Instants& instants)
    {
        const Reservation& r = *s.reservation;
        const double acompte = std::min(s.net, reglesejour::acomptePerçu(r));
        if (acompte > 0)
            ajouter(s, r.dateAcompte(), kAcompte, acompte, instants);
        if (!r.isPaid())
            return;
        const double reste = s.net - acompte;
        if (!(reste > 0))
            return;
        QDateTime date = r.dateSolde();
        if (!date.isValid())
            date = r.dateReglement();
        if (!date.isValid())
            date = r.endDate();
        if (!date.isValid())
            date = s.arrivee;
        if (date.isValid())
            ajouter(s, date, acompte > 0 ? kSolde : kReglement, reste, instants);
    }

    // By date; one date keeps the order the payments were added in.
    Encaissements parDate()
    {
        Encaissements resultat;
        resultat.liste.reserve(m_liste.size());
        resultat.instants.reserve(m_liste.size());
        for (int i : ordreCroissant(m_instants)) {
            resultat.liste.push_back(std::move(m_liste[size_t(i)]));
            resultat.instants.push_back(m_instants[size_t(i)]);
        }
        return resultat;
    }

private:
    void ajouter(const SejourRevenu& s, const QDateTime& quand, const QString& type, double montant,
                 const Instants& instants)
    {
        Encaissement& e = m_liste.emplace_back();
        e.sejour = &s;
        e.date = enHeureLocale(quand);
        e.type = type;
        e.montant = montant;
        const QDate jour = e.date.date();
        e.annee = jour.year();
        e.mois = jour.month();
        m_instants.push_back(instants.instant(e.date));
    }

    std::vector<Encaissement> m_liste;
    std::vector<qint64> m_instants;
};

// A few records, tested against each stay of a snapshot: a bit per hash of
// the address rules out nearly every other stay before any look-up.
class FiltreSejours
{
public:
    explicit FiltreSejours(const QSet<Reservation*>& sejours) : m_sejours(sejours)
    {
        for (const Reservation* r : sejours)
            m_bits[bit(r)] = true;
    }
    bool contient(Reservation* r) const { return m_bits[bit(r)] && m_sejours.contains(r); }

private:
    static constexpr size_t kBits = 4096;
    static size_t bit(const Reservation* r) { return size_t((quintptr(r) >> 4) * 0x9E3779B97F4A7C15ULL >> 52); }
    const QSet<Reservation*>& m_sejours;
    std::bitset<kBits> m_bits;
};

} // namespace

// What a snapshot reads from the records, whatever the moment.
struct InstantaneRevenus::Lecture
{
    Lecture() : instants(std::make_shared<const Instants>(0, -1)) {}
    Lecture(const QList<Reservation*>& reservations, const QList<Settings*>& gites);
    // What reading the stays of `avant` again gives after only `modifiees` changed.
    Lecture(const Lecture& avant, const QSet<Reservation*>& modifiees);

    std::vector<SejourRevenu> sejours;
    QList<Settings*> gites;
    std::shared_ptr<const Instants> instants;
    // Per position: the instant the stays are sorted on (the arrival; the
    // lowest for none) and the place in the order the stays were given in,
    // which breaks ties.
    std::vector<qint64> arrivees;
    std::vector<int> rangs;
    // Per place in the order given, the position. When the stays were given
    // in store order, the storeOrder of each place (a stay's place is then
    // found with no look at the other stays); none otherwise.
    std::vector<int> positions;
    std::shared_ptr<const std::vector<qint64>> ordresMagasin;
    // The positions of the stays with a reference date (an arrival, else a
    // payment date) by that date, equal dates in fetch order, with the
    // instant of each position; the stays without any, in fetch order.
    std::vector<int> dates;
    std::vector<qint64> cles;
    std::vector<int> sansDate;
    mutable std::unique_ptr<const Encaissements> encaissements;
    mutable std::unique_ptr<const ReadSet> lecturesEncaissements;

    // The positions of those of the stays, ascending.
    std::vector<size_t> positionsDe(const QSet<Reservation*>& reservations) const;
};

std::vector<size_t> InstantaneRevenus::Lecture::positionsDe(const QSet<Reservation*>& reservations) const
{
    std::vector<size_t> trouvees;
    if (ordresMagasin) {
        for (const Reservation* r : reservations) {
            const auto place = std::lower_bound(ordresMagasin->begin(), ordresMagasin->end(), r->storeOrder());
            if (place == ordresMagasin->end() || *place != r->storeOrder())
                break;
            const size_t position = size_t(positions[size_t(place - ordresMagasin->begin())]);
            if (sejours[position].reservation != r)
                break;
            trouvees.push_back(position);
        }
        if (trouvees.size() == size_t(reservations.size())) {
            std::sort(trouvees.begin(), trouvees.end());
            return trouvees;
        }
        trouvees.clear();
    }
    // Given in another order, or some not found: each stay is looked at.
    const FiltreSejours filtre(reservations);
    for (size_t i = 0; i < sejours.size(); ++i) {
        if (filtre.contient(sejours[i].reservation))
            trouvees.push_back(i);
    }
    return trouvees;
}

InstantaneRevenus::Lecture::Lecture(const QList<Reservation*>& reservations, const QList<Settings*>& gitesLus)
    : gites(gitesLus)
{
    // The arrivals first: the stays are then read once, in the page's order
    // (by arrival ascending, whatever order they were given in, so that a
    // plain fetch spares the page a sort that compares dates).
    std::vector<Arrivee> lues(size_t(reservations.size()));
    qint64 premier = std::numeric_limits<qint64>::max();
    qint64 dernier = std::numeric_limits<qint64>::min();
    for (qsizetype i = 0; i < reservations.size(); ++i) {
        Arrivee& a = lues[size_t(i)];
        a.date = enHeureLocale(reservations[i]->startDate());
        if (a.date.isValid()) {
            a.cle = InstantsLocaux::mur(a.date);
            premier = std::min(premier, a.cle);
            dernier = std::max(dernier, a.cle);
        }
    }
    instants = std::make_shared<const Instants>(premier, dernier);
    std::vector<qint64> clesArrivees(lues.size());
    for (size_t i = 0; i < lues.size(); ++i) {
        Arrivee& a = lues[i];
        if (a.date.isValid())
            a.cle = instants->instant(a.date);
        clesArrivees[i] = a.cle;
    }
    rangs = ordreCroissant(clesArrivees);
    positions.resize(rangs.size());
    for (size_t p = 0; p < rangs.size(); ++p)
        positions[size_t(rangs[p])] = int(p);
    auto ordres = std::make_shared<std::vector<qint64>>();
    ordres->reserve(size_t(reservations.size()));
    for (const Reservation* r : reservations) {
        if (!ordres->empty() && r->storeOrder() <= ordres->back())
            break;
        ordres->push_back(r->storeOrder());
    }
    if (ordres->size() == size_t(reservations.size()))
        ordresMagasin = std::move(ordres);

    const IndexGites index(gites);
    sejours.reserve(rangs.size());
    arrivees.reserve(rangs.size());
    cles.reserve(rangs.size());
    std::vector<int> avecDate;
    for (int i : rangs) {
        const int position = int(sejours.size());
        arrivees.push_back(lues[size_t(i)].cle);
        const std::optional<qint64> reference =
            lireSejour(sejours.emplace_back(), reservations[i], std::move(lues[size_t(i)]), index, *instants);
        cles.push_back(reference.value_or(0));
        if (reference)
            avecDate.push_back(position);
        else
            sansDate.push_back(position);
    }
    std::vector<qint64> clesDates;
    clesDates.reserve(avecDate.size());
    for (int position : avecDate)
        clesDates.push_back(cles[size_t(position)]);
    dates.reserve(avecDate.size());
    for (int i : ordreCroissant(clesDates))
        dates.push_back(avecDate[size_t(i)]);
}

InstantaneRevenus::Lecture::Lecture(const Lecture& avant, const QSet<Reservation*>& modifiees)
    : gites(avant.gites), instants(avant.instants)
{
    // The stays read again, with their place before.
    struct Relu
    {
        int avant = 0;
        SejourRevenu sejour;
        qint64 arrivee = 0;
        std::optional<qint64> reference;
    };
    const size_t n = avant.sejours.size();
    const IndexGites index(gites);
    std::vector<Relu> relus;
    std::vector<char> relu(n, 0);
    for (const size_t i : avant.positionsDe(modifiees)) {
        Reservation* r = avant.sejours[i].reservation;
        relu[i] = 1;
        Relu& x = relus.emplace_back();
        x.avant = int(i);
        Arrivee a;
        a.date = enHeureLocale(r->startDate());
        if (a.date.isValid())
            a.cle = instants->instant(a.date);
        x.arrivee = a.cle;
        x.reference = lireSejour(x.sejour, r, std::move(a), index, *instants);
    }

    // By arrival, then in the order given: the others keep their order, each
    // stay read again goes in among them where reading them all would put it.
    const auto arriveeAvant = [](qint64 arriveeA, int rangA, qint64 arriveeB, int rangB) {
        return arriveeA != arriveeB ? arriveeA < arriveeB : rangA < rangB;
    };
    std::sort(relus.begin(), relus.end(), [&](const Relu& a, const Relu& b) {
        return arriveeAvant(a.arrivee, avant.rangs[size_t(a.avant)], b.arrivee, avant.rangs[size_t(b.avant)]);
    });
    std::vector<int> nouvelle(n); // the new position of each former one
    sejours.reserve(n);
    arrivees.reserve(n);
    rangs.reserve(n);
    cles.reserve(n);
    // The former stays from `debut` to `fin`, those read again left out, in
    // their order.
    const auto recopier = [&](size_t debut, size_t fin) {
        while (debut < fin) {
            if (relu[debut]) {
                ++debut;
                continue;
            }
            const size_t bout =
                size_t(std::find(relu.begin() + qsizetype(debut), relu.begin() + qsizetype(fin), 1) - relu.begin());
            std::iota(nouvelle.begin() + qsizetype(debut), nouvelle.begin() + qsizetype(bout), int(sejours.size()));
            sejours.insert(sejours.end(), avant.sejours.begin() + qsizetype(debut),
                           avant.sejours.begin() + qsizetype(bout));
            arrivees.insert(arrivees.end(), avant.arrivees.begin() + qsizetype(debut),
                            avant.arrivees.begin() + qsizetype(bout));
            rangs.insert(rangs.end(), avant.rangs.begin() + qsizetype(debut), avant.rangs.begin() + qsizetype(bout));
            cles.insert(cles.end(), avant.cles.begin() + qsizetype(debut), avant.cles.begin() + qsizetype(bout));
            debut = bout;
        }
    };
    // The former order holds among the others: each stay read again goes in
    // before the first of them that it precedes.
    size_t copiees = 0;
    for (Relu& x : relus) {
        const int rang = avant.rangs[size_t(x.avant)];
        size_t bas = copiees;
        size_t haut = n;
        while (bas < haut) {
            const size_t milieu = (bas + haut) / 2;
            if (arriveeAvant(avant.arrivees[milieu], avant.rangs[milieu], x.arrivee, rang))
                bas = milieu + 1;
            else
                haut = milieu;
        }
        recopier(copiees, bas);
        copiees = bas;
        nouvelle[size_t(x.avant)] = int(sejours.size());
        sejours.push_back(std::move(x.sejour));
        arrivees.push_back(x.arrivee);
        rangs.push_back(rang);
        cles.push_back(x.reference.value_or(0));
    }
    recopier(copiees, n);
    ordresMagasin = avant.ordresMagasin;
    positions.resize(n);
    for (size_t p = 0; p < n; ++p)
        positions[size_t(rangs[p])] = int(p);

    // The positions by reference date, and those without: the others keep
    // their order there too (their dates and their order among themselves
    // are unchanged); those read again go in by date, then by place.
    std::vector<int> relusDates;
    std::vector<int> relusSansDate;
    for (const Relu& x : relus)
        (x.reference ? relusDates : relusSansDate).push_back(nouvelle[size_t(x.avant)]);
    const auto dateAvant = [&](int a, int b) {
        return cles[size_t(a)] != cles[size_t(b)] ? cles[size_t(a)] < cles[size_t(b)] : a < b;
    };
    std::sort(relusDates.begin(), relusDates.end(), dateAvant);
    std::sort(relusSansDate.begin(), relusSansDate.end());
    const auto fusionner = [&](const std::vector<int>& anciennes, const std::vector<int>& ajoutees, auto avantQue) {
        std::vector<int> resultat;
        resultat.reserve(anciennes.size() + ajoutees.size());
        auto ajoutee = ajoutees.begin();
        for (int ancienne : anciennes) {
            if (relu[size_t(ancienne)])
                continue;
            const int position = nouvelle[size_t(ancienne)];
            for (; ajoutee != ajoutees.end() && avantQue(*ajoutee, position); ++ajoutee)
                resultat.push_back(*ajoutee);
            resultat.push_back(position);
        }
        resultat.insert(resultat.end(), ajoutee, ajoutees.end());
        return resultat;
    };
    dates = fusionner(avant.dates, relusDates, dateAvant);
    sansDate = fusionner(avant.sansDate, relusSansDate, std::less<int>());

    // The payments, once read, by date, then by the place of their stay.
    if (!avant.encaissements)
        return;
    std::sort(relus.begin(), relus.end(),
              [&](const Relu& a, const Relu& b) { return nouvelle[size_t(a.avant)] < nouvelle[size_t(b.avant)]; });
    ListeEncaissements liste(relus.size() * 2);
    for (const Relu& x : relus)
        liste.ajouterSejour(sejours[size_t(nouvelle[size_t(x.avant)])], *instants);
    const Encaissements ajoutes = liste.parDate();
    const Encaissements& anciens = *avant.encaissements;
    auto paiements = std::make_unique<Encaissements>();
    paiements->liste.reserve(anciens.liste.size() + ajoutes.liste.size());
    paiements->instants.reserve(anciens.liste.size() + ajoutes.liste.size());
    size_t a = 0;
    const auto ajouter = [&](const Encaissement& e, qint64 instant) {
        paiements->liste.push_back(e);
        paiements->instants.push_back(instant);
    };
    for (size_t i = 0; i < anciens.liste.size(); ++i) {
        const size_t ancienne = size_t(anciens.liste[i].sejour - avant.sejours.data());
        if (relu[ancienne])
            continue;
        Encaissement e = anciens.liste[i];
        e.sejour = &sejours[size_t(nouvelle[ancienne])];
        for (; a < ajoutes.liste.size() &&
               encaissementAvant(ajoutes.instants[a], ajoutes.liste[a], anciens.instants[i], e);
             ++a)
            ajouter(ajoutes.liste[a], ajoutes.instants[a]);
        ajouter(e, anciens.instants[i]);
    }
    for (; a < ajoutes.liste.size(); ++a)
        ajouter(ajoutes.liste[a], ajoutes.instants[a]);
    encaissements = std::move(paiements);
    if (avant.lecturesEncaissements)
        lecturesEncaissements = std::make_unique<const ReadSet>(*avant.lecturesEncaissements);
}

InstantaneRevenus::InstantaneRevenus(const QList<Reservation*>& reservations, const QList<Settings*>& gites,
                                     const QDateTime& maintenant)
    : InstantaneRevenus(std::make_shared<const Lecture>(reservations, gites), maintenant)
{}

InstantaneRevenus::InstantaneRevenus(std::shared_ptr<const Lecture> lecture, const QDateTime& maintenant)
    : m_lecture(std::move(lecture))
{
    // The stays without any date take the moment: they go in among the others
    // as a stable sort of every stay on its reference instant would put them.
    const Lecture& l = *m_lecture;
    const qint64 instant = maintenant.toMSecsSinceEpoch();
    m_ordreDetail.reserve(l.sejours.size());
    auto date = l.dates.begin();
    const auto avant = [&](int position, int sansDate) {
        const qint64 cle = l.cles[size_t(position)];
        return cle < instant || (cle == instant && position < sansDate);
    };
    for (int sansDate : l.sansDate) {
        while (date != l.dates.end() && avant(*date, sansDate))
            m_ordreDetail.push_back(*date++);
        m_ordreDetail.push_back(sansDate);
    }
    m_ordreDetail.insert(m_ordreDetail.end(), date, l.dates.end());
}

InstantaneRevenus::InstantaneRevenus() : m_lecture(std::make_shared<const Lecture>())
{}

InstantaneRevenus InstantaneRevenus::apresModifications(const QSet<Reservation*>& modifiees,
                                                        const QDateTime& maintenant) const
{
    if (modifiees.isEmpty())
        return aMoment(maintenant);
    return InstantaneRevenus(std::make_shared<const Lecture>(*m_lecture, modifiees), maintenant);
}

InstantaneRevenus InstantaneRevenus::aMoment(const QDateTime& maintenant) const
{
    return InstantaneRevenus(m_lecture, maintenant);
}

const std::vector<SejourRevenu>& InstantaneRevenus::sejours() const
{
    return m_lecture->sejours;
}

const QList<Settings*>& InstantaneRevenus::gites() const
{
    return m_lecture->gites;
}

const std::vector<Encaissement>& InstantaneRevenus::encaissements() const
{
    const Lecture& l = *m_lecture;
    if (!l.encaissements) {
        // Read after the snapshot was taken: these reads count for it too.
        std::optional<ReadTracker> suivi;
        const ObjectContext* context = l.sejours.empty() ? nullptr : l.sejours.front().reservation->context();
        if (context)
            suivi.emplace(*context);
        ListeEncaissements liste(l.sejours.size() * 2);
        for (const SejourRevenu& s : l.sejours)
            liste.ajouterSejour(s, *l.instants);
        l.encaissements = std::make_unique<const Encaissements>(liste.parDate());
        if (suivi)
            l.lecturesEncaissements = std::make_unique<const ReadSet>(suivi->reads());
    }
    return l.encaissements->liste;
}

const ReadSet* InstantaneRevenus::readsAfterwards() const
{
    return m_lecture ? m_lecture->lecturesEncaissements.get() : nullptr;
}
