// GLib first: its headers use names that Qt's keywords would take.
#include <libecal/libecal.h>

#include "calendarstore/EdsCalendarStore.h"

#include "calendarstore/CalendarErrors.h"
#include "calendarstore/EdsBound.h"
#include "calendarstore/EdsComponents.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {
QString text(const gchar* value)
{
    return QString::fromUtf8(value ? value : "");
}

CalendarSourceType typeOfBackend(const QString& backend)
{
    if (backend == u"local")
        return CalendarSourceType::Local;
    if (backend == u"caldav" || backend == u"google" || backend == u"webdav")
        return CalendarSourceType::CalDAV;
    if (backend == u"webcal")
        return CalendarSourceType::Subscribed;
    if (backend == u"contacts")
        return CalendarSourceType::Birthdays;
    if (backend == u"ews" || backend == u"mapi" || backend == u"microsoft365")
        return CalendarSourceType::Exchange;
    return CalendarSourceType::Other;
}

QString calendarBackend(ESource* source)
{
    if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        return {};
    auto* extension = static_cast<ESourceBackend*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    return text(e_source_backend_get_backend_name(extension));
}

QByteArray rangeQuery(const QDateTime& from, const QDateTime& to)
{
    const auto stamp = [](const QDateTime& t) {
        return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    };
    QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zone.isEmpty() || zone.contains('"'))
        zone = "UTC";
    return "(occur-in-time-range? (make-time \"" + stamp(from) + "\") (make-time \"" + stamp(to) + "\") \"" + zone +
           "\")";
}

// The registry's well-known name and its object manager, as this version of
// the service serves them.
constexpr const char* kRegistryName = "org.gnome.evolution.dataserver.Sources5";
constexpr const char* kRegistryPath = "/org/gnome/evolution/dataserver/SourceManager";
constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
// The calendar factory, which opens the calendars (in backend processes of its
// own). D-Bus starts it again on demand once it has ended.
constexpr const char* kFactoryName = "org.gnome.evolution.dataserver.Calendar8";

// Opening the registry waits for the service's first answer with D-Bus's own
// 25 s limit and does not heed cancelling; asking it the same question first,
// with our bound, keeps a registry that is there but does not answer from
// holding the caller. The call also starts the service when it is asleep.
bool probeRegistry(int boundMs, QString* error)
{
    EdsBound bound(boundMs);
    GError* failure = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, bound.cancellable(), &failure);
    if (!bus)
        return calendarerrors::fail(error, bound.describe(failure));
    GVariant* answer =
        g_dbus_connection_call_sync(bus, kRegistryName, kRegistryPath, kObjectManager, "GetManagedObjects", nullptr,
                                    nullptr, G_DBUS_CALL_FLAGS_NONE, boundMs, bound.cancellable(), &failure);
    g_object_unref(bus);
    if (!answer)
        return calendarerrors::fail(error, bound.describe(failure));
    g_variant_unref(answer);
    return true;
}

void sortEvents(QList<CalendarEvent>& events)
{
    std::sort(events.begin(), events.end(), [](const CalendarEvent& a, const CalendarEvent& b) {
        return a.start != b.start ? a.start < b.start : a.identifier < b.identifier;
    });
}

// One staged event, by identifier: the last save or removal wins.
struct Staged
{
    CalendarEvent event;
    bool created = false;
    bool removed = false;
};

// The requests of one commit: per calendar, its new, changed and removed
// components, each kind in one call.
struct Batch
{
    QString sourceUid;
    enum Kind
    {
        Create,
        Modify,
        Remove
    } kind = Create;
    GSList* components = nullptr; // ICalComponent* (create, modify) or ECalComponentId* (remove)

    Batch() = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    Batch(Batch&& other) noexcept
        : sourceUid(std::move(other.sourceUid)), kind(other.kind), components(std::exchange(other.components, nullptr))
    {}
    ~Batch()
    {
        if (kind == Remove)
            g_slist_free_full(components, reinterpret_cast<GDestroyNotify>(e_cal_component_id_free));
        else
            g_slist_free_full(components, g_object_unref);
    }
};
} // namespace

struct EdsCalendarStore::Private
{
    struct Client
    {
        ECalClient* client = nullptr;
        ECalClientView* view = nullptr;
    };

    EdsCalendarStore* owner = nullptr;
    Options options;
    ESourceRegistry* registry = nullptr;
    // The calendar factory's name, watched from the first opened calendar on.
    guint factoryWatch = 0;
    bool triedRegistry = false;
    QHash<QString, Client> clients;
    // The calendars this store created and has not opened yet.
    QSet<QString> madeHere;
    QHash<QString, Staged> staged;
    QStringList stagedOrder;
    QTimer changeSignal;

    ~Private()
    {
        if (factoryWatch)
            g_bus_unwatch_name(factoryWatch);
        for (auto it = clients.begin(); it != clients.end(); ++it)
            dropClient(it.value());
        if (registry) {
            g_signal_handlers_disconnect_by_data(registry, this);
            g_object_unref(registry);
        }
    }

    void noteChange() { changeSignal.start(); }

    static void onSourceChange(ESourceRegistry*, ESource* source, gpointer self)
    {
        auto* d = static_cast<Private*>(self);
        const QString uid = text(e_source_get_uid(source));
        if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR) &&
            !e_source_has_extension(source, E_SOURCE_EXTENSION_COLLECTION) && uid != u"local-stub")
            return;
        d->noteChange();
    }

    static void onSourceRemoved(ESourceRegistry* registry, ESource* source, gpointer self)
    {
        auto* d = static_cast<Private*>(self);
        const QString uid = text(e_source_get_uid(source));
        if (auto it = d->clients.find(uid); it != d->clients.end()) {
            dropClient(it.value());
            d->clients.erase(it);
        }
        onSourceChange(registry, source, self);
    }

    static void onObjects(ECalClientView*, gpointer, gpointer self) { static_cast<Private*>(self)->noteChange(); }

    // The service went away: every client goes, and the next call opens its
    // calendar again (D-Bus starts the service anew for it).
    void loseService()
    {
        for (auto it = clients.begin(); it != clients.end(); ++it)
            dropClient(it.value());
        clients.clear();
        Q_EMIT owner->serviceLost();
    }

    // After a failed call to the calendar `uid`: its client goes when the
    // failure says that the process behind it is gone.
    void noteFailure(const QString& uid, const GError* failure)
    {
        if (!edsServiceGone(failure))
            return;
        if (auto it = clients.find(uid); it != clients.end()) {
            dropClient(it.value());
            clients.erase(it);
        }
        Q_EMIT owner->serviceLost();
    }

    static void onFactoryVanished(GDBusConnection*, const gchar*, gpointer self)
    {
        auto* d = static_cast<Private*>(self);
        if (!d->clients.isEmpty())
            d->loseService();
    }

    static void onBackendDied(EClient* dead, gpointer self)
    {
        auto* d = static_cast<Private*>(self);
        for (auto it = d->clients.begin(); it != d->clients.end(); ++it) {
            if (E_CLIENT(it->client) == dead) {
                dropClient(it.value());
                d->clients.erase(it);
                Q_EMIT d->owner->serviceLost();
                return;
            }
        }
    }

    void adoptRegistry(ESourceRegistry* opened)
    {
        registry = opened;
        g_signal_connect(registry, "source-added", G_CALLBACK(onSourceChange), this);
        g_signal_connect(registry, "source-changed", G_CALLBACK(onSourceChange), this);
        g_signal_connect(registry, "source-enabled", G_CALLBACK(onSourceChange), this);
        g_signal_connect(registry, "source-disabled", G_CALLBACK(onSourceChange), this);
        g_signal_connect(registry, "source-removed", G_CALLBACK(onSourceRemoved), this);
    }

    // Opened on the first call that needs the service, never before: a start
    // with the synchronisation off leaves the service asleep.
    bool ensureRegistry(QString* error = nullptr)
    {
        if (registry)
            return true;
        if (triedRegistry)
            return calendarerrors::fail(error, calendarerrors::serviceUnavailable());
        triedRegistry = true;
        if (!probeRegistry(options.callBoundMs, error))
            return false;
        EdsBound bound(options.callBoundMs);
        GError* failure = nullptr;
        ESourceRegistry* opened = e_source_registry_new_sync(bound.cancellable(), &failure);
        if (!opened)
            return calendarerrors::fail(error, bound.describe(failure));
        adoptRegistry(opened);
        return true;
    }

    // A short wait between two tries of one call; false once its bound has
    // run out.
    static bool pause(const EdsBound& bound)
    {
        constexpr gulong kPauseUs = 20000;
        g_usleep(kPauseUs);
        return !g_cancellable_is_cancelled(bound.cancellable());
    }

    static void dropClient(Client& c)
    {
        if (c.view) {
            g_signal_handlers_disconnect_matched(c.view, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                                 reinterpret_cast<gpointer>(onObjects), nullptr);
            e_cal_client_view_stop(c.view, nullptr);
            g_object_unref(c.view);
        }
        if (c.client) {
            g_signal_handlers_disconnect_matched(c.client, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                                 reinterpret_cast<gpointer>(onBackendDied), nullptr);
            g_object_unref(c.client);
        }
        c = {};
    }

    ESource* refCalendarSource(const QString& uid)
    {
        if (!ensureRegistry())
            return nullptr;
        ESource* source = e_source_registry_ref_source(registry, uid.toUtf8().constData());
        if (source && !e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR)) {
            g_object_unref(source);
            return nullptr;
        }
        return source;
    }

    // The connected client of a calendar, with a live view that reports every
    // change of its events, whoever makes it.
    ECalClient* client(const QString& uid, QString* error)
    {
        if (auto it = clients.constFind(uid); it != clients.cend())
            return it->client;
        ESource* source = refCalendarSource(uid);
        if (!source)
            return calendarerrors::fail(error, calendarerrors::noSuchCalendar()), nullptr;
        EdsBound bound(options.callBoundMs);
        GError* failure = nullptr;
        EClient* connected = nullptr;
        for (;;) {
            // A local calendar never reports itself connected: waiting would
            // block the whole bound for nothing.
            connected = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1),
                                                  bound.cancellable(), &failure);
            // The service's calendar factory and its backend processes learn
            // of a new calendar from the registry on their own, later than we
            // do: until then they answer that there is no such calendar. A
            // calendar we have just made is opened again until the bound, once:
            // past it, the answer is the service's last word.
            if (connected || !madeHere.contains(uid) || !g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) ||
                !pause(bound))
                break;
            g_clear_error(&failure);
        }
        madeHere.remove(uid);
        g_object_unref(source);
        if (!connected) {
            noteFailure(uid, failure);
            return calendarerrors::fail(error, bound.describe(failure)), nullptr;
        }
        if (!factoryWatch)
            factoryWatch = g_bus_watch_name(G_BUS_TYPE_SESSION, kFactoryName, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                            onFactoryVanished, this, nullptr);
        Client c;
        c.client = E_CAL_CLIENT(connected);
        g_signal_connect(c.client, "backend-died", G_CALLBACK(onBackendDied), this);
        ECalClientView* view = nullptr;
        if (e_cal_client_get_view_sync(c.client, "#t", &view, bound.cancellable(), nullptr) && view) {
            e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
            g_signal_connect(view, "objects-added", G_CALLBACK(onObjects), this);
            g_signal_connect(view, "objects-modified", G_CALLBACK(onObjects), this);
            g_signal_connect(view, "objects-removed", G_CALLBACK(onObjects), this);
            e_cal_client_view_start(view, nullptr);
            c.view = view;
        }
        clients.insert(uid, c);
        return c.client;
    }

    CalendarSource account(ESource* calendarSource)
    {
        CalendarSource account;
        const QString parentUid = text(e_source_get_parent(calendarSource));
        ESource* parent =
            parentUid.isEmpty() ? nullptr : e_source_registry_ref_source(registry, e_source_get_parent(calendarSource));
        ESource* owner = parent ? parent : calendarSource;
        account.identifier = text(e_source_get_uid(owner));
        account.title = text(e_source_get_display_name(owner));
        // A collection (an online account) names its own backend; a plain
        // parent's calendars carry it.
        if (parent && e_source_has_extension(parent, E_SOURCE_EXTENSION_COLLECTION)) {
            auto* collection =
                static_cast<ESourceBackend*>(e_source_get_extension(parent, E_SOURCE_EXTENSION_COLLECTION));
            account.type = typeOfBackend(text(e_source_backend_get_backend_name(collection)));
        } else {
            account.type = typeOfBackend(calendarBackend(calendarSource));
        }
        if (parent)
            g_object_unref(parent);
        return account;
    }

    Calendar toCalendar(ESource* source)
    {
        Calendar c;
        c.identifier = text(e_source_get_uid(source));
        c.title = text(e_source_get_display_name(source));
        auto* selectable = static_cast<ESourceSelectable*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        if (gchar* colour = e_source_selectable_dup_color(selectable)) {
            c.colour = QColor(QString::fromUtf8(colour));
            g_free(colour);
        }
        c.source = account(source);
        return c;
    }

    QList<ESource*> calendarSources()
    {
        QList<ESource*> found;
        if (!ensureRegistry())
            return found;
        GList* list = e_source_registry_list_sources(registry, E_SOURCE_EXTENSION_CALENDAR);
        for (GList* it = list; it; it = it->next)
            found.append(static_cast<ESource*>(it->data));
        g_list_free(list);
        return found;
    }

    void unrefAll(const QList<ESource*>& sources)
    {
        for (ESource* s : sources)
            g_object_unref(s);
    }

    QList<CalendarEvent> readComponents(GSList* components, const QString& uid, const QDateTime& from,
                                        const QDateTime& to)
    {
        QList<CalendarEvent> found;
        for (GSList* it = components; it; it = it->next) {
            CalendarEvent e = edscomponents::fromComponent(static_cast<ECalComponent*>(it->data), uid);
            // The service's range test reads a date-only event in its own way;
            // keep the one every store shares.
            if (calendarobjects::overlaps(e, from, to))
                found.append(e);
        }
        g_slist_free_full(components, g_object_unref);
        return found;
    }

    std::vector<Batch> takeBatches()
    {
        // Per calendar, in the order first staged: its creations, changes and
        // removals, each kind in one request.
        std::vector<std::array<Batch, 3>> perCalendar;
        QHash<QString, size_t> index;
        for (const QString& identifier : std::as_const(stagedOrder)) {
            const auto it = staged.constFind(identifier);
            QString sourceUid, componentUid;
            if (it == staged.cend() || (it->removed && it->created) ||
                !edscomponents::splitIdentifier(identifier, &sourceUid, &componentUid))
                continue;
            if (!index.contains(sourceUid)) {
                index.insert(sourceUid, perCalendar.size());
                perCalendar.emplace_back();
                for (int k = 0; k < 3; ++k) {
                    perCalendar.back()[k].sourceUid = sourceUid;
                    perCalendar.back()[k].kind = Batch::Kind(k);
                }
            }
            auto& batches = perCalendar[index.value(sourceUid)];
            if (it->removed) {
                Batch& b = batches[Batch::Remove];
                b.components =
                    g_slist_prepend(b.components, e_cal_component_id_new(componentUid.toUtf8().constData(), nullptr));
            } else {
                Batch& b = batches[it->created ? Batch::Create : Batch::Modify];
                b.components = g_slist_prepend(b.components, edscomponents::toComponent(it->event, componentUid));
            }
        }
        staged.clear();
        stagedOrder.clear();
        std::vector<Batch> batches;
        for (auto& kinds : perCalendar) {
            for (Batch& b : kinds) {
                if (b.components) {
                    b.components = g_slist_reverse(b.components);
                    batches.push_back(std::move(b));
                }
            }
        }
        return batches;
    }

    bool runBatch(const Batch& batch, QString* error)
    {
        ECalClient* c = client(batch.sourceUid, error);
        if (!c)
            return false;
        EdsBound bound(options.callBoundMs);
        GError* failure = nullptr;
        bool ok = false;
        switch (batch.kind) {
        case Batch::Create: {
            GSList* uids = nullptr;
            ok = e_cal_client_create_objects_sync(c, batch.components, E_CAL_OPERATION_FLAG_NONE, &uids,
                                                  bound.cancellable(), &failure);
            g_slist_free_full(uids, g_free);
            break;
        }
        case Batch::Modify:
            ok = e_cal_client_modify_objects_sync(c, batch.components, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                                  bound.cancellable(), &failure);
            break;
        case Batch::Remove:
            ok = e_cal_client_remove_objects_sync(c, batch.components, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                                  bound.cancellable(), &failure);
            break;
        }
        if (!ok)
            noteFailure(batch.sourceUid, failure);
        return ok || calendarerrors::fail(error, bound.describe(failure));
    }

    bool stage(const CalendarEvent& event, bool created, bool removed)
    {
        auto it = staged.find(event.identifier);
        if (it == staged.end()) {
            staged.insert(event.identifier, {event, created, removed});
            stagedOrder.append(event.identifier);
        } else {
            it->event = event;
            it->removed = removed;
        }
        return true;
    }
};

EdsCalendarStore::EdsCalendarStore(QObject* parent) : EdsCalendarStore(Options{}, parent)
{}

EdsCalendarStore::EdsCalendarStore(Options options, QObject* parent) : CalendarStore(parent), d(new Private)
{
    d->owner = this;
    d->options = options;
    // The registry and the views report one change in several signals.
    d->changeSignal.setSingleShot(true);
    d->changeSignal.setInterval(0);
    connect(&d->changeSignal, &QTimer::timeout, this, &CalendarStore::changed);
}

EdsCalendarStore::~EdsCalendarStore() = default;

CalendarAccess EdsCalendarStore::accessStatus()
{
    return d->ensureRegistry() ? CalendarAccess::FullAccess : CalendarAccess::Denied;
}

namespace {
// Asking for access: the same question as the probe, then the registry, all
// asynchronous. The answer comes at the bound at the latest; a registry that
// opens later is still adopted.
struct AccessRequest
{
    QPointer<EdsCalendarStore> store;
    EdsCalendarStore::Private* d = nullptr;
    int boundMs = 0;
    CalendarStore::AccessReply reply;
    GCancellable* cancellable = g_cancellable_new();
    guint timeout = 0;
    bool answered = false;

    void answer(bool granted)
    {
        if (answered)
            return;
        answered = true;
        if (store)
            reply(granted);
    }

    void finish(bool granted)
    {
        answer(granted);
        if (timeout)
            g_source_remove(timeout);
        g_object_unref(cancellable);
        delete this;
    }

    static gboolean expired(gpointer self)
    {
        auto* r = static_cast<AccessRequest*>(self);
        r->timeout = 0;
        g_cancellable_cancel(r->cancellable);
        r->answer(false);
        return G_SOURCE_REMOVE;
    }

    static void onBus(GObject*, GAsyncResult* result, gpointer self)
    {
        auto* r = static_cast<AccessRequest*>(self);
        GDBusConnection* bus = g_bus_get_finish(result, nullptr);
        if (!bus)
            return r->finish(false);
        g_dbus_connection_call(bus, kRegistryName, kRegistryPath, kObjectManager, "GetManagedObjects", nullptr, nullptr,
                               G_DBUS_CALL_FLAGS_NONE, r->boundMs, r->cancellable, onProbe, r);
        g_object_unref(bus);
    }

    static void onProbe(GObject* bus, GAsyncResult* result, gpointer self)
    {
        auto* r = static_cast<AccessRequest*>(self);
        GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
        if (!answer)
            return r->finish(false);
        g_variant_unref(answer);
        e_source_registry_new(r->cancellable, onRegistry, r);
    }

    static void onRegistry(GObject*, GAsyncResult* result, gpointer self)
    {
        auto* r = static_cast<AccessRequest*>(self);
        ESourceRegistry* opened = e_source_registry_new_finish(result, nullptr);
        const bool granted = opened != nullptr;
        if (opened && r->store && !r->d->registry)
            r->d->adoptRegistry(opened);
        else if (opened)
            g_object_unref(opened);
        r->finish(granted);
    }
};
} // namespace

void EdsCalendarStore::requestAccess(AccessReply reply)
{
    if (d->registry) {
        QMetaObject::invokeMethod(
            this, [reply = std::move(reply)] { reply(true); }, Qt::QueuedConnection);
        return;
    }
    // Asking again tries the service again: the owner may have started it.
    d->triedRegistry = true;
    auto* request = new AccessRequest;
    request->store = this;
    request->d = d.get();
    request->boundMs = d->options.callBoundMs;
    request->reply = std::move(reply);
    request->timeout = g_timeout_add(guint(d->options.callBoundMs), AccessRequest::expired, request);
    g_bus_get(G_BUS_TYPE_SESSION, request->cancellable, AccessRequest::onBus, request);
}

QList<CalendarSource> EdsCalendarStore::sources()
{
    QList<CalendarSource> accounts;
    const QList<ESource*> list = d->calendarSources();
    for (ESource* s : list) {
        const CalendarSource a = d->account(s);
        if (std::none_of(accounts.cbegin(), accounts.cend(),
                         [&](const CalendarSource& x) { return x.identifier == a.identifier; }))
            accounts.append(a);
    }
    d->unrefAll(list);
    return accounts;
}

QList<Calendar> EdsCalendarStore::calendars()
{
    QList<Calendar> result;
    const QList<ESource*> list = d->calendarSources();
    for (ESource* s : list)
        result.append(d->toCalendar(s));
    d->unrefAll(list);
    return result;
}

std::optional<Calendar> EdsCalendarStore::calendar(const QString& identifier)
{
    ESource* source = d->refCalendarSource(identifier);
    if (!source)
        return std::nullopt;
    Calendar c = d->toCalendar(source);
    g_object_unref(source);
    return c;
}

std::optional<Calendar> EdsCalendarStore::defaultCalendar()
{
    if (!d->ensureRegistry())
        return std::nullopt;
    ESource* source = e_source_registry_ref_default_calendar(d->registry);
    if (!source)
        return std::nullopt;
    Calendar c = d->toCalendar(source);
    g_object_unref(source);
    return c;
}

bool EdsCalendarStore::saveCalendar(Calendar& calendar, QString* error)
{
    if (!d->ensureRegistry(error))
        return false;
    const QByteArray title = calendar.title.toUtf8();
    const QByteArray colour =
        calendar.colour.isValid() ? calendar.colour.name(QColor::HexRgb).toLatin1() : QByteArray();
    EdsBound bound(d->options.callBoundMs);
    GError* failure = nullptr;

    if (!calendar.identifier.isEmpty()) {
        ESource* source = d->refCalendarSource(calendar.identifier);
        if (!source)
            return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
        e_source_set_display_name(source, title.constData());
        if (!colour.isEmpty())
            e_source_selectable_set_color(
                static_cast<ESourceSelectable*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR)),
                colour.constData());
        const bool ok = e_source_write_sync(source, bound.cancellable(), &failure);
        if (ok)
            calendar = d->toCalendar(source);
        g_object_unref(source);
        return ok || calendarerrors::fail(error, bound.describe(failure));
    }

    const QByteArray parentUid = calendar.source.identifier.toUtf8();
    ESource* parent = parentUid.isEmpty() ? nullptr : e_source_registry_ref_source(d->registry, parentUid.constData());
    if (!parent)
        return calendarerrors::fail(error, calendarerrors::noSuchSource());
    const bool local = parentUid == "local-stub" || calendar.source.type == CalendarSourceType::Local;
    const bool remote = !local && e_source_get_remote_creatable(parent);
    if (!local && !remote) {
        g_object_unref(parent);
        return calendarerrors::fail(error, calendarerrors::cannotCreateInSource());
    }
    ESource* source = e_source_new(nullptr, nullptr, &failure);
    if (!source) {
        g_object_unref(parent);
        return calendarerrors::fail(error, bound.describe(failure));
    }
    e_source_set_parent(source, parentUid.constData());
    e_source_set_display_name(source, title.constData());
    auto* extension = e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR);
    e_source_backend_set_backend_name(static_cast<ESourceBackend*>(extension), local ? "local" : "caldav");
    if (!colour.isEmpty())
        e_source_selectable_set_color(static_cast<ESourceSelectable*>(extension), colour.constData());
    const bool ok = local ? e_source_registry_commit_source_sync(d->registry, source, bound.cancellable(), &failure)
                          : e_source_remote_create_sync(parent, source, bound.cancellable(), &failure);
    g_object_unref(parent);
    if (ok) {
        calendar.identifier = text(e_source_get_uid(source));
        d->madeHere.insert(calendar.identifier);
        // The registry's commit stops waiting for the new source after two
        // seconds; a calendar that is not listed yet would be looked for in
        // vain, and made twice.
        ESource* added = d->refCalendarSource(calendar.identifier);
        while (!added && local && Private::pause(bound))
            added = d->refCalendarSource(calendar.identifier);
        if (added) {
            calendar = d->toCalendar(added);
            g_object_unref(added);
        }
    }
    g_object_unref(source);
    return ok || calendarerrors::fail(error, bound.describe(failure));
}

void EdsCalendarStore::refreshSourcesIfNecessary()
{
    if (!d->registry)
        return;
    GList* list = e_source_registry_list_sources(d->registry, E_SOURCE_EXTENSION_COLLECTION);
    for (GList* it = list; it; it = it->next) {
        // Only asks the backend to look; the changes come back as signals.
        e_source_registry_refresh_backend(d->registry, e_source_get_uid(static_cast<ESource*>(it->data)), nullptr,
                                          nullptr, nullptr);
    }
    g_list_free_full(list, g_object_unref);
}

std::optional<CalendarEvent> EdsCalendarStore::event(const QString& identifier)
{
    QString sourceUid, componentUid;
    if (!edscomponents::splitIdentifier(identifier, &sourceUid, &componentUid))
        return std::nullopt;
    ECalClient* c = d->client(sourceUid, nullptr);
    if (!c)
        return std::nullopt;
    EdsBound bound(d->options.callBoundMs);
    ICalComponent* found = nullptr;
    GError* failure = nullptr;
    if (!e_cal_client_get_object_sync(c, componentUid.toUtf8().constData(), nullptr, &found, bound.cancellable(),
                                      &failure) ||
        !found) {
        d->noteFailure(sourceUid, failure);
        g_clear_error(&failure);
        return std::nullopt;
    }
    ECalComponent* component = e_cal_component_new_from_icalcomponent(found);
    if (!component)
        return std::nullopt;
    CalendarEvent e = edscomponents::fromComponent(component, sourceUid);
    g_object_unref(component);
    return e;
}

QList<CalendarEvent> EdsCalendarStore::events(const QStringList& calendarIdentifiers, const QDateTime& from,
                                              const QDateTime& to, QString* error)
{
    QList<CalendarEvent> found;
    const QByteArray query = rangeQuery(from, to);
    for (const QString& uid : calendarIdentifiers) {
        QString failure;
        ECalClient* c = d->client(uid, &failure);
        if (!c) {
            calendarerrors::fail(error, failure);
            continue;
        }
        EdsBound bound(d->options.callBoundMs);
        GSList* components = nullptr;
        GError* gerror = nullptr;
        if (e_cal_client_get_object_list_as_comps_sync(c, query.constData(), &components, bound.cancellable(),
                                                       &gerror)) {
            found.append(d->readComponents(components, uid, from, to));
        } else {
            d->noteFailure(uid, gerror);
            calendarerrors::fail(error, bound.describe(gerror));
        }
    }
    sortEvents(found);
    return found;
}

bool EdsCalendarStore::saveEvent(CalendarEvent& event, bool commitNow, QString* error)
{
    if (!d->ensureRegistry(error))
        return false;
    const bool created = event.identifier.isEmpty();
    if (created) {
        ESource* source = d->refCalendarSource(event.calendarIdentifier);
        if (!source)
            return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
        g_object_unref(source);
        event.identifier = edscomponents::eventIdentifier(event.calendarIdentifier,
                                                          QUuid::createUuid().toString(QUuid::WithoutBraces));
    } else {
        QString sourceUid, componentUid;
        if (!edscomponents::splitIdentifier(event.identifier, &sourceUid, &componentUid))
            return calendarerrors::fail(error, calendarerrors::noSuchEvent());
        if (sourceUid != event.calendarIdentifier)
            return calendarerrors::fail(error, calendarerrors::cannotMoveEvent());
    }
    calendarobjects::normaliseAllDay(event);
    d->stage(event, created, false);
    return !commitNow || commit(error);
}

bool EdsCalendarStore::removeEvent(const CalendarEvent& event, bool commitNow, QString* error)
{
    QString sourceUid, componentUid;
    if (!edscomponents::splitIdentifier(event.identifier, &sourceUid, &componentUid))
        return calendarerrors::fail(error, calendarerrors::noSuchEvent());
    d->stage(event, false, true);
    return !commitNow || commit(error);
}

bool EdsCalendarStore::commit(QString* error)
{
    const std::vector<Batch> batches = d->takeBatches();
    bool ok = true;
    for (const Batch& batch : batches) {
        QString failure;
        if (!d->runBatch(batch, &failure) && ok) {
            ok = false;
            calendarerrors::fail(error, failure);
        }
    }
    return ok;
}

void EdsCalendarStore::reset()
{
    d->staged.clear();
    d->stagedOrder.clear();
}

namespace {
// An asynchronous chain of calls to the service, one after the other, each
// with its own bound; it ends by answering on the main thread. It holds the
// store weakly: once the store is gone, the calls still end but answer no one.
struct AsyncChain
{
    QPointer<EdsCalendarStore> store;
    EdsCalendarStore::Private* d = nullptr;
    int boundMs = 0;
    GCancellable* cancellable = nullptr;
    guint timeout = 0;

    void arm()
    {
        if (cancellable)
            g_object_unref(cancellable);
        cancellable = g_cancellable_new();
        timeout = g_timeout_add(
            guint(boundMs),
            [](gpointer self) -> gboolean {
                auto* chain = static_cast<AsyncChain*>(self);
                chain->timeout = 0;
                g_cancellable_cancel(chain->cancellable);
                return G_SOURCE_REMOVE;
            },
            this);
    }
    void disarm()
    {
        if (timeout)
            g_source_remove(timeout);
        timeout = 0;
    }
    // Forgets the client of `uid` when the failure says its service is gone,
    // then gives the owner's sentence (and frees the failure).
    QString describe(const QString& uid, GError* failure) const
    {
        if (store)
            d->noteFailure(uid, failure);
        return edsDescribe(failure, g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_CANCELLED));
    }
    virtual ~AsyncChain()
    {
        disarm();
        if (cancellable)
            g_object_unref(cancellable);
    }
};

struct CommitChain : AsyncChain
{
    std::vector<Batch> batches;
    size_t next = 0;
    ECalClient* current = nullptr;
    bool ok = true;
    QString error;
    CalendarStore::Reply reply;

    ~CommitChain() override
    {
        if (current)
            g_object_unref(current);
    }

    static void step(CommitChain* chain)
    {
        while (chain->next < chain->batches.size()) {
            if (!chain->store)
                break;
            const Batch& batch = chain->batches[chain->next];
            QString failure;
            ECalClient* c = chain->d->client(batch.sourceUid, &failure);
            if (!c) {
                chain->fail(failure);
                ++chain->next;
                continue;
            }
            if (chain->current)
                g_object_unref(chain->current);
            chain->current = E_CAL_CLIENT(g_object_ref(c));
            chain->arm();
            switch (batch.kind) {
            case Batch::Create:
                e_cal_client_create_objects(c, batch.components, E_CAL_OPERATION_FLAG_NONE, chain->cancellable, done,
                                            chain);
                break;
            case Batch::Modify:
                e_cal_client_modify_objects(c, batch.components, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                            chain->cancellable, done, chain);
                break;
            case Batch::Remove:
                e_cal_client_remove_objects(c, batch.components, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                            chain->cancellable, done, chain);
                break;
            }
            return;
        }
        if (chain->store)
            chain->reply(chain->ok, chain->error);
        delete chain;
    }

    static void done(GObject* source, GAsyncResult* result, gpointer self)
    {
        auto* chain = static_cast<CommitChain*>(self);
        chain->disarm();
        GError* failure = nullptr;
        bool ok = false;
        auto* c = E_CAL_CLIENT(source);
        switch (chain->batches[chain->next].kind) {
        case Batch::Create: {
            GSList* uids = nullptr;
            ok = e_cal_client_create_objects_finish(c, result, &uids, &failure);
            g_slist_free_full(uids, g_free);
            break;
        }
        case Batch::Modify:
            ok = e_cal_client_modify_objects_finish(c, result, &failure);
            break;
        case Batch::Remove:
            ok = e_cal_client_remove_objects_finish(c, result, &failure);
            break;
        }
        if (!ok)
            chain->fail(chain->describe(chain->batches[chain->next].sourceUid, failure));
        ++chain->next;
        step(chain);
    }

    void fail(const QString& text)
    {
        if (ok)
            error = text;
        ok = false;
    }
};

struct QueryChain : AsyncChain
{
    QStringList calendars;
    qsizetype next = 0;
    QByteArray query;
    QDateTime from, to;
    QList<CalendarEvent> found;
    QString error;
    CalendarStore::EventsReply reply;

    static void step(QueryChain* chain)
    {
        while (chain->store && chain->next < chain->calendars.size()) {
            QString failure;
            ECalClient* c = chain->d->client(chain->calendars[chain->next], &failure);
            if (!c) {
                chain->error = failure;
                ++chain->next;
                continue;
            }
            chain->arm();
            e_cal_client_get_object_list_as_comps(c, chain->query.constData(), chain->cancellable, done, chain);
            return;
        }
        if (chain->store) {
            sortEvents(chain->found);
            chain->reply(chain->found, chain->error);
        }
        delete chain;
    }

    static void done(GObject* source, GAsyncResult* result, gpointer self)
    {
        auto* chain = static_cast<QueryChain*>(self);
        chain->disarm();
        GSList* components = nullptr;
        GError* failure = nullptr;
        if (!e_cal_client_get_object_list_as_comps_finish(E_CAL_CLIENT(source), result, &components, &failure))
            chain->error = chain->describe(chain->calendars[chain->next], failure);
        else if (chain->store)
            chain->found.append(
                chain->d->readComponents(components, chain->calendars[chain->next], chain->from, chain->to));
        else
            g_slist_free_full(components, g_object_unref);
        ++chain->next;
        step(chain);
    }
};
} // namespace

void EdsCalendarStore::eventsAsync(const QStringList& calendarIdentifiers, const QDateTime& from, const QDateTime& to,
                                   EventsReply reply)
{
    auto* chain = new QueryChain;
    chain->store = this;
    chain->d = d.get();
    chain->boundMs = d->options.callBoundMs;
    chain->calendars = calendarIdentifiers;
    chain->query = rangeQuery(from, to);
    chain->from = from;
    chain->to = to;
    chain->reply = std::move(reply);
    // Never answer from inside the call, even when there is nothing to ask.
    QMetaObject::invokeMethod(
        this, [chain] { QueryChain::step(chain); }, Qt::QueuedConnection);
}

void EdsCalendarStore::commitAsync(Reply reply)
{
    auto* chain = new CommitChain;
    chain->store = this;
    chain->d = d.get();
    chain->boundMs = d->options.callBoundMs;
    chain->batches = d->takeBatches();
    chain->reply = std::move(reply);
    QMetaObject::invokeMethod(
        this, [chain] { CommitChain::step(chain); }, Qt::QueuedConnection);
}
