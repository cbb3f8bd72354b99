#pragma once

#include <QString>

// The owner's texts that several places of the documents say alike.
namespace textesdocuments {

// Alert titles.
inline const QString kTitreEnregistrementImpossible = QStringLiteral("Enregistrement impossible");
inline const QString kTitreImportImpossible = QStringLiteral("Import impossible");
inline const QString kTitreDepotImpossible = QStringLiteral("Dépôt impossible");

} // namespace textesdocuments
