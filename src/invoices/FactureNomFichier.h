#pragma once

#include <QString>

// The file names under which an invoice is saved, exported and attached.
namespace facturenomfichier {

// The file name of an invoice: debut ("Facture-"), the file-name slug of the
// accommodation's name followed by "_" when it is not empty, the number as
// typed with "/", "\", NUL and control characters turned into "-", and the
// extension (".pdf"). Within 255 bytes: the slug is cut first, the number
// only when it alone is too long.
QString nomFichierFacture(const QString& nomBien, const QString& numero, const QString& extension,
                          const QString& debut = QStringLiteral("Facture-"));

} // namespace facturenomfichier
