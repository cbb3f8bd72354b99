#pragma once

#include <QString>
#include <QStringList>

class Reservation;
class Settings;

// The texts of a stay's rental contract that do not come from its figures:
// the tenant, the nights, the conditions in force and the place of signature.
namespace textescontrat {

// The linked guest's first and last names joined by a space and trimmed of
// spaces and tabs when that leaves something; else the stay's guestName as
// stored; "—" when it has none. Also names the contract file and its notice.
QString nomLocataire(const Reservation& sejour);

// The whole days from the arrival to the departure, the instants as stored
// (negative when the departure comes first); 0 without both dates.
int nombreNuitsContrat(const Reservation& sejour);

// The stay's frozen cancellation conditions trimmed, when not blank; else
// those of the accommodation (conditionscontrat::annulationParDefaut).
QString annulationContrat(const Reservation& sejour, const Settings* gite);

// The lines of the general conditions: the stay's frozen text when it is not
// blank, else the accommodation's own, else the common ones.
QStringList conditionsContrat(const Reservation& sejour, const Settings* gite);

// The town where the contract is signed, read from an address: Québec's
// province, country and postal code set aside; "la commune" when nothing is
// left.
QString villeSignature(const QString& adresse);

// The town of an address: what follows a five-digit postal code on its line,
// else the last comma-separated part without its five-digit words; "la
// commune" for an address without any part.
QString villeDepuisAdresse(const QString& adresse);

// The address without a Canadian postal code, "(Québec)", a final "QC" and a
// final "Canada", commas and spaces at its ends removed after each of them.
QString nettoyerAdresseQuebec(const QString& adresse);

} // namespace textescontrat
