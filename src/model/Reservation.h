/*
 * Defines a stay as a managed object whose attributes come from a single list. That list is
 * expanded several times: into the indexes of Attr, into the accessors of the class, and into the
 * attribute descriptions built in Reservation.cpp. A new attribute therefore needs one line in the
 * list, and the order of the lines fixes the indexes in all the expansions. The link to the guest
 * stands apart, with its own numbering in Link and accessors written by hand.
 */
#pragma once

#include "platform/ManagedObject.h"

// A declaration is enough here because only pointers to Client appear. The cast in client() needs
// the full class, which Reservation.cpp includes.
class Client;

// One stay. It refers to its accommodation by the text giteID (no link), and
// to its directory guest, when there is one, through client.
#define TAVRONIK_RESERVATION_ATTRIBUTES(X)                                                                             \
    X(Text, giteID, setGiteID)                                                                                         \
    X(Text, guestName, setGuestName)                                                                                   \
    X(Text, email, setEmail)                                                                                           \
    X(Text, phone, setPhone)                                                                                           \
    X(Date, startDate, setStartDate)                                                                                   \
    X(Date, endDate, setEndDate)                                                                                       \
    X(Int16, nbAdultes, setNbAdultes)                                                                                  \
    X(Int16, nbMineurs, setNbMineurs)                                                                                  \
    X(Text, saison, setSaison)                                                                                         \
    X(Text, source, setSource)                                                                                         \
    X(Text, status, setStatus)                                                                                         \
    X(Double, totalPrice, setTotalPrice)                                                                               \
    X(Double, cleaningFee, setCleaningFee)                                                                             \
    X(Bool, isPriceManual, setIsPriceManual)                                                                           \
    X(Double, taxeSejour, setTaxeSejour)                                                                               \
    X(Bool, taxeSejourManuelle, setTaxeSejourManuelle)                                                                 \
    X(Bool, taxeCollecteePlateforme, setTaxeCollecteePlateforme)                                                       \
    X(Double, montantAcompte, setMontantAcompte)                                                                       \
    X(Date, dateAcompte, setDateAcompte)                                                                               \
    X(Double, montantSolde, setMontantSolde)                                                                           \
    X(Date, dateSolde, setDateSolde)                                                                                   \
    X(Bool, isPaid, setIsPaid)                                                                                         \
    X(Text, paymentMethod, setPaymentMethod)                                                                           \
    X(Date, dateReglement, setDateReglement)                                                                           \
    X(Double, securityDeposit, setSecurityDeposit)                                                                     \
    X(Text, depositMode, setDepositMode)                                                                               \
    X(Bool, hideFromCalendar, setHideFromCalendar)                                                                     \
    X(Text, notes, setNotes)                                                                                           \
    X(Text, contractTerms, setContractTerms)                                                                           \
    X(Text, contractCancellationPolicy, setContractCancellationPolicy)                                                 \
    X(Date, contractGeneratedAt, setContractGeneratedAt)                                                               \
    X(Uuid, clientID, setClientID)

// Values are held through ManagedObject and reached by index, so the class adds no data member of
// its own.
class Reservation : public ManagedObject
{
public:
    // The name goes into description() and is compared with the entity names of saved and pending
    // objects in SejoursModifies.cpp before they are cast to Reservation. Both uses must keep the
    // same text, or changed stays would no longer be recognised.
    static QString entityName() { return QStringLiteral("Reservation"); }
    // Wrapping the enumeration in a struct keeps its names apart from the accessors:
    // Attr::startDate is an index, startDate() a value.
    struct Attr
    {
        // Left unscoped so that an index converts to int without a cast, as in
        // instant(Attr::startDate).
        enum : int
        {
            // Indexes follow the list from 0: giteID is 0, startDate 4 and clientID 31. Count
            // comes after the last one and so gives the number of attributes, 32; it must stay
            // last.
            TAVRONIK_RESERVATION_ATTRIBUTES(ENTITY_ATTRIBUTE_ENUM) Count
        };
    };
    // Links are numbered separately from attributes, so Link::client and Attr::giteID are both 0
    // and must not be exchanged.
    struct Link
    {
        enum : int
        {
            // The struct lets this index share its name with the method client(). A further link
            // must take the same position here and in the toOne list of description().
            client
        };
    };
    // Declares a reader and a writer for each line of the list, such as giteID() and setGiteID().
    TAVRONIK_RESERVATION_ATTRIBUTES(ENTITY_ATTRIBUTE)

    // Arrival and departure as instants (see ManagedObject::instant).
    qint64 startInstant() const { return instant(Attr::startDate); }
    qint64 endInstant() const { return instant(Attr::endDate); }

    // The guest is reached through the link, not through the clientID attribute, which is a
    // separate value that setClient does not assign itself.
    Client* client() const;
    void setClient(Client* client);

    // The caller supplies the index of the Client entity, since a stay cannot know where that
    // entity stands among the others.
    static EntityDescription description(int clientEntityIndex);
};
