#pragma once

#include <QObject>

// Announces each time the application becomes active (comes back to the
// front): Qt's application state turning to Qt::ApplicationActive.
class AppActivation : public QObject
{
    Q_OBJECT
public:
    static AppActivation& instance();

    // Follows QGuiApplication::applicationStateChanged; called once by the
    // application entry.
    void followApplicationState();

    // Announce an activation (the application state handler, and tests).
    void notifyBecameActive() { Q_EMIT becameActive(); }

Q_SIGNALS:
    void becameActive();

private:
    AppActivation() = default;
    bool m_following = false;
};
