#pragma once

class Settings;

// The maximum capacity of an accommodation, a 16-bit count of persons that
// the card's stepper moves by one between 1 and the attribute's limit.
namespace capacite {

inline constexpr int kCapaciteMaximum = 32767;

bool peutDiminuer(const Settings& gite);
bool peutAugmenter(const Settings& gite);
// One person less; nothing below 2. Returns whether it changed.
bool diminuer(Settings& gite);
// One person more; nothing at the limit. Returns whether it changed.
bool augmenter(Settings& gite);

} // namespace capacite
