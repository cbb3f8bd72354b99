#pragma once

#include "calendarstore/CalendarStore.h"

#include <memory>

// The calendar store over the desktop calendar service (Evolution Data
// Server), which GNOME Calendar, Evolution and the online accounts share.
//
// Nothing talks to the service before the first call: constructing the store
// never starts it. Access is granted when its source registry answers (the
// service asks the owner nothing). An event's identifier is the calendar's
// source uid, a slash and the component uid. Every call to the service is
// cancelled when its bound runs out.
class EdsCalendarStore : public CalendarStore
{
    Q_OBJECT
public:
    struct Options
    {
        // The longest any one call to the service may block the caller.
        int callBoundMs = 10000;
    };

    explicit EdsCalendarStore(QObject* parent = nullptr);
    explicit EdsCalendarStore(Options options, QObject* parent = nullptr);
    ~EdsCalendarStore() override;

    CalendarAccess accessStatus() override;
    void requestAccess(AccessReply reply) override;
    QList<CalendarSource> sources() override;
    QList<Calendar> calendars() override;
    std::optional<Calendar> calendar(const QString& identifier) override;
    std::optional<Calendar> defaultCalendar() override;
    bool saveCalendar(Calendar& calendar, QString* error = nullptr) override;
    void refreshSourcesIfNecessary() override;
    std::optional<CalendarEvent> event(const QString& identifier) override;
    QList<CalendarEvent> events(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                                QString* error = nullptr) override;
    bool saveEvent(CalendarEvent& event, bool commit, QString* error = nullptr) override;
    bool removeEvent(const CalendarEvent& event, bool commit, QString* error = nullptr) override;
    bool commit(QString* error = nullptr) override;
    void reset() override;
    void eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                     EventsReply reply) override;
    void commitAsync(Reply reply) override;
    void eventAsync(const QString& identifier, EventReply reply) override;
    // Opens the source registry without blocking, once; at once when it was
    // opened, or tried, before.
    void openAsync(std::function<void()> opened) override;
    void saveCalendarAsync(const Calendar& calendar, CalendarReply reply) override;

    struct Private;

private:
    std::unique_ptr<Private> d;
};
