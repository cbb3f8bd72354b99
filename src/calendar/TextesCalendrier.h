#pragma once

#include <QString>

// The owner's texts that the calendar's windows share with the other pages.
namespace textescalendrier {

// Alert titles.
inline const QString kTitreEnregistrementImpossible = QStringLiteral("Enregistrement impossible");

} // namespace textescalendrier
