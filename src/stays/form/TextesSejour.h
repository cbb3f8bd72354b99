#pragma once

#include "rules/PaysHebergement.h"
#include "rules/Saison.h"
#include "rules/TarifOptimal.h"
#include "rules/TaxeSejour.h"
#include "stays/form/MontantsSejour.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The texts the reservation form shows (its header, the titles of its
// fields, its help lines, warnings and messages, the amounts summary) from
// plain values of the stay. Readable and testable without a form or a store.
namespace textessejour {

inline const QString kSelectionnerHebergement = QStringLiteral("— Sélectionner —");
inline const QString kAucuneDate = QStringLiteral("Aucune date — à reprogrammer");
inline const QString kInfoBulleInvite =
    QStringLiteral("Séjour gratuit : tous les montants à zéro, la réservation reste au calendrier.");
inline const QString kTitreRecapitulatif = QStringLiteral("À RÉGLER");
inline const QString kTitreExportICal = QStringLiteral("Enregistrer la réservation au format iCal");
inline const QString kNoteDepot =
    QStringLiteral("Non inclus dans le total. Restitué après le séjour, déduction faite des éventuels dégâts.");

// The colour a text is drawn in: grisTexte, coral or green.
enum class Teinte
{
    grise,
    corail,
    verte,
};
struct TexteTeinte
{
    QString texte;
    Teinte teinte = Teinte::grise;
    friend bool operator==(const TexteTeinte&, const TexteTeinte&) = default;
};

// One row of the amounts summary.
struct LigneRecapitulatif
{
    enum class Style
    {
        normale,
        total, // 13 pt semibold
        grise, // grisTexte
    };
    QString libellé;
    double montant = 0;
    QString texteMontant;
    Style style = Style::normale;
};
// The summary's last row: "Soldé" in green, or "Reste à régler" in coral.
struct ResteARegler
{
    QString libellé;
    QString texteMontant;
    bool soldé = false;
};
// The coral line offering the tourist tax computed now for a stored stay.
struct PropositionTaxe
{
    QString texte;
    double montantCalcule = 0;
};

// What the texts say of the stay.
struct Valeurs
{
    bool sejourEnregistre = false; // the form edits a stored stay
    QString nomHebergement;        // nomAffiche of the accommodation; empty without one
    int capacite = 0;              // maxCapacity of the accommodation; 0 without one
    PaysHébergement pays;          // France without an accommodation
    bool assujetti = false;        // the accommodation's fiscal settings: liable to taxes
    QString source;
    bool versementPlateforme = false; // the source is a paying platform
    bool sejourOffert = false;
    bool hasNoDates = false;
    QDateTime startDate;
    QDateTime endDate;
    int nuits = 0; // 0 without dates
    int nbAdultes = 0;
    int occupants = 0;
    int conflits = 0; // the stays the dates overlap
    Saison saison = Saison::moyenne;
    bool isPriceManual = false;
    double fraisMenage = 0;
    bool taxeCollecteePlateforme = false;
    bool taxeManuelle = false;
    montantssejour::Montants montants;
    bool acompteRamene = false;
    double depotGarantie = 0;
};

// "Basse saison", "Moyenne saison", "Haute saison".
QString libelleSaison(Saison saison);
// A money text with 2 decimals in the currency of the country.
QString texteArgent(const Valeurs& valeurs, double montant);

// --- Header and cards ---
QString titre(const Valeurs& valeurs);
// The accommodation, the dates and the nights, each left out when empty.
QString resumeSejour(const Valeurs& valeurs);
// "Taxe sur l'hébergement" in Québec, else "Taxe de séjour".
QString nomTaxe(const Valeurs& valeurs);
// "Tarif & " and the tax name in lower case.
QString titreCarteTarif(const Valeurs& valeurs);

// --- Stay section ---
QString texteBoutonSansDates(const Valeurs& valeurs);
std::optional<QString> avertissementCapacite(const Valeurs& valeurs);
// The title above the overlapping stays while there are some.
std::optional<QString> titreAvertissementChevauchement(const Valeurs& valeurs);

// --- Price and cleaning fee ---
QString titreMontant(const Valeurs& valeurs);
QString infoBulleMontant(const Valeurs& valeurs);
QString texteCaseMontantManuel(const Valeurs& valeurs);
// With the cover of the nights by the grid of the season, if any.
TexteTeinte aideTarif(const Valeurs& valeurs, const std::optional<tarifoptimal::DecompositionTarif>& decomposition);
QString titreMenage(const Valeurs& valeurs);

// --- Tourist tax, with the tax computed now, if any ---
QString titreTaxe(const Valeurs& valeurs);
TexteTeinte explicationTaxeSejour(const Valeurs& valeurs, const std::optional<taxesejour::ResultatTaxeSejour>& calcul);
std::optional<PropositionTaxe> propositionTaxeSejour(const Valeurs& valeurs,
                                                     const std::optional<taxesejour::ResultatTaxeSejour>& calcul);
QString texteCaseTaxeCollectee(const Valeurs& valeurs);
QString texteCaseTaxeManuelle(const Valeurs& valeurs);

// --- Deposit, balance, security deposit ---
QString titreMontantDevise(const Valeurs& valeurs); // "Montant (€)"
std::optional<QString> noticeAcompteRamene(const Valeurs& valeurs);
Teinte teinteSolde(const Valeurs& valeurs);
QString infoBulleSolde(const Valeurs& valeurs);
std::optional<TexteTeinte> messageSolde(const Valeurs& valeurs);
std::optional<QString> noteDepot(const Valeurs& valeurs);

// --- Summary ---
QList<LigneRecapitulatif> lignesRecapitulatif(const Valeurs& valeurs);
ResteARegler ligneResteARegler(const Valeurs& valeurs);

} // namespace textessejour
