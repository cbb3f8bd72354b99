/*
 * Declares the guest entity around one attribute list, which is expanded three times: as indices,
 * as members of the class and, in its description, as stored attributes. An attribute added to or
 * moved in that list therefore changes all three together, and they cannot drift apart.
 */
#pragma once

#include "platform/ManagedObject.h"

class Reservation;

// A guest of the owner's directory. Deleting a guest keeps their stays, which
// lose their link to the guest.
#define TAVRONIK_CLIENT_ATTRIBUTES(X)                                                                                  \
    X(Text, firstName, setFirstName)                                                                                   \
    X(Text, lastName, setLastName)                                                                                     \
    X(Text, email, setEmail)                                                                                           \
    X(Text, phone, setPhone)                                                                                           \
    X(Text, address, setAddress)                                                                                       \
    X(Text, notes, setNotes)                                                                                           \
    X(Text, paymentMethod, setPaymentMethod)                                                                           \
    X(Date, dateReglement, setDateReglement)

class Client : public ManagedObject
{
public:
    static QString entityName() { return QStringLiteral("Client"); }
    struct Attr
    {
        enum : int
        {
            // The expansion supplies the comma before Count, so Count stands last and gives the
            // number of attributes as long as each entry yields one plain enumerator.
            TAVRONIK_CLIENT_ATTRIBUTES(ENTITY_ATTRIBUTE_ENUM) Count
        };
    };
    TAVRONIK_CLIENT_ATTRIBUTES(ENTITY_ATTRIBUTE)

    // The guest's stays, in store order.
    QList<Reservation*> reservations() const;

    // Its make function creates a blank guest owned by the caller.
    static EntityDescription description();
};
