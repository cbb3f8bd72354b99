#pragma once

#include <QString>

// The owner's texts that several reports say alike.
namespace textesrapports {

// The title of the alert of a failed export.
inline const QString kTitreExportImpossible = QStringLiteral("Export impossible");
// Put before the reason of a file that could not be written.
inline const QString kFichierNonEnregistre = QStringLiteral("Le fichier n'a pas pu être enregistré : ");

} // namespace textesrapports
