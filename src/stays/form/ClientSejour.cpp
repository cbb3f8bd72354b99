/*
 * Finds and names the guest of a stay, and links the two. A guest picked from the directory has
 * only the postal address updated, while a guest made from the form has the name, phone, e-mail
 * and address all rewritten.
 */
#include "stays/form/ClientSejour.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "platform/ObjectContext.h"
#include "platform/TextCompare.h"
#include "stays/IdentiteClient.h"
#include "stays/form/EnregistrementSejour.h"

namespace clientsejour {

QString nomComplet(const Client* client)
{
    if (!client)
        return QString();
    const QString nom = identiteclient::nomComplet(*client);
    // Null is kept for the absence of a guest; a guest without a name gives an empty string that
    // is not null.
    return nom.isNull() ? QStringLiteral("") : nom;
}

QString texteChoixRepertoire(const Client* choisi)
{
    return choisi ? nomComplet(choisi) : kSelectionnerRepertoire;
}

Client* clientDeLAdresse(ObjectContext& context, const QString& email)
{
    const QString adresse = email.trimmed();
    if (adresse.isEmpty())
        return nullptr;
    const QList<Client*> trouves = context.fetch<Client>(
        {.predicate = [&](const Client& c) { return textcompare::equalsIgnoringCase(c.email(), adresse); },
         .limit = 1});
    return trouves.isEmpty() ? nullptr : trouves.first();
}

void lierChoisi(Client& choisi, const QString& adresse, Reservation& sejour)
{
    const QString adressePostale = adresse.trimmed();
    // QString treats null and empty as equal, so a blank field over a missing address writes
    // nothing.
    if (adressePostale != choisi.address())
        choisi.setAddress(adressePostale.isEmpty() ? QString() : adressePostale);
    sejour.setClient(&choisi);
}

Client* lierNouveau(ObjectContext& context, const Voyageur& voyageur, Client* precedent, Reservation& sejour)
{
    // A guest from another context, or no longer in one, is not reused. The pointer is read here,
    // so it must be null or still point to a live object.
    Client* client = precedent && precedent->context() == &context ? precedent : context.insert<Client>();
    const auto [prenom, nom] = enregistrementsejour::prenomEtNom(voyageur.guestName);
    client->setFirstName(prenom);
    client->setLastName(nom);
    client->setPhone(voyageur.phone);
    client->setEmail(voyageur.email);
    client->setAddress(voyageur.adresseClient);
    sejour.setClient(client);
    return client;
}

} // namespace clientsejour
