/*
 * Holds one pending closure and a single-shot timer; the timeout, or an early flush, takes the
 * closure out and runs it.
 */
#include "platform/DeferredTask.h"

DeferredTask::DeferredTask(int delayMs, QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Emptied before the call, so that work scheduling itself again keeps its new closure.
        auto work = std::move(m_work);
        m_work = nullptr;
        if (work)
            work();
    });
}

void DeferredTask::schedule(std::function<void()> work)
{
    m_work = std::move(work);
    m_timer.start();
}

void DeferredTask::cancel()
{
    m_timer.stop();
    m_work = nullptr;
}

void DeferredTask::flush()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    auto work = std::move(m_work);
    m_work = nullptr;
    if (work)
        work();
}
