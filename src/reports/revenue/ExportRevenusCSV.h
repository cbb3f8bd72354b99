#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct FiguresRevenus;

// The two CSV files of the revenue page, for a spreadsheet or an accountant:
// the revenue by stay and the payments received, each for the figures'
// period, accommodation filter and currency. UTF-8 with a byte-order mark,
// ";" between cells, a line feed after every line, amounts with two decimals
// and a decimal comma; texts typed by the owner go through textes::celluleCSV.
namespace exportrevenuscsv {

// "Toutes_les_annees" or the year, followed by " (CHF)" when the counted
// stays are in two currencies or more: the title lines only.
QString textePeriode(const FiguresRevenus& figures);

// The revenue file: months, "À reprogrammer" when stays have no arrival,
// total, detail of the stays, revenue by source.
QByteArray texteRevenus(const FiguresRevenus& figures);
// The payments file: months, total, then one line per payment.
QByteArray texteEncaissements(const FiguresRevenus& figures);

// The proposed name of an export: "Revenus_2025", "Revenus_Toutes_Annees"
// (the prefix given), "_" and the currency code with two currencies or more,
// then the extension: "Revenus_2025_CHF.pdf". The revenue PDF uses it too.
QString nomFichier(const QString& prefixe, const FiguresRevenus& figures, const QString& extension);

// What the page's "Exporter CSV" button writes in the figures' mode: the
// payments file in the mode by payment, the revenue file otherwise.
struct ExportCSV
{
    QString titrePanneau; // "Exporter les revenus" or "Exporter les encaissements"
    QString nomPropose;   // "Revenus_2025.csv", "Encaissements_Toutes_Annees_EUR.csv"
    QByteArray texte;
};
ExportCSV exportCSV(const FiguresRevenus& figures);
// The payments file, whatever the figures' mode.
ExportCSV exporterEncaissementsCSV(const FiguresRevenus& figures);

// Writes the text atomically (the old file stays whole until the new one is
// complete, and no partial file is left). On failure, returns the message of
// the page's alert kTitreExportImpossible: "Le fichier n'a pas pu être
// enregistré : " and the reason.
std::optional<QString> enregistrer(const QString& chemin, const QByteArray& texte);

} // namespace exportrevenuscsv
