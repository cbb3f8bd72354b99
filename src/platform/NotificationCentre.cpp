#include "platform/NotificationCentre.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace {
const QString kTriggerFormat = QStringLiteral("yyyy-MM-ddTHH:mm");
constexpr int kFileVersion = 1;

NotificationCentre*& installed()
{
    static NotificationCentre* centre = nullptr;
    return centre;
}

QDateTime toMinute(const QDateTime& trigger)
{
    if (!trigger.isValid())
        return {};
    const QDateTime local = trigger.toLocalTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()));
}

QJsonObject toJson(const NotificationRequest& r)
{
    QJsonObject o{{QStringLiteral("identifier"), r.identifier},
                  {QStringLiteral("title"), r.title},
                  {QStringLiteral("body"), r.body},
                  {QStringLiteral("sound"), r.sound}};
    // Wall-clock fields, no offset: the moment follows the time zone in force.
    o.insert(QStringLiteral("trigger"), r.trigger.toString(kTriggerFormat));
    return o;
}

std::optional<NotificationRequest> fromJson(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    NotificationRequest r;
    r.identifier = o.value(QStringLiteral("identifier")).toString();
    r.title = o.value(QStringLiteral("title")).toString();
    r.body = o.value(QStringLiteral("body")).toString();
    r.sound = o.value(QStringLiteral("sound")).toBool(true);
    r.trigger = QDateTime::fromString(o.value(QStringLiteral("trigger")).toString(), kTriggerFormat);
    if (r.identifier.isEmpty() || !r.trigger.isValid())
        return std::nullopt;
    return r;
}
} // namespace

QString NotificationCentre::defaultPendingFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tavronik/notifications-en-attente.json");
}

NotificationCentre& NotificationCentre::shared()
{
    if (installed())
        return *installed();
    // Made on first use, deleted with the application object (the pending
    // list is written then), kept for the life of the process.
    static QPointer<NotificationCentre> real;
    if (!real) {
        auto* poster =
            new FreedesktopNotifications([] { return QDBusConnection::sessionBus(); }, QCoreApplication::instance());
        real = new NotificationCentre(defaultPendingFile(), *poster, QCoreApplication::instance());
    }
    return *real;
}

void NotificationCentre::setSharedForTesting(NotificationCentre* centre)
{
    installed() = centre;
}

NotificationCentre::NotificationCentre(const QString& pendingFile, NotificationPoster& poster, QObject* parent)
    : QObject(parent), m_file(pendingFile), m_poster(poster)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NotificationCentre::checkDue);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &NotificationCentre::flush);
    load();
    checkDue();
}

NotificationCentre::~NotificationCentre()
{
    flush();
}

QDateTime NotificationCentre::momentOf(const QDateTime& trigger)
{
    // A wall-clock time skipped by a change to summer time gives the first
    // instant after the gap.
    return QDateTime(trigger.date(), trigger.time(), Qt::LocalTime);
}

void NotificationCentre::load()
{
    if (!QFileInfo::exists(m_file))
        return;
    QByteArray content;
    QString error;
    if (!readWholeFile(m_file, &content, &error)) {
        // Never overwrite what could not be read: this session keeps its list in memory.
        m_writable = false;
        console::print(QStringLiteral("⚠️ Notifications en attente illisibles : ") + error);
        return;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(content, &parse);
    // Only the layout this version writes is rewritten: anything else (a file
    // damaged, or written by a newer version in a layout of its own) is set
    // aside first, so that the next flush does not replace what it held.
    const QJsonObject root = doc.object();
    const QJsonValue pending = root.value(QStringLiteral("pending"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    bool connu = parse.error == QJsonParseError::NoError && doc.isObject() && pending.isArray() &&
                 (version.isUndefined() || version.toInt(-1) == kFileVersion);
    QList<NotificationRequest> lues;
    if (connu) {
        for (const QJsonValue& v : pending.toArray()) {
            std::optional<NotificationRequest> r = fromJson(v);
            connu = connu && r.has_value();
            if (r)
                lues.append(*r);
        }
    }
    if (!connu) {
        const QString aside = setFileAside(m_file);
        if (aside.isEmpty())
            m_writable = false;
        console::print(QStringLiteral("⚠️ Notifications en attente illisibles, mises de côté sous : ") + aside);
    }
    m_pending = lues;
}

void NotificationCentre::flush()
{
    if (!m_dirty || !m_writable)
        return;
    QJsonArray list;
    for (const NotificationRequest& r : std::as_const(m_pending))
        list.append(toJson(r));
    const QJsonObject root{{QStringLiteral("version"), kFileVersion}, {QStringLiteral("pending"), list}};
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QString error;
    if (writeFileAtomically(m_file, QJsonDocument(root).toJson(QJsonDocument::Indented), &error))
        m_dirty = false;
    else
        console::print(QStringLiteral("⚠️ Notifications en attente non enregistrées : ") + error);
}

void NotificationCentre::changed()
{
    m_dirty = true;
    // A pass replaces tens of requests at once: one write for all of them.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_flushQueued = false;
            flush();
        });
    }
    armTimer();
}

void NotificationCentre::requestAuthorization(std::function<void(bool granted)> completion)
{
    m_poster.requestAuthorization(std::move(completion));
}

void NotificationCentre::removePendingRequests(const QStringList& identifiers)
{
    if (identifiers.isEmpty())
        return;
    const QSet<QString> gone(identifiers.begin(), identifiers.end());
    const qsizetype removed =
        m_pending.removeIf([&](const NotificationRequest& r) { return gone.contains(r.identifier); });
    if (removed > 0)
        changed();
}

void NotificationCentre::addRequest(const NotificationRequest& request)
{
    if (!request.trigger.isValid()) {
        m_poster.post(request);
        return;
    }
    NotificationRequest kept = request;
    kept.trigger = toMinute(request.trigger);
    m_pending.removeIf([&](const NotificationRequest& r) { return r.identifier == kept.identifier; });
    m_pending.append(kept);
    changed();
    if (momentOf(kept.trigger) <= appclock::now())
        checkDue();
}

void NotificationCentre::checkDue()
{
    const QDateTime now = appclock::now();
    const QDate today = now.toLocalTime().date();
    QList<NotificationRequest> due;
    const qsizetype before = m_pending.size();
    m_pending.removeIf([&](const NotificationRequest& r) {
        if (momentOf(r.trigger) > now)
            return false;
        // Told at the next start on the day it was due; a day later it is no
        // longer news (the reminder of an arrival is about that very day).
        if (r.trigger.date() == today)
            due.append(r);
        return true;
    });
    if (m_pending.size() != before)
        changed();
    else
        armTimer();
    for (const NotificationRequest& r : std::as_const(due))
        m_poster.post(r);
}

void NotificationCentre::armTimer()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = appclock::now();
    qint64 wait = std::numeric_limits<qint64>::max();
    for (const NotificationRequest& r : std::as_const(m_pending))
        wait = std::min(wait, now.msecsTo(momentOf(r.trigger)));
    m_timer.start(int(std::clamp<qint64>(wait, 0, kLongestWaitMs)));
}
