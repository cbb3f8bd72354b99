#pragma once

#include "calendarstore/CalendarObjects.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

// The desktop calendar service as the calendar synchronisation sees it: its
// accounts, its calendars for events and their events. Every call runs on the
// main thread and returns within its bound; a failing call gives false (or
// nothing) with a sentence for the owner in `error`.
//
// Saving or removing an event without committing stages the change; commit()
// writes every staged change at once (per calendar and kind of change, in
// requests of a few hundred events) and, whatever its outcome, leaves nothing
// staged. Queries read what
// was committed. reset() drops the staged changes.
//
// The asynchronous forms hand their answer to a callback later on the main
// thread, never from inside the call; the window keeps drawing meanwhile. No
// answer comes once the store is destroyed.
class CalendarStore : public QObject
{
    Q_OBJECT
public:
    using Reply = std::function<void(bool ok, const QString& error)>;
    using AccessReply = std::function<void(bool granted)>;
    using EventsReply = std::function<void(const QList<CalendarEvent>& events, const QString& error)>;

    explicit CalendarStore(QObject* parent = nullptr) : QObject(parent) {}
    ~CalendarStore() override = default;

    // Access to the events; asking for it answers through `reply`.
    virtual CalendarAccess accessStatus() = 0;
    virtual void requestAccess(AccessReply reply) = 0;

    // Accounts, and calendars for events with their account.
    virtual QList<CalendarSource> sources() = 0;
    virtual QList<Calendar> calendars() = 0;
    virtual std::optional<Calendar> calendar(const QString& identifier) = 0;
    virtual std::optional<Calendar> defaultCalendar() = 0;
    // Saves at once; a new calendar (empty identifier) is created in
    // `calendar.source` and receives its identifier.
    virtual bool saveCalendar(Calendar& calendar, QString* error = nullptr) = 0;
    // Lets the accounts that mirror a server fetch what changed there.
    virtual void refreshSourcesIfNecessary() = 0;

    virtual std::optional<CalendarEvent> event(const QString& identifier) = 0;
    // The events of these calendars that overlap [from, to), ordered by start.
    // When a calendar could not be read, `error` says why: the list is then
    // not the whole answer (a caller must not take the events as gone).
    virtual QList<CalendarEvent> events(const QStringList& calendarIdentifiers, const QDateTime& from,
                                        const QDateTime& to, QString* error = nullptr) = 0;
    // A new event (empty identifier) receives its identifier, even uncommitted.
    virtual bool saveEvent(CalendarEvent& event, bool commit, QString* error = nullptr) = 0;
    virtual bool removeEvent(const CalendarEvent& event, bool commit, QString* error = nullptr) = 0;
    virtual bool commit(QString* error = nullptr) = 0;
    virtual void reset() = 0;

    // Asynchronous forms of the long calls. These defaults run the blocking
    // call and post its answer; a store over a remote service overrides them.
    virtual void eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                             EventsReply reply);
    virtual void commitAsync(Reply reply);
    using EventReply = std::function<void(const std::optional<CalendarEvent>& event)>;
    virtual void eventAsync(const QString& identifier, EventReply reply);

    // The forms of the calls that only a store over a remote service makes
    // wait: this default runs the blocking call and answers from inside it;
    // a store that would wait answers later instead.
    //
    // `opened` runs once the store has opened what the other calls need,
    // or found that it cannot (accessStatus() then says so at once).
    virtual void openAsync(std::function<void()> opened);
    using CalendarReply = std::function<void(bool ok, const Calendar& calendar, const QString& error)>;
    // saveCalendar(), the saved calendar (with its identifier) in the answer.
    virtual void saveCalendarAsync(const Calendar& calendar, CalendarReply reply);

Q_SIGNALS:
    // The accounts, the calendars or the events of a watched calendar changed,
    // whoever changed them (this process included). Bursts come as one signal.
    void changed();
    // The service went away: its process ended, or a call found it gone. What
    // the store held of it is dropped and opened again by the next call, which
    // starts the service anew; the calls that failed meanwhile are not redone.
    void serviceLost();
};
