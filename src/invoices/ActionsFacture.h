#pragma once

#include "invoices/FactureSaisonniere.h"
#include "invoices/FactureService.h"

#include <QString>

#include <functional>

#include <optional>

class FactureStore;
class QObject;
class UserDefaults;

// What the rows of the invoices page do with an invoice: save its PDF into
// "Factures PDF" of the documents tree, export its HTML where the owner
// chooses, open an e-mail draft with the PDF, preview the PDF, delete it.
// Each output takes the invoice's issuer data (none: "Hébergement manquant",
// nothing written). Every file is written whole before it replaces another
// one (an old file stays when the write fails) and a file is opened only
// once written. Alerts, panels, opened files and mail go through the
// platform seams.
namespace actionsfacture {

// The data root (datafolder::racineDuSignetStockage), else the default data folder.
QString racineDonnees(const UserDefaults& defaults);
// <root>/Documents/Factures PDF
QString dossierFacturesPDF(const UserDefaults& defaults);

using Infos = std::optional<factureservice::InfosBailleur>;

// The PDF into dossierFacturesPDF, replacing a file of the same name, then
// the file opened and "Confirmation". A write that fails: a console line and
// kTitreEnregistrementImpossible with the reason; nothing opened. The saved
// path, or none.
std::optional<QString> enregistrerPDF(const FactureSaisonniere& facture, const Infos& infos,
                                      const UserDefaults& defaults);

// The save panel "Exporter la facture (HTML)", then the HTML written at the
// place chosen and opened. A write that fails: kTitreExportImpossible with the
// reason; nothing opened. `fini` runs with the written path once the panel
// has been answered (none when cancelled or failed).
void exporterHTML(const FactureSaisonniere& facture, const Infos& infos, QObject* contexte,
                  std::function<void(const std::optional<QString>&)> fini = {});

// The e-mail draft to the invoice's address, with the PDF attached; without
// a mail application, the PDF is written into dossierFacturesPDF and shown.
void envoyerParMail(const FactureSaisonniere& facture, const Infos& infos, const UserDefaults& defaults);

// The PDF in a new folder of its own inside the private folder kept across
// quits (the viewer may keep an earlier preview open), then opened. A
// failure: kTitreApercuImpossible with the reason; nothing opened. The path, or
// none.
std::optional<QString> apercu(const FactureSaisonniere& facture, const Infos& infos);

// "Supprimer cette facture ?", then the invoice removed from the store when
// confirmed; its saved files stay. A removal the store refuses says
// kTitreSuppressionImpossible with the reason. True once removed.
bool demanderSuppression(FactureStore& store, const FactureSaisonniere& facture);

} // namespace actionsfacture
