/*
 * Implements the waits on single-shot QTimers and reads the time from the application clock. Each
 * creerDelai() call gives its caller a separate wait, so starting or cancelling one leaves the
 * others alone.
 */
#include "calendar/Echeancier.h"

#include "platform/Clock.h"

#include <QTimer>

namespace {

class DelaiSysteme : public Echeancier::Delai
{
public:
    DelaiSysteme()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The work may start this wait again: take it out first.
            auto travail = std::exchange(m_travail, nullptr);
            if (travail)
                travail();
        });
    }
    void demarrer(int delaiMs, std::function<void()> travail) override
    {
        // Replacing the work and restarting the timer together means a second call drops the first
        // work, which never runs.
        m_travail = std::move(travail);
        m_timer.start(delaiMs);
    }
    void annuler() override
    {
        m_timer.stop();
        m_travail = nullptr;
    }
    bool enAttente() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_travail;
};

class EcheancierSysteme : public Echeancier
{
public:
    QDateTime maintenant() const override { return appclock::now(); }
    std::unique_ptr<Delai> creerDelai() override { return std::make_unique<DelaiSysteme>(); }
};

} // namespace

std::unique_ptr<Echeancier> Echeancier::systeme()
{
    return std::make_unique<EcheancierSysteme>();
}
