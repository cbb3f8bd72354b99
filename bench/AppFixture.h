#pragma once

#include <QElapsedTimer>
#include <QString>

#include "app/Navigation.h"

#include <functional>
#include <utility>
#include <vector>

class ObjectContext;
class QApplication;
class QWidget;
class TavronikApp;

// Points the application's folders (HOME, XDG) at a fresh temporary home
// holding a copy of the cached store of that many stays (none for 0). Call
// before the QApplication exists. With a home folder given, that one is used
// and kept: a store already in it is left as the last start left it (a
// usual start rather than the first one).
void preparerDossierApplication(int stays, const QString& dossierMaison = {});

// The application object set up as main() sets it up (name, French locale,
// light appearance, alert presenter, activation).
void configurerApplication(QApplication& app);

// Starts the application as main() does, and returns once its first frame
// is painted and the launch overlay is gone (it hides a few seconds later,
// longer at a first start, then fades: until then it is painted with every
// page), and the forms made ready for their first opening after it (unless
// `attendrePrechauffage` is false).
void demarrerFenetre(TavronikApp& tavronik, bool attendrePrechauffage = true);

// Every page by its name, in the sidebar's order from the one after the
// dashboard, the dashboard (where the window opens) last.
std::vector<std::pair<const char*, SidebarItem>> pagesTourComplet();

// Every event posted so far handled (widgets let go included, as the event
// loop does), then the widget painted at once; then what that frame posted
// (a text wrapped at its new width asking its layout for another height),
// up to the settled frame.
void peindreJusquAuRepos(QWidget& w);

// The event loop run for that long: what was deferred (a list laid out, a
// form's delayed work) is done.
void attendre(int ms);

// Calls `apres` once, right after the first paint that reaches the screen.
void apresPremierePeinture(std::function<void()> apres);

// Removes "--stays=N" from the arguments and returns N (or `defaut`).
int extraireNombreSejours(int& argc, char** argv, int defaut);

// One invoice for every fourth stay of the store, as an owner who invoices a
// share of the stays; nothing when invoices are already there.
void facturerUnSejourSurQuatre(ObjectContext& contexte);
