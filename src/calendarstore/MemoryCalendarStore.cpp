#include "calendarstore/MemoryCalendarStore.h"

#include "calendarstore/CalendarErrors.h"

#include <QMetaObject>

#include <algorithm>

MemoryCalendarStore::MemoryCalendarStore(QObject* parent) : CalendarStore(parent)
{
    const CalendarSource local{QStringLiteral("local"), QStringLiteral("Sur cet ordinateur"),
                               CalendarSourceType::Local};
    m_sources.append(local);
    Calendar personal{QStringLiteral("personnel"), QStringLiteral("Personnel"), QColor(0x62, 0xa0, 0xea), local};
    m_calendars.insert(personal.identifier, personal);
    m_defaultCalendar = personal.identifier;
    // Like the desktop service, several changes in one turn of the event loop
    // are reported once.
    m_changeSignal.setSingleShot(true);
    m_changeSignal.setInterval(0);
    connect(&m_changeSignal, &QTimer::timeout, this, &CalendarStore::changed);
}

void MemoryCalendarStore::requestAccess(AccessReply reply)
{
    m_access = m_requestAnswer ? CalendarAccess::FullAccess : CalendarAccess::Denied;
    QMetaObject::invokeMethod(
        this, [reply = std::move(reply), granted = m_requestAnswer] { reply(granted); }, Qt::QueuedConnection);
}

QList<CalendarSource> MemoryCalendarStore::sources()
{
    return granted() ? m_sources : QList<CalendarSource>{};
}

QList<Calendar> MemoryCalendarStore::calendars()
{
    return granted() ? m_calendars.values() : QList<Calendar>{};
}

std::optional<Calendar> MemoryCalendarStore::calendar(const QString& identifier)
{
    if (!granted())
        return std::nullopt;
    const auto it = m_calendars.constFind(identifier);
    if (it == m_calendars.cend())
        return std::nullopt;
    return *it;
}

std::optional<Calendar> MemoryCalendarStore::defaultCalendar()
{
    return calendar(m_defaultCalendar);
}

bool MemoryCalendarStore::saveCalendar(Calendar& calendar, QString* error)
{
    if (!granted())
        return calendarerrors::fail(error, calendarerrors::serviceUnavailable());
    if (calendar.identifier.isEmpty()) {
        const auto source = std::find_if(m_sources.cbegin(), m_sources.cend(), [&](const CalendarSource& s) {
            return s.identifier == calendar.source.identifier;
        });
        if (source == m_sources.cend())
            return calendarerrors::fail(error, calendarerrors::noSuchSource());
        calendar.source = *source;
        calendar.identifier = QStringLiteral("calendrier-%1").arg(m_nextIdentifier++);
    } else if (!m_calendars.contains(calendar.identifier)) {
        return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    } else {
        calendar.source = m_calendars.value(calendar.identifier).source;
    }
    m_calendars.insert(calendar.identifier, calendar);
    noteChange();
    return true;
}

bool MemoryCalendarStore::reachable(QString* error)
{
    if (!m_serviceGone)
        return true;
    Q_EMIT serviceLost();
    return calendarerrors::fail(error, calendarerrors::serviceUnavailable());
}

std::optional<CalendarEvent> MemoryCalendarStore::event(const QString& identifier)
{
    if (!granted() || !reachable(nullptr))
        return std::nullopt;
    const auto it = m_events.constFind(identifier);
    if (it == m_events.cend())
        return std::nullopt;
    return *it;
}

QList<CalendarEvent> MemoryCalendarStore::events(const QStringList& calendarIdentifiers, const QDateTime& from,
                                                 const QDateTime& to, QString* error)
{
    QList<CalendarEvent> found;
    if (!granted()) {
        calendarerrors::fail(error, calendarerrors::serviceUnavailable());
        return found;
    }
    if (!calendarIdentifiers.isEmpty() && !reachable(error))
        return found;
    for (const QString& identifier : calendarIdentifiers) {
        if (!m_calendars.contains(identifier))
            calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    }
    for (const CalendarEvent& e : std::as_const(m_events)) {
        if (calendarIdentifiers.contains(e.calendarIdentifier) && calendarobjects::overlaps(e, from, to))
            found.append(e);
    }
    std::sort(found.begin(), found.end(), [](const CalendarEvent& a, const CalendarEvent& b) {
        return a.start != b.start ? a.start < b.start : a.identifier < b.identifier;
    });
    return found;
}

bool MemoryCalendarStore::saveEvent(CalendarEvent& event, bool commitNow, QString* error)
{
    if (!granted())
        return calendarerrors::fail(error, calendarerrors::serviceUnavailable());
    if (!m_calendars.contains(event.calendarIdentifier))
        return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    if (!event.identifier.isEmpty() && m_events.contains(event.identifier) &&
        m_events.value(event.identifier).calendarIdentifier != event.calendarIdentifier)
        return calendarerrors::fail(error, calendarerrors::cannotMoveEvent());
    if (event.identifier.isEmpty())
        event.identifier = event.calendarIdentifier + QStringLiteral("/évènement-%1").arg(m_nextIdentifier++);
    calendarobjects::normaliseAllDay(event);
    m_staged.append({false, event});
    return !commitNow || commit(error);
}

bool MemoryCalendarStore::removeEvent(const CalendarEvent& event, bool commitNow, QString* error)
{
    if (event.identifier.isEmpty())
        return calendarerrors::fail(error, calendarerrors::noSuchEvent());
    m_staged.append({true, event});
    return !commitNow || commit(error);
}

bool MemoryCalendarStore::apply(const Change& change, QString* error)
{
    if (change.removal) {
        if (!m_events.remove(change.event.identifier))
            return calendarerrors::fail(error, calendarerrors::noSuchEvent());
        return true;
    }
    if (!m_calendars.contains(change.event.calendarIdentifier))
        return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    m_events.insert(change.event.identifier, change.event);
    return true;
}

bool MemoryCalendarStore::commit(QString* error)
{
    const QList<Change> staged = std::exchange(m_staged, {});
    if (!staged.isEmpty() && !reachable(error))
        return false;
    if (!m_failure.isEmpty())
        return calendarerrors::fail(error, std::exchange(m_failure, {}));
    bool ok = true;
    QString first;
    for (const Change& change : staged) {
        QString failure;
        if (!apply(change, &failure) && ok) {
            ok = false;
            first = failure;
        }
    }
    if (!staged.isEmpty())
        noteChange();
    return ok || calendarerrors::fail(error, first);
}

void MemoryCalendarStore::removeCalendarFromOutside(const QString& identifier)
{
    if (!m_calendars.remove(identifier))
        return;
    m_events.removeIf([&](const auto& it) { return it.value().calendarIdentifier == identifier; });
    if (m_defaultCalendar == identifier)
        m_defaultCalendar.clear();
    noteChange();
}

void MemoryCalendarStore::noteChange()
{
    m_changeSignal.start();
}
