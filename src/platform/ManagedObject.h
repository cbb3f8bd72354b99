#pragma once

#include "platform/ObjectID.h"
#include "platform/ObjectModel.h"

#include <QList>
#include <QVariant>

#include <limits>
#include <vector>

class ObjectContext;

// One record of the store, owned by its ObjectContext. Entity classes derive
// from it and expose typed accessors (see ENTITY_ATTRIBUTE below).
//
// A record stays valid in memory for the life of its context, even once it is
// deleted or dropped by a rollback; context() then returns null, so a page
// holding a stale pointer reads old values instead of freed memory.
class ManagedObject
{
public:
    virtual ~ManagedObject() = default;
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *m_entity; }
    QString entityName() const { return m_entity->name; }
    ObjectContext* context() const { return m_state == State::Detached ? nullptr : m_context; }
    ObjectID objectID() const;

    bool isInserted() const { return m_state == State::Inserted; }
    bool isDeleted() const { return m_state == State::Deleted; }
    // Saved values differ from the current ones (an inserted or deleted record counts too).
    bool hasChanges() const;
    // Names of the attributes and links whose value differs from the saved one.
    QStringList changedKeys() const;

    // Dates read as local-time QDateTime values (they are kept as instants).
    QVariant value(int attribute) const { return exposed(attribute, m_values[size_t(attribute)]); }
    QVariant value(const QString& attribute) const;
    void setValue(int attribute, const QVariant& value);
    void setValue(const QString& attribute, const QVariant& value);

    // The saved value, before any unsaved change.
    QVariant committedValue(int attribute) const
    {
        return exposed(attribute, m_committed.empty() ? m_values[size_t(attribute)] : m_committed[size_t(attribute)]);
    }

    // A date attribute as milliseconds since the Unix epoch (UTC), or
    // kNoInstant when absent: sorting and comparing on it costs no time-zone
    // conversion, and an absent date sorts first.
    static constexpr qint64 kNoInstant = std::numeric_limits<qint64>::min();
    qint64 instant(int attribute) const
    {
        const QVariant& v = m_values[size_t(attribute)];
        return v.isValid() ? v.toLongLong() : kNoInstant;
    }

    ManagedObject* toOne(int relationship) const { return m_toOne[size_t(relationship)]; }
    void setToOne(int relationship, ManagedObject* destination);
    // Records whose given to-one link points at this one, in store order.
    QList<ManagedObject*> inverseList(const QString& inverseName) const;

protected:
    ManagedObject() = default;

    template <AttributeType T> typename AttributeTraits<T>::Type get(int attribute) const
    {
        return AttributeTraits<T>::read(m_values[size_t(attribute)]);
    }
    template <AttributeType T> void set(int attribute, const typename AttributeTraits<T>::Type& v)
    {
        setValue(attribute, AttributeTraits<T>::write(v));
    }

private:
    friend class ObjectContext;
    QVariant exposed(int attribute, const QVariant& stored) const;
    // The saved values are copied on the first change only: an unchanged
    // record holds one set of values.
    void keepCommitted();
    bool hasCommittedCopy() const { return m_hasCommittedCopy; }
    void dropCommitted();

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
    qint64 m_row = 0;
    QUuid m_temporaryTag;
    qint64 m_order = 0; // store order: row id for stored records, after them for new ones

    std::vector<QVariant> m_values;
    std::vector<QVariant> m_committed; // empty: same as m_values
    std::vector<ManagedObject*> m_toOne;
    std::vector<ManagedObject*> m_committedToOne; // empty with m_committed
    bool m_hasCommittedCopy = false;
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
