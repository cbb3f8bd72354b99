#pragma once

#include <QList>
#include <QString>

class Reservation;
class UserDefaults;

// Which stays the reminders window lists, and when it may open by itself.
namespace sejoursaverifier {

// The date and time of the last automatic opening of the reminders window
// (a date value); written by the main window only.
inline const QString kCleAfficheLe = QStringLiteral("rappels_reglement_affiche_le");

// Below this the guest owes nothing worth a reminder (what is left of
// rounding a received deposit).
inline constexpr double kResteMinimum = 0.004;

// True unless kCleAfficheLe holds a date that falls on today; a missing
// value, or one that is not a date, gives true.
bool doitAfficherRappels(UserDefaults& defaults);

// The stays whose payment must be checked, sorted by arrival (stable: the
// same arrival keeps the given order): an arrival before the start of the
// day three days after today (appclock), however long ago, a payment still
// incomplete (reglesejour::reglementIncomplet) and more than kResteMinimum still
// due (reglesejour::resteAPercevoir). The stays are not changed.
QList<Reservation*> sejoursAVerifier(const QList<Reservation*>& reservations);

} // namespace sejoursaverifier
