/*
 * Tells a page which stays changed since it last read them, so that it need not read them all
 * again. For each context followed, a journal keeps the stays changed by recent saves, labelled
 * with the context's generation. A save notification feeds the journal through noterSauvegarde,
 * and sejoursModifiesDepuis joins the recorded sets with the changes not saved yet. When the
 * answer cannot be given as a set of changed stays, the result is no value, which differs from an
 * empty set: that one means nothing changed.
 */
#include "model/SejoursModifies.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The stays each save of one context changed, since a generation.
struct Journal
{
    // Compared at each lookup: once the context has another connection, its generations and stays
    // no longer belong to this journal.
    QString connexion;
    // Every save after this generation is in the list.
    quint64 debut = 0;
    // The generation after each save, with the stays it changed.
    std::vector<std::pair<quint64, QSet<Reservation*>>> sauvegardes;
};

// Past that many saves, the oldest are forgotten.
constexpr size_t kSauvegardes = 32;
// Past that many stays in one save, it counts as changing everything.
constexpr qsizetype kPlafondSauvegarde = 256;

QHash<const ObjectContext*, Journal>& journaux()
{
    static QHash<const ObjectContext*, Journal> parContexte;
    return parContexte;
}

void noterSauvegarde(const ObjectContext& context, const SaveNotification& save)
{
    const auto trouve = journaux().find(&context);
    if (trouve == journaux().end())
        return;
    Journal& j = *trouve;
    std::optional<QSet<Reservation*>> modifies = sejoursModifies(save, kPlafondSauvegarde);
    if (!modifies) {
        // This save cannot be listed, so the journal restarts just after it and requests from
        // before it get no value. Clearing also drops the pointers to stays that the save may have
        // deleted.
        j.debut = context.generation();
        j.sauvegardes.clear();
        return;
    }
    j.sauvegardes.emplace_back(context.generation(), std::move(*modifies));
    if (j.sauvegardes.size() > kSauvegardes) {
        // The start moves to the generation of the save being dropped. With saves 11 to 43
        // recorded, 11 is removed: a page that read at 11 is still served, one that read at 10 is
        // not.
        j.debut = j.sauvegardes.front().first;
        j.sauvegardes.erase(j.sauvegardes.begin());
    }
}

// The journal of the context, started now if it was not followed yet.
Journal& suivre(ObjectContext& context)
{
    auto trouve = journaux().find(&context);
    if (trouve != journaux().end() && trouve->connexion == context.connectionName())
        return *trouve;
    const bool nouveau = trouve == journaux().end();
    Journal& j = journaux()[&context];
    // Starting at the current generation means a first request for that generation can be
    // answered, but not one for an earlier generation.
    j = Journal{context.connectionName(), context.generation(), {}};
    // A journal restarted for a new connection keeps the signals connected earlier; connecting
    // again would record a save twice.
    if (nouveau) {
        // Told before changed(): every page that reacts to a save finds it
        // noted already.
        QObject::connect(&context, &ObjectContext::didSave, &context,
                         [c = &context](const SaveNotification& save) { noterSauvegarde(*c, save); });
        // Journals are keyed by address, so the entry must go with its context: another one
        // created at the same address would inherit its journal and never be connected.
        QObject::connect(&context, &QObject::destroyed, [c = &context] { journaux().remove(c); });
    }
    return j;
}

} // namespace

std::optional<QSet<Reservation*>> sejoursModifies(const SaveNotification& save, qsizetype plafond)
{
    if (save.affects(Settings::entityName()))
        return std::nullopt;
    const auto estSejour = [](const SavedObject& o) { return o.entityName == Reservation::entityName(); };
    // A stay that came or went changes the list itself, which a set of modified stays cannot
    // express.
    if (std::any_of(save.inserted.begin(), save.inserted.end(), estSejour) ||
        std::any_of(save.deleted.begin(), save.deleted.end(), estSejour))
        return std::nullopt;
    QSet<Reservation*> modifies;
    for (const SavedObject& o : save.updated) {
        if (estSejour(o))
            modifies.insert(static_cast<Reservation*>(o.object));
    }
    if (modifies.size() > plafond)
        return std::nullopt;
    return modifies;
}

std::optional<QSet<Reservation*>> sejoursModifiesDepuis(ObjectContext& context, quint64 generation, qsizetype plafond)
{
    const Journal& j = suivre(context);
    // Too old for the journal, or ahead of the context: in both cases the changes in between are
    // unknown.
    if (generation < j.debut || generation > context.generation())
        return std::nullopt;
    QSet<Reservation*> modifies;
    for (const auto& [apres, sejours] : j.sauvegardes) {
        // Strictly later: a page that read at generation 12 already saw the save labelled 12.
        if (apres > generation)
            modifies.unite(sejours);
    }
    // The journal knows only saves, so pending changes are examined here under the same rules as a
    // save.
    if (context.hasChanges()) {
        const auto touche = [](const ManagedObject* o) {
            return o->entityName() == Reservation::entityName() || o->entityName() == Settings::entityName();
        };
        const QList<ManagedObject*> inseres = context.insertedObjects();
        const QList<ManagedObject*> supprimes = context.deletedObjects();
        if (std::any_of(inseres.begin(), inseres.end(), touche) ||
            std::any_of(supprimes.begin(), supprimes.end(), touche))
            return std::nullopt;
        for (ManagedObject* o : context.updatedObjects()) {
            if (o->entityName() == Settings::entityName())
                return std::nullopt;
            if (o->entityName() == Reservation::entityName())
                modifies.insert(static_cast<Reservation*>(o));
        }
    }
    // The limit applies to the union, so a stay changed in five saves counts once.
    if (modifies.size() > plafond)
        return std::nullopt;
    return modifies;
}
