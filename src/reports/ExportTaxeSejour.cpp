/*
 * Splits an export into two moments: `exporter` fills in the request and shows the save panel, and
 * the file is written in the completion the panel runs at its end. `alerterEchec` takes the same
 * argument as the `echec` callback, so a caller can hand it over as it is.
 */
#include "reports/ExportTaxeSejour.h"

#include "platform/Alerts.h"
#include "platform/Panels.h"
#include "reports/TaxeSejourCSV.h"
#include "reports/TextesRapports.h"

namespace exporttaxesejour {

void exporter(const QString& texte, const QString& nomPropose, QObject* contexte,
              std::function<void(const QString& message)> echec)
{
    SavePanelRequest panneau;
    panneau.title = taxesejourcsv::kTitrePanneauExport;
    panneau.proposedName = nomPropose;
    panneau.allowedTypes = {FileType{QStringLiteral("Texte CSV"), {QStringLiteral("csv")}}};
    // The text of the moment of the click, whatever changes while the panel is open.
    panels::showSavePanel(panneau, contexte, [texte, echec = std::move(echec)](const std::optional<QString>& chemin) {
        // An empty path counts as a cancelled panel: nothing is written and `echec` isn't called.
        if (!chemin || chemin->isEmpty())
            return;
        // A text in `erreur` means the write failed. `echec` is tested only after the write, so an
        // empty callback still gets its file and is never called.
        if (const std::optional<QString> erreur = taxesejourcsv::enregistrerCSV(texte, *chemin); erreur && echec)
            echec(*erreur);
    });
}

void alerterEchec(const QString& message)
{
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = textesrapports::kTitreExportImpossible;
    alerte.text = message;
    alerte.buttons = {{QStringLiteral("OK"), AlertRequest::Role::Cancel}};
    alerts::presenter().showAlert(alerte);
}

} // namespace exporttaxesejour
