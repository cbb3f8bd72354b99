#pragma once

#include "rules/Saison.h"
#include "stays/form/MontantsSejour.h"

#include <QDateTime>
#include <QString>

class Reservation;

// The record the reservation form writes for a stay, from plain values:
// which member goes to which field, and what a field keeps when the form's
// value does not apply (no dates, no deposit received, nothing left to pay).
namespace enregistrementsejour {

inline const QString kStatutConfirme = QStringLiteral("Confirmée");

// What the form holds of the stay when it saves.
struct Valeurs
{
    QString guestName;
    QString phone;
    QString email;
    QString giteID; // the form's, else the first accommodation's, else ""
    bool hasNoDates = false;
    QDateTime startDate;
    QDateTime endDate;
    bool hideFromCalendar = false;
    QString status;
    QString source;
    int nbAdultes = 0;
    int nbMineurs = 0;
    Saison saison = Saison::moyenne;
    bool isPriceManual = false;
    double fraisMenage = 0;
    bool taxeManuelle = false;
    bool taxeCollecteePlateforme = false;
    double depotGarantie = 0;
    QString depotMode; // "Non précisé" is no mode
    // The price, the taxes, the deposit and what is received of them.
    montantssejour::Montants montants;
    QDateTime dateAcompte;
    QDateTime dateSolde;
    QDateTime dateReglement;
    QString paymentMethod;
    QString notes;
};

// Writes every field of the stay that the form edits; the guest link is not
// one of them.
void ecrire(const Valeurs& valeurs, Reservation& sejour);

} // namespace enregistrementsejour
