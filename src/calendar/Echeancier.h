#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

// The time and the delays the calendar synchronisation waits on. The
// application uses the system clock and the event loop's timers; a test
// answers with a clock of its own and moves it by hand, so that waits of
// seconds cost nothing.
class Echeancier
{
public:
    // One single-shot wait: starting it again replaces the pending run.
    class Delai
    {
    public:
        virtual ~Delai() = default;
        virtual void demarrer(int delaiMs, std::function<void()> travail) = 0;
        virtual void annuler() = 0;
        virtual bool enAttente() const = 0;
    };

    virtual ~Echeancier() = default;
    virtual QDateTime maintenant() const = 0;
    virtual std::unique_ptr<Delai> creerDelai() = 0;

    // The application clock (appclock::now) and QTimer on the main thread.
    static std::unique_ptr<Echeancier> systeme();
};
