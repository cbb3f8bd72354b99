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
// The text of a call that the service failed, from its error message: the
// bus's errors said in French (erreursysteme::serviceBureau).
QString fromService(const QString& message);
// Writes `text` into `error` when asked for, and gives false.
bool fail(QString* error, const QString& text);
} // namespace calendarerrors
