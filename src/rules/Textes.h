#pragma once

#include <QString>

// Texts written the same way by every page and export.
namespace textes {

// The short name of a guest for tight cells: the last word of the trimmed
// name (words split at spaces and tabs); the input itself, untrimmed, when it
// holds no word.
QString nomCourt(const QString& nom);

// One cell of the ";" separated CSV exports: line breaks become spaces; a
// text a spreadsheet would take for a formula (starting with "=", "+", "-",
// "@" or a tab) gets an apostrophe in front; a text holding ";" or a double
// quote is quoted, its double quotes doubled.
QString celluleCSV(const QString& valeur);

// An amount cell of the CSV exports: two decimals as "%.2f" writes them (no
// grouping, rounded on the exact binary value), with a decimal comma: 12.5
// gives "12,50", 0.004 gives "0,00".
QString montantCSV(double montant);

} // namespace textes
