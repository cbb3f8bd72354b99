#pragma once

#include "reports/TaxeSejourLignes.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class Reservation;

// The CSV file that the owner joins to the tourist-tax declaration: a summary
// by month, by quarter and in total, then one detail row per stay and month.
// UTF-8 with a byte-order mark, ";" between cells, a line feed after each
// line, amounts with two decimals and a decimal comma; every text cell goes
// through textes::celluleCSV.
namespace taxesejourcsv {

// The title of the save panel of every tourist-tax export.
inline const QString kTitrePanneauExport = QStringLiteral("Exporter la taxe de séjour");

// The accommodation name of a stay, for the detail rows.
using NomHebergement = std::function<QString(const Reservation&)>;

// An amount as the file writes it: two decimals, a decimal comma, no
// grouping (2.5 gives "2,50").
QString montantCSV(double montant);

// One summary row with its line feed: the label as a cell, the counts (the
// room nights only with the rooms columns), the price and the tax.
QString ligneRecapCSV(const QString& libelle, const taxesejourlignes::SommesTaxe& sommes, bool chambres);

// The whole text of the file, from the byte-order mark (U+FEFF) to the last
// line feed, for lines already chosen by the caller (a month, a year or all
// years, in one currency), under that title, with the currency symbol of the
// headers ("€", "CHF", "$ CA" or a code). The detail rows follow the order of
// the lines; the file has the rooms columns when one line has rooms.
QString csvTaxeSejour(std::span<const taxesejourlignes::LigneTaxeSéjour> lignes, const QString& titre,
                      const QString& symbole, const NomHebergement& nomHebergement);

// Writes the text in UTF-8 to the chosen path, atomically: a file already
// there stays whole until the new one replaces it. Nothing when written, else
// "Le fichier n'a pas pu être enregistré : " and the system's reason.
std::optional<QString> enregistrerCSV(const QString& texte, const QString& chemin);

} // namespace taxesejourcsv
