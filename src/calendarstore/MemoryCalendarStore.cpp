/*
 * Keeps calendars and events in memory and answers the store interface from them. Writes go in two
 * steps: saveEvent() and removeEvent() append to m_staged, and commit() takes that list and
 * applies it to m_events, in one go or, for commitAsync(), in time slices through m_applying. The
 * calls that read or commit events run settle() first, so a sliced commit under way is finished
 * before they look at m_events. Changes that are applied pass through noteChange(), whose timer
 * emits the changed signal from a later turn of the event loop.
 */
#include "calendarstore/MemoryCalendarStore.h"

#include "calendarstore/CalendarErrors.h"
#include "platform/TrancheTravail.h"

#include <QElapsedTimer>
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
    // With a zero interval the timeout waits for control to return to the event loop, so listeners
    // are never called from inside the method that made the change.
    m_changeSignal.setInterval(0);
    connect(&m_changeSignal, &QTimer::timeout, this, &CalendarStore::changed);
}

void MemoryCalendarStore::requestAccess(AccessReply reply)
{
    // The access changes at once, while the reply arrives from the event loop with the answer
    // captured here: a later setRequestAnswer() does not alter it.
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
    // An empty identifier means a new calendar, which needs a known source; any other must name a
    // calendar already held.
    if (calendar.identifier.isEmpty()) {
        const auto source = std::find_if(m_sources.cbegin(), m_sources.cend(), [&](const CalendarSource& s) {
            return s.identifier == calendar.source.identifier;
        });
        if (source == m_sources.cend())
            return calendarerrors::fail(error, calendarerrors::noSuchSource());
        calendar.source = *source;
        // The counter is shared with saveEvent(), so numbers are not consecutive per kind: a first
        // new calendar gets "calendrier-1" and the first event then saved in it
        // "calendrier-1/évènement-2".
        calendar.identifier = QStringLiteral("calendrier-%1").arg(m_nextIdentifier++);
    } else if (!m_calendars.contains(calendar.identifier)) {
        return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    } else {
        // An existing calendar stays in its source, whatever the caller put in that field; the
        // caller's object is corrected too.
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
    // Emitted on each failed attempt, not only the first; a slot connected directly runs before
    // the caller gets its error.
    Q_EMIT serviceLost();
    return calendarerrors::fail(error, calendarerrors::serviceUnavailable());
}

std::optional<CalendarEvent> MemoryCalendarStore::event(const QString& identifier)
{
    settle();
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
    settle();
    QList<CalendarEvent> found;
    if (!granted()) {
        calendarerrors::fail(error, calendarerrors::serviceUnavailable());
        return found;
    }
    // An empty list of calendars asks nothing of the service, so it gives an empty result without
    // reporting the service lost.
    if (!calendarIdentifiers.isEmpty() && !reachable(error))
        return found;
    // An unknown calendar sets the error but does not stop the query: the events of the others are
    // still returned, so a non-empty result can come with an error.
    for (const QString& identifier : calendarIdentifiers) {
        if (!m_calendars.contains(identifier))
            calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    }
    for (const CalendarEvent& e : std::as_const(m_events)) {
        if (calendarIdentifiers.contains(e.calendarIdentifier) && calendarobjects::overlaps(e, from, to))
            found.append(e);
    }
    calendarobjects::sortByStart(found);
    return found;
}

// A query answered in slices: the events as committed when it was asked,
// read a slice at a time, then sorted.
struct MemoryCalendarStore::Query
{
    QStringList calendars;
    QDateTime from, to;
    // Implicitly shared with m_events until one side changes. A later write to m_events detaches
    // that one and leaves this snapshot, and the iterator into it, intact.
    QHash<QString, CalendarEvent> events;
    // Points into `events` above, which must therefore not be modified once the iterator is set.
    QHash<QString, CalendarEvent>::const_iterator next;
    QList<CalendarEvent> found;
    QString error;
    EventsReply reply;
};

void MemoryCalendarStore::eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from,
                                      const QDateTime& to, EventsReply reply)
{
    settle();
    auto query = std::make_shared<Query>();
    query->calendars = calendarIdentifiers;
    query->from = from;
    query->to = to;
    query->reply = std::move(reply);
    // The same refusals as the blocking form, at once.
    if (!granted()) {
        calendarerrors::fail(&query->error, calendarerrors::serviceUnavailable());
    } else if (calendarIdentifiers.isEmpty() || reachable(&query->error)) {
        for (const QString& identifier : calendarIdentifiers) {
            if (!m_calendars.contains(identifier))
                calendarerrors::fail(&query->error, calendarerrors::noSuchCalendar());
        }
        // Left empty after a refusal: the first slice then ends at once and the reply carries just
        // the error, still from the event loop.
        query->events = m_events;
    }
    query->next = query->events.cbegin();
    QTimer::singleShot(0, this, [this, query] { queryInSlices(query); });
}

void MemoryCalendarStore::queryInSlices(const std::shared_ptr<Query>& query)
{
    QElapsedTimer slice;
    slice.start();
    while (query->next != query->events.cend()) {
        // Checked before each event, so a slice can overrun the budget by the time one event
        // takes. The iterator has not moved yet and the next slice resumes on the same event.
        if (slice.elapsed() >= tranchetravail::kBudgetMs) {
            QTimer::singleShot(0, this, [this, query] { queryInSlices(query); });
            return;
        }
        const CalendarEvent& e = *query->next++;
        if (query->calendars.contains(e.calendarIdentifier) && calendarobjects::overlaps(e, query->from, query->to))
            query->found.append(e);
    }
    calendarobjects::sortByStart(query->found);
    query->reply(query->found, query->error);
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
    // Written into the caller's event at staging, before the commit and whether or not that
    // succeeds. An identifier supplied by the caller is kept even when no committed event has it,
    // and apply() then inserts the event under it.
    if (event.identifier.isEmpty())
        event.identifier = event.calendarIdentifier + QStringLiteral("/évènement-%1").arg(m_nextIdentifier++);
    calendarobjects::normaliseAllDay(event);
    m_staged.append({false, event});
    // Commits the whole staged list, earlier uncommitted changes included, so a failure reported
    // here may come from one of those.
    return !commitNow || commit(error);
}

bool MemoryCalendarStore::removeEvent(const CalendarEvent& event, bool commitNow, QString* error)
{
    if (event.identifier.isEmpty())
        return calendarerrors::fail(error, calendarerrors::noSuchEvent());
    // Only an empty identifier is refused here; one that matches no event is found out by apply(),
    // at the commit.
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
    // Tested again although saveEvent() did so: the calendar may have been removed between the
    // staging and the commit.
    if (!m_calendars.contains(change.event.calendarIdentifier))
        return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
    m_events.insert(change.event.identifier, change.event);
    return true;
}

bool MemoryCalendarStore::advance(Application& application, int budgetMs)
{
    QElapsedTimer slice;
    slice.start();
    while (application.next < application.changes.size()) {
        if (budgetMs >= 0 && slice.elapsed() >= budgetMs)
            return false;
        QString failure;
        // A refused change does not stop the others and nothing is rolled back; the first error is
        // the one kept. Of three changes whose second is refused, the first and third are applied
        // and the commit reports the second's error.
        if (!apply(application.changes.at(application.next++), &failure) && application.ok) {
            application.ok = false;
            application.error = failure;
        }
    }
    // The staged changes go as they are applied, not all at the end.
    application.changes.clear();
    return true;
}

void MemoryCalendarStore::settle()
{
    if (!m_applying)
        return;
    // Detached before it is completed: applyInSlices(), still due from its timer, then sees that
    // m_applying is no longer its own and only delivers the answer.
    const std::shared_ptr<Application> application = std::exchange(m_applying, {});
    advance(*application, -1);
    if (application->any)
        noteChange();
}

bool MemoryCalendarStore::commit(QString* error)
{
    settle();
    // Taken out before the checks below, so a commit refused by them drops its changes; they are
    // not staged again for another attempt.
    QList<Change> staged = std::exchange(m_staged, {});
    if (!staged.isEmpty() && !reachable(error))
        return false;
    // Used up by the commit it fails. An empty commit consumes it too, but one refused above
    // because the service is gone leaves it for later.
    if (!m_failure.isEmpty())
        return calendarerrors::fail(error, std::exchange(m_failure, {}));
    auto application = std::make_shared<Application>();
    application->any = !staged.isEmpty();
    application->changes = std::move(staged);
    if (m_commitInSlices) {
        // commitAsync() applies them and answers.
        m_applying = application;
        // True only means accepted: nothing is applied yet, and the refusals of single changes
        // reach the caller through applyInSlices().
        return true;
    }
    advance(*application, -1);
    if (application->any)
        noteChange();
    return application->ok || calendarerrors::fail(error, application->error);
}

void MemoryCalendarStore::commitAsync(Reply reply)
{
    // The flag covers this one call. It must be lowered straight after, or the next blocking
    // commit would leave its changes in m_applying and return before they are applied.
    m_commitInSlices = true;
    QString error;
    const bool ok = commit(&error);
    m_commitInSlices = false;
    const std::shared_ptr<Application> application = m_applying;
    if (!application) {
        // Refused at once, or committed by a subclass's own means.
        QMetaObject::invokeMethod(
            this, [reply = std::move(reply), ok, error] { reply(ok, error); }, Qt::QueuedConnection);
        return;
    }
    // The application is held by the lambda as well as by m_applying, so its result outlives a
    // settle() that clears the member. With this store as context, the timer's call is dropped if
    // the store is destroyed first.
    QTimer::singleShot(0, this, [this, application, ok, reply = std::move(reply)] {
        applyInSlices(application,
                      [ok, reply](bool applied, const QString& failure) { reply(ok && applied, failure); });
    });
}

void MemoryCalendarStore::applyInSlices(const std::shared_ptr<Application>& application, Reply reply)
{
    // Completed meanwhile by a blocking call (settle()): only the answer is
    // left.
    if (m_applying == application) {
        if (!advance(*application, tranchetravail::kBudgetMs)) {
            QTimer::singleShot(0, this,
                               [this, application, reply = std::move(reply)] { applyInSlices(application, reply); });
            return;
        }
        // Cleared before the reply runs, so a reply that calls back into the store finds no commit
        // under way and may start another.
        m_applying.reset();
        if (application->any)
            noteChange();
    }
    reply(application->ok, application->error);
}

void MemoryCalendarStore::removeCalendarFromOutside(const QString& identifier)
{
    // Finishes a commit under way while the calendar still exists; its events are then removed
    // along with the rest.
    settle();
    if (!m_calendars.remove(identifier))
        return;
    m_events.removeIf([&](const auto& it) { return it.value().calendarIdentifier == identifier; });
    if (m_defaultCalendar == identifier)
        m_defaultCalendar.clear();
    noteChange();
}

void MemoryCalendarStore::noteChange()
{
    // Restarts the timer if it is already running, which is how several changes in one turn end in
    // a single signal.
    m_changeSignal.start();
}
