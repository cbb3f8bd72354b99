/*
 * Gives typed access to a stay's guest link and describes the entity, including how to make an
 * empty stay.
 */
#include "model/Reservation.h"

#include "model/Client.h"

Client* Reservation::client() const
{
    // The cast is unchecked: it relies on clientEntityIndex in description() designating the
    // Client entity.
    return static_cast<Client*>(toOne(Link::client));
}

void Reservation::setClient(Client* client)
{
    setToOne(Link::client, client);
}

EntityDescription Reservation::description(int clientEntityIndex)
{
    EntityDescription e;
    e.name = entityName();
    e.attributes = {TAVRONIK_RESERVATION_ATTRIBUTES(ENTITY_ATTRIBUTE_DESCRIPTION)};
    // The position in this list must match Link, where client is 0.
    e.toOne = {RelationshipDescription{QStringLiteral("client"), clientEntityIndex, QStringLiteral("reservations")}};
    e.make = [] { return std::unique_ptr<ManagedObject>(new Reservation); };
    return e;
}
