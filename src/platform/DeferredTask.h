#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Work that waits a fixed delay on the main thread; scheduling it again before
// it ran replaces the pending run (the latest change wins), cancel() drops it.
class DeferredTask : public QObject
{
    Q_OBJECT
public:
    explicit DeferredTask(int delayMs, QObject* parent = nullptr);

    void schedule(std::function<void()> work);
    void cancel();
    // Runs the pending work now, instead of at the end of its delay; nothing
    // when none is pending.
    void flush();
    bool isPending() const { return m_timer.isActive(); }
    int delayMs() const { return m_timer.interval(); }

private:
    QTimer m_timer;
    std::function<void()> m_work;
};
