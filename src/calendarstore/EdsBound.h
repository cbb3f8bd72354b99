#pragma once

// GLib before Qt: its headers use names that Qt's keywords would take.
#include <gio/gio.h>

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A cancellable that cancels itself when its bound runs out, so that a
// blocking call to the calendar service never holds the main thread longer.
// A watchdog thread only flips the cancellable (GLib allows it from any
// thread); the call itself stays on the caller's thread.
class EdsBound
{
public:
    explicit EdsBound(int boundMs);
    ~EdsBound();
    EdsBound(const EdsBound&) = delete;
    EdsBound& operator=(const EdsBound&) = delete;

    GCancellable* cancellable() const { return m_cancellable; }
    // The owner's sentence for a failed call: the service's own, or the
    // bound's when it ran out. Frees the error.
    QString describe(GError* error) const;

private:
    GCancellable* m_cancellable;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_expired = false;
    std::thread m_watchdog;
};
