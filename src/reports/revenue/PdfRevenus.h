#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DocumentPdf;
class QObject;
struct FiguresRevenus;

// The revenue report of the page's mode by stay as an A4 PDF: a title, then
// the monthly table, the detail of the stays and the revenue by source, each
// continued on as many pages as it needs. The texts are taken from the
// figures at once (ContenuPdfRevenus), so the drawing does not depend on the
// snapshot the figures point into: the page may have rebuilt it while the
// save panel was open.
namespace pdfrevenus {

// One table: its column widths in points from the left margin, its headers
// and its rows, every text as it prints (before shortening to its column).
struct TableauPdf
{
    QList<double> largeurs;
    QStringList entetes;
    QList<QStringList> lignes;
};

struct ContenuPdfRevenus
{
    QString titre; // "Revenus - 2025", "Revenus - Toutes les années (CHF)"
    // The twelve months, "À reprogrammer" when stays have no arrival; the
    // total row apart, since it prints in bold.
    TableauPdf mensuel;
    QStringList totalMensuel;
    // With the accommodation column when the figures show it.
    TableauPdf detail;
    TableauPdf sources;
};

// The texts of the report for the figures (of the mode by stay).
ContenuPdfRevenus contenu(const FiguresRevenus& figures);

// Draws the report into a document whose origin is at the bottom left
// (DocumentPdf::Repere::OrigineEnBas), from its first page on, beginning as
// many pages as the tables need; the caller ends the document.
void dessinerPDF(DocumentPdf& document, const ContenuPdfRevenus& contenu);

// The report drawn on A4 pages, as bytes; none when the PDF could not be made.
std::optional<QByteArray> genererPDF(const ContenuPdfRevenus& contenu);

// The report written to the path: drawn in memory, then written atomically,
// so that a failure leaves neither a partial file nor a damaged old one.
// On failure, the message of the page's alert kTitreExportImpossible.
std::optional<QString> enregistrerPDF(const ContenuPdfRevenus& contenu, const QString& chemin);

inline const QString kEchecCreation = QStringLiteral("Le fichier PDF n'a pas pu être créé à cet emplacement.");

// The text shortened with "…" at its end so that it is at most largeurMax
// points wide in the font (as the document measures it): the longest run of
// whole user-perceived characters that fits with the "…", found by binary
// search; only "…" when none does. A text that fits is returned unchanged.
QString tronquerTexte(const DocumentPdf& document, const QString& texte, const QFont& police, double largeurMax);

// The action of the revenue page's "Exporter PDF" button: the save panel
// (PDF only, proposing "Revenus_2025.pdf", "Revenus_Toutes_Annees_CHF.pdf"),
// then the report of the figures as they were at the click, written to the
// chosen file. A cancelled panel does nothing; a failure hands its message to
// echec, or without one shows the alert kTitreExportImpossible.
void exporterPDF(const FiguresRevenus& figures, QObject* contexte,
                 std::function<void(const QString& message)> echec = {});

} // namespace pdfrevenus
