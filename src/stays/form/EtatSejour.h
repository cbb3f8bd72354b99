#pragma once

#include "rules/Saison.h"
#include "stays/form/ClientSejour.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Reservation;

// What the reservation form holds of one stay, grouped as its cards show it.
// Plain values: the form owns one Etat, changes it through its setters (which
// run the change handlers) and lends it read-only to the window and the tests.
namespace etatsejour {

// The accommodation, the dates, the occupants, the status and the source.
struct Sejour
{
    QString giteID;
    QDateTime startDate;
    // The arrival before its last change: a departure moves by as much.
    QDateTime startDatePrecedente;
    QDateTime endDate;
    bool hasNoDates = false;
    bool hideFromCalendar = false;
    int nbAdultes = 2;
    int nbMineurs = 0;
    Saison saison = Saison::moyenne;
    QString status;
    QString source;
    // The source before the picker's last choice: "Autre…" puts it back.
    QString previousSource;
};

// The price, the cleaning fee, the tourist tax and the security deposit, each
// with what says whether the owner typed it and the default last applied.
struct Tarif
{
    double totalPrice = 0;
    bool isPriceManual = false;
    double fraisMenage = 0;
    bool menageModifié = false;
    std::optional<double> ménageAuto;
    double taxeSejour = 0;
    bool taxeManuelle = false;
    bool taxeCollecteePlateforme = false;
    double depotGarantie = 0;
    QString depotMode;
    bool depotModifié = false;
    std::optional<double> dépôtAuto;
    std::optional<QString> modeDépôtAuto;
};

// The deposit and the balance: amounts, received or not, dates and method.
struct Reglements
{
    double montantAcompte = 0;
    bool isAcomptePaye = false;
    QDateTime dateAcompte;
    // The deposit typed was brought down to the most it may be.
    bool acompteRamené = false;
    bool isPaid = false;
    QDateTime dateSolde;
    QDateTime dateReglement;
    QString paymentMethod;
};

// The notes, and what the form shows around the stay's values.
struct Annexes
{
    QString notes;
    // The stays of the same accommodation that overlap the dates.
    QList<Reservation*> conflits;
    // A stored stay is being copied in: no recomputation meanwhile.
    bool chargementEnCours = false;
    bool showNewSource = false;
    Reservation* reservationPourFacture = nullptr;
    // Counted up when a source or a payment method is created, for the pickers.
    int customSourcesVersion = 0;
    int versionModes = 0;
    bool showContractBanner = false;
};

struct Etat
{
    clientsejour::Voyageur voyageur;
    Sejour sejour;
    Tarif tarif;
    Reglements reglements;
    Annexes annexes;
};

} // namespace etatsejour
