#pragma once

#include "app/EnvironnementPage.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class RootView;
class SplashView;

// The main window, 1250 × 900 at start: the main view under its launch
// overlay, and the menu commands that open the settings and help windows.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const EnvironnementPage& environnement, QWidget* parent = nullptr);

    RootView* rootView() const { return m_root; }
    // The launch overlay while it is shown; null once it has gone.
    SplashView* splash() const;
    QAction* actionParametres() const { return m_actionParametres; }
    QAction* actionAide() const { return m_actionAide; }

Q_SIGNALS:
    void parametresDemandes();
    void aideDemandee();

private:
    void installerCommandes();

    ObjectContext& m_context;
    RootView* m_root = nullptr;
    QPointer<SplashView> m_splash;
    QAction* m_actionParametres = nullptr;
    QAction* m_actionAide = nullptr;
};
