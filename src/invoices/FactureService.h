#pragma once

#include "invoices/FactureSaisonniere.h"
#include "rules/ReglagesFiscaux.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Settings;
class UserDefaults;

// What the renderings of an invoice (FacturePdf, FactureHtml, FactureMail) share: the issuer
// data, the choice of the fiscal settings and the settings value that every
// money text of a rendering reads, and the long date text. Main thread only:
// renderings share reglagesParDefaut and must never overlap.
namespace factureservice {

// The issuer of an invoice, as printed: the owner and the accommodation.
struct InfosBailleur
{
    QString nom;
    QString adresseProprietaire;
    QString nomBien;
    QString adresseBien;  // PDF only
    QString siret;        // printed after the country's company-identifier label
    int capaciteBien = 0; // printed when at least 1
    QString numeroEnregistrement;
    QString classement;
    std::optional<QString> giteID; // second choice of the fiscal-settings key

    friend bool operator==(const InfosBailleur&, const InfosBailleur&) = default;
};

// An owner field of the accommodation trimmed of white space and line breaks
// when something is left, else the common text stored under the key
// ("ownerName", "ownerAddress", "ownerSiret") as stored, else empty.
QString valeurProprietaire(const QString& valeur, const QString& cle, const UserDefaults& defaults);

// The issuer data of one accommodation: the owner fields falling back to the
// common ones of the user defaults, the display name (Settings::nomAffiche),
// the address as stored, the capacity, the registration number and the
// classement trimmed.
InfosBailleur infosBailleur(const Settings& gite, const UserDefaults& defaults);

// The issuer data of an invoice: that of the first accommodation whose giteID
// equals the invoice's exactly; none when the invoice has no giteID or its
// accommodation no longer exists (the outputs then say so).
std::optional<InfosBailleur> infosBailleurDeFacture(const FactureSaisonniere& facture, const QList<Settings*>& gites,
                                                    const UserDefaults& defaults);

// The settings of the rendering under way. Created on first use from the key
// "default"; each rendering first sets it to reglagesFiscauxFacture and reads
// every country, label, number and mention from it; it is not restored after.
RéglagesFiscaux& reglagesParDefaut();

// The fiscal settings of an invoice: the key is its giteID when not empty
// (untrimmed), else the issuer's giteID when there is one (even empty), else
// "default".
RéglagesFiscaux reglagesFiscauxFacture(const FactureSaisonniere& facture, const InfosBailleur& infos);

// The money text of a rendering: the amount in the currency of
// reglagesParDefaut with exactly 2 decimals ("1 234,50 €").
QString texteMontant(double montant);

// "5 juillet 2025", in the local time zone.
QString formaterDateLongue(const QDateTime& date);

} // namespace factureservice
