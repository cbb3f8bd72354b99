#pragma once

#include "rules/ReglagesFiscaux.h"
#include "rules/Saison.h"
#include "rules/TaxeSejour.h"
#include "stays/form/MontantsSejour.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Settings;

// What the reservation form recomputes after each change, from plain values
// of the stay and its accommodation: the nights and occupants, the price
// from the season grid, the tourist tax, the Québec taxes, the amounts, the
// defaults an accommodation gives and the bounds of what is typed.
// Readable and testable without a form.
namespace calculssejour {

// Counts are stored in 16 bits: a larger one is lowered before any write.
inline constexpr int kCompteMaximum = 32767;

// What the recomputations read of the stay.
struct Sejour
{
    int nuits = 0; // 0 without dates
    int nbAdultes = 0;
    int nbMineurs = 0;
    Saison saison = Saison::moyenne;
    bool versementPlateforme = false; // the source is a paying platform
    bool isPriceManual = false;
    double prix = 0; // totalPrice: the stay with its cleaning fee
    double fraisMenage = 0;
    double taxeSejour = 0;
    bool taxeManuelle = false;
    bool taxeCollecteePlateforme = false;
    double acompte = 0; // montantAcompte
    bool acomptePaye = false;
    bool soldePaye = false;
};

// A negative amount counts as 0.
double positif(double valeur);
// The nights between the dates; 0 without dates.
int nuits(bool sansDates, const QDateTime& arrivee, const QDateTime& depart);
// Adults and minors, a negative count as none.
int occupants(const Sejour& s);
// A count brought within 0 and kCompteMaximum.
int compteBorne(int compte);
// Whether the source collects the tourist tax: the owner's setting for the
// source, else what is known of that platform; none for an unknown source.
std::optional<bool> collecteDeLaSource(const QString& source);

// The price of the grid for the nights in the season, with the cleaning fee;
// none when the price is typed by hand, or without a night, an
// accommodation or a price (the amount then keeps its value).
std::optional<double> prixRecalcule(const Settings* gite, const Sejour& s);
// The tourist tax due, the price given with its cleaning fee; none while the
// platform collects it.
std::optional<taxesejour::ResultatTaxeSejour> taxeDue(const Settings* gite, const Sejour& s);
// The tourist tax the field takes when recomputed: 0 while the platform
// collects it, the tax due (0 without one), none while typed by hand.
std::optional<double> taxeRecalculee(const Settings* gite, const Sejour& s);
// Of a stay not paid out by a platform; the lodging tax is part of their base.
TaxesQuebec taxesQuebec(const RéglagesFiscaux& reglages, const Sejour& s);
// The stay, its taxes and its payments as MontantsSejour sums them.
montantssejour::Montants montants(const Sejour& s, const TaxesQuebec& taxes);
// A free stay: price and tourist tax typed by hand, not through a platform,
// and the price, cleaning fee and tax all zero.
bool sejourOffert(const Sejour& s);
// The highest deposit: the stay with its cleaning fee, taxes left out.
double plafondAcompte(const Sejour& s);

// The accommodation's cleaning fee (at least 0); none without one.
std::optional<double> menageParDefaut(const Settings* gite);
struct DepotParDefaut
{
    double montant = 0;
    QString mode; // the accommodation's mode trimmed, "Non précisé" when empty
};
// The accommodation's security deposit and its mode; none without one.
std::optional<DepotParDefaut> depotParDefaut(const Settings* gite);

} // namespace calculssejour
