/*
 * Posts notifications over D-Bus after asking the server whether it reads markup in the body.
 * Requests that arrive before the answer, or before a bus is connected, wait in a queue that is
 * run in order when the reply comes. The answer is then kept, so later requests go out directly.
 */
#include "platform/FreedesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDesktopEntry = QStringLiteral("tavronik");

QDBusMessage methodCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}
} // namespace

FreedesktopNotifications::FreedesktopNotifications(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{}

// The bus is opened later, by connectToDesktop(); requests made until then stay in the queue.
FreedesktopNotifications::FreedesktopNotifications(std::function<QDBusConnection()> openBus, QObject* parent)
    : QObject(parent), m_openBus(std::move(openBus))
{}

void FreedesktopNotifications::connectToDesktop()
{
    // A second call does nothing, since the bus is already set.
    if (m_bus || !m_openBus)
        return;
    m_bus = m_openBus();
    if (!m_waiting.isEmpty())
        askCapabilities();
}

// Works character by character, so an inserted entity is not escaped again: "a<b & c" becomes
// "a&lt;b &amp; c".
QString FreedesktopNotifications::escapeMarkup(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QVariantList FreedesktopNotifications::notifyArguments(const NotificationRequest& request, bool bodyMarkup)
{
    QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntry}};
    // The freedesktop sound theme's name for a new message; servers that play
    // sounds play this one, or their own default.
    if (request.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    // Order and types follow the Notify signature, hence the explicit uint and int. The id 0
    // replaces no earlier notification, and -1 leaves the display time to the server. The title is
    // never escaped, because markup applies to the body alone.
    return {QStringLiteral("Tavronik"),
            uint(0),
            kDesktopEntry,
            request.title,
            bodyMarkup ? escapeMarkup(request.body) : request.body,
            QStringList(),
            hints,
            int(-1)};
}

// Runs the closure at once when the answer is known, otherwise queues it. While a question is in
// flight no second one is sent: its reply serves the whole queue.
void FreedesktopNotifications::whenCapabilitiesKnown(std::function<void()> then)
{
    if (m_bodyMarkup) {
        then();
        return;
    }
    m_waiting.append(std::move(then));
    if (m_bus && !m_asking)
        askCapabilities();
}

void FreedesktopNotifications::askCapabilities()
{
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(methodCall(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QStringList> reply = *w;
        // Without an answer the next notification asks again (a server may start later).
        if (reply.isValid())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        // The queue is emptied before it is run, so a closure that queues another one does not
        // change the list being walked. It is run after a failed reply too, so no request stays
        // blocked by a server that did not answer.
        const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
        for (const std::function<void()>& f : waiting)
            f();
    });
}

void FreedesktopNotifications::send(const NotificationRequest& request)
{
    QDBusMessage call = methodCall(QStringLiteral("Notify"));
    // With no answer, the body is escaped as if markup were read: a plain-text server may show
    // "&amp;", but a stray "<" cannot break the body on one that parses it.
    call.setArguments(notifyArguments(request, m_bodyMarkup.value_or(true)));
    // The reply (the server's id, or an error) tells nothing we would act on.
    m_bus->send(call);
}

void FreedesktopNotifications::post(const NotificationRequest& request)
{
    whenCapabilitiesKnown([this, request] { send(request); });
}

void FreedesktopNotifications::requestAuthorization(std::function<void(bool granted)> completion)
{
    whenCapabilitiesKnown([this, completion = std::move(completion)] {
        // Granted here means that a server answered the capabilities question, with or without
        // markup support; the user is not asked anything.
        if (completion)
            completion(m_bodyMarkup.has_value());
    });
}
