#include "invoices/EnregistrementFacture.h"

#include "invoices/FactureStore.h"
#include "platform/Alerts.h"

namespace enregistrementfacture {

bool ajouter(FactureStore& store, const FactureSaisonniere& facture)
{
    QString erreur;
    if (store.add(facture, &erreur))
        return true;
    alerts::inform(QStringLiteral("Enregistrement impossible"), erreur);
    return false;
}

} // namespace enregistrementfacture
