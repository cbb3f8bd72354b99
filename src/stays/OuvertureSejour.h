#pragma once

#include <functional>

class QWidget;
class Reservation;

// Opens a stay in the reservation form. The pages that show stays (the month
// grid, the directory) call ouvrir(); the reservation form installs the opener
// that presents itself. Until one is installed, ouvrir() does nothing.
namespace ouverturesejour {

using Ouvreur = std::function<void(Reservation& sejour, QWidget* parent)>;

// Replaces the opener (an empty one removes it).
void definirOuvreur(Ouvreur ouvreur);
bool ouvreurDefini();

// Opens the stay over the parent's window, through the opener in place.
void ouvrir(Reservation& sejour, QWidget* parent);

} // namespace ouverturesejour
