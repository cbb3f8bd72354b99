#pragma once

#include <QString>

// The owner's texts that several places of the stays say alike.
namespace textesreservations {

// Alert titles.
inline const QString kTitreEnregistrementImpossible = QStringLiteral("Enregistrement impossible");
inline const QString kTitreExportImpossible = QStringLiteral("Export impossible");
inline const QString kTitreSuppressionImpossible = QStringLiteral("Suppression impossible");

// Reasons of a file that could not be written; %1 is the file name.
inline const QString kNomFichierInvalide = QStringLiteral("Le nom de fichier « %1 » n'est pas valide.");
inline const QString kDossierPriveImpossible = QStringLiteral("dossier privé impossible à créer");

} // namespace textesreservations
