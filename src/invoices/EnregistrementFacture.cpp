/*
 * Both operations pass the store's answer through one helper, which shows the reason on a refusal
 * and returns the answer unchanged.
 */
#include "invoices/EnregistrementFacture.h"

#include "invoices/FactureStore.h"
#include "invoices/TextesFactures.h"
#include "platform/Alerts.h"

namespace enregistrementfacture {

namespace {

bool signalerEchec(bool enregistree, const QString& erreur)
{
    if (!enregistree)
        alerts::inform(textesfactures::kTitreEnregistrementImpossible, erreur);
    return enregistree;
}

} // namespace

bool ajouter(FactureStore& store, const FactureSaisonniere& facture)
{
    QString erreur;
    // erreur goes by reference, so the helper reads what the store wrote, whichever argument is
    // evaluated first.
    return signalerEchec(store.add(facture, &erreur), erreur);
}

bool modifier(FactureStore& store, const FactureSaisonniere& facture)
{
    QString erreur;
    return signalerEchec(store.update(facture, &erreur), erreur);
}

} // namespace enregistrementfacture
