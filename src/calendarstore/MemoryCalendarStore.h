#pragma once

#include "calendarstore/CalendarStore.h"

#include <QHash>
#include <QMap>
#include <QTimer>

// A calendar store held in memory, with the behaviour of the desktop one: the
// twin the tests and the benchmarks run the synchronisation against. It starts
// with one local account holding one default calendar.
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

    CalendarAccess m_access = CalendarAccess::FullAccess;
    bool m_requestAnswer = true;
    QList<CalendarSource> m_sources;
    QMap<QString, Calendar> m_calendars;
    QString m_defaultCalendar;
    QHash<QString, CalendarEvent> m_events;
    QList<Change> m_staged;
    QString m_failure;
    bool m_serviceGone = false;
    int m_refreshes = 0;
    int m_nextIdentifier = 1;
    QTimer m_changeSignal;
};
