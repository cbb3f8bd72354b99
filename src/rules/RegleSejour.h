#pragma once

class Reservation;

// Small rules on one stay that several pages must answer alike.
namespace sejour {

// The status, lower-cased, is "annulée"; no status is not cancelled.
bool estAnnulée(const Reservation& r);

// Nothing is left to collect: a total of 0 or below, or the stay is paid and
// its deposit, when there is one, was received (it has a date).
bool estRéglée(const Reservation& r);

// The deposit when it is above 0 and was received (it has a date), else 0.
double acomptePerçu(const Reservation& r);

// A guest stay: no total, no tourist tax, and not booked through a paying
// platform (whose stays show 0 until the platform pays out).
bool estOffert(const Reservation& r);
// The same with the paying-platform flag of the stay's source given.
bool estOffert(const Reservation& r, bool versementPlateforme);

// The TPS and TVQ contained in the stay's total, for a liable Québec
// accommodation and a source that is not a paying platform; else 0.
double taxesQuébecIncluses(const Reservation& r);
// The same with the paying-platform flag of the stay's source given.
double taxesQuébecIncluses(const Reservation& r, bool versementPlateforme);

} // namespace sejour
