#pragma once

#include "ui/Crochet.h"

class QWidget;
class Reservation;

// Opens a stay in the reservation form (of stays, above the reminders
// window of calendar that calls it too). Every page that shows stays (the
// reservations page, the month grids, the dashboard, the revenue and
// tourist-tax pages, the reminders) calls it; the application installs the
// opener that presents the form over the parent's window (the rule of
// ui/Crochet.h).
//     ouverturesejour::ouvreur().appeler(sejour, this);
namespace ouverturesejour {

Crochet<void(Reservation& sejour, QWidget* parent)>& ouvreur();

} // namespace ouverturesejour
