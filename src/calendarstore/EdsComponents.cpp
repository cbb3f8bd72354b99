/*
 * Converts calendar events to iCalendar components and back, and builds and splits the identifiers
 * that tie an event to its calendar. toComponent writes timed events in UTC and all-day events as
 * bare dates; fromComponent reads both back into local time. The two must agree on the all-day
 * end, which is exclusive in the component and the last second of the last day in the event. The
 * functions share no state, so ownership is the main thing to watch: what a libecal getter hands
 * over is freed here, and toComponent's result belongs to the caller.
 */
#include "calendarstore/EdsComponents.h"

#include <QTimeZone>
#include <QUrl>

namespace edscomponents {
namespace {
// The is-date flag marks the value as a whole day without clock or zone, which is what isDate
// looks for on the way back. The caller owns the result.
ICalTime* dateOnly(const QDate& day)
{
    ICalTime* t = i_cal_time_new_null_time();
    i_cal_time_set_date(t, day.year(), day.month(), day.day());
    i_cal_time_set_is_date(t, TRUE);
    return t;
}

// The instant survives but the event's own zone does not, and fractions of a second are dropped.
ICalTime* utcTime(const QDateTime& when)
{
    return i_cal_time_new_from_timet_with_zone(when.toSecsSinceEpoch(), FALSE, i_cal_timezone_get_utc_timezone());
}

void setText(ECalComponent* component, const QString& text, bool summary)
{
    const QByteArray utf8 = text.toUtf8();
    ECalComponentText* t = e_cal_component_text_new(utf8.constData(), nullptr);
    if (summary) {
        e_cal_component_set_summary(component, t);
    } else {
        // Descriptions are set as a list, so the single text goes into a one-node list on the
        // stack. Neither node nor text outlives this function, as the setters take copies.
        GSList list = {t, nullptr};
        e_cal_component_set_descriptions(component, &list);
    }
    e_cal_component_text_free(t);
}

// A time as the service gives it, read in its own zone when it names one the
// system knows, else in the local zone (floating times).
QDateTime readTime(ECalComponentDateTime* dt)
{
    // The value still belongs to dt, so it is not freed here.
    ICalTime* value = e_cal_component_datetime_get_value(dt);
    if (!value)
        return {};
    const QTime clock(i_cal_time_get_hour(value), i_cal_time_get_minute(value), i_cal_time_get_second(value));
    const QDate day(i_cal_time_get_year(value), i_cal_time_get_month(value), i_cal_time_get_day(value));
    if (i_cal_time_is_utc(value))
        return QDateTime(day, clock, QTimeZone::utc()).toLocalTime();
    if (const char* tzid = e_cal_component_datetime_get_tzid(dt); tzid && *tzid) {
        const QByteArray name(tzid);
        if (name == "UTC")
            return QDateTime(day, clock, QTimeZone::utc()).toLocalTime();
        if (QTimeZone::isTimeZoneIdAvailable(name))
            return QDateTime(day, clock, QTimeZone(name)).toLocalTime();
    }
    return QDateTime(day, clock);
}

// Takes the day as written, with no zone conversion that could move it to a neighbouring date. A
// null or empty value gives an invalid date, which fromComponent tests for.
QDate readDate(ECalComponentDateTime* dt)
{
    ICalTime* value = dt ? e_cal_component_datetime_get_value(dt) : nullptr;
    if (!value)
        return {};
    return QDate(i_cal_time_get_year(value), i_cal_time_get_month(value), i_cal_time_get_day(value));
}

bool isDate(ECalComponentDateTime* dt)
{
    ICalTime* value = dt ? e_cal_component_datetime_get_value(dt) : nullptr;
    return value && i_cal_time_is_date(value);
}
} // namespace

// Takes the bare component uid, not the identifier with the calendar in front. Normalising works
// on a copy, so the caller's event stays as it was. The caller must unref the result.
ICalComponent* toComponent(const CalendarEvent& source, const QString& uid)
{
    CalendarEvent event = source;
    calendarobjects::normaliseAllDay(event);
    ECalComponent* component = e_cal_component_new();
    e_cal_component_set_new_vtype(component, E_CAL_COMPONENT_EVENT);
    e_cal_component_set_uid(component, uid.toUtf8().constData());
    setText(component, event.title, true);
    if (!event.notes.isEmpty())
        setText(component, event.notes, false);
    if (!event.url.isEmpty())
        e_cal_component_set_url(component, event.url.toUtf8().constData());

    ECalComponentDateTime* start = nullptr;
    ECalComponentDateTime* end = nullptr;
    if (event.allDay) {
        // The end date of an all-day event is the day after its last one.
        start = e_cal_component_datetime_new_take(dateOnly(event.start.date()), nullptr);
        end = e_cal_component_datetime_new_take(dateOnly(event.end.date().addDays(1)), nullptr);
    } else {
        start = e_cal_component_datetime_new_take(utcTime(event.start), nullptr);
        // An event without a valid end is written with zero length, ending at its start.
        end = e_cal_component_datetime_new_take(utcTime(event.end.isValid() ? event.end : event.start), nullptr);
    }
    e_cal_component_set_dtstart(component, start);
    e_cal_component_set_dtend(component, end);
    e_cal_component_datetime_free(start);
    e_cal_component_datetime_free(end);

    // Offsets are seconds from the start, negative for before it: -900 rings a quarter of an hour
    // ahead.
    for (const qint64 offset : event.alarmOffsets) {
        ECalComponentAlarm* alarm = e_cal_component_alarm_new();
        e_cal_component_alarm_set_action(alarm, E_CAL_COMPONENT_ALARM_DISPLAY);
        e_cal_component_alarm_take_description(alarm,
                                               e_cal_component_text_new(event.title.toUtf8().constData(), nullptr));
        // The alarm takes over the trigger and the description, so freeing the alarm frees them
        // too.
        e_cal_component_alarm_take_trigger(
            alarm, e_cal_component_alarm_trigger_new_relative(E_CAL_COMPONENT_ALARM_TRIGGER_RELATIVE_START,
                                                              i_cal_duration_new_from_int(int(offset))));
        e_cal_component_add_alarm(component, alarm);
        e_cal_component_alarm_free(alarm);
    }

    // The inner component belongs to the wrapper and goes with the unref below, hence the clone.
    ICalComponent* result = i_cal_component_clone(e_cal_component_get_icalcomponent(component));
    g_object_unref(component);
    return result;
}

CalendarEvent fromComponent(ECalComponent* component, const QString& sourceUid)
{
    CalendarEvent event;
    const QString uid = QString::fromUtf8(e_cal_component_get_uid(component));
    event.identifier = eventIdentifier(sourceUid, uid);
    event.calendarIdentifier = sourceUid;
    if (ECalComponentText* summary = e_cal_component_get_summary(component)) {
        event.title = QString::fromUtf8(e_cal_component_text_get_value(summary));
        e_cal_component_text_free(summary);
    }
    if (GSList* descriptions = e_cal_component_get_descriptions(component)) {
        // Only the first description is kept; the whole list is freed.
        event.notes =
            QString::fromUtf8(e_cal_component_text_get_value(static_cast<ECalComponentText*>(descriptions->data)));
        g_slist_free_full(descriptions, reinterpret_cast<GDestroyNotify>(e_cal_component_text_free));
    }
    if (gchar* url = e_cal_component_get_url(component)) {
        event.url = QString::fromUtf8(url);
        g_free(url);
    }

    ECalComponentDateTime* start = e_cal_component_get_dtstart(component);
    ECalComponentDateTime* end = e_cal_component_get_dtend(component);
    // The start alone decides whether the event is all-day. Without a start this is false and both
    // times stay invalid.
    event.allDay = isDate(start);
    if (event.allDay) {
        const QDate first = readDate(start);
        const QDate after = readDate(end);
        event.start = first.startOfDay();
        // Turns the exclusive end into the last second of the day before: 3 May to 5 May ends on 4
        // May at 23:59:59. An end that is missing or not after the start counts as one day, so 3
        // May ends at 23:59:59 that day.
        event.end = (after.isValid() && after > first ? after : first.addDays(1)).startOfDay().addSecs(-1);
    } else if (start) {
        event.start = readTime(start);
        event.end = end ? readTime(end) : event.start;
    }
    if (start)
        e_cal_component_datetime_free(start);
    if (end)
        e_cal_component_datetime_free(end);

    GSList* alarms = e_cal_component_get_all_alarms(component);
    for (GSList* it = alarms; it; it = it->next) {
        auto* alarm = static_cast<ECalComponentAlarm*>(it->data);
        ECalComponentAlarmTrigger* trigger = e_cal_component_alarm_get_trigger(alarm);
        // Alarms set to a fixed time or relative to the end are left out, as an offset from the
        // start cannot hold them.
        if (trigger && e_cal_component_alarm_trigger_get_kind(trigger) == E_CAL_COMPONENT_ALARM_TRIGGER_RELATIVE_START)
            event.alarmOffsets.append(i_cal_duration_as_int(e_cal_component_alarm_trigger_get_duration(trigger)));
    }
    g_slist_free_full(alarms, reinterpret_cast<GDestroyNotify>(e_cal_component_alarm_free));
    return event;
}

// Encoding the source uid turns any slash in it into %2F, so the first slash is the separator even
// if the component uid, left as it is, has its own: "a/b" and "x/y" give "a%2Fb/x/y".
QString eventIdentifier(const QString& sourceUid, const QString& componentUid)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(sourceUid)) + u'/' + componentUid;
}

bool splitIdentifier(const QString& identifier, QString* sourceUid, QString* componentUid)
{
    const qsizetype slash = identifier.indexOf(u'/');
    // Refuses a missing slash (-1), an empty source uid (0) and an empty component uid, leaving
    // both outputs untouched.
    if (slash <= 0 || slash == identifier.size() - 1)
        return false;
    *sourceUid = QUrl::fromPercentEncoding(identifier.left(slash).toLatin1());
    *componentUid = identifier.mid(slash + 1);
    return true;
}

} // namespace edscomponents
