/*
 * Builds record ids and turns them into URI text and back. The row decides the form: permanent()
 * sets one with its store, temporary() leaves it at 0 and sets a tag, and uriText() picks the
 * layout from that. fromURI() ends in the same two factories.
 */
#include "platform/ObjectID.h"

#include <QRegularExpression>

namespace {
QString uuidText(const QUuid& u)
{
    return u.toString(QUuid::WithoutBraces).toUpper();
}
} // namespace

// The row must not be 0: isTemporary() tells the two kinds apart by that value alone.
ObjectID ObjectID::permanent(const QUuid& store, const QString& entity, qint64 row)
{
    ObjectID id;
    id.m_entity = entity;
    id.m_row = row;
    id.m_store = store;
    return id;
}

ObjectID ObjectID::temporary(const QString& entity, const QUuid& tag)
{
    ObjectID id;
    id.m_entity = entity;
    id.m_temp = tag;
    return id;
}

QString ObjectID::uriText() const
{
    if (!isValid())
        return QString();
    if (isTemporary())
        return QStringLiteral("x-tavronik:///") + m_entity + QStringLiteral("/t") + uuidText(m_temp);
    return QStringLiteral("x-tavronik://") + uuidText(m_store) + QLatin1Char('/') + m_entity + QStringLiteral("/p") +
           QString::number(m_row);
}

ObjectID ObjectID::fromURI(const QString& uri)
{
    static const QRegularExpression permanentForm(
        QStringLiteral("^x-tavronik://([0-9A-Fa-f-]{36})/([A-Za-z][A-Za-z0-9_]*)/p([1-9][0-9]{0,18})$"));
    static const QRegularExpression temporaryForm(
        QStringLiteral("^x-tavronik:///([A-Za-z][A-Za-z0-9_]*)/t([0-9A-Fa-f-]{36})$"));
    if (auto m = permanentForm.match(uri); m.hasMatch()) {
        const QUuid store(m.captured(1));
        bool ok = false;
        const qint64 row = m.captured(3).toLongLong(&ok);
        // The pattern is looser than the types: 36 characters with misplaced hyphens give a null
        // QUuid, and 9999999999999999999 has 19 digits but overflows qint64, which clears ok.
        if (store.isNull() || !ok)
            return ObjectID();
        return permanent(store, m.captured(2), row);
    }
    if (auto m = temporaryForm.match(uri); m.hasMatch()) {
        const QUuid tag(m.captured(2));
        if (tag.isNull())
            return ObjectID();
        return temporary(m.captured(1), tag);
    }
    return ObjectID();
}
