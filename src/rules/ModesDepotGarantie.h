#pragma once

#include <QString>
#include <QStringList>

// The ways a security deposit is lodged, shared by the accommodation's
// defaults and the reservation form.
namespace modesdepotgarantie {

// "Non précisé": no mode (stored as an absent value).
inline const QString kDepotNonPrecise = QStringLiteral("Non précisé");

// In menu order: "Non précisé", "Chèque non encaissé", "Empreinte bancaire",
// "Virement", "Espèces", "Carte bancaire".
const QStringList& modesDepotGarantie();

} // namespace modesdepotgarantie
