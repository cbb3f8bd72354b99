#include "platform/ObjectModel.h"

#include "platform/TexteUnicode.h"

#include <cmath>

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
        if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
            return QVariant();
        return QVariant(unicode::texteValide(value.toString()));
    case AttributeType::Date: {
        const QDateTime d = value.toDateTime();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case AttributeType::Uuid: {
        const QUuid u = value.toUuid();
        return u.isNull() ? QVariant() : QVariant(u);
    }
    case AttributeType::Int16:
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
