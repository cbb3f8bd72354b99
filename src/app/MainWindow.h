#pragma once

#include "app/EnvironnementPage.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>

class QAction;
class RootView;
class SplashView;

// The main window: the main view under its launch overlay, and the menu
// commands that open the settings and help windows. It opens at 1250 × 900
// when the screen has room, else at the room there is, or where the owner
// left it (kept in the preferences when it closes).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const EnvironnementPage& environnement, QWidget* parent = nullptr);

    // The main view. Under the launch overlay it is built right after the
    // window's first frame (the overlay hides it until then); asked for
    // earlier, it is built at once.
    RootView* rootView();
    // The launch overlay while it is shown; null once it has gone.
    SplashView* splash() const;
    QAction* actionParametres() const { return m_actionParametres; }
    QAction* actionAide() const { return m_actionAide; }

Q_SIGNALS:
    void parametresDemandes();
    void aideDemandee();
    // The window's first frame is on the screen and the main view built
    // (one event-loop turn after the frame was painted): what need not be
    // ready for the first frame starts here.
    void premiereImageAffichee();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placer(const QMargins& cadre);
    void ajusterAuCadre();
    void garderPlace();
    void installerCommandes();
    void premiereImage();
    void donnerFocusInitial();

    EnvironnementPage m_environnement;
    ObjectContext& m_context;
    QWidget* m_contenu = nullptr;
    RootView* m_root = nullptr;
    bool m_premiereImage = false;
    // The frame the window was placed with, before it could be measured.
    QMargins m_cadreSuppose;
    QPointer<SplashView> m_splash;
    QAction* m_actionParametres = nullptr;
    QAction* m_actionAide = nullptr;
};
