#include "model/SourcesReservation.h"

// Placeholder until the booking-source list lands: no source is a paying
// platform, no name is a known platform.
namespace sources {

bool estVersementPlateforme(const QString&)
{
    return false;
}

bool plateformeCollecteTaxe(const QString&)
{
    return false;
}

} // namespace sources
