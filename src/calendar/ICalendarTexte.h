#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The pieces shared by the iCalendar files the application writes.
namespace icalendartexte {

// The five lines that open every file, from "BEGIN:VCALENDAR" to
// "METHOD:PUBLISH".
const QStringList& entete();

// A text value escaped for a property: backslash, semicolon and comma get a
// backslash; a line break (CRLF, LF, or a carriage return alone) becomes
// the two characters "\n", so that a value always stays on its own line.
QString echapperICal(const QString& texte);

// An all-day date, "yyyyMMdd", of the instant's day in the local time zone.
QString jour(const QDateTime& instant);

// A time stamp, "yyyyMMdd'T'HHmmss'Z'", in UTC.
QString horodatage(const QDateTime& instant);

// Joins the lines with a line feed after each but the last.
QString assembler(const QStringList& lignes);

} // namespace icalendartexte
