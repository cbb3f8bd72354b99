#include "reports/dashboard/PageTableauDeBord.h"

#include "calendar/SejoursAVerifier.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/SejoursModifies.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/ReadTracker.h"
#include "platform/UserDefaults.h"
#include "reports/dashboard/MoisAffiche.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// What the snapshot and the count of the stays to check depend on besides
// the records: the defaults (currencies, fiscal settings), the source list
// (which may come from the shared data folder, written by another computer),
// the day (the reminders' horizon).
struct CleReleve
{
    quint64 defauts = 0;
    QList<customsource::CustomSource> sources;
    qint64 debutJour = 0;
    bool operator==(const CleReleve&) const = default;
};

struct Releve
{
    std::shared_ptr<const InstantaneTableauDeBord> instantane;
    // The defaults' count and the source list it was read with.
    std::pair<quint64, QList<customsource::CustomSource>> lecture;
    std::shared_ptr<const std::vector<Reservation*>> aVerifier;
    ReadSet lecturesAVerifier;
    // What the whole reading read, the reads it started from included.
    ReadSet lectures;
};

// The stays to check among those, by address.
std::vector<Reservation*> parAdresse(const QList<Reservation*>& sejours)
{
    std::vector<Reservation*> resultat(sejours.begin(), sejours.end());
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

// The stays to check after only `modifies` changed among `avant`'s.
std::vector<Reservation*> apresModifications(const std::vector<Reservation*>& avant, const QSet<Reservation*>& modifies)
{
    std::vector<Reservation*> resultat;
    resultat.reserve(avant.size() + size_t(modifies.size()));
    std::copy_if(avant.begin(), avant.end(), std::back_inserter(resultat),
                 [&](Reservation* r) { return !modifies.contains(r); });
    const std::vector<Reservation*> ajoutes = parAdresse(sejoursaverifier::sejoursAVerifier(modifies.values()));
    const auto milieu = resultat.insert(resultat.end(), ajoutes.begin(), ajoutes.end());
    std::inplace_merge(resultat.begin(), milieu, resultat.end());
    return resultat;
}

// What the figures depend on besides the records: the snapshot, the
// selection, the day (its start names it in the zone) and the source list.
struct CleFigures
{
    const InstantaneTableauDeBord* instantane = nullptr;
    QString selection;
    qint64 debutJour = 0;
    QStringList sources;
    bool operator==(const CleFigures&) const = default;
};

struct FiguresGardees
{
    std::shared_ptr<const InstantaneTableauDeBord> instantane;
    FiguresTableauDeBord figures;
};

} // namespace

PageTableauDeBord::PageTableauDeBord(ObjectContext& context, GiteSelection& giteSelection, QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection),
      m_instantane(std::make_shared<const InstantaneTableauDeBord>()), m_mois(appclock::now())
{
    connect(&m_context, &ObjectContext::changed, this, [this] { suivre(&PageTableauDeBord::recharger); });
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this,
            [this] { suivre(&PageTableauDeBord::recalculer); });
    // Deferred: the country cache is emptied by the same signal, and an
    // import writes many keys in a row.
    m_apresReglages = new DeferredTask(0, this);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this,
            [this] { m_apresReglages->schedule([this] { suivre(&PageTableauDeBord::recharger); }); });
    recharger();
}

void PageTableauDeBord::suivre(void (PageTableauDeBord::*lecture)())
{
    if (m_suspendue) {
        m_enRetard = true;
        return;
    }
    (this->*lecture)();
}

void PageTableauDeBord::reprendre()
{
    m_suspendue = false;
    const qint64 debutJour = appclock::now().toLocalTime().date().startOfDay().toMSecsSinceEpoch();
    // Over the saves made meanwhile, only the stays they changed are read again.
    if (std::exchange(m_enRetard, false) || debutJour != m_jourAVerifier)
        recharger();
}

void PageTableauDeBord::revenirAuMoisCourant()
{
    m_mois = appclock::now();
    Q_EMIT moisChange();
}

QString PageTableauDeBord::selectedID() const
{
    return m_giteSelection.selectedID();
}

void PageTableauDeBord::recharger()
{
    // Every page switch makes the dashboard anew: over unchanged records it
    // takes what the previous page read.
    static GenerationCache<CleReleve, Releve> cache;
    const CleReleve cle{UserDefaults::standard().changeCount(), sourcesreservation::sourcesEnCache(),
                        appclock::now().toLocalTime().date().startOfDay().toMSecsSinceEpoch()};
    // The snapshot the last page read, for the next one made after saves
    // with no page shown (asked out of the cached computation: it looks at
    // the pending changes).
    static DerniereLecture<Releve, CleReleve> derniere;
    const std::optional<QSet<Reservation*>> depuis = derniere.modifiesDepuis(m_context, cle, m_context.currentSave());
    const Releve& releve = cache.get(m_context, cle, [this, &cle, &depuis] {
        ReadTracker lectures(m_context);
        Releve r;
        r.lecture = {cle.defauts, cle.sources};
        // After a save that only changed some stays, read with the same
        // defaults and source list, only those are read again.
        const SaveNotification* save = m_context.currentSave();
        std::optional<QSet<Reservation*>> modifies =
            save && m_lectureInstantane == r.lecture ? sejoursModifies(*save) : std::nullopt;
        // Made after saves with no page: over what the last page read.
        std::shared_ptr<const InstantaneTableauDeBord> avant = m_instantane;
        std::shared_ptr<const std::vector<Reservation*>> aVerifierAvant =
            m_jourAVerifier == cle.debutJour ? m_aVerifier : nullptr;
        const ReadSet* lecturesAvant = &m_lecturesAVerifier;
        if (!modifies && depuis) {
            modifies = depuis;
            avant = derniere.valeur().instantane;
            aVerifierAvant = derniere.valeur().aVerifier;
            lecturesAvant = &derniere.valeur().lectures;
        }
        // What the reading started from read holds for it still.
        if (modifies && derniere.valeur().instantane == avant)
            ReadTracker::noteReads(derniere.valeur().lectures);
        if (modifies && modifies->isEmpty()) {
            r.instantane = avant;
        } else if (modifies) {
            r.instantane = std::make_shared<const InstantaneTableauDeBord>(avant->apresModifications(*modifies));
        } else {
            r.instantane = std::make_shared<const InstantaneTableauDeBord>(
                m_context.fetch<Reservation>(),
                sortedByKey(m_context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }));
        }
        ReadTracker suivi(m_context);
        if (modifies && aVerifierAvant) {
            // What the count of the other stays read holds for it still.
            ReadTracker::noteReads(*lecturesAvant);
            r.aVerifier =
                modifies->isEmpty()
                    ? aVerifierAvant
                    : std::make_shared<const std::vector<Reservation*>>(apresModifications(*aVerifierAvant, *modifies));
        } else {
            r.aVerifier = std::make_shared<const std::vector<Reservation*>>(
                parAdresse(sejoursaverifier::sejoursAVerifier(r.instantane->reservations())));
        }
        r.lecturesAVerifier = suivi.reads();
        r.lectures = lectures.reads();
        return r;
    });
    derniere.garder(m_context, releve, cle);
    // The figures point into the snapshot, which this page now holds too.
    m_figures = {};
    m_instantane = releve.instantane;
    m_lectureInstantane = releve.lecture;
    m_aVerifier = releve.aVerifier;
    m_jourAVerifier = cle.debutJour;
    m_lecturesAVerifier = releve.lecturesAVerifier;
    m_nombreAVerifier = qsizetype(releve.aVerifier->size());
    recalculer();
}

void PageTableauDeBord::recalculer()
{
    // A page made again over the same snapshot, selection, day and source
    // list takes the figures the previous one computed (they point into the
    // snapshot, which the cache holds with them).
    static GenerationCache<CleFigures, FiguresGardees> cache;
    const QDateTime maintenant = appclock::now();
    const CleFigures cle{m_instantane.get(), m_giteSelection.selectedID(),
                         maintenant.toLocalTime().date().startOfDay().toMSecsSinceEpoch(),
                         sourcesreservation::nomsSources()};
    m_figures =
        cache
            .get(m_context, cle,
                 [&] {
                     return FiguresGardees{m_instantane, FiguresTableauDeBord::calculer(*m_instantane, cle.selection,
                                                                                        maintenant, cle.sources)};
                 })
            .figures;
    Q_EMIT changed();
}

void PageTableauDeBord::changerMois(int n)
{
    m_mois = moisaffiche::changerMois(m_mois, n);
    Q_EMIT moisChange();
}
