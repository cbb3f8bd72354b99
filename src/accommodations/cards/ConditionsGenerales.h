#pragma once

class Settings;

// Whether an accommodation's contracts use the common general conditions or
// its own text, the check box of its general-conditions card.
namespace conditionsgenerales {

// True while its termsAndConditions is blank or absent.
bool utiliserConditionsCommunes(const Settings& gite);

// On: forgets its own text. Off: gives it a copy of the common conditions to
// start from.
void definirConditionsCommunes(Settings& gite, bool communes);

} // namespace conditionsgenerales
