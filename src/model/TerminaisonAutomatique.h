#pragma once

class ObjectContext;

// Stays that are over pass from "Confirmée" or "En attente" to "Terminée",
// at start and each time the application comes back to the front.
namespace terminaisonautomatique {

// Passes every stay whose departure is before today 00:00 and whose status is
// exactly "Confirmée" or "En attente" to "Terminée", and saves. Returns the
// number of stays changed (0 when the save failed and was rolled back).
int terminerSejoursPasses(ObjectContext& context);

// Runs it now, then at every activation of the application (registered once
// per process).
void demarrerTerminaisonAutomatique(ObjectContext& context);

} // namespace terminaisonautomatique
