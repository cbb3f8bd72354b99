#pragma once

#include "platform/ManagedObject.h"
#include "platform/ObjectModel.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A record changed by one save, with the id it has after the save.
struct SavedObject
{
    QString entityName;
    ObjectID id;
    ManagedObject* object = nullptr; // still readable, also for a deleted record
    QStringList changedKeys;         // for updated records
};

// What one successful save wrote: the did-save notification.
struct SaveNotification
{
    QList<SavedObject> inserted;
    QList<SavedObject> updated;
    QList<SavedObject> deleted;

    bool isEmpty() const { return inserted.isEmpty() && updated.isEmpty() && deleted.isEmpty(); }
    // Whether a record of that entity came or went, or had one of those keys
    // changed (any key when none is given): what an observer that depends on
    // nothing else needs to know to skip its work.
    bool affects(const QString& entityName, const QStringList& keys = {}) const;
};

// A fetch: which records (predicate), in which order (ties keep the store's
// order), how many at most (0: all). Pending changes count: new records that
// match are included, deleted ones are not, and the current (unsaved) values
// are the ones tested and sorted.
template <class T> struct FetchRequest
{
    std::function<bool(const T&)> predicate = {};
    std::function<bool(const T&, const T&)> lessThan = {};
    int limit = 0;
};

// The records sorted on a key read once per record (not once per comparison);
// ties keep their order.
template <class T, class KeyOf> QList<T*> sortedByKey(const QList<T*>& records, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(*records.front()))>;
    std::vector<std::pair<Key, T*>> keyed;
    keyed.reserve(size_t(records.size()));
    for (T* r : records)
        keyed.emplace_back(keyOf(*r), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<T*> result;
    result.reserve(records.size());
    for (auto& entry : keyed)
        result.append(entry.second);
    return result;
}

// The object context over one SQLite store. The store is small enough for a
// desktop application to keep every record in memory: it is read once at
// opening, fetches and counts are evaluated in memory (so SQL only ever sees
// our own column names and bound values), and a save writes the changed rows
// in one transaction. Main thread only.
class ObjectContext : public QObject
{
    Q_OBJECT
public:
    ~ObjectContext() override;

    // Opens (creating when missing) the store at path with automatic
    // lightweight migration: missing tables and columns are added with their
    // defaults. Nothing is written to a file that is not a readable store,
    // to a database of another program, nor to a store of a newer version.
    static std::unique_ptr<ObjectContext> open(const QString& path, const ObjectModel& model,
                                               QString* errorText = nullptr);

    const ObjectModel& model() const { return m_model; }
    QString storePath() const { return m_path; }
    QUuid storeUUID() const { return m_storeUUID; }
    // The name of this context's SQL connection (benchmarks and tests only).
    QString connectionName() const { return m_connection; }

    ManagedObject* insertObject(const QString& entityName);
    template <class T> T* insert() { return static_cast<T*>(insertObject(T::entityName())); }

    // Marks a record deleted (a new record is simply dropped). Links to it are
    // nullified at once; the row goes at the next save.
    void deleteObject(ManagedObject* object);

    // Every live record of an entity in store order (deleted ones left out).
    QList<ManagedObject*> objects(const QString& entityName) const;

    template <class T> QList<T*> fetch(const FetchRequest<T>& request = {}) const
    {
        QList<T*> result;
        const auto* list = records(T::entityName());
        if (!list)
            return result;
        if (!request.predicate)
            result.reserve(qsizetype(list->size()));
        for (const auto& o : *list) {
            T* t = static_cast<T*>(o.get());
            if (o->m_state != ManagedObject::State::Deleted && (!request.predicate || request.predicate(*t)))
                result.append(t);
        }
        if (request.lessThan) {
            std::stable_sort(result.begin(), result.end(),
                             [&](const T* a, const T* b) { return request.lessThan(*a, *b); });
        }
        if (request.limit > 0 && result.size() > request.limit)
            result.resize(request.limit);
        return result;
    }

    template <class T> qsizetype count(const std::function<bool(const T&)>& predicate = {}) const
    {
        qsizetype n = 0;
        const auto* list = records(T::entityName());
        if (!list)
            return n;
        for (const auto& o : *list) {
            if (o->m_state != ManagedObject::State::Deleted && (!predicate || predicate(*static_cast<T*>(o.get()))))
                ++n;
        }
        return n;
    }

    // The record with that id in this context (live records only), or null.
    ManagedObject* objectWithID(const ObjectID& id) const;
    ManagedObject* objectWithURI(const QString& uri) const { return objectWithID(ObjectID::fromURI(uri)); }

    // Goes up with every change of a record (set, insert, delete), save and
    // rollback: whatever was computed from the records at one generation
    // still holds while it is the same, in this context (named by its
    // connection, unique in the process).
    quint64 generation() const { return m_generation; }

    // Whether nothing those reads name changed after that generation: per
    // entity, each attribute and link keeps the generation it last changed
    // at, and so do its set of records (a record inserted or deleted, ids
    // given at save) and its records' pending state (set, saved); a rollback
    // changes everything.
    bool stillHolds(const ReadSet& reads, quint64 generation) const;
    // How many slots ReadSet needs for this context's entities.
    quint32 slotCount() const { return quint32(m_stamps.size()); }

    // The pending changes below count as reads of everything.
    bool hasChanges() const;
    QList<ManagedObject*> insertedObjects() const;
    QList<ManagedObject*> updatedObjects() const;
    QList<ManagedObject*> deletedObjects() const;

    // Writes every pending change in one transaction. On failure nothing is
    // written, the pending changes stay in the context and false is returned
    // with the error; the caller decides whether to roll back.
    bool save(QString* errorText = nullptr);
    // Drops every unsaved change: new records go, deleted ones come back,
    // changed values return to their saved state.
    void rollback();

Q_SIGNALS:
    // After each successful save that wrote something.
    void didSave(const SaveNotification& notification);
    // After a save or a rollback: lists fetch again.
    void changed();

public:
    // While changed() is emitted after a save: what it wrote. Null after a
    // rollback (anything may have changed) and outside changed().
    // Something computed from it holds only for this generation.
    const SaveNotification* currentSave() const
    {
        if (m_currentSave)
            ReadTracker::noteEverything();
        return m_currentSave;
    }

private:
    friend class ManagedObject;
    ObjectContext(const ObjectModel& model, const QString& path, const QString& connection);
    // The records of an entity in store order, deleted ones included (null
    // for an unknown entity).
    // A fetch or a count reads the set of records (noted here).
    const std::vector<std::unique_ptr<ManagedObject>>* records(const QString& entityName) const;

    // Refuses, before anything is written, a database of another program and
    // a store of a newer schema version.
    bool checkStoreBeforeWriting(const QSet<QString>& tables, QString* errorText);
    bool migrate(QString* errorText);
    bool commitOrRollBack(QString* errorText);
    bool loadAll(QString* errorText);
    void objectChanged(ManagedObject* object, quint32 slot);
    // The slot changed at the current generation.
    void stamp(quint32 slot) { m_stamps[slot] = m_generation; }
    void assignToOne(ManagedObject* source, int relationship, ManagedObject* destination);
    void linkInverse(ManagedObject* source, int relationship, ManagedObject* destination, bool add);
    void rebuildInverseLists();
    // Moves the records that left the context out of the live lists.
    void retireDetached();
    QList<ManagedObject*> changedObjects(const std::function<bool(const ManagedObject&)>& keep) const;
    std::unique_ptr<ManagedObject> makeObject(const EntityDescription& entity);
    bool writeChanges(QHash<ManagedObject*, qint64>& newRows, QString* errorText);

    ObjectModel m_model;
    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    QUuid m_storeUUID;
    qint64 m_nextOrder = 1LL << 62;

    // Per entity, the live records in store order.
    std::vector<std::vector<std::unique_ptr<ManagedObject>>> m_objects;
    // Per entity, the stored records by row id in ascending order: rows are
    // read in that order and a new one gets an id above every other, so most
    // look-ups find the record where a dense run of ids puts it.
    class RowIndex
    {
    public:
        ManagedObject* find(qint64 row) const;
        void insert(qint64 row, ManagedObject* object);
        // Drops every entry for which gone(record) holds, in one pass.
        template <class Gone> void removeIf(Gone gone)
        {
            m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&](const auto& e) { return gone(*e.second); }),
                         m_rows.end());
        }
        void reserve(size_t n) { m_rows.reserve(n); }

    private:
        std::vector<std::pair<qint64, ManagedObject*>> m_rows;
    };
    std::vector<RowIndex> m_byRow;
    // Per entity, the inverse lists a new record starts with (all empty).
    std::vector<std::vector<std::pair<QString, QList<ManagedObject*>>>> m_emptyInverse;
    // Per entity and to-one link, where its inverse list lies in the
    // destination's m_inverse.
    std::vector<std::vector<size_t>> m_inverseSlot;
    QHash<QUuid, ManagedObject*> m_byTemporaryTag;
    // Records that left the context (deleted and saved, or dropped by a
    // rollback): kept alive so that stale pointers never dangle.
    std::vector<std::unique_ptr<ManagedObject>> m_retired;
    QSet<ManagedObject*> m_changed;
    const SaveNotification* m_currentSave = nullptr;
    quint64 m_generation = 0;
    // Per slot (see EntityDescription::slotBase), the generation of its last
    // change; what no slot names (a rollback) moves the global stamp; and
    // the entity whose records each slot belongs to.
    std::vector<quint64> m_stamps;
    quint64 m_globalStamp = 0;
    std::vector<quint32> m_slotEntity;
};

// The last value computed from one context's records for one key, computed
// again only once the context (or the key) differs, or a record changed in
// a way the computation read: a page built anew reads what the previous one
// computed, also after a save of keys it does not read. Every read of a
// record during the computation is noted (ReadTracker), so no caller lists
// what it depends on; anything else it depends on (user defaults, the day, a
// filter) belongs in the key. Caches nest: an outer one depends on what an
// inner one read. A value that reads records later, on demand (a part
// computed at its first use), tells what those reads were through
// `const ReadSet* readsAfterwards() const` (null while it read nothing).
// Main thread only.
template <class Key, class Value> class GenerationCache
{
public:
    template <class Compute> const Value& get(const ObjectContext& context, const Key& key, Compute compute)
    {
        const quint64 generation = context.generation();
        if (m_valid && m_key == key && m_connection == context.connectionName() &&
            (m_generation == generation ||
             (m_readsHold && context.stillHolds(m_reads, m_generation) &&
              (!readsAfterwards() || context.stillHolds(*readsAfterwards(), m_generation))))) {
            m_generation = generation;
            ReadTracker::noteReads(m_reads);
            if (readsAfterwards())
                ReadTracker::noteReads(*readsAfterwards());
            return m_value;
        }
        {
            ReadTracker tracker(context);
            m_value = compute();
            m_reads = tracker.reads();
        }
        m_generation = context.generation();
        // A computation that changed records holds for its generation only.
        m_readsHold = m_generation == generation;
        m_key = key;
        m_connection = context.connectionName();
        m_valid = true;
        return m_value;
    }

private:
    const ReadSet* readsAfterwards() const
    {
        if constexpr (requires(const Value& v) { v.readsAfterwards(); })
            return m_value.readsAfterwards();
        else
            return nullptr;
    }

    bool m_valid = false;
    bool m_readsHold = false;
    ReadSet m_reads;
    quint64 m_generation = 0;
    Key m_key{};
    QString m_connection;
    Value m_value{};
};
