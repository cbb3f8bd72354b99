#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// One local notification: shown at once, or when the local wall clock reaches
// a date and time.
struct NotificationRequest
{
    // Adding a request whose identifier is pending replaces the pending one.
    QString identifier;
    QString title;
    // Plain text: never read as markup.
    QString body;
    // The desktop's default notification sound.
    bool sound = true;
    // The local date and time it is shown at, to the minute (seconds are
    // dropped); invalid: at once. Kept as wall-clock fields, so that a change
    // of time zone or of daylight-saving time moves the instant with them.
    QDateTime trigger;

    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

// What the desktop is asked to show. Behind an interface so that what asks is
// tested without a notification server (tests/support/RecordingNotifications.h).
class NotificationPoster
{
public:
    virtual ~NotificationPoster() = default;
    // Shows the notification now; a failure is not reported (nobody to tell).
    virtual void post(const NotificationRequest& request) = 0;
    // Asks whether notifications can be shown; the answer may come later,
    // or never.
    virtual void requestAuthorization(std::function<void(bool granted)> completion) = 0;
    // The desktop may be reached from now on. A poster that connects to it
    // late keeps what it was given until then, in order; the others ignore it.
    virtual void connectToDesktop() {}
};

// The application's notification centre. The desktop shows a notification
// only when it is posted, so dated requests are kept here: the pending list
// lives in a file of this user's own data folder (never in the Tavronik data
// folder, which two computers may share and would then both notify), written
// atomically, and a check against the wall clock posts each request when its
// moment comes. A request whose moment passed while the application was not
// running is posted at the next start when that moment was today, and
// dropped otherwise. Main thread only.
class NotificationCentre : public QObject
{
    Q_OBJECT
public:
    // Longest wait between two checks. Timers count monotonic time, which
    // stops while the computer sleeps and ignores a change of the clock: a
    // moment reached during a suspend or by a clock set forward is seen at the
    // next check, at most this long after.
    static constexpr int kLongestWaitMs = 60 * 1000;

    // The centre of the process: freedesktop notifications over the session
    // bus, its pending list in $XDG_DATA_HOME/Tavronik/notifications-en-attente.json.
    // The bus is opened at connectToDesktop(), not before: connecting blocks,
    // and the start-up does it after the first frame of the main window.
    static NotificationCentre& shared();
    // Replaces the shared centre (tests); null restores the real one.
    static void setSharedForTesting(NotificationCentre* centre);
    static QString defaultPendingFile();

    // Reads the pending list from the file, then posts what fell due while
    // the application was closed (moments of today) and drops the older ones.
    // An unreadable file is set aside (renamed beside it) and the list starts empty.
    NotificationCentre(const QString& pendingFile, NotificationPoster& poster, QObject* parent = nullptr);
    ~NotificationCentre() override;

    // Asks the desktop whether notifications may be shown; the answer goes to
    // the completion when there is one (it is only informative: requests are
    // kept and posted whatever it says).
    void requestAuthorization(std::function<void(bool granted)> completion = {});
    // What was posted or asked so far reaches the desktop now (see NotificationPoster).
    void connectToDesktop() { m_poster.connectToDesktop(); }
    // The requests still waiting for their moment, in the order they were added.
    QList<NotificationRequest> pendingRequests() const { return m_pending; }
    // Removes the pending requests with those identifiers (unknown ones are ignored).
    void removePendingRequests(const QStringList& identifiers);
    // Posts the request at once when it has no trigger (or a moment already
    // reached today), else keeps it until its moment.
    void addRequest(const NotificationRequest& request);

    // Posts every pending request whose moment has come (appclock::now()),
    // drops those of a previous day, and arms the next check. The timer calls
    // it; tests call it after moving the clock.
    void checkDue();

    QString pendingFile() const { return m_file; }
    // Milliseconds until the next check; -1 when none is armed (nothing pending).
    int nextCheckMs() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }
    // Writes the pending list now, when it changed since the last write
    // (otherwise at the end of the event-loop turn, at quit, and when the
    // centre is destroyed).
    void flush();

    // The instant a trigger stands for, today's rules of the local time zone applied.
    static QDateTime momentOf(const QDateTime& trigger);

private:
    void load();
    void changed();
    void armTimer();

    QString m_file;
    NotificationPoster& m_poster;
    QList<NotificationRequest> m_pending;
    QTimer m_timer;
    bool m_dirty = false;
    bool m_writable = true;
    bool m_flushQueued = false;
};
