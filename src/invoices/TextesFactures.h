#pragma once

#include <QString>

// The owner's texts that several places of the invoices say alike.
namespace textesfactures {

// Alert titles.
inline const QString kTitreEnregistrementImpossible = QStringLiteral("Enregistrement impossible");
inline const QString kTitreExportImpossible = QStringLiteral("Export impossible");
inline const QString kTitreSuppressionImpossible = QStringLiteral("Suppression impossible");
inline const QString kTitreApercuImpossible = QStringLiteral("Aperçu impossible");

// Reasons of a file that could not be written; %1 is the file name.
inline const QString kNomFichierInvalide = QStringLiteral("Le nom de fichier « %1 » n'est pas valide.");
inline const QString kDossierPriveImpossible = QStringLiteral("dossier privé impossible à créer");

} // namespace textesfactures
