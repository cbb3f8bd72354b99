#include "calendar/ICalendarTexte.h"

#include <QTimeZone>

namespace icalendartexte {

const QStringList& entete()
{
    static const QStringList lignes = {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Tavronik//Velmora//FR"),
        QStringLiteral("CALSCALE:GREGORIAN"),
        QStringLiteral("METHOD:PUBLISH"),
    };
    return lignes;
}

QString echapperICal(const QString& texte)
{
    QString t = texte;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    t.replace(QLatin1Char(','), QStringLiteral("\\,"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    // A carriage return alone is a line break for many readers: left as it
    // is, it would cut the property in two.
    t.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return t;
}

QString jour(const QDateTime& instant)
{
    return instant.toLocalTime().toString(QStringLiteral("yyyyMMdd"));
}

QString horodatage(const QDateTime& instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString assembler(const QStringList& lignes)
{
    return lignes.join(QLatin1Char('\n'));
}

} // namespace icalendartexte
