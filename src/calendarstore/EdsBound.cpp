/*
 * Limits blocking calls with a watchdog thread and turns their failures into sentences for the
 * owner. The thread sleeps until the destructor reports the end or the time runs out, and cancels
 * only in the second case. Both threads share m_done and m_expired under m_mutex; describe reads
 * m_expired to tell a timeout from another failure.
 */
#include "calendarstore/EdsBound.h"

#include "calendarstore/CalendarErrors.h"

#include <cstring>

EdsBound::EdsBound(int boundMs) : m_cancellable(g_cancellable_new())
{
    m_watchdog = std::thread([this, boundMs] {
        std::unique_lock lock(m_mutex);
        // The predicate ignores spurious wake-ups, and returns at once if the destructor set
        // m_done before this wait began.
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
    // The join comes before the unref, as the thread may still be cancelling the object.
    m_watchdog.join();
    g_object_unref(m_cancellable);
}

bool edsServiceGone(const GError* error)
{
    if (!error)
        return false;
    if (error->domain == G_DBUS_ERROR) {
        switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_REPLY:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_NO_SERVER:
        // The process is there but no longer serves the calendar opened
        // before (the factory that made it has ended).
        case G_DBUS_ERROR_UNKNOWN_OBJECT:
        case G_DBUS_ERROR_UNKNOWN_INTERFACE:
        case G_DBUS_ERROR_UNKNOWN_METHOD:
            return true;
        default:
            return false;
        }
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CLOSED))
        return true;
    // A client's proxy whose name has lost its owner says so in its message
    // alone, under the generic code.
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED) && error->message &&
           std::strstr(error->message, "without an owner");
}

QString edsDescribe(GError* error, bool expired)
{
    // The timeout is tested first: a cancelled call brings an error of its own, whose message
    // would otherwise be shown.
    QString text;
    if (expired)
        text = calendarerrors::timedOut();
    else if (!error || edsServiceGone(error) || !error->message || !*error->message)
        text = calendarerrors::serviceUnavailable();
    else
        text = calendarerrors::fromService(QString::fromUtf8(error->message));
    if (error)
        g_error_free(error);
    return text;
}

QString EdsBound::describe(GError* error) const
{
    bool expired = false;
    {
        std::lock_guard lock(m_mutex);
        expired = m_expired;
    }
    return edsDescribe(error, expired);
}
