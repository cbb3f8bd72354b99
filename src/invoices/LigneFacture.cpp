/*
 * Turns an invoice, and the accommodation the page found for it, into the texts and badge fills of
 * one list row. The functions keep no state and do not depend on each other; the amount alone
 * needs a lookup, of the country whose currency it is shown in.
 */
#include "invoices/LigneFacture.h"

#include "invoices/FactureSaisonniere.h"
#include "model/Settings.h"
#include "rules/CachePays.h"
#include "rules/TexteMontant.h"

namespace lignefacture {
namespace {
constexpr double kOpaciteBadge = 0.18;
}

QString texteNumero(const FactureSaisonniere& facture)
{
    return QStringLiteral("N° ") + facture.numero;
}

QString texteGite(const Settings* gite)
{
    if (!gite || gite->giteName().isEmpty())
        return QStringLiteral("Hébergement");
    return gite->giteName();
}

Teinte fondGite(const Settings* gite)
{
    return {gite ? gite->couleurGite() : Palette::systeme(CouleurSysteme::orange), kOpaciteBadge};
}

QString texteStatut(const FactureSaisonniere& facture)
{
    return facture.estPayee ? QStringLiteral("Payée") : QStringLiteral("En attente");
}

Teinte fondStatut(const FactureSaisonniere& facture)
{
    return {Palette::systeme(facture.estPayee ? CouleurSysteme::vert : CouleurSysteme::orange), kOpaciteBadge};
}

QString texteMontant(const FactureSaisonniere& facture, const Settings* gite)
{
    // gite only decides which key is looked up: the currency comes from the country cached under
    // the invoice's giteID, not from the Settings object itself.
    const QString cle = gite ? facture.giteID : QString();
    return textemontant::formaterMontantDevise(cachepays::paysDuGite(cle).devise(), 2, facture.montant);
}

bool mailDisponible(const FactureSaisonniere& facture)
{
    return !facture.emailContact.isEmpty();
}

} // namespace lignefacture
