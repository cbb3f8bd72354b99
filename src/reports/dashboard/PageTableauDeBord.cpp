#include "reports/dashboard/PageTableauDeBord.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "reports/dashboard/MoisAffiche.h"
#include "ui/OuvertureRappels.h"

#include <algorithm>
#include <optional>

namespace {

// What the snapshot and the count of the stays to check depend on besides
// the records: the defaults (currencies, sources, fiscal settings), the
// day (the reminders' horizon) and the counting service installed.
struct CleReleve
{
    quint64 defauts = 0;
    qint64 debutJour = 0;
    quint64 service = 0;
    bool operator==(const CleReleve&) const = default;
};

struct Releve
{
    std::shared_ptr<const InstantaneTableauDeBord> instantane;
    quint64 defauts = 0; // the defaults' count it was read at
    qsizetype nombreAVerifier = 0;
};

// Past this many changed stays, reading them all again is as quick.
constexpr qsizetype kModificationsRelues = 64;

// The stays whose values a save changed, when that is all it changed of
// what the snapshot reads (no stay came or went, no accommodation
// changed); none otherwise.
std::optional<QSet<const Reservation*>> sejoursModifies(const SaveNotification& save)
{
    if (save.affects(Settings::entityName()))
        return std::nullopt;
    const auto estSejour = [](const SavedObject& o) { return o.entityName == Reservation::entityName(); };
    if (std::any_of(save.inserted.begin(), save.inserted.end(), estSejour) ||
        std::any_of(save.deleted.begin(), save.deleted.end(), estSejour))
        return std::nullopt;
    QSet<const Reservation*> modifies;
    for (const SavedObject& o : save.updated) {
        if (estSejour(o))
            modifies.insert(static_cast<const Reservation*>(o.object));
    }
    if (modifies.size() > kModificationsRelues)
        return std::nullopt;
    return modifies;
}

} // namespace

PageTableauDeBord::PageTableauDeBord(ObjectContext& context, GiteSelection& giteSelection, QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection),
      m_instantane(std::make_shared<const InstantaneTableauDeBord>()), m_mois(appclock::now())
{
    connect(&m_context, &ObjectContext::changed, this, &PageTableauDeBord::recharger);
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, &PageTableauDeBord::recalculer);
    // Deferred: the country cache is emptied by the same signal, and an
    // import writes many keys in a row.
    m_apresReglages = new DeferredTask(0, this);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this,
            [this] { m_apresReglages->schedule([this] { recharger(); }); });
    recharger();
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
    const CleReleve cle{UserDefaults::standard().changeCount(),
                        appclock::now().toLocalTime().date().startOfDay().toMSecsSinceEpoch(),
                        ouverturerappels::nombreAVerifier().version()};
    const Releve& releve = cache.get(m_context, cle, [this, &cle] {
        Releve r;
        r.defauts = cle.defauts;
        // After a save that only changed some stays, over the same defaults,
        // only those are read again.
        const SaveNotification* save = m_context.currentSave();
        const std::optional<QSet<const Reservation*>> modifies =
            save && m_defautsInstantane == cle.defauts ? sejoursModifies(*save) : std::nullopt;
        if (modifies && modifies->isEmpty()) {
            r.instantane = m_instantane;
        } else if (modifies) {
            r.instantane = std::make_shared<const InstantaneTableauDeBord>(m_instantane->apresModifications(*modifies));
        } else {
            r.instantane = std::make_shared<const InstantaneTableauDeBord>(
                m_context.fetch<Reservation>(),
                sortedByKey(m_context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }));
        }
        r.nombreAVerifier = ouverturerappels::nombreAVerifier().appeler(r.instantane->reservations());
        return r;
    });
    // The figures point into the snapshot, which this page now holds too.
    m_figures = {};
    m_instantane = releve.instantane;
    m_defautsInstantane = releve.defauts;
    m_nombreAVerifier = releve.nombreAVerifier;
    recalculer();
}

void PageTableauDeBord::recalculer()
{
    m_figures = FiguresTableauDeBord::calculer(*m_instantane, m_giteSelection.selectedID(), appclock::now(),
                                               sources::nomsSources());
    Q_EMIT changed();
}

void PageTableauDeBord::changerMois(int n)
{
    m_mois = moisaffiche::changerMois(m_mois, n);
    Q_EMIT moisChange();
}
