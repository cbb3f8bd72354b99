#pragma once

class UserDefaults;

// The launch overlay's state and timings, apart from its drawing. The first
// launch on a computer plays the slow version; later ones the quick one.
// Opacities and scale are the values the overlay moves to: the drawing
// animates towards them.
class EtatSplash
{
public:
    static constexpr int kDureeDisparitionMs = 800;

    // Reads "splashDejaVu" once.
    explicit EtatSplash(UserDefaults& defaults);

    bool premierLancement() const { return m_premierLancement; }
    // The growth and fade-in: 1.5 s the first time, else 0.5 s.
    int dureeApparitionMs() const { return m_premierLancement ? 1500 : 500; }
    // From the first showing to the fade-out: 3.0 s the first time, else 1.9 s.
    int delaiMasquageMs() const { return m_premierLancement ? 3000 : 1900; }

    // When the overlay is first shown: reveal the content and record
    // "splashDejaVu".
    void demarrer();
    // A click or the scheduled hide: true when the fade-out starts now; false
    // when the overlay is already gone or fading.
    bool masquer();
    // The fade-out is over: the overlay goes.
    void terminer() { m_isActive = true; }

    bool isActive() const { return m_isActive; }
    double scale() const { return m_scale; }
    double contentOpacity() const { return m_contentOpacity; }
    double splashOpacity() const { return m_splashOpacity; }

private:
    UserDefaults& m_defaults;
    bool m_premierLancement;
    bool m_isActive = false;
    double m_scale = 0.75;
    double m_contentOpacity = 0;
    double m_splashOpacity = 1;
};
