#pragma once

#include "rules/Saison.h"
#include "stays/form/MontantsSejour.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

class Reservation;

// The record the reservation form writes for a stay, from plain values:
// what stops the save, which member goes to which field, what a field keeps
// when the form's value does not apply (no dates, no deposit received,
// nothing left to pay), the names of the guest it creates, and the values
// it loads back from a stored stay.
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
    QString codeDevise; // "EUR", "CHF" or "CAD": the currency of the refusal texts
};

// Why the save does not take place: the title and the text of its alert.
struct Refus
{
    QString titre;
    QString message;
    friend bool operator==(const Refus&, const Refus&) = default;
};

// The first reason not to save, checked in this order: no guest name,
// departure not after arrival (with dates), a balance paid while the deposit
// is awaited, a deposit above the stay before taxes.
std::optional<Refus> refus(const Valeurs& valeurs);

// The names of a new guest: the typed name split at its first ordinary space
// after any leading ones; the rest, spaces included, is the last name. With
// one word (or only trailing spaces after it) the whole name as typed is the
// last name and the first name is empty.
std::pair<QString, QString> prenomEtNom(const QString& nom);

// Writes every field of the stay that the form edits; the guest link is not
// one of them.
void ecrire(const Valeurs& valeurs, Reservation& sejour);

// The values of a stored stay as the form loads them: `maintenant` for an
// absent date (hasNoDates without an arrival), "Confirmée", "Direct", "Non
// précisé" and "Non renseigné" for an absent status, source, security-deposit
// mode and payment method, the price before the tourist tax and the Québec
// taxes (at least 0), the deposit received when it has a date, and a price
// typed by hand when no season is stored. giteID is the stay's, maybe empty;
// codeDevise is left empty.
Valeurs lire(const Reservation& sejour, const QDateTime& maintenant);

} // namespace enregistrementsejour
