#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

// Plain values exchanged with a calendar store. They carry no link to the
// store: a caller edits a copy and hands it back to save it.

// What the desktop calendar service says of the application's access to
// events. The values keep the platform's numbering (3 = full access).
enum class CalendarAccess
{
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    FullAccess = 3,
    WriteOnly = 4,
};

// The kind of account a calendar belongs to, read from its backend.
enum class CalendarSourceType
{
    Local,
    Exchange,
    CalDAV,
    Subscribed,
    Birthdays,
    Other,
};

// An account of the calendar service (the parent of its calendars).
struct CalendarSource
{
    QString identifier;
    QString title;
    CalendarSourceType type = CalendarSourceType::Other;

    bool operator==(const CalendarSource&) const = default;
};

// A calendar for events. A new one has an empty identifier until it is saved.
struct Calendar
{
    QString identifier;
    QString title;
    QColor colour;
    CalendarSource source;
};

// One event, never recurring. An all-day event spans whole local days from the
// start of its first day to one second before the start of the day after its
// last day (see normalisedAllDay).
struct CalendarEvent
{
    // Empty for an event not saved yet; given by the store when saved.
    QString identifier;
    QString calendarIdentifier;
    QString title;
    bool allDay = false;
    QDateTime start;
    QDateTime end;
    // The address, as the service keeps its text (a parsed address would
    // lower-case its scheme and host).
    QString url;
    QString notes;
    // Alarms as offsets in seconds from the start (positive: after it).
    QList<qint64> alarmOffsets;
};

namespace calendarobjects {
// The span an all-day event reads back with: the start of its first local day,
// and one second before the start of the day after its last day, that last day
// being the end's (never before the first). An end equal to the start thus
// gives a one-day event.
void normaliseAllDay(CalendarEvent& event);
// True when the event overlaps [from, to): it ends after `from` and starts
// before `to`.
bool overlaps(const CalendarEvent& event, const QDateTime& from, const QDateTime& to);
// The order of a query's answer: by start, then by identifier.
void sortByStart(QList<CalendarEvent>& events);
} // namespace calendarobjects
