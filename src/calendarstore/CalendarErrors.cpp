/*
 * Supplies the sentences for failed calendar calls, fixed ones except in fromService, which builds
 * its own around the service's message. fail pairs a sentence with a false result, so a caller can
 * report and return in one statement.
 */
#include "calendarstore/CalendarErrors.h"

#include "platform/ErreurSysteme.h"

namespace calendarerrors {

QString noSuchCalendar()
{
    return QStringLiteral("Ce calendrier n'existe plus.");
}

QString noSuchSource()
{
    return QStringLiteral("Ce compte de calendriers n'existe plus.");
}

QString noSuchEvent()
{
    return QStringLiteral("Cet évènement n'existe plus.");
}

QString cannotMoveEvent()
{
    return QStringLiteral("Un évènement ne peut pas changer de calendrier.");
}

QString cannotCreateInSource()
{
    return QStringLiteral("Ce compte ne permet pas de créer un calendrier.");
}

QString serviceUnavailable()
{
    return QStringLiteral("Le service d'agenda du bureau ne répond pas.");
}

QString timedOut()
{
    return QStringLiteral("Le service d'agenda du bureau a mis trop de temps à répondre.");
}

QString fromService(const QString& message)
{
    return erreursysteme::serviceBureau(QStringLiteral("Le service d'agenda du bureau"), message);
}

bool fail(QString* error, const QString& text)
{
    // A null pointer means that the caller wants no text; the result is still false.
    if (error)
        *error = text;
    return false;
}

} // namespace calendarerrors
