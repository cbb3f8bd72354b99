/*
 * Manages the memory in which a record keeps its values and links, and the saved copy that unsaved
 * changes are measured against. A write is normalised, dropped if it changes nothing, preceded by
 * a copy of the whole block on the first change, then reported to the context. Changes are found
 * by comparing the two blocks, and a rollback puts the saved block back in place of the current
 * one. Text values are real objects inside raw memory, so each block must be built, copied and
 * freed through the functions here. Public reads also note what they depend on in the ReadTracker.
 */
#include "platform/ManagedObject.h"

#include "platform/ObjectContext.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

// Needs the entity description for the text offsets, so the description must outlive the record.
// Blocks that were never allocated are null and are skipped.
ManagedObject::~ManagedObject()
{
    freeValues(m_committed);
    freeValues(m_values);
}

// Overwrites m_values without freeing it, so the record must not have a block yet.
void ManagedObject::allocateValues()
{
    const size_t bytes = m_entity->valueBytes;
    m_values = static_cast<char*>(::operator new(std::max<size_t>(bytes, 1)));
    if (bytes > 0)
        std::memcpy(m_values, m_entity->valueDefaults.data(), bytes);
    // Copied bytes do not make a text object; each one is constructed in place so that it can
    // later be assigned and destroyed.
    for (const quint32 offset : m_entity->textOffsets)
        new (m_values + offset) SharedText();
}

char* ManagedObject::copyOfValues() const
{
    const size_t bytes = m_entity->valueBytes;
    char* copy = static_cast<char*>(::operator new(std::max<size_t>(bytes, 1)));
    if (bytes > 0)
        std::memcpy(copy, m_values, bytes);
    // The byte copy suits numbers, dates and links, but each text needs its own copy construction,
    // because each block destroys its texts separately.
    for (const quint32 offset : m_entity->textOffsets)
        new (copy + offset) SharedText(*std::launder(reinterpret_cast<const SharedText*>(m_values + offset)));
    return copy;
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void ManagedObject::freeValues(char*& block)
{
    if (!block)
        return;
    // Releasing raw memory runs no destructors, so the texts are destroyed first.
    for (const quint32 offset : m_entity->textOffsets)
        std::launder(reinterpret_cast<SharedText*>(block + offset))->~SharedText();
    ::operator delete(block);
    block = nullptr;
}

// An absent text, date or UUID comes back as an invalid QVariant. Numbers and booleans have no
// absent form and always give a valid one.
QVariant ManagedObject::storedValue(const char* block, int attribute) const
{
    switch (m_entity->attributes[size_t(attribute)].type) {
    case AttributeType::Text: {
        const SharedText& s = stored<AttributeType::Text>(block, attribute);
        return s.isNull() ? QVariant() : QVariant(s.text());
    }
    case AttributeType::Date: {
        const qint64 ms = stored<AttributeType::Date>(block, attribute);
        return ms == kNoStoredInstant ? QVariant() : QVariant(ms);
    }
    case AttributeType::Uuid: {
        const QUuid& u = stored<AttributeType::Uuid>(block, attribute);
        return u.isNull() ? QVariant() : QVariant(u);
    }
    case AttributeType::Int16:
        return QVariant(int(stored<AttributeType::Int16>(block, attribute)));
    case AttributeType::Double:
        return QVariant(stored<AttributeType::Double>(block, attribute));
    case AttributeType::Bool:
        return QVariant(stored<AttributeType::Bool>(block, attribute));
    }
    return QVariant();
}

QVariant ManagedObject::exposed(int attribute, const char* block) const
{
    if (m_entity->attributes[size_t(attribute)].type == AttributeType::Date) {
        const qint64 ms = stored<AttributeType::Date>(block, attribute);
        return ms == kNoStoredInstant ? QVariant() : QVariant(QDateTime::fromMSecsSinceEpoch(ms));
    }
    return storedValue(block, attribute);
}

// The stored forms are compared directly, without building a QVariant for each side.
bool ManagedObject::sameValue(const char* a, const char* b, int attribute) const
{
    return withTraits(m_entity->attributes[size_t(attribute)].type, [&](auto traits) {
        constexpr auto type = decltype(traits)::kType;
        const auto& x = stored<type>(a, attribute);
        const auto& y = stored<type>(b, attribute);
        return x == y;
    });
}

bool ManagedObject::sameLinks(const char* a, const char* b) const
{
    return std::equal(links(a), links(a) + m_entity->toOne.size(), links(b));
}

bool ManagedObject::sameValues(const char* a, const char* b) const
{
    for (size_t i = 0; i < m_entity->attributes.size(); ++i) {
        if (!sameValue(a, b, int(i)))
            return false;
    }
    return true;
}

// Validity is compared as well, so that an absent value never passes for a present one.
bool ManagedObject::holds(const char* block, int attribute, const QVariant& normalised) const
{
    const QVariant current = storedValue(block, attribute);
    return current.isValid() == normalised.isValid() && current == normalised;
}

// Expects a value from normaliseValue(): a date, for instance, arrives as a count of milliseconds.
// An invalid value stores the absent form, or 0 or false for types that have none.
void ManagedObject::writeValue(char* block, int attribute, const QVariant& v)
{
    switch (m_entity->attributes[size_t(attribute)].type) {
    case AttributeType::Text:
        stored<AttributeType::Text>(block, attribute) = v.isValid() ? SharedText(v.toString()) : SharedText();
        break;
    case AttributeType::Date:
        stored<AttributeType::Date>(block, attribute) = v.isValid() ? v.toLongLong() : kNoStoredInstant;
        break;
    case AttributeType::Uuid:
        stored<AttributeType::Uuid>(block, attribute) = v.isValid() ? v.toUuid() : QUuid();
        break;
    case AttributeType::Int16:
        stored<AttributeType::Int16>(block, attribute) = qint32(v.toInt());
        break;
    case AttributeType::Double:
        stored<AttributeType::Double>(block, attribute) = v.toDouble();
        break;
    case AttributeType::Bool:
        stored<AttributeType::Bool>(block, attribute) = v.toBool();
        break;
    }
}

// A record without a row yet is identified by its temporary tag.
ObjectID ManagedObject::objectID() const
{
    noteRecords();
    if (m_row > 0)
        return ObjectID::permanent(m_context->storeUUID(), m_entity->name, m_row);
    return ObjectID::temporary(m_entity->name, m_temporaryTag);
}

bool ManagedObject::hasChanges() const
{
    noteState();
    if (m_state == State::Inserted || m_state == State::Deleted)
        return true;
    // The existence of a copy does not prove a change: a value going from 2 to 3 and back to 2
    // leaves the copy in place, yet the blocks are equal. The flag is tested first because
    // m_committed is null without a copy.
    return m_hasCommittedCopy && (!sameValues(m_values, m_committed) || !sameLinks(m_values, m_committed));
}

QStringList ManagedObject::changedKeys() const
{
    noteState();
    QStringList keys;
    // A new record never modified since its last copy was dropped lists no keys, even though
    // hasChanges() is true for it.
    if (!m_hasCommittedCopy)
        return keys;
    for (size_t i = 0; i < m_entity->attributes.size(); ++i) {
        if (!sameValue(m_values, m_committed, int(i)))
            keys.append(m_entity->attributes[i].name);
    }
    for (size_t i = 0; i < m_entity->toOne.size(); ++i) {
        if (links(m_values)[i] != links(m_committed)[i])
            keys.append(m_entity->toOne[i].name);
    }
    return keys;
}

// An unknown name gives an invalid QVariant and notes no read.
QVariant ManagedObject::value(const QString& attribute) const
{
    const int i = m_entity->attributeIndex(attribute);
    return i < 0 ? QVariant() : value(i);
}

// Must run before the block is written. Later calls keep the first copy: after 2, 3, 4 the saved
// value is still 2.
void ManagedObject::keepCommitted()
{
    if (m_hasCommittedCopy)
        return;
    m_committed = copyOfValues();
    m_hasCommittedCopy = true;
}

// With the copy gone, the current values count as the saved ones.
void ManagedObject::dropCommitted()
{
    freeValues(m_committed);
    m_hasCommittedCopy = false;
}

void ManagedObject::restoreCommitted()
{
    if (!m_hasCommittedCopy)
        return;
    freeValues(m_values);
    // The saved block changes hands without being copied. m_committed is then null, so
    // dropCommitted() frees nothing and only clears the flag.
    m_values = std::exchange(m_committed, nullptr);
    dropCommitted();
}

// Ignored without any signal on a deleted or detached record.
void ManagedObject::setValue(int attribute, const QVariant& value)
{
    if (m_state == State::Detached || m_state == State::Deleted)
        return;
    const QVariant v = normaliseValue(m_entity->attributes[size_t(attribute)].type, value);
    // Writing the value already held makes no copy and tells the context nothing.
    if (holds(m_values, attribute, v))
        return;
    keepCommitted();
    writeValue(m_values, attribute, v);
    m_context->objectChanged(this, m_entity->attributeSlot(attribute));
}

void ManagedObject::setValue(const QString& attribute, const QVariant& value)
{
    const int i = m_entity->attributeIndex(attribute);
    if (i >= 0)
        setValue(i, value);
}

// Left to the context, which also maintains the inverse lists of the records linked to.
void ManagedObject::setToOne(int relationship, ManagedObject* destination)
{
    if (m_state == State::Detached || m_state == State::Deleted)
        return;
    m_context->assignToOne(this, relationship, destination);
}

QList<ManagedObject*> ManagedObject::inverseList(const QString& inverseName) const
{
    for (size_t k = 0; k < m_inverse.size(); ++k) {
        if (m_inverse[k].first == inverseName) {
            // m_inverse and inverseSlots share the same order, so one index serves both. The list
            // is returned by value, and later changes of links do not alter the caller's.
            ReadTracker::note(m_context, m_entity->inverseSlots[k]);
            return m_inverse[k].second;
        }
    }
    return {};
}
