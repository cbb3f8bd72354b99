#pragma once

#include "invoices/FactureService.h"

#include <QString>

#include <optional>

// The HTML export of an invoice, printing the same figures as its PDF.
namespace facturehtml {

// The HTML document of an invoice (self-contained: inline style sheet, no
// image, no script), every text of the owner or the guest escaped. Sets
// reglagesParDefaut to the invoice's settings.
QString texteHTMLFacture(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos);
// That document written atomically in UTF-8 to the path.
bool ecrireHTMLFacture(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos,
                       const QString& chemin, QString* erreur = nullptr);
// That document written to nomFichierFacture(…, ".html", "Facture_") in the
// private folder kept across quits, for the save panel to copy it; its path,
// or none when it could not be written.
std::optional<QString> genererHTMLFacture(const FactureSaisonniere& facture,
                                          const factureservice::InfosBailleur& infos);
// The security-deposit part of the HTML totals, empty without a deposit
// above 0; in the currency of reglagesParDefaut.
QString ligneDepotGarantieHTML(const FactureSaisonniere& facture);
// "&", "<", ">" and '"' as entities, in that order; single quotes kept.
QString echapperHTML(const QString& texte);

} // namespace facturehtml
