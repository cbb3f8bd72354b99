/*
 * Gathers the issuer data and the fiscal settings that an invoice's texts draw on. Owner fields
 * pass through valeurProprietaire, while amounts take their currency from one shared settings
 * object. That object must receive the result of reglagesFiscauxFacture before texteMontant is
 * called, or amounts keep the currency set earlier.
 */
#include "invoices/FactureService.h"

#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/DatesFrancaises.h"
#include "rules/TexteMontant.h"

namespace factureservice {

QString valeurProprietaire(const QString& valeur, const QString& cle, const UserDefaults& defaults)
{
    const QString propre = valeur.trimmed();
    if (!propre.isEmpty())
        return propre;
    // A field holding only spaces ends here too; a missing key gives an empty text.
    return defaults.string(cle).value_or(QString());
}

InfosBailleur infosBailleur(const Settings& gite, const UserDefaults& defaults)
{
    InfosBailleur infos;
    infos.nom = valeurProprietaire(gite.ownerName(), QStringLiteral("ownerName"), defaults);
    infos.adresseProprietaire = valeurProprietaire(gite.ownerAddress(), QStringLiteral("ownerAddress"), defaults);
    infos.nomBien = gite.nomAffiche();
    infos.adresseBien = gite.address();
    infos.siret = valeurProprietaire(gite.ownerSiret(), QStringLiteral("ownerSiret"), defaults);
    infos.capaciteBien = gite.maxCapacity();
    infos.numeroEnregistrement = gite.registrationNumber().trimmed();
    infos.classement = gite.classement().trimmed();
    // Only a null giteID becomes nullopt: an empty one is kept, and reglagesFiscauxFacture then
    // does not fall back to "default".
    infos.giteID = gite.giteID().isNull() ? std::nullopt : std::optional<QString>(gite.giteID());
    return infos;
}

std::optional<InfosBailleur> infosBailleurDeFacture(const FactureSaisonniere& facture, const QList<Settings*>& gites,
                                                    const UserDefaults& defaults)
{
    // Without this test, an empty giteID would match an accommodation whose own is empty but not
    // null.
    if (facture.giteID.isEmpty())
        return std::nullopt;
    for (const Settings* gite : gites) {
        if (gite && !gite->giteID().isNull() && gite->giteID() == facture.giteID)
            return infosBailleur(*gite, defaults);
    }
    return std::nullopt;
}

RéglagesFiscaux& reglagesParDefaut()
{
    // Loaded at the first call only; what a caller assigns through the reference stays for later
    // calls.
    static RéglagesFiscaux reglages = reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("default"));
    return reglages;
}

RéglagesFiscaux reglagesFiscauxFacture(const FactureSaisonniere& facture, const InfosBailleur& infos)
{
    // The invoice's own key wins even when infos describes another accommodation.
    if (!facture.giteID.isEmpty())
        return reglagesfiscaux::chargerReglagesFiscaux(facture.giteID);
    return reglagesfiscaux::chargerReglagesFiscaux(infos.giteID.value_or(QStringLiteral("default")));
}

QString texteMontant(double montant)
{
    return textemontant::formaterMontantDevise(reglagesParDefaut().pays.devise(), 2, montant);
}

QString formaterDateLongue(const QDateTime& date)
{
    return datesfrancaises::longue(date);
}

} // namespace factureservice
