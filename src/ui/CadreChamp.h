#pragma once

class QLineEdit;

// The frame and background of a one-line field, drawn by the style once per
// size, state and palette into an image kept for the next fields alike, then
// copied: a page of fields paints each frame in one copy instead of stroking
// its rounded outline again. Over an opaque white or black background the
// copy gives the pixels the style draws; elsewhere the few half-covered
// pixels of the rounded corners may differ by one level.
namespace cadrechamp {

void copierDUneImage(QLineEdit* champ);

} // namespace cadrechamp
