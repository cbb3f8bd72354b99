#pragma once

#include <QString>

class Client;

// How one guest is named on its row of the directory.
namespace identiteclient {

// The first and last names that have a character, joined by one space;
// nothing is trimmed.
QString nomComplet(const Client& client);

// "Client sans nom" when the guest has no name at all.
QString nomAffiche(const Client& client);

// The number of stays linked to the guest.
int nombreReservations(const Client& client);

// The first user-perceived character of the full name, upper-cased; empty
// for a guest without name.
QString initialeClient(const Client& client);

// The text of the stays badge: "3 rés.".
QString texteBadge(int nombreReservations);

} // namespace identiteclient
