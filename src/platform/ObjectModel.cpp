/*
 * Works out how a record's values lie in memory and brings loose QVariants to the form an
 * attribute stores. layOutValues() turns the attribute and link lists into offsets, a block size
 * and a default block, so it must run again whenever those lists change. The lookups by name are
 * linear scans, and normaliseValue() depends only on its arguments.
 */
#include "platform/ObjectModel.h"

#include "platform/TexteUnicode.h"

#include <cmath>
#include <cstring>
#include <utility>

// Names are compared exactly, and the first match wins. The index also serves for valueOffsets,
// which keeps the declared order whatever the order in memory.
int EntityDescription::attributeIndex(const QString& attribute) const
{
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (attributes[i].name == attribute)
            return int(i);
    }
    return -1;
}

int EntityDescription::relationshipIndex(const QString& relationship) const
{
    for (size_t i = 0; i < toOne.size(); ++i) {
        if (toOne[i].name == relationship)
            return int(i);
    }
    return -1;
}

// Places the values, then the to-one links, then builds the default block. With 8-byte doubles and
// pointers, the attributes Bool, Int16, Double and one link give the Double offset 0, the Int16
// (stored in 4 bytes) 8, the Bool 12, the links 16 and a block of 24 bytes.
void EntityDescription::layOutValues()
{
    // The widest alignments first: no padding between values.
    std::vector<size_t> order(attributes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto alignment = [&](size_t i) {
        return withTraits(attributes[i].type, [](auto traits) { return alignof(typename decltype(traits)::Stored); });
    };
    // Stable, so that attributes of equal alignment keep their declared order and the same model
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return alignment(a) > alignment(b); });
    valueOffsets.assign(attributes.size(), 0);
    size_t offset = 0;
    for (const size_t i : order) {
        const auto [size, align] = withTraits(attributes[i].type, [](auto traits) {
            using Stored = typename decltype(traits)::Stored;
            return std::pair(sizeof(Stored), alignof(Stored));
        });
        // Rounds up to the next multiple of align: 13 with an alignment of 8 becomes 16.
        offset = (offset + align - 1) / align * align;
        valueOffsets[i] = quint32(offset);
        offset += size;
    }
    offset = (offset + alignof(ManagedObject*) - 1) / alignof(ManagedObject*) * alignof(ManagedObject*);
    linksOffset = quint32(offset);
    offset += toOne.size() * sizeof(ManagedObject*);
    valueBytes = quint32(offset);
    textOffsets.clear();
    valueDefaults.assign(offset, 0); // absent texts and UUIDs, zeros, no links
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (attributes[i].type == AttributeType::Text)
            textOffsets.push_back(valueOffsets[i]);
        // Zero bytes would read as the instant 0, a real date in 1970, so the absent mark is
        // written explicitly.
        if (attributes[i].type == AttributeType::Date)
            std::memcpy(valueDefaults.data() + valueOffsets[i], &kNoStoredInstant, sizeof kNoStoredInstant);
    }
}

// The pointer leads into the entities vector and dangles once that vector reallocates.
const EntityDescription* ObjectModel::entity(const QString& entityName) const
{
    for (const EntityDescription& e : entities) {
        if (e.name == entityName)
            return &e;
    }
    return nullptr;
}

QVariant defaultValue(AttributeType type)
{
    switch (type) {
    case AttributeType::Int16:
        return QVariant(0);
    case AttributeType::Double:
        return QVariant(0.0);
    case AttributeType::Bool:
        return QVariant(false);
    default:
        return QVariant();
    }
}

QVariant normaliseValue(AttributeType type, const QVariant& value)
{
    switch (type) {
    case AttributeType::Text:
        // Only a null text is absent; an empty one that is not null goes on as a value.
        if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
            return QVariant();
        return QVariant(texteunicode::texteValide(value.toString()));
    case AttributeType::Date: {
        // The one instant that stands for no date in a record reads as none.
        if (value.typeId() == QMetaType::LongLong)
            return value.toLongLong() == kNoStoredInstant ? QVariant() : value;
        // An invalid QVariant gives an invalid QDateTime here, hence an absent date.
        const QDateTime d = value.toDateTime();
        return d.isValid() && d.toMSecsSinceEpoch() != kNoStoredInstant ? QVariant(d.toMSecsSinceEpoch()) : QVariant();
    }
    case AttributeType::Uuid: {
        const QUuid u = value.toUuid();
        return u.isNull() ? QVariant() : QVariant(u);
    }
    case AttributeType::Int16:
        // Doubles are handled apart because converting NaN or an out-of-range double to int is
        // undefined. The fraction is cut off after clamping: 12.9 gives 12, 40000.0 gives 32767,
        // and NaN or an infinity gives 0.
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            return QVariant(std::isfinite(d) ? int(std::clamp(d, -32768.0, 32767.0)) : 0);
        }
        return QVariant(int(std::clamp<qint64>(value.isValid() ? value.toLongLong() : 0, -32768, 32767)));
    case AttributeType::Double:
        return QVariant(value.isValid() ? value.toDouble() : 0.0);
    case AttributeType::Bool:
        return QVariant(value.isValid() ? value.toBool() : false);
    }
    return QVariant();
}
