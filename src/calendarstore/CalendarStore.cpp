/*
 * Builds default asynchronous forms on the blocking calls. Queries and commits do their work
 * before returning and queue only the answer, while openAsync and saveCalendarAsync answer before
 * they return.
 */
#include "calendarstore/CalendarStore.h"

#include <QMetaObject>

void CalendarStore::eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                                EventsReply reply)
{
    QString error;
    QList<CalendarEvent> found = events(calendarIdentifiers, from, to, &error);
    // The results are captured by value, since the locals are gone when the event loop delivers
    // them.
    QMetaObject::invokeMethod(
        this, [reply = std::move(reply), found = std::move(found), error] { reply(found, error); },
        Qt::QueuedConnection);
}

void CalendarStore::commitAsync(Reply reply)
{
    QString error;
    const bool ok = commit(&error);
    QMetaObject::invokeMethod(
        this, [reply = std::move(reply), ok, error] { reply(ok, error); }, Qt::QueuedConnection);
}

void CalendarStore::eventAsync(const QString& identifier, EventReply reply)
{
    std::optional<CalendarEvent> found = event(identifier);
    QMetaObject::invokeMethod(
        this, [reply = std::move(reply), found = std::move(found)] { reply(found); }, Qt::QueuedConnection);
}

void CalendarStore::openAsync(std::function<void()> opened)
{
    opened();
}

void CalendarStore::saveCalendarAsync(const Calendar& calendar, CalendarReply reply)
{
    // Works on a copy because saveCalendar writes the new identifier into its argument.
    Calendar saved = calendar;
    QString error;
    const bool ok = saveCalendar(saved, &error);
    reply(ok, saved, error);
}
