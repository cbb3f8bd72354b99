#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class ManagedObject;

// Types of stored attributes. Text, dates and UUIDs may be absent; numbers and
// Booleans always hold a value (0 or false unless given).
enum class AttributeType
{
    Text,
    Date,
    Int16,
    Double,
    Bool,
    Uuid
};

struct AttributeDescription
{
    QString name;
    AttributeType type;
};

// A to-one link from one entity to another, stored as the destination's row
// id. Its inverse is a to-many list on the destination; deleting the
// destination nullifies the link, deleting the source drops it from the list.
struct RelationshipDescription
{
    QString name;
    int destinationEntity = -1; // index in ObjectModel::entities
    QString inverseName;
};

struct EntityDescription
{
    QString name;
    std::vector<AttributeDescription> attributes;
    std::vector<RelationshipDescription> toOne;
    std::function<std::unique_ptr<ManagedObject>()> make;
    int index = -1;
    // Where each attribute's value lies in a record's block of values, and
    // the block's size (laid out by the context that holds the entity).
    std::vector<quint32> valueOffsets;
    quint32 valueBytes = 0;
    quint32 linksOffset = 0; // the to-one links follow the values in the block
    // The texts among them, and the block a new record starts from (every
    // value zero bytes but the dates, which start absent; texts made apart).
    std::vector<quint32> textOffsets;
    std::vector<char> valueDefaults;

    void layOutValues();

    // Where the stamps of its keys lie among the context's slots (see
    // ObjectContext: when each last changed, what a cache read): the
    // attributes, then the to-one links, then the set of records (inserted,
    // deleted, ids given at save), then the records' pending state.
    quint32 slotBase = 0;
    // Per to-many list of a record (in the order its context keeps them),
    // the slot of the to-one link it lists the sources of.
    std::vector<quint32> inverseSlots;
    quint32 attributeSlot(int attribute) const { return slotBase + quint32(attribute); }
    quint32 linkSlot(int relationship) const { return slotBase + quint32(attributes.size()) + quint32(relationship); }
    quint32 recordsSlot() const { return slotBase + quint32(attributes.size() + toOne.size()); }
    quint32 stateSlot() const { return recordsSlot() + 1; }
    quint32 slotCount() const { return quint32(attributes.size() + toOne.size()) + 2; }

    int attributeIndex(const QString& attribute) const;
    int relationshipIndex(const QString& relationship) const;
};

// The stored entities. Entities are listed so that the destination of a link
// comes before its source: a save inserts rows in this order.
struct ObjectModel
{
    QString name;
    int version = 1;
    std::vector<EntityDescription> entities;

    const EntityDescription* entity(const QString& name) const;
};

// Conversions between the C++ type of an attribute and its stored QVariant.
// An absent text, date or UUID is an invalid QVariant.
template <AttributeType T> struct AttributeTraits;

// Each trait also names the form a record keeps the value in (Stored): a
// null text or UUID, and a date of kNoStoredInstant, stand for an absent value.
inline constexpr qint64 kNoStoredInstant = std::numeric_limits<qint64>::min();

// A text as a record keeps it: one pointer, null for an absent text (an
// empty text is not absent). Records that hold the same text may share one
// copy. Counted without atomics: records live on the main thread only.
class SharedText
{
public:
    SharedText() = default;
    explicit SharedText(const QString& text) : m_node(text.isNull() ? nullptr : new Node{1, text}) {}
    SharedText(const SharedText& other) : m_node(other.m_node)
    {
        if (m_node)
            ++m_node->count;
    }
    SharedText(SharedText&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
    SharedText& operator=(SharedText other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }
    ~SharedText()
    {
        if (m_node && --m_node->count == 0)
            delete m_node;
    }

    bool isNull() const { return !m_node; }
    const QString& text() const
    {
        static const QString absent;
        return m_node ? m_node->text : absent;
    }
    friend bool operator==(const SharedText& a, const SharedText& b)
    {
        if (a.m_node == b.m_node)
            return true;
        return a.m_node && b.m_node && a.m_node->text == b.m_node->text;
    }

private:
    struct Node
    {
        int count;
        QString text;
    };
    Node* m_node = nullptr;
};

template <> struct AttributeTraits<AttributeType::Text>
{
    static constexpr AttributeType kType = AttributeType::Text;
    using Type = QString;
    using Stored = SharedText;
    static QString fromStored(const SharedText& s) { return s.text(); }
    static QString read(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }
    static QVariant write(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }
};
// A date is kept as its instant (qint64 milliseconds since the Unix epoch):
// loading and comparing need no time-zone conversion; the local time is made
// only when a date is read.
template <> struct AttributeTraits<AttributeType::Date>
{
    static constexpr AttributeType kType = AttributeType::Date;
    using Type = QDateTime;
    using Stored = qint64;
    static QDateTime fromStored(qint64 ms)
    {
        return ms == kNoStoredInstant ? QDateTime() : QDateTime::fromMSecsSinceEpoch(ms);
    }
    static QDateTime read(const QVariant& v)
    {
        return v.isValid() ? QDateTime::fromMSecsSinceEpoch(v.toLongLong()) : QDateTime();
    }
    static QVariant write(const QDateTime& d) { return d.isValid() ? QVariant(d.toMSecsSinceEpoch()) : QVariant(); }
};
template <> struct AttributeTraits<AttributeType::Uuid>
{
    static constexpr AttributeType kType = AttributeType::Uuid;
    using Type = QUuid;
    using Stored = QUuid;
    static QUuid fromStored(const QUuid& u) { return u; }
    static QUuid read(const QVariant& v) { return v.isValid() ? v.toUuid() : QUuid(); }
    static QVariant write(const QUuid& u) { return u.isNull() ? QVariant() : QVariant(u); }
};
template <> struct AttributeTraits<AttributeType::Int16>
{
    static constexpr AttributeType kType = AttributeType::Int16;
    using Type = int;
    using Stored = qint32;
    static int fromStored(qint32 n) { return n; }
    static int read(const QVariant& v) { return v.toInt(); }
    // 16 bits as stored: out-of-range values are clamped, never wrapped.
    static QVariant write(int n) { return QVariant(std::clamp(n, -32768, 32767)); }
};
template <> struct AttributeTraits<AttributeType::Double>
{
    static constexpr AttributeType kType = AttributeType::Double;
    using Type = double;
    using Stored = double;
    static double fromStored(double d) { return d; }
    static double read(const QVariant& v) { return v.toDouble(); }
    static QVariant write(double d) { return QVariant(d); }
};
template <> struct AttributeTraits<AttributeType::Bool>
{
    static constexpr AttributeType kType = AttributeType::Bool;
    using Type = bool;
    using Stored = bool;
    static bool fromStored(bool b) { return b; }
    static bool read(const QVariant& v) { return v.toBool(); }
    static QVariant write(bool b) { return QVariant(b); }
};

// Calls f with the traits of an attribute type known at run time only.
template <class F> decltype(auto) withTraits(AttributeType type, F&& f)
{
    switch (type) {
    case AttributeType::Date:
        return f(AttributeTraits<AttributeType::Date>{});
    case AttributeType::Uuid:
        return f(AttributeTraits<AttributeType::Uuid>{});
    case AttributeType::Int16:
        return f(AttributeTraits<AttributeType::Int16>{});
    case AttributeType::Double:
        return f(AttributeTraits<AttributeType::Double>{});
    case AttributeType::Bool:
        return f(AttributeTraits<AttributeType::Bool>{});
    case AttributeType::Text:
        break;
    }
    return f(AttributeTraits<AttributeType::Text>{});
}

// The value a numeric or Boolean attribute holds when nothing was stored.
QVariant defaultValue(AttributeType type);

// The value as the attribute stores it: its own C++ type (an instant in
// qint64 milliseconds for a date, given as a QDateTime or as that instant),
// absent (invalid) for an empty date, UUID or null text, the default for a missing number.
QVariant normaliseValue(AttributeType type, const QVariant& value);
