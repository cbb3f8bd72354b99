#pragma once

#include "platform/NotificationCentre.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantList>

#include <functional>
#include <optional>

// Notifications shown by the desktop's notification server
// (org.freedesktop.Notifications), named after our desktop entry so that the
// desktop shows our icon and name and applies the owner's settings for us.
// The server has no permission to grant: every client may notify. A server
// that is missing or refuses is not an error; the notification is lost.
class FreedesktopNotifications : public QObject, public NotificationPoster
{
    Q_OBJECT
public:
    explicit FreedesktopNotifications(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                      QObject* parent = nullptr);
    // On the bus that openBus gives at connectToDesktop(); until then what is
    // posted and asked waits, in order.
    explicit FreedesktopNotifications(std::function<QDBusConnection()> openBus, QObject* parent = nullptr);

    void post(const NotificationRequest& request) override;
    // Granted when a notification server answers.
    void requestAuthorization(std::function<void(bool granted)> completion) override;
    // Opens the bus (once) and sends what waited for it.
    void connectToDesktop() override;

    // The eight arguments of Notify for the request. A server that reads
    // markup in the body gets it escaped, so that a guest name holding "<" or
    // "&" shows as typed; a server that shows plain text gets it unchanged.
    static QVariantList notifyArguments(const NotificationRequest& request, bool bodyMarkup);
    // "&", "<" and ">" written as entities.
    static QString escapeMarkup(const QString& text);

private:
    // Runs `then` once the server's capabilities are known, or when asking
    // for them failed (the body is then escaped, the common case).
    void whenCapabilitiesKnown(std::function<void()> then);
    void askCapabilities();
    void send(const NotificationRequest& request);

    std::function<QDBusConnection()> m_openBus;
    // None until the bus is opened.
    std::optional<QDBusConnection> m_bus;
    std::optional<bool> m_bodyMarkup;
    bool m_asking = false;
    QList<std::function<void()>> m_waiting;
};
