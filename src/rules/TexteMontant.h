#pragma once

#include <QString>

#include <cstddef>
#include <optional>

// The texts of amounts, in French whatever the process locale, as the CLDR
// data of fr_FR write them (ICU): a decimal comma, U+202F between thousands
// and U+00A0 before the currency symbol. QLocale is not used: it rounds the
// binary value (0.125 would give 0,13) and writes other symbols.
namespace textemontant {

// The money text of every page, document and export: the amount in that
// currency with exactly `decimales` decimals, rounded half to even on its
// shortest decimal writing ("1 234,50 €", "80,00 $CA", "12,50 CHF", 0.125 in
// EUR gives "0,12 €"). One formatter is kept per currency and number of
// decimals for the life of the process. Should ICU give no text (a code that
// is not three characters long), the amount is written with a decimal point,
// a space and symboleDevise: "1234.50 EURO".
QString formaterMontantDevise(const QString& codeDevise, int decimales, double montant);

// The amount text used inside labels and sentences: 0 to 2 decimals, decimal
// comma, no grouping, no currency (10 → "10", 3.5 → "3,5", 1234.56 →
// "1234,56", 9.975 → "9,98"). Without a text from ICU: the shortest decimal
// writing with a point ("9.975").
QString formaterMontant(double montant);

// A double with a decimal point, whatever the process locale: with exactly
// that many decimals (rounded on its exact binary value), or in its shortest
// writing that reads back the same double.
QString ecritureAvecPoint(double montant, std::optional<int> decimales);

// The symbol the application writes itself next to an amount: "€" for EUR,
// "CHF" for CHF, "$ CA" for CAD, the code itself for any other code.
QString symboleDevise(const QString& codeDevise);

// Number of money formatters built so far (one per currency and decimals).
std::size_t nombreFormateursEnCache();

} // namespace textemontant
