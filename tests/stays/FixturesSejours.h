#pragma once

#include "TestStore.h"

#include "model/Client.h"
#include "model/Reservation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// Guests and stays for the directory and grid tests.
namespace fixtures {

inline Client* ajouterClient(TestStore& store, const QString& prenom, const QString& nom,
                             const QString& email = QString(), const QString& telephone = QString())
{
    Client* c = store.context().insert<Client>();
    c->setFirstName(prenom);
    c->setLastName(nom);
    c->setEmail(email);
    c->setPhone(telephone);
    return c;
}

} // namespace fixtures
