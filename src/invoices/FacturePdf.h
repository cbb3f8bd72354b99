#pragma once

#include "invoices/FactureService.h"
#include "platform/pdf/StyleTexte.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class DocumentPdf;

// The PDF of an invoice, drawn from its figures (ChiffresFacture) on A4
// pages in points.
namespace facturepdf {

// One text block of the invoice page (origin at the top left): laid out in a
// column of that width and at most 400 points high (the lines beyond are
// left out), from y down; x is the column's left edge, or its centre for a
// centred text. Returns the height used; 0 when the document could not be
// made.
double dessinerTexte(DocumentPdf& page, const QString& texte, const QFont& police, const QColor& couleur,
                     StyleTexte::Alignement alignement, double x, double y, double largeur);

// The PDF of an invoice: an A4 page in points (more pages when its lines
// run past the footer, each with the footer); none when the PDF could not
// be made. Sets reglagesParDefaut to the invoice's settings.
std::optional<QByteArray> genererPDFFacture(const FactureSaisonniere& facture,
                                            const factureservice::InfosBailleur& infos);
// That PDF written atomically to the path: false with the reason otherwise.
bool ecrirePDFFacture(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos,
                      const QString& chemin, QString* erreur = nullptr);

} // namespace facturepdf
