#pragma once

#include "stays/form/ClientSejour.h"
#include "stays/form/EnregistrementSejour.h"

#include <QList>
#include <QString>

class Client;
class ObjectContext;
class Reservation;
class Settings;

// Shows a warning alert with one "OK" button and returns once it is closed:
// how the form tells why it did not save.
void afficherAlerte(const QString& titre, const QString& message);

// The steps of a save of the reservation form that reach the store and the
// owner, in the order the form runs them: the values refused or not, the
// question over overlapping stays, the stay to write, the guest to link and
// the write itself. Each refusal is told in a warning alert. It keeps the
// guest that one of its saves created, which the later saves update.
class SauvegardeSejour
{
public:
    explicit SauvegardeSejour(ObjectContext& context) : m_context(context) {}

    // False, with its alert, when the values cannot be saved.
    bool accepter(const enregistrementsejour::Valeurs& valeurs) const;
    // True when no stay overlaps, or when the owner chooses to save anyway.
    bool confirmerChevauchement(const QList<Reservation*>& conflits, const Settings* gite) const;
    // The stay saved before (refused, with its alert, when it was deleted
    // meanwhile, from another page), else a new stay of the context.
    Reservation* sejourAEcrire(Reservation* sejourEnregistre) const;
    // Links the stay to its guest: the guest chosen, else the one of the
    // e-mail address typed (then chosen: true), else a guest made of the
    // fields typed. A chosen guest deleted meanwhile is no longer chosen.
    bool lierClient(clientsejour::Voyageur& voyageur, Reservation& sejour);
    // Writes the store. On a failure nothing half-written stays (the new
    // stay and guest go too, and the chosen guest if it was new) and the
    // owner is told.
    bool ecrire(clientsejour::Voyageur& voyageur);

private:
    ObjectContext& m_context;
    // The guest made by a save written; the one made by the save under way.
    Client* m_clientCréé = nullptr;
    Client* m_clientAEcrire = nullptr;
};
