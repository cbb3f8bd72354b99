#include "reports/revenue/InstantaneRevenus.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "platform/ReadTracker.h"
#include "rules/InstantsLocaux.h"
#include "rules/RegleSejour.h"

#include <QHash>

#include <algorithm>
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
        const double acompte = std::min(s.net, sejour::acomptePerçu(r));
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
    std::vector<Encaissement> parDate()
    {
        std::vector<Encaissement> resultat;
        resultat.reserve(m_liste.size());
        for (int i : ordreCroissant(m_instants))
            resultat.push_back(std::move(m_liste[size_t(i)]));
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

} // namespace

// What a snapshot reads from the records, whatever the moment.
struct InstantaneRevenus::Lecture
{
    Lecture() : instants(std::make_unique<Instants>(0, -1)) {}
    Lecture(const QList<Reservation*>& reservations, const QList<Settings*>& gites);

    std::vector<SejourRevenu> sejours;
    QList<Settings*> gites;
    std::unique_ptr<Instants> instants;
    // The positions of the stays with a reference date (an arrival, else a
    // payment date) by that date, equal dates in fetch order, with the
    // instant of each position; the stays without any, in fetch order.
    std::vector<int> dates;
    std::vector<qint64> cles;
    std::vector<int> sansDate;
    mutable std::unique_ptr<const std::vector<Encaissement>> encaissements;
    mutable std::unique_ptr<const ReadSet> lecturesEncaissements;
};

InstantaneRevenus::Lecture::Lecture(const QList<Reservation*>& reservations, const QList<Settings*>& gitesLus)
    : gites(gitesLus)
{
    // The arrivals first: the stays are then read once, in the page's order
    // (by arrival ascending, whatever order they were given in, so that a
    // plain fetch spares the page a sort that compares dates).
    std::vector<Arrivee> arrivees(size_t(reservations.size()));
    qint64 premier = std::numeric_limits<qint64>::max();
    qint64 dernier = std::numeric_limits<qint64>::min();
    for (qsizetype i = 0; i < reservations.size(); ++i) {
        Arrivee& a = arrivees[size_t(i)];
        a.date = enHeureLocale(reservations[i]->startDate());
        if (a.date.isValid()) {
            a.cle = InstantsLocaux::mur(a.date);
            premier = std::min(premier, a.cle);
            dernier = std::max(dernier, a.cle);
        }
    }
    instants = std::make_unique<Instants>(premier, dernier);
    cles.resize(arrivees.size());
    for (size_t i = 0; i < arrivees.size(); ++i) {
        Arrivee& a = arrivees[i];
        if (a.date.isValid())
            a.cle = instants->instant(a.date);
        cles[i] = a.cle;
    }
    const std::vector<int> ordre = ordreCroissant(cles);

    const IndexGites index(gites);
    sejours.reserve(ordre.size());
    cles.clear();
    std::vector<int> avecDate;
    for (int i : ordre) {
        Reservation* r = reservations[i];
        SejourRevenu& s = sejours.emplace_back();
        s.reservation = r;
        s.giteID = r->giteID();
        s.gite = index.giteDe(s.giteID);
        s.source = r->source();
        s.devise = sejour::devise(*r);
        s.net = sejour::montantNet(*r);
        s.compte = sejour::estCompteEnRevenu(*r);
        s.arrivee = std::move(arrivees[size_t(i)].date);
        const int position = int(sejours.size()) - 1;
        qint64 reference = 0;
        if (s.arrivee.isValid()) {
            const QDate jour = s.arrivee.date();
            s.anneeArrivee = jour.year();
            s.moisArrivee = jour.month();
            s.anneeReference = s.anneeArrivee;
            reference = arrivees[size_t(i)].cle;
        } else if (const QDateTime reglement = enHeureLocale(r->dateReglement()); reglement.isValid()) {
            // Only a stay without arrival is filed under its payment date.
            s.anneeReference = reglement.date().year();
            reference = instants->instant(reglement);
        } else {
            sansDate.push_back(position);
        }
        cles.push_back(reference);
        if (s.anneeReference)
            avecDate.push_back(position);
    }
    std::vector<qint64> clesDates;
    clesDates.reserve(avecDate.size());
    for (int position : avecDate)
        clesDates.push_back(cles[size_t(position)]);
    dates.reserve(avecDate.size());
    for (int i : ordreCroissant(clesDates))
        dates.push_back(avecDate[size_t(i)]);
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
        l.encaissements = std::make_unique<const std::vector<Encaissement>>(liste.parDate());
        if (suivi)
            l.lecturesEncaissements = std::make_unique<const ReadSet>(suivi->reads());
    }
    return *l.encaissements;
}

const ReadSet* InstantaneRevenus::readsAfterwards() const
{
    return m_lecture ? m_lecture->lecturesEncaissements.get() : nullptr;
}
