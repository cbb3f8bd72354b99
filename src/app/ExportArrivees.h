#pragma once

#include <QString>

// The end of the arrivals export, once the owner has chosen where to save it.
namespace exportarrivees {

inline const QString kTitrePanneau = QStringLiteral("Exporter le calendrier des arrivées");

// Copies the exported file to the chosen place. The copy is written beside
// its destination and renamed over it only once complete, so an existing file
// is replaced whole or not at all. On failure prints why on the console and
// returns false; the temporary file stays where it is.
bool enregistrerCalendrierArrivees(const QString& fichierTemporaire, const QString& destination);

} // namespace exportarrivees
