#pragma once

#include "ui/Crochet.h"

class QWidget;
class Reservation;

// Opens a stay, or a new one, in the reservation form. Every page that shows
// stays (the reservations page, the month grids, the directory, the
// dashboard, the reminders) calls these; the application installs the
// openers that present the form over the parent's window (the rule of
// ui/Crochet.h). Until one is installed, a call does nothing.
//     ouverturesejour::ouvreur().appeler(sejour, this);
namespace ouverturesejour {

Crochet<void(Reservation& sejour, QWidget* parent)>& ouvreur();
Crochet<void(QWidget* parent)>& ouvreurNouveau();

} // namespace ouverturesejour
