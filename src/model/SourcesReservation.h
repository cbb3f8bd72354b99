#pragma once

#include <QString>

// Booking sources: where a stay was booked ("Direct", a platform, a source of
// the owner's), each with a colour and two flags.
namespace sources {

// Whether the booking source of that name (trimmed, case ignored) is a paying
// platform: it collects the guest's payment and pays out a net amount. False
// when no source has that name.
bool estVersementPlateforme(const QString& nomSource);

// Whether the name designates a known platform that collects the tourist tax itself.
bool plateformeCollecteTaxe(const QString& nomSource);

} // namespace sources
