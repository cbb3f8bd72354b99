/*
 * Turns Qt's application state changes into becameActive on a single shared object.
 */
#include "platform/AppActivation.h"

#include <QGuiApplication>

AppActivation& AppActivation::instance()
{
    static AppActivation a;
    return a;
}

void AppActivation::followApplicationState()
{
    // A second connection would emit twice per activation. Without an application object the flag
    // stays false, so a later call can still connect.
    if (m_following || !qGuiApp)
        return;
    m_following = true;
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            Q_EMIT becameActive();
    });
}
