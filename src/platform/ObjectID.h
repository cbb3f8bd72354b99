#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUuid>

// Identity of a record in the store. A record created in a context and not yet
// saved has a temporary id; the save gives it its permanent one, whose URI text
// x-tavronik://<store UUID>/<Entity>/p<row id> never changes afterwards (row ids
// are never reused).
class ObjectID
{
public:
    ObjectID() = default;
    static ObjectID permanent(const QUuid& store, const QString& entity, qint64 row);
    static ObjectID temporary(const QString& entity, const QUuid& tag);
    // Parses the URI text; an invalid id when the text is not one of ours.
    static ObjectID fromURI(const QString& uri);

    bool isValid() const { return !m_entity.isEmpty(); }
    bool isTemporary() const { return m_row == 0; }
    QString entityName() const { return m_entity; }
    qint64 rowID() const { return m_row; }
    QUuid storeUUID() const { return m_store; }
    QUuid temporaryTag() const { return m_temp; }

    // x-tavronik://<STORE-UUID>/<Entity>/p<row>, or x-tavronik:///<Entity>/t<UUID>
    // while temporary.
    QString uriText() const;

    friend bool operator==(const ObjectID& a, const ObjectID& b)
    {
        return a.m_entity == b.m_entity && a.m_row == b.m_row && a.m_temp == b.m_temp && a.m_store == b.m_store;
    }
    friend bool operator!=(const ObjectID& a, const ObjectID& b) { return !(a == b); }
    friend size_t qHash(const ObjectID& id, size_t seed = 0)
    {
        return qHashMulti(seed, id.m_entity, id.m_row, id.m_temp);
    }

private:
    QString m_entity;
    qint64 m_row = 0;
    QUuid m_temp;
    QUuid m_store;
};
