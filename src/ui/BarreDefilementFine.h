#pragma once

class QAbstractScrollArea;

// The pages' scroll bars drawn thin over their white cards, as overlay
// scroll bars are: a rounded grey handle, no arrows and no trough, so the
// rounded corners of the card stay visible.
namespace barredefilementfine {

void appliquer(QAbstractScrollArea& zone);

} // namespace barredefilementfine
