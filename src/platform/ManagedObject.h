#pragma once

#include "platform/ObjectID.h"
#include "platform/ObjectModel.h"
#include "platform/ReadTracker.h"

#include <QList>
#include <QVariant>

#include <limits>
#include <new>
#include <vector>

class ObjectContext;

// One record of the store, owned by its ObjectContext. Entity classes derive
// from it and expose typed accessors (see ENTITY_ATTRIBUTE below).
//
// A record stays valid in memory for the life of its context, even once it is
// deleted or dropped by a rollback; context() then returns null, so a page
// holding a stale pointer reads old values instead of freed memory.
//
// Every read of a value, a link, a list or the record's state is noted in
// the active ReadTracker, if any (see GenerationCache).
class ManagedObject
{
public:
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *m_entity; }
    QString entityName() const { return m_entity->name; }
    ObjectContext* context() const
    {
        noteRecords();
        return m_state == State::Detached ? nullptr : m_context;
    }
    ObjectID objectID() const;
    // The record's place in store order (the order fetches give among the
    // records of its entity), fixed for its life: a stored record's row id,
    // above every stored one for a new record.
    qint64 storeOrder() const { return m_order; }

    bool isInserted() const
    {
        noteRecords();
        return m_state == State::Inserted;
    }
    bool isDeleted() const
    {
        noteRecords();
        return m_state == State::Deleted;
    }
    // Saved values differ from the current ones (an inserted or deleted record counts too).
    bool hasChanges() const;
    // Names of the attributes and links whose value differs from the saved one.
    QStringList changedKeys() const;

    // Dates read as local-time QDateTime values (they are kept as instants).
    QVariant value(int attribute) const
    {
        noteAttribute(attribute);
        return exposed(attribute, m_values);
    }
    QVariant value(const QString& attribute) const;
    void setValue(int attribute, const QVariant& value);
    void setValue(const QString& attribute, const QVariant& value);

    // The saved value, before any unsaved change.
    QVariant committedValue(int attribute) const
    {
        noteAttribute(attribute);
        noteState();
        return exposed(attribute, m_committed ? m_committed : m_values);
    }

    // A date attribute as milliseconds since the Unix epoch (UTC), or
    // kNoInstant when absent: sorting and comparing on it costs no time-zone
    // conversion, and an absent date sorts first.
    static constexpr qint64 kNoInstant = kNoStoredInstant;
    qint64 instant(int attribute) const
    {
        noteAttribute(attribute);
        return stored<AttributeType::Date>(m_values, attribute);
    }

    ManagedObject* toOne(int relationship) const
    {
        if (Q_UNLIKELY(ReadTracker::active()))
            ReadTracker::note(m_context, m_entity->linkSlot(relationship));
        return links(m_values)[relationship];
    }
    void setToOne(int relationship, ManagedObject* destination);
    // Records whose given to-one link points at this one, in store order.
    QList<ManagedObject*> inverseList(const QString& inverseName) const;

protected:
    ManagedObject() = default;

    template <AttributeType T> typename AttributeTraits<T>::Type get(int attribute) const
    {
        noteAttribute(attribute);
        return AttributeTraits<T>::fromStored(stored<T>(m_values, attribute));
    }
    template <AttributeType T> void set(int attribute, const typename AttributeTraits<T>::Type& v)
    {
        setValue(attribute, AttributeTraits<T>::write(v));
    }

private:
    friend class ObjectContext;

    void noteAttribute(int attribute) const
    {
        if (Q_UNLIKELY(ReadTracker::active()))
            ReadTracker::note(m_context, m_entity->attributeSlot(attribute));
    }
    void noteRecords() const
    {
        if (Q_UNLIKELY(ReadTracker::active()))
            ReadTracker::note(m_context, m_entity->recordsSlot());
    }
    void noteState() const
    {
        if (Q_UNLIKELY(ReadTracker::active()))
            ReadTracker::note(m_context, m_entity->stateSlot());
    }

    // A block of values: each attribute's Stored form at the offset its
    // entity lays out (no QVariant per value, no allocation per value), then
    // the to-one links.
    template <AttributeType T> const typename AttributeTraits<T>::Stored& stored(const char* block, int attribute) const
    {
        return *std::launder(reinterpret_cast<const typename AttributeTraits<T>::Stored*>(
            block + m_entity->valueOffsets[size_t(attribute)]));
    }
    template <AttributeType T> typename AttributeTraits<T>::Stored& stored(char* block, int attribute)
    {
        return *std::launder(
            reinterpret_cast<typename AttributeTraits<T>::Stored*>(block + m_entity->valueOffsets[size_t(attribute)]));
    }
    ManagedObject* const* links(const char* block) const
    {
        return std::launder(reinterpret_cast<ManagedObject* const*>(block + m_entity->linksOffset));
    }
    ManagedObject** links(char* block)
    {
        return std::launder(reinterpret_cast<ManagedObject**>(block + m_entity->linksOffset));
    }
    bool sameLinks(const char* a, const char* b) const;
    // The value as the rest of the context knows it (normalised QVariant, an
    // instant for a date), and as the public accessors give it.
    QVariant storedValue(const char* block, int attribute) const;
    QVariant exposed(int attribute, const char* block) const;
    // Whether the block holds that normalised value already; writes one.
    bool holds(const char* block, int attribute, const QVariant& normalised) const;
    void writeValue(char* block, int attribute, const QVariant& normalised);
    bool sameValue(const char* a, const char* b, int attribute) const;
    bool sameValues(const char* a, const char* b) const;
    // Made once the entity is known (by the context), holding the defaults.
    void allocateValues();
    char* copyOfValues() const;
    void freeValues(char*& block);

    // The saved values are copied on the first change only: an unchanged
    // record holds one set of values.
    void keepCommitted();
    bool hasCommittedCopy() const { return m_hasCommittedCopy; }
    void dropCommitted();
    // Back to the saved values and links, the copy dropped.
    void restoreCommitted();

    enum class State
    {
        Inserted,
        Stored,
        Deleted,
        Detached
    };

    const EntityDescription* m_entity = nullptr;
    ObjectContext* m_context = nullptr;
    State m_state = State::Detached;
    bool m_hasCommittedCopy = false;
    qint64 m_row = 0;
    QUuid m_temporaryTag;
    qint64 m_order = 0; // store order: row id for stored records, after them for new ones

    // The values and to-one links, and their saved copy (null: same).
    char* m_values = nullptr;
    char* m_committed = nullptr;
    // inverse name -> sources (maintained by the context)
    std::vector<std::pair<QString, QList<ManagedObject*>>> m_inverse;
};

// Declares the typed getter and setter of one attribute inside an entity class
// whose attribute indices live in the enum Attr.
#define ENTITY_ATTRIBUTE(TYPE, NAME, SETTER)                                                                           \
    AttributeTraits<AttributeType::TYPE>::Type NAME() const                                                            \
    {                                                                                                                  \
        return get<AttributeType::TYPE>(Attr::NAME);                                                                   \
    }                                                                                                                  \
    void SETTER(const AttributeTraits<AttributeType::TYPE>::Type& v)                                                   \
    {                                                                                                                  \
        set<AttributeType::TYPE>(Attr::NAME, v);                                                                       \
    }
#define ENTITY_ATTRIBUTE_ENUM(TYPE, NAME, SETTER) NAME,
#define ENTITY_ATTRIBUTE_DESCRIPTION(TYPE, NAME, SETTER)                                                               \
    AttributeDescription{QStringLiteral(#NAME), AttributeType::TYPE},
