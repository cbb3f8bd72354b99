#include "calendarstore/CalendarObjects.h"

namespace calendarobjects {

void normaliseAllDay(CalendarEvent& event)
{
    if (!event.allDay || !event.start.isValid())
        return;
    const QDate first = event.start.date();
    QDate last = event.end.isValid() ? event.end.date() : first;
    if (last < first)
        last = first;
    event.start = first.startOfDay();
    event.end = last.addDays(1).startOfDay().addSecs(-1);
}

bool overlaps(const CalendarEvent& event, const QDateTime& from, const QDateTime& to)
{
    const QDateTime end = event.end.isValid() && event.end > event.start ? event.end : event.start;
    return event.start < to && (end > from || (end == event.start && event.start >= from));
}

} // namespace calendarobjects
