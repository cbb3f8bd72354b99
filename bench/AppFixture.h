#pragma once

#include <QElapsedTimer>

#include <functional>

class QApplication;

// Points the application's folders (HOME, XDG) at a fresh temporary home
// holding a copy of the cached store of that many stays (none for 0). Call
// before the QApplication exists.
void preparerDossierApplication(int stays);

// The application object set up as main() sets it up (name, French locale,
// light appearance, alert presenter, activation).
void configurerApplication(QApplication& app);

// Calls `apres` once, right after the first paint that reaches the screen.
void apresPremierePeinture(std::function<void()> apres);

// Removes "--stays=N" from the arguments and returns N (or `defaut`).
int extraireNombreSejours(int& argc, char** argv, int defaut);
