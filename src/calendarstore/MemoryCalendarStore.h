#pragma once

#include "calendarstore/CalendarStore.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <memory>

// A calendar store held in memory, with the behaviour of the desktop one: the
// twin the tests and the benchmarks run the synchronisation against. It starts
// with one local account holding one default calendar.
//
// Its asynchronous forms work as the desktop one's do, a slice of the event
// loop's turns at a time: a commit of thousands of events or a query over
// them never holds one turn. Meanwhile a blocking call first completes the
// commit under way, so that it reads and writes what was committed.
class MemoryCalendarStore : public CalendarStore
{
    Q_OBJECT
public:
    explicit MemoryCalendarStore(QObject* parent = nullptr);

    CalendarAccess accessStatus() override { return m_access; }
    void requestAccess(AccessReply reply) override;
    QList<CalendarSource> sources() override;
    QList<Calendar> calendars() override;
    std::optional<Calendar> calendar(const QString& identifier) override;
    std::optional<Calendar> defaultCalendar() override;
    bool saveCalendar(Calendar& calendar, QString* error = nullptr) override;
    void refreshSourcesIfNecessary() override { ++m_refreshes; }
    std::optional<CalendarEvent> event(const QString& identifier) override;
    QList<CalendarEvent> events(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                                QString* error = nullptr) override;
    bool saveEvent(CalendarEvent& event, bool commit, QString* error = nullptr) override;
    bool removeEvent(const CalendarEvent& event, bool commit, QString* error = nullptr) override;
    bool commit(QString* error = nullptr) override;
    void reset() override { m_staged.clear(); }
    void eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                     EventsReply reply) override;
    // Through commit() (a subclass's too), whose changes then go in slices.
    void commitAsync(Reply reply) override;

    // What the tests set or change from outside the application.
    void setAccess(CalendarAccess access) { m_access = access; }
    // The answer the next access requests get (the owner's choice).
    void setRequestAnswer(bool granted) { m_requestAnswer = granted; }
    void addSource(const CalendarSource& source) { m_sources.append(source); }
    // Removes a calendar and its events as another application would.
    void removeCalendarFromOutside(const QString& identifier);
    // The next commit (or committing save) fails with this text.
    void failNextCommit(const QString& error) { m_failure = error; }
    // The service's process ends (true) and stays away until it is back
    // (false): meanwhile every call that reads or writes events fails, each
    // reporting the service lost, as the desktop one does when its calendar
    // process dies. Accounts and calendars stay readable (another process
    // serves them).
    void setServiceGone(bool gone) { m_serviceGone = gone; }
    int refreshCount() const { return m_refreshes; }

private:
    // Without access the service shows nothing and takes nothing, as the
    // desktop one does when it does not answer.
    bool granted() const { return m_access == CalendarAccess::FullAccess; }
    // False, with the service's sentence, while the service is gone.
    bool reachable(QString* error);
    struct Change
    {
        bool removal = false;
        CalendarEvent event;
    };
    bool apply(const Change& change, QString* error);
    void noteChange();
    // The changes of the commit under way, applied from `next` on.
    struct Application
    {
        QList<Change> changes;
        bool any = false;
        qsizetype next = 0;
        bool ok = true;
        QString error;
    };
    // Applies changes until `budgetMs` has run out (never, when negative);
    // true once every change is.
    bool advance(Application& application, int budgetMs);
    // Completes the commit under way before a blocking call.
    void settle();
    void applyInSlices(const std::shared_ptr<Application>& application, Reply reply);
    struct Query;
    void queryInSlices(const std::shared_ptr<Query>& query);

    CalendarAccess m_access = CalendarAccess::FullAccess;
    bool m_requestAnswer = true;
    QList<CalendarSource> m_sources;
    QMap<QString, Calendar> m_calendars;
    QString m_defaultCalendar;
    QHash<QString, CalendarEvent> m_events;
    QList<Change> m_staged;
    // Set by commitAsync() around its commit(): the changes go to m_applying.
    bool m_commitInSlices = false;
    std::shared_ptr<Application> m_applying;
    QString m_failure;
    bool m_serviceGone = false;
    int m_refreshes = 0;
    int m_nextIdentifier = 1;
    QTimer m_changeSignal;
};
