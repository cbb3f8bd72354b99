#include "calendarstore/EdsBound.h"

#include "calendarstore/CalendarErrors.h"

EdsBound::EdsBound(int boundMs) : m_cancellable(g_cancellable_new())
{
    m_watchdog = std::thread([this, boundMs] {
        std::unique_lock lock(m_mutex);
        if (!m_finished.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return m_done; })) {
            m_expired = true;
            g_cancellable_cancel(m_cancellable);
        }
    });
}

EdsBound::~EdsBound()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    m_watchdog.join();
    g_object_unref(m_cancellable);
}

QString EdsBound::describe(GError* error) const
{
    bool expired = false;
    {
        std::lock_guard lock(m_mutex);
        expired = m_expired;
    }
    QString text;
    if (expired)
        text = calendarerrors::timedOut();
    else if (error && error->message && *error->message)
        text = calendarerrors::fromService(QString::fromUtf8(error->message));
    else
        text = calendarerrors::serviceUnavailable();
    if (error)
        g_error_free(error);
    return text;
}
