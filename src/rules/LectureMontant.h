#pragma once

#include <QString>

#include <optional>

// How the amount fields of the accommodation cards read what the owner typed
// and write the amount back, whatever the process locale; also the C number
// syntax that the invoice form and the VAT card read, and the amount limit
// that every amount reader applies.
namespace lecturemontant {

// Amounts at or beyond this magnitude are taken for a typing slip by every
// amount reader: no price, fee or tax of a holiday let comes near it, and
// below it every cent is still exact in a double.
inline constexpr double kMontantMaximum = 1e12;

// The number a whole text writes in the C syntax (optional sign, digits,
// optional point and digits, optional exponent), or none: a text with
// anything else in it, white space included, or a value that is not finite.
std::optional<double> lireNombreC(const QString& texte);

// The amount of a typed text: spaces, no-break spaces, "€", "CHF" (that case
// only) and "$" removed, "," read as the decimal point, rounded to the cent
// half away from zero. A text that does not read, a negative amount and an
// amount of kMontantMaximum or more give 0. "1 250,5 €" gives 1250.5.
double lireMontantOuZero(const QString& texte);

// The text an amount field shows: a whole amount without decimals ("120"),
// any other with two and a point ("12.50"). An amount that is not finite
// shows "0".
QString texteMontantSaisie(double montant);

} // namespace lecturemontant
