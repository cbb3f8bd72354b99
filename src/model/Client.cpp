/*
 * Turns the guest's inverse links into typed stays, and describes the entity from the same
 * attribute list that the class expands for its accessors.
 */
#include "model/Client.h"

#include "model/Reservation.h"

QList<Reservation*> Client::reservations() const
{
    QList<Reservation*> result;
    // The downcast is unchecked, so this relationship must hold stays only.
    for (ManagedObject* o : inverseList(QStringLiteral("reservations")))
        result.append(static_cast<Reservation*>(o));
    return result;
}

EntityDescription Client::description()
{
    EntityDescription e;
    e.name = entityName();
    e.attributes = {TAVRONIK_CLIENT_ATTRIBUTES(ENTITY_ATTRIBUTE_DESCRIPTION)};
    e.make = [] { return std::unique_ptr<ManagedObject>(new Client); };
    return e;
}
