#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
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

template <> struct AttributeTraits<AttributeType::Text>
{
    using Type = QString;
    static QString read(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }
    static QVariant write(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }
};
// A date is kept as its instant (qint64 milliseconds since the Unix epoch):
// loading and comparing need no time-zone conversion; the local time is made
// only when a date is read.
template <> struct AttributeTraits<AttributeType::Date>
{
    using Type = QDateTime;
    static QDateTime read(const QVariant& v)
    {
        return v.isValid() ? QDateTime::fromMSecsSinceEpoch(v.toLongLong()) : QDateTime();
    }
    static QVariant write(const QDateTime& d) { return d.isValid() ? QVariant(d.toMSecsSinceEpoch()) : QVariant(); }
};
template <> struct AttributeTraits<AttributeType::Uuid>
{
    using Type = QUuid;
    static QUuid read(const QVariant& v) { return v.isValid() ? v.toUuid() : QUuid(); }
    static QVariant write(const QUuid& u) { return u.isNull() ? QVariant() : QVariant(u); }
};
template <> struct AttributeTraits<AttributeType::Int16>
{
    using Type = int;
    static int read(const QVariant& v) { return v.toInt(); }
    // 16 bits as stored: out-of-range values are clamped, never wrapped.
    static QVariant write(int n) { return QVariant(std::clamp(n, -32768, 32767)); }
};
template <> struct AttributeTraits<AttributeType::Double>
{
    using Type = double;
    static double read(const QVariant& v) { return v.toDouble(); }
    static QVariant write(double d) { return QVariant(d); }
};
template <> struct AttributeTraits<AttributeType::Bool>
{
    using Type = bool;
    static bool read(const QVariant& v) { return v.toBool(); }
    static QVariant write(bool b) { return QVariant(b); }
};

// The value a numeric or Boolean attribute holds when nothing was stored.
QVariant defaultValue(AttributeType type);

// The value as the attribute stores it: its own C++ type (an instant in
// qint64 milliseconds for a date, given as a QDateTime or as that instant),
// absent (invalid) for an empty date, UUID or null text, the default for a missing number.
QVariant normaliseValue(AttributeType type, const QVariant& value);
