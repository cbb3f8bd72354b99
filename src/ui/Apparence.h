#pragma once

#include <QPalette>

class QApplication;

// The application always looks light, whatever the desktop's theme: the
// Fusion style with its own light palette on every window.
namespace apparence {

QPalette paletteClaire();

// Sets the style and the palette for the whole application.
void appliquerApparenceClaire(QApplication& app);

} // namespace apparence
