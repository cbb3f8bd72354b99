/*
 * Builds a guest's row texts from nomComplet. initialeClient reads it directly and not through
 * nomAffiche, so a nameless guest has no initial instead of the C of the placeholder.
 */
#include "stays/IdentiteClient.h"

#include "model/Client.h"
#include "rules/Graphemes.h"

namespace identiteclient {

QString nomComplet(const Client& client)
{
    const QString prenom = client.firstName();
    const QString nom = client.lastName();
    // An absent name and an empty one are treated alike, but a name made of spaces counts as a
    // name.
    if (prenom.isEmpty())
        return nom.isEmpty() ? QString() : nom;
    if (nom.isEmpty())
        return prenom;
    return prenom + QLatin1Char(' ') + nom;
}

QString nomAffiche(const Client& client)
{
    const QString nom = nomComplet(client);
    return nom.isEmpty() ? QStringLiteral("Client sans nom") : nom;
}

int nombreReservations(const Client& client)
{
    return int(client.reservations().size());
}

QString initialeClient(const Client& client)
{
    // Takes a whole grapheme, so a combining accent stays with its letter.
    return graphemes::majuscules(graphemes::premier(nomComplet(client)));
}

QString texteBadge(int nombreReservations)
{
    return QString::number(nombreReservations) + QStringLiteral(" rés.");
}

} // namespace identiteclient
