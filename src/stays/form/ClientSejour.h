#pragma once

#include <QString>

class Client;
class ObjectContext;
class Reservation;

// The guest of the stay the reservation form edits: the directory's entry
// chosen, if any, the fields typed, and the guest a save links the stay to.
namespace clientsejour {

inline const QString kSelectionnerRepertoire = QStringLiteral("— Sélectionner dans le répertoire —");

struct Voyageur
{
    Client* selectedClient = nullptr; // chosen in the directory, or found by its e-mail at a save
    QString guestName;
    QString phone;
    QString email;
    QString adresseClient;
};

// First and last name, each left out when empty, joined by a space; none
// without a guest.
QString nomComplet(const Client* client);
// The directory picker's text: the chosen guest's full name, else
// kSelectionnerRepertoire.
QString texteChoixRepertoire(const Client* choisi);

// The guest of the directory with that e-mail address (trimmed, letter case
// ignored); none for an empty address.
Client* clientDeLAdresse(ObjectContext& context, const QString& email);
// Links the stay to a guest of the directory, whose postal address becomes
// the one typed, trimmed (none when blank).
void lierChoisi(Client& choisi, const QString& adresse, Reservation& sejour);
// Links the stay to a guest made of the fields typed: `precedent` (made by
// an earlier save) updated while it is still stored, else a new one of the
// context. Returns that guest.
Client* lierNouveau(ObjectContext& context, const Voyageur& voyageur, Client* precedent, Reservation& sejour);

} // namespace clientsejour
