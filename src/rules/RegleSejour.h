#pragma once

#include <QDateTime>
#include <QString>

class Reservation;
struct RéglagesFiscaux;

// Small rules on one stay that several pages must answer alike.
namespace reglesejour {

// The status, lower-cased, is "annulée"; no status is not cancelled.
bool estAnnulée(const Reservation& r);
// The status, lower-cased, is "en attente"; no status is not pending.
bool estEnAttente(const Reservation& r);

// The accommodation filter of the pages: every stay under "__all__", else
// the stays whose giteID equals the selected one exactly (a stay without
// giteID only under "__all__").
bool duFiltreGite(const Reservation& r, const QString& selectedID);

// The stay counts as revenue (the revenue report, the dashboard's revenue of
// the year): not pending, and not cancelled unless it was paid, since a paid
// cancellation keeps the money.
bool estCompteEnRevenu(const Reservation& r);

// What the stay earns the owner: the total less the tourist tax (collected
// for the commune) and less the Québec sales taxes it contains
// (taxesQuébecIncluses); 0 when that is negative or not a number. Not
// rounded: only the money text rounds.
double montantNet(const Reservation& r);
// The same with the paying-platform flag of the stay's source given.
double montantNet(const Reservation& r, bool versementPlateforme);

// The currency code of the stay's amounts: that of its accommodation's
// country (paysDuGite): EUR, CHF or CAD.
QString devise(const Reservation& r);

// The date a stay is filed under in the revenue: its arrival, else its
// payment date, else none (an invalid date).
QDateTime dateReference(const Reservation& r);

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
// The same with the fiscal settings of the stay's accommodation given, for
// passes over many stays that read each accommodation's settings once.
double taxesQuébecIncluses(const Reservation& r, const RéglagesFiscaux& reglages, bool versementPlateforme);

// The payment of the stay must be checked with the guest, all of these
// holding: a total above 0; not marked paid, or marked paid with a deposit
// amount whose receipt has no date (the balance came in, the deposit never
// did); not cancelled; not booked through a paying platform (the source's
// flag, an absent source read as the empty name). The reminders, their
// window and the dashboard ask it.
bool reglementIncomplet(const Reservation& r);

// What the guest still owes: the total, less the deposit received
// (acomptePerçu), less the balance when the stay is marked paid (the total
// less the deposit amount, 0 when negative); 0 when negative. Not rounded:
// only the money text rounds. A stay marked paid whose deposit never came in
// owes the deposit.
double resteAPercevoir(const Reservation& r);

// The guest's name for reminders, invoices and mails: the linked guest's
// first and last names joined by one space and trimmed of spaces and tabs
// (line breaks are kept), when that leaves something; else the stay's
// guestName as stored, even empty; "Client" when it has none.
QString nomAffichageClient(const Reservation& r);
// The same with another text than "Client" for a stay without guest name
// (the contract writes "—").
QString nomAffichageClient(const Reservation& r, const QString& sansNom);

} // namespace reglesejour
