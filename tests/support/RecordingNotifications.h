#pragma once

#include "platform/NotificationCentre.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

// The desktop's notifications for tests: records what is posted, answers the
// authorization request as told.
class RecordingNotificationPoster : public NotificationPoster
{
public:
    void post(const NotificationRequest& request) override { posted.append(request); }
    void requestAuthorization(std::function<void(bool granted)> completion) override
    {
        ++authorizationRequests;
        if (completion)
            completion(granted);
    }

    QList<NotificationRequest> posted;
    int authorizationRequests = 0;
    bool granted = true;
};

// The identifiers of the requests, in order.
inline QStringList identifiers(const QList<NotificationRequest>& requests)
{
    QStringList out;
    for (const NotificationRequest& r : requests)
        out << r.identifier;
    return out;
}

// A notification centre on a recording poster and a pending file of its own,
// installed as the shared centre for its lifetime. restart() destroys the
// centre (its list is written) and makes a new one on the same file: the next
// start of the application, as far as notifications go.
class RecordingNotificationCentre
{
    QTemporaryDir m_dir;

public:
    RecordingNotificationCentre() { restart(); }
    ~RecordingNotificationCentre()
    {
        NotificationCentre::setSharedForTesting(nullptr);
        centre.reset();
    }

    QString file() const { return m_dir.filePath(QStringLiteral("notifications-en-attente.json")); }
    void restart()
    {
        NotificationCentre::setSharedForTesting(nullptr);
        centre.reset();
        centre = std::make_unique<NotificationCentre>(file(), poster);
        NotificationCentre::setSharedForTesting(centre.get());
    }
    NotificationCentre& operator*() { return *centre; }
    NotificationCentre* operator->() { return centre.get(); }

    RecordingNotificationPoster poster;
    std::unique_ptr<NotificationCentre> centre;
};
