#pragma once

#include "rules/LectureMontant.h"

#include <QString>

#include <optional>

// The amount fields of the reservation form: what they show and how they read
// what the owner types. Both are French whatever the process locale (the
// application takes LC_NUMERIC from the environment).
namespace formateurmontants {

// The text of a field holding that amount: a decimal comma, exactly two
// decimals, thousands grouped with U+202F as in fr_FR ("1 234,50",
// "-10,00"); the empty text for 0, so that the placeholder shows.
QString texteChampMontant(double montant);

// The amount of a typed text, read leniently: spaces of any kind anywhere,
// a decimal comma or point (when both appear, the last one is the decimal
// separator and the others group thousands; a separator repeated alone
// groups), a leading "+", "-" or "−", a currency symbol ("€", "$", "CHF",
// "$ CA") before or after. Blank text is 0. No value for anything else, for
// an exponent, or for an amount not below lecturemontant::kMontantMaximum in size
// (rounded to the cent), so that the sums of the form stay finite and exact.
std::optional<double> lireMontantSouple(const QString& texte);

// A whole number typed in a count field: digits with an optional sign and
// spaces; a number beyond the range of int is taken as the nearest bound. No
// value for any other text (the count then keeps its value).
std::optional<int> lireEntierSaisi(const QString& texte);

} // namespace formateurmontants
