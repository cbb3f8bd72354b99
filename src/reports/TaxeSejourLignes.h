#pragma once

#include "rules/PaysHebergement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <span>

class Reservation;
class Settings;

// The tourist tax that the owner collected, spread over the months in which
// each stay's nights fall: the lines every view and export of the
// tourist-tax report reads, and the sums, texts and labels they share.
namespace taxesejourlignes {

// One stay's share of tourist tax in one calendar month. Lines are rebuilt
// from the store at every change; they are never stored.
struct LigneTaxeSéjour
{
    QUuid id; // new for each line built, also for the same stay built again
    Reservation* reservation = nullptr;
    int année = 0;
    int mois = 0;        // 1 to 12
    int nuits = 0;       // nights of the stay that begin in this month (at least 1)
    int nuitsSéjour = 0; // nights of the whole stay
    int adultes = 0;     // nbAdultes, 0 when negative
    int mineurs = 0;     // nbMineurs, 0 when negative
    double montant = 0;  // this month's share of the tax, to the cent; 0 when the platform collects it
    bool collectéePlateforme = false;
    PaysHébergement pays;
    QString bénéficiaire;
    std::optional<int> chambres;       // only for an accommodation taxed per room, outside Québec
    std::optional<double> prixNuitées; // this month's share of the nights' price; none when the platform collects
    // The local days of the arrival and the departure, as the nights were
    // counted (what dateCSV writes for the stay's startDate and endDate).
    QDate arrivée;
    QDate départ;

    // année × 100 + mois: the key by which the report groups, orders and labels months.
    int cleMois() const { return année * 100 + mois; }
    // 1 to 4.
    int trimestre() const { return (mois - 1) / 3 + 1; }
};

// The sums of a set of lines, lines collected by a platform left out.
struct SommesTaxe
{
    int séjours = 0; // lines counted: a stay counts once in each month it touches
    qint64 nuits = 0;
    qint64 nuitéesAdultes = 0;
    qint64 nuitéesMineurs = 0;
    qint64 nuitéesChambres = 0;
    // The lines' amounts are whole cents, added as such: the sums are exact
    // to the cent, no rounding after summing.
    double prix = 0;
    double taxe = 0;

    bool operator==(const SommesTaxe&) const = default;
};

// Adds lines one by one and gives their sums. The amounts of lines are
// whole cents, so they are added as integers: the totals of months, quarters
// and years agree to the cent however they are grouped.
class CumulTaxe
{
public:
    void ajouter(const LigneTaxeSéjour& ligne);
    void ajouter(const CumulTaxe& autre);
    SommesTaxe sommes() const;

private:
    SommesTaxe m_comptes;
    qint64 m_prixCentimes = 0;
    qint64 m_taxeCentimes = 0;
};

// The accommodation of a stay, or none.
using GiteDe = std::function<const Settings*(const Reservation&)>;

// The lines of the stays, one per stay and calendar month its nights touch,
// ordered by month key, then by the stay's arrival (a stay without arrival
// first), the order of the stays otherwise. Left out: stays pending or
// cancelled, without dates, without tax while the platform does not collect
// it, or of less than one night. The nights are counted on the local days
// of the arrival and departure, so that a change of summer time neither adds
// nor loses one. The fiscal settings and the rooms of each accommodation
// are read once per call.
QList<LigneTaxeSéjour> lignesTaxeSejour(const QList<Reservation*>& reservations, const GiteDe& giteDe);

// The sums of the lines not collected by a platform.
SommesTaxe sommesTaxe(std::span<const LigneTaxeSéjour> lignes);

// Who receives the tax: "à " and the one beneficiary of the lines not
// collected by a platform; "à la commune (ou à Revenu Québec)" when there
// is none, it is empty, or there are several.
QString beneficiaireTaxe(std::span<const LigneTaxeSéjour> lignes);

} // namespace taxesejourlignes
