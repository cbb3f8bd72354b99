/*
 * Wraps the base bench's helpers so that what they create also carries a country, a direct source
 * or an address. The country is kept in the standard defaults, not on the accommodation.
 */
#pragma once

#include "BancReservations.h"

// The stays' bench with accommodations in a country, direct stays and guests
// with an address, for the contracts.
struct BancContrat : BancReservations
{
    Settings* gite(const QString& nom, const QString& pays = QStringLiteral("france"))
    {
        Settings* s = BancReservations::gite(nom);
        // The key is built from the accommodation's id, so the base must have created it first.
        UserDefaults::standard().setString(QStringLiteral("pays_") + s->giteID(), pays);
        return s;
    }

    Reservation* sejour(const Settings* g, const QDate& arrivee, int nuits = 3,
                        const QString& voyageur = QStringLiteral("Voyageur"))
    {
        Reservation* r = BancReservations::sejour(g, arrivee, nuits, voyageur);
        r->setSource(QStringLiteral("Direct"));
        return r;
    }

    Client* client(const QString& prenom, const QString& nom, const QString& adresse = QString())
    {
        Client* c = BancReservations::client(prenom, nom, QString());
        // Only a null address is skipped; an empty one is set.
        if (!adresse.isNull())
            c->setAddress(adresse);
        return c;
    }
};
