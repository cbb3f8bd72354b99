#pragma once

#include "invoices/FactureSaisonniere.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The e-mail draft that carries an invoice as its attachment.
namespace facturemail {

// An e-mail draft of the invoice in the owner's mail application: the PDF
// written under nomFichierFacture(nomBien, numero, ".pdf") in the private
// folder kept across quits (it must outlive the draft, and the application),
// and attached; when it cannot be written, kTitreExportImpossible with the
// reason and no draft. The subject "Facture de location ",
// the trimmed name, " – " and the period; the body; the recipient when it is
// a plain address. The attachment's name carries no quote, comma or control
// character (maildraft::nomPieceJointe). Without a mail application, the
// invoice is written under nomFichierFacture(nomBien, numero, ".pdf") into
// dossierAGarder ("Factures PDF") and shown there.
void envoyerFactureParMail(const QByteArray& pdf, const FactureSaisonniere& facture, const QString& destinataire,
                           const QString& nomBien, const std::optional<QString>& dossierAGarder = std::nullopt);

} // namespace facturemail
