#pragma once

#include <QString>

// The owner's texts that the settings page shares with the other pages.
namespace textesreglages {

// Alert titles.
inline const QString kTitreEnregistrementImpossible = QStringLiteral("Enregistrement impossible");
inline const QString kTitreSuppressionImpossible = QStringLiteral("Suppression impossible");

} // namespace textesreglages
