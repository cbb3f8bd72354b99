#pragma once

#include <functional>

class QWidget;
class Reservation;

// Opens a stay, or a new one, in the reservation form. The pages that show
// stays (the reservations page, the month grid, the directory) call ouvrir()
// and ouvrirNouveau(); the reservation form installs the openers that present
// it. Until one is installed, its call does nothing.
namespace ouverturesejour {

using Ouvreur = std::function<void(Reservation& sejour, QWidget* parent)>;
using OuvreurNouveau = std::function<void(QWidget* parent)>;

// Replaces the opener (an empty one removes it).
void definirOuvreur(Ouvreur ouvreur);
bool ouvreurDefini();

// Opens the stay over the parent's window, through the opener in place.
void ouvrir(Reservation& sejour, QWidget* parent);

// The same for the form of a new stay.
void definirOuvreurNouveau(OuvreurNouveau ouvreur);
bool ouvreurNouveauDefini();
void ouvrirNouveau(QWidget* parent);

} // namespace ouverturesejour
