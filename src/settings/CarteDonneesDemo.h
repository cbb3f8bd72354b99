#pragma once

#include <QString>

class ObjectContext;
class UserDefaults;

// What the demonstration card of the settings page counts, says and removes:
// the guests whose e-mail is one of the demonstration addresses (case
// ignored) and the stays of those guests.
namespace cartedonneesdemo {

struct Compte
{
    qsizetype clients = 0;
    qsizetype reservations = 0;

    bool estVide() const { return clients == 0 && reservations == 0; }
};

Compte compter(const ObjectContext& context);

// "4 clients et 3 réservations de démonstration" (zero takes the singular).
QString demoSummary(const Compte& compte);
// The text of the confirmation alert.
QString messageConfirmation(const Compte& compte);

// Deletes the demonstration stays and guests and saves, then removes the
// frozen contract annexes of the deleted stays. On failure the context is
// rolled back, nothing is removed and kTitreSuppressionImpossible is shown.
bool supprimer(ObjectContext& context, UserDefaults& defaults);

} // namespace cartedonneesdemo
