#pragma once

#include "app/EtatSplash.h"

#include <QWidget>

class QVariantAnimation;
class UserDefaults;

// The launch overlay laid over the main view: the logo and the line
// "Gestion de locations saisonnières" grow and fade in on the light
// background, then the whole overlay fades out and goes. A click on it
// dismisses it at once. The main view under it is built and working from
// the moment it grows (in the main window, right after its first frame).
class SplashView : public QWidget
{
    Q_OBJECT
public:
    // Covers its parent (the main window's content) until it goes.
    SplashView(UserDefaults& defaults, QWidget* parent);

    const EtatSplash& etat() const { return m_etat; }
    // Starts the fade-out, unless it already started or the overlay is gone.
    void hideSplash();
    // The view under it is built after its first frame: the growth, the
    // record of the first launch and the hide delay wait for contenuPret()
    // rather than start when it is shown.
    void attendreContenu() { m_attenteContenu = true; }
    void contenuPret();

Q_SIGNALS:
    // The overlay has gone (it then deletes itself).
    void termine();
    // Its first frame is painted: while it is opaque, the view under it is
    // not painted at all.
    void premiereImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startAnimation();
    void setOpaciteAffichee(double opacite);

    EtatSplash m_etat;
    bool m_demarre = false;
    bool m_attenteContenu = false;
    // What is drawn, moving towards the state's values.
    double m_scaleAffichee = 0.75;
    double m_contenuAffiche = 0;
    double m_opaciteAffichee = 1;
    bool m_peinte = false;
};
