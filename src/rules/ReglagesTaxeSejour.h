#pragma once

#include "rules/TraitementMineurs.h"

class Settings;

// The two tourist-tax settings of an accommodation kept in the user defaults
// ("taxe_chambres_" and "taxe_mineurs_" + the accommodation key) rather than
// in its stored record.
namespace reglagestaxesejour {

// The rooms taxed per night: the integer stored, 1 when absent or below 2.
int nombreChambresTaxe(const Settings* gite);
// Stores the rooms taxed per night, a count below 2 as 1.
void definirNombreChambresTaxe(int nombre, const Settings* gite);

// How minors count: always exempt in France (whatever is stored) and without
// an accommodation; elsewhere the treatment stored, exempt when absent or
// unrecognised.
TraitementMineurs traitementMineursTaxe(const Settings* gite);
// Stores the treatment of minors as its raw value.
void definirTraitementMineursTaxe(TraitementMineurs traitement, const Settings* gite);

} // namespace reglagestaxesejour
