#pragma once

#include <QString>

// The sentences a calendar store gives the owner when a call fails.
namespace calendarerrors {
QString noSuchCalendar();
QString noSuchSource();
QString noSuchEvent();
QString cannotMoveEvent();
QString cannotCreateInSource();
QString serviceUnavailable();
QString timedOut();
// Writes `text` into `error` when asked for, and gives false.
bool fail(QString* error, const QString& text);
} // namespace calendarerrors
