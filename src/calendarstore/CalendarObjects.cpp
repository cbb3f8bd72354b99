#include "calendarstore/CalendarObjects.h"

#include <algorithm>
#include <utility>
#include <vector>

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

void sortByStart(QList<CalendarEvent>& events)
{
    // Each start read once as an instant: comparing thousands of local
    // times would convert each of them again at every comparison. An
    // invalid start comes first, as it compares below every valid one.
    struct Key
    {
        bool valid = false;
        qint64 instant = 0;
        qsizetype index = 0;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(events.size()));
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QDateTime& start = events.at(i).start;
        keys.push_back({start.isValid(), start.isValid() ? start.toMSecsSinceEpoch() : 0, i});
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.valid != b.valid || a.instant != b.instant)
            return std::pair(a.valid, a.instant) < std::pair(b.valid, b.instant);
        return events.at(a.index).identifier < events.at(b.index).identifier;
    });
    QList<CalendarEvent> sorted;
    sorted.reserve(events.size());
    for (const Key& k : keys)
        sorted.append(std::move(events[k.index]));
    events = std::move(sorted);
}

} // namespace calendarobjects
