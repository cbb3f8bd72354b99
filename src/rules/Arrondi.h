#pragma once

#include <cmath>

namespace arrondi {

// Rounds to the cent, half away from zero, on the double as computed: 0.125
// gives 0.13 but 1.005 gives 1.0, since 1.005 × 100 is 100.49999999999999.
// Every amount of the rules is computed in full first, then rounded once.
inline double arrondiAuCentime(double valeur)
{
    return std::round(valeur * 100) / 100;
}

} // namespace arrondi
