#include "calendarstore/CalendarStore.h"

#include <QMetaObject>

void CalendarStore::eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                                EventsReply reply)
{
    QList<CalendarEvent> found = events(calendarIdentifiers, from, to);
    QMetaObject::invokeMethod(
        this, [reply = std::move(reply), found = std::move(found)] { reply(found); }, Qt::QueuedConnection);
}

void CalendarStore::commitAsync(Reply reply)
{
    QString error;
    const bool ok = commit(&error);
    QMetaObject::invokeMethod(
        this, [reply = std::move(reply), ok, error] { reply(ok, error); }, Qt::QueuedConnection);
}
