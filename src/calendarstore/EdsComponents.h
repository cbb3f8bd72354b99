#pragma once

#include <libecal/libecal.h>

#include "calendarstore/CalendarObjects.h"

// Between our events and the service's iCalendar components.
namespace edscomponents {
// A new VEVENT with this uid: all-day spans as date-only DTSTART and exclusive
// DTEND, the URL, the description, one VALARM per offset from the start.
// The caller owns the result.
ICalComponent* toComponent(const CalendarEvent& event, const QString& uid);
CalendarEvent fromComponent(ECalComponent* component, const QString& sourceUid);

QString eventIdentifier(const QString& sourceUid, const QString& componentUid);
// False when the identifier is not one of ours.
bool splitIdentifier(const QString& identifier, QString* sourceUid, QString* componentUid);
} // namespace edscomponents
