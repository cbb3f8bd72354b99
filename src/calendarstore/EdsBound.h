#pragma once

// GLib before Qt: its headers use names that Qt's keywords would take.
#include <gio/gio.h>

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// True when a call failed because the process that served it is gone (it
// ended, or left the bus): a client opened on it before is of no more use.
bool edsServiceGone(const GError* error);

// The owner's sentence for a failed call: the bound's when it ran out, the
// service's absence when it is gone, else the service's own words as the
// detail of a French sentence. Frees the error.
QString edsDescribe(GError* error, bool expired);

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
    // edsDescribe, the bound having run out or not.
    QString describe(GError* error) const;

private:
    GCancellable* m_cancellable;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_expired = false;
    std::thread m_watchdog;
};
