#pragma once

#include <QList>
#include <QString>

class Reservation;
class UserDefaults;

// When the payment-reminders sheet may open by itself.
namespace rappels {

// The date and time of the last automatic opening of the reminders sheet
// (a date value); written by the main window only.
inline const QString kCleAfficheLe = QStringLiteral("rappels_reglement_affiche_le");

// True unless kCleAfficheLe holds a date that falls on today; a missing
// value, or one that is not a date, gives true.
bool doitAfficherRappels(UserDefaults& defaults);

// The stays whose payment must be checked, sorted by arrival.
// PLACEHOLDER until the payment rules of the reminders land: no stay ever
// needs checking yet, so the sheet never opens by itself.
QList<Reservation*> sejoursAVerifier(const QList<Reservation*>& reservations);

} // namespace rappels
