#pragma once

#include "platform/MailDraft.h"

#include <QDateTime>
#include <QString>

// The iCalendar file and the e-mail draft of one stay, from the values of
// the reservation form, saved or not. Readable and testable without a form.
namespace exportsejour {

// What the file and the draft say of the stay.
struct Valeurs
{
    QString guestName; // as typed
    QString email;
    QString source;
    QString status;
    QString notes;
    QDateTime startDate;
    QDateTime endDate;
    QString nomHebergement; // nomAffiche of the accommodation, or "Hébergement" without one
    QString proprietaire;   // ownerName of the accommodation; null without one
    double total = 0;
    double acompte = 0;
    QString codeDevise; // "EUR", "CHF" or "CAD": the currency of the money texts
};

// guestName as typed, or "Client" when it is empty.
QString partieVoyageur(const QString& guestName);

// The file of one all-day event, from the arrival day to the departure day,
// with that identifier and that time stamp.
QString texteICal(const Valeurs& valeurs, const QString& uid, const QDateTime& horodatage);

// "Reservation_", the guest part as a file name, ".ics".
QString nomFichierICal(const QString& guestName);

// The summary of the stay addressed to the guest.
maildraft::Brouillon brouillonMail(const Valeurs& valeurs);

} // namespace exportsejour
