#include "platform/ManagedObject.h"

#include "platform/ObjectContext.h"

ObjectID ManagedObject::objectID() const
{
    if (m_row > 0)
        return ObjectID::permanent(m_context->storeUUID(), m_entity->name, m_row);
    return ObjectID::temporary(m_entity->name, m_temporaryTag);
}

bool ManagedObject::hasChanges() const
{
    if (m_state == State::Inserted || m_state == State::Deleted)
        return true;
    return m_hasCommittedCopy && (m_values != m_committed || m_toOne != m_committedToOne);
}

QStringList ManagedObject::changedKeys() const
{
    QStringList keys;
    if (!m_hasCommittedCopy)
        return keys;
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (m_values[i] != m_committed[i])
            keys.append(m_entity->attributes[i].name);
    }
    for (size_t i = 0; i < m_toOne.size(); ++i) {
        if (m_toOne[i] != m_committedToOne[i])
            keys.append(m_entity->toOne[i].name);
    }
    return keys;
}

QVariant ManagedObject::value(const QString& attribute) const
{
    const int i = m_entity->attributeIndex(attribute);
    return i < 0 ? QVariant() : value(i);
}

QVariant ManagedObject::exposed(int attribute, const QVariant& stored) const
{
    if (m_entity->attributes[size_t(attribute)].type == AttributeType::Date && stored.isValid())
        return QVariant(AttributeTraits<AttributeType::Date>::read(stored));
    return stored;
}

void ManagedObject::keepCommitted()
{
    if (m_hasCommittedCopy)
        return;
    m_committed = m_values;
    m_committedToOne = m_toOne;
    m_hasCommittedCopy = true;
}

void ManagedObject::dropCommitted()
{
    std::vector<QVariant>().swap(m_committed);
    std::vector<ManagedObject*>().swap(m_committedToOne);
    m_hasCommittedCopy = false;
}

void ManagedObject::setValue(int attribute, const QVariant& value)
{
    if (m_state == State::Detached || m_state == State::Deleted)
        return;
    const QVariant v = normaliseValue(m_entity->attributes[size_t(attribute)].type, value);
    if (m_values[size_t(attribute)].isValid() == v.isValid() && m_values[size_t(attribute)] == v)
        return;
    keepCommitted();
    QVariant& slot = m_values[size_t(attribute)];
    slot = v;
    m_context->objectChanged(this);
}

void ManagedObject::setValue(const QString& attribute, const QVariant& value)
{
    const int i = m_entity->attributeIndex(attribute);
    if (i >= 0)
        setValue(i, value);
}

void ManagedObject::setToOne(int relationship, ManagedObject* destination)
{
    if (m_state == State::Detached || m_state == State::Deleted)
        return;
    m_context->assignToOne(this, relationship, destination);
}

QList<ManagedObject*> ManagedObject::inverseList(const QString& inverseName) const
{
    for (const auto& [name, list] : m_inverse) {
        if (name == inverseName)
            return list;
    }
    return {};
}
