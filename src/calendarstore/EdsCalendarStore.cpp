// GLib first: its headers use names that Qt's keywords would take.
#include <libecal/libecal.h>

#include "calendarstore/EdsCalendarStore.h"

#include "calendarstore/CalendarErrors.h"
#include "calendarstore/EdsBound.h"
#include "calendarstore/EdsComponents.h"
#include "platform/TrancheTravail.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

// A pass over thousands of events frees hundreds of thousands of small
// blocks, many of them made by the service library's own threads. The C
// library keeps such blocks aside unmerged ("fast bins") and merges all of
// them at once in some later call of any thread that uses the same heap: that
// one merge took 20-30 ms of a single turn of the main thread (inside the
// free of one component, or of a GLib table growing), or held a library
// thread inside the main loop's lock while the main thread waited for it.
// Without fast bins each block is merged as it is freed, at no long call.
void mergeFreedBlocksAtOnce()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MXFAST, 0); });
#endif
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

// One staged event, by identifier: the last save or removal wins. A saved
// event is converted when it is staged, so that a commit of thousands of
// events costs its caller no long turn: the conversions come one by one,
// within the caller's own slices.
struct Staged
{
    QString sourceUid;
    QString componentUid;
    bool created = false;
    bool removed = false;
    std::shared_ptr<ICalComponent> component;
};

// The requests of one commit: per calendar, its new, changed and removed
// components, each kind in requests of at most kBatchSize components (the
// service's library copies every component of a request in the call that
// sends it, and the answer's turn frees them).
constexpr int kBatchSize = 100;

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
    ~Batch() { clear(); }
    void clear()
    {
        if (kind == Remove)
            g_slist_free_full(components, reinterpret_cast<GDestroyNotify>(e_cal_component_id_free));
        else
            g_slist_free_full(components, g_object_unref);
        components = nullptr;
    }
};

// Sorts what was staged into the requests of one commit: per calendar, in the
// order first staged, its creations, changes and removals, each kind in
// requests of kBatchSize. It goes a slice at a time when asked to.
class BatchBuilder
{
public:
    BatchBuilder(QHash<QString, Staged> staged, QStringList order)
        : m_staged(std::move(staged)), m_order(std::move(order))
    {}

    // Sorts until everything is, or `budgetMs` has run out (never, when
    // negative); true once everything is.
    bool advance(int budgetMs)
    {
        QElapsedTimer slice;
        slice.start();
        while (m_next < m_order.size()) {
            if (budgetMs >= 0 && slice.elapsed() >= budgetMs)
                return false;
            // Taken out one by one: the staged events go as they are sorted.
            const Staged entry = m_staged.take(m_order.at(m_next++));
            if (entry.removed && entry.created)
                continue;
            // A repeated identifier was taken at its first place.
            if (entry.sourceUid.isEmpty())
                continue;
            add(entry);
        }
        return true;
    }

    std::vector<Batch> finish()
    {
        std::vector<Batch> batches;
        for (Pending& pending : m_perCalendar) {
            for (std::vector<Batch>& requests : pending.kinds) {
                for (Batch& b : requests) {
                    b.components = g_slist_reverse(b.components);
                    batches.push_back(std::move(b));
                }
            }
        }
        return batches;
    }

private:
    struct Pending
    {
        std::array<std::vector<Batch>, 3> kinds;
        std::array<int, 3> lastSize{};
    };

    void add(const Staged& entry)
    {
        if (entry.sourceUid != m_lastUid) {
            m_lastUid = entry.sourceUid;
            const auto found = m_index.constFind(entry.sourceUid);
            if (found == m_index.cend()) {
                m_last = m_perCalendar.size();
                m_index.insert(entry.sourceUid, m_last);
                m_perCalendar.emplace_back();
            } else {
                m_last = *found;
            }
        }
        Pending& pending = m_perCalendar[m_last];
        const Batch::Kind kind = entry.removed ? Batch::Remove : entry.created ? Batch::Create : Batch::Modify;
        std::vector<Batch>& requests = pending.kinds[kind];
        if (requests.empty() || pending.lastSize[kind] == kBatchSize) {
            requests.emplace_back();
            requests.back().sourceUid = entry.sourceUid;
            requests.back().kind = kind;
            pending.lastSize[kind] = 0;
        }
        Batch& b = requests.back();
        ++pending.lastSize[kind];
        if (entry.removed)
            b.components =
                g_slist_prepend(b.components, e_cal_component_id_new(entry.componentUid.toUtf8().constData(), nullptr));
        else
            b.components = g_slist_prepend(b.components, g_object_ref(entry.component.get()));
    }

    QHash<QString, Staged> m_staged;
    QStringList m_order;
    qsizetype m_next = 0;
    std::vector<Pending> m_perCalendar;
    QHash<QString, size_t> m_index;
    QString m_lastUid;
    size_t m_last = 0;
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
    // What waits for the registry's opening under way.
    std::vector<std::function<void()>> openers;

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
        ECalClientView* view = nullptr;
        if (!e_cal_client_get_view_sync(E_CAL_CLIENT(connected), "#t", &view, bound.cancellable(), nullptr))
            view = nullptr;
        return adoptClient(uid, E_CAL_CLIENT(connected), view);
    }

    // Keeps a newly connected client (ours from now on) and starts its view.
    // A client of the same calendar connected meanwhile is kept instead.
    ECalClient* adoptClient(const QString& uid, ECalClient* connected, ECalClientView* view)
    {
        if (auto it = clients.constFind(uid); it != clients.cend()) {
            if (view)
                g_object_unref(view);
            g_object_unref(connected);
            return it->client;
        }
        if (!factoryWatch)
            factoryWatch = g_bus_watch_name(G_BUS_TYPE_SESSION, kFactoryName, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                            onFactoryVanished, this, nullptr);
        Client c;
        c.client = connected;
        g_signal_connect(c.client, "backend-died", G_CALLBACK(onBackendDied), this);
        if (view) {
            e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
            // The view only says that something changed: its objects, read on
            // this thread, need no more than their uid.
            GSList uidOnly = {const_cast<gchar*>("UID"), nullptr};
            e_cal_client_view_set_fields_of_interest(view, &uidOnly, nullptr);
            g_signal_connect(view, "objects-added", G_CALLBACK(onObjects), this);
            g_signal_connect(view, "objects-modified", G_CALLBACK(onObjects), this);
            g_signal_connect(view, "objects-removed", G_CALLBACK(onObjects), this);
            e_cal_client_view_start(view, nullptr);
            c.view = view;
        }
        clients.insert(uid, c);
        return c.client;
    }

    using ClientReply = std::function<void(ECalClient* client, const QString& error)>;
    // The client of `client`, connected without blocking: `reply` gets it, or
    // nothing with the reason, once connected (at once when it already is).
    // Once the store is gone, `reply` is still called, with nothing.
    void openClient(const QString& uid, ClientReply reply);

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

    // Takes the first of `components` out of the list: appended to `found`
    // when it overlaps [from, to), then freed.
    static GSList* readFirstComponent(GSList* components, const QString& uid, const QDateTime& from,
                                      const QDateTime& to, QList<CalendarEvent>& found)
    {
        auto* component = static_cast<ECalComponent*>(components->data);
        CalendarEvent e = edscomponents::fromComponent(component, uid);
        // The service's range test reads a date-only event in its own way;
        // keep the one every store shares.
        if (calendarobjects::overlaps(e, from, to))
            found.append(std::move(e));
        g_object_unref(component);
        return g_slist_delete_link(components, components);
    }

    QList<CalendarEvent> readComponents(GSList* components, const QString& uid, const QDateTime& from,
                                        const QDateTime& to)
    {
        QList<CalendarEvent> found;
        while (components)
            components = readFirstComponent(components, uid, from, to, found);
        return found;
    }

    // Everything staged, as the requests of one commit.
    std::vector<Batch> takeBatches()
    {
        BatchBuilder builder(std::exchange(staged, {}), std::exchange(stagedOrder, {}));
        while (!builder.advance(-1)) {
        }
        return builder.finish();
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

    void stage(const CalendarEvent& event, const QString& sourceUid, const QString& componentUid, bool created,
               bool removed)
    {
        std::shared_ptr<ICalComponent> component;
        if (!removed)
            component.reset(edscomponents::toComponent(event, componentUid), g_object_unref);
        auto it = staged.find(event.identifier);
        if (it == staged.end()) {
            staged.insert(event.identifier, {sourceUid, componentUid, created, removed, std::move(component)});
            stagedOrder.append(event.identifier);
        } else {
            it->removed = removed;
            it->component = std::move(component);
        }
    }
};

namespace {
// The connection of one calendar's client and of its view, asynchronous, with
// the store's bound over the whole; the same retries as the blocking form.
struct ClientConnection
{
    QPointer<EdsCalendarStore> store;
    EdsCalendarStore::Private* d = nullptr;
    QString uid;
    ESource* source = nullptr;
    EdsCalendarStore::Private::ClientReply reply;
    GCancellable* cancellable = g_cancellable_new();
    guint timeout = 0;
    bool expired = false;
    ECalClient* client = nullptr;

    ~ClientConnection()
    {
        if (timeout)
            g_source_remove(timeout);
        if (client)
            g_object_unref(client);
        if (source)
            g_object_unref(source);
        g_object_unref(cancellable);
    }

    void finish(ECalClient* connected, const QString& error)
    {
        reply(store ? connected : nullptr, error);
        delete this;
    }

    void connect()
    {
        e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), cancellable, onConnected, this);
    }

    static gboolean onExpired(gpointer self)
    {
        auto* c = static_cast<ClientConnection*>(self);
        c->timeout = 0;
        c->expired = true;
        g_cancellable_cancel(c->cancellable);
        return G_SOURCE_REMOVE;
    }

    static gboolean retry(gpointer self)
    {
        auto* c = static_cast<ClientConnection*>(self);
        if (c->expired || !c->store) {
            if (c->store)
                c->d->madeHere.remove(c->uid);
            c->finish(nullptr, edsDescribe(nullptr, true));
            return G_SOURCE_REMOVE;
        }
        c->connect();
        return G_SOURCE_REMOVE;
    }

    static void onConnected(GObject*, GAsyncResult* result, gpointer self)
    {
        auto* c = static_cast<ClientConnection*>(self);
        GError* failure = nullptr;
        EClient* connected = e_cal_client_connect_finish(result, &failure);
        if (!c->store) {
            if (connected)
                g_object_unref(connected);
            g_clear_error(&failure);
            return c->finish(nullptr, {});
        }
        // As the blocking form: a calendar we have just made is opened again
        // until the bound while the service does not know it yet.
        if (!connected && c->d->madeHere.contains(c->uid) &&
            g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) && !c->expired) {
            g_clear_error(&failure);
            constexpr guint kPauseMs = 20;
            g_timeout_add(kPauseMs, retry, c);
            return;
        }
        c->d->madeHere.remove(c->uid);
        if (!connected) {
            c->d->noteFailure(c->uid, failure);
            return c->finish(nullptr, edsDescribe(failure, c->expired));
        }
        c->client = E_CAL_CLIENT(connected);
        e_cal_client_get_view(c->client, "#t", c->cancellable, onView, c);
    }

    static void onView(GObject*, GAsyncResult* result, gpointer self)
    {
        auto* c = static_cast<ClientConnection*>(self);
        ECalClientView* view = nullptr;
        if (!e_cal_client_get_view_finish(c->client, result, &view, nullptr))
            view = nullptr;
        if (!c->store) {
            if (view)
                g_object_unref(view);
            return c->finish(nullptr, {});
        }
        ECalClient* kept = c->d->adoptClient(c->uid, std::exchange(c->client, nullptr), view);
        c->finish(kept, {});
    }
};
} // namespace

void EdsCalendarStore::Private::openClient(const QString& uid, ClientReply reply)
{
    if (auto it = clients.constFind(uid); it != clients.cend())
        return reply(it->client, {});
    ESource* source = refCalendarSource(uid);
    if (!source)
        return reply(nullptr, calendarerrors::noSuchCalendar());
    auto* c = new ClientConnection;
    c->store = owner;
    c->d = this;
    c->uid = uid;
    c->source = source;
    c->reply = std::move(reply);
    c->timeout = g_timeout_add(guint(options.callBoundMs), ClientConnection::onExpired, c);
    c->connect();
}

EdsCalendarStore::EdsCalendarStore(QObject* parent) : EdsCalendarStore(Options{}, parent)
{}

EdsCalendarStore::EdsCalendarStore(Options options, QObject* parent) : CalendarStore(parent), d(new Private)
{
    d->owner = this;
    d->options = options;
    mergeFreedBlocksAtOnce();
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

namespace {
// What saving a calendar asks of the service, made ready without it: the
// source to write (an existing calendar's, changed) or to create (a new one,
// under its parent).
struct CalendarWrite
{
    ESource* source = nullptr;
    // A new calendar: its account's source, and whether it lives on this
    // computer (committed to the registry) or on a server (created there).
    ESource* parent = nullptr;
    bool local = false;

    CalendarWrite() = default;
    CalendarWrite(const CalendarWrite&) = delete;
    CalendarWrite& operator=(const CalendarWrite&) = delete;
    ~CalendarWrite()
    {
        if (source)
            g_object_unref(source);
        if (parent)
            g_object_unref(parent);
    }
    bool creates() const { return parent != nullptr; }
};

// The source of a calendar to save, or false with the reason.
bool prepareCalendarWrite(EdsCalendarStore::Private& d, const Calendar& calendar, CalendarWrite& write, QString* error)
{
    if (!d.ensureRegistry(error))
        return false;
    const QByteArray title = calendar.title.toUtf8();
    const QByteArray colour =
        calendar.colour.isValid() ? calendar.colour.name(QColor::HexRgb).toLatin1() : QByteArray();

    if (!calendar.identifier.isEmpty()) {
        write.source = d.refCalendarSource(calendar.identifier);
        if (!write.source)
            return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
        e_source_set_display_name(write.source, title.constData());
        if (!colour.isEmpty())
            e_source_selectable_set_color(
                static_cast<ESourceSelectable*>(e_source_get_extension(write.source, E_SOURCE_EXTENSION_CALENDAR)),
                colour.constData());
        return true;
    }

    const QByteArray parentUid = calendar.source.identifier.toUtf8();
    ESource* parent = parentUid.isEmpty() ? nullptr : e_source_registry_ref_source(d.registry, parentUid.constData());
    if (!parent)
        return calendarerrors::fail(error, calendarerrors::noSuchSource());
    write.parent = parent;
    write.local = parentUid == "local-stub" || calendar.source.type == CalendarSourceType::Local;
    const bool remote = !write.local && e_source_get_remote_creatable(parent);
    if (!write.local && !remote)
        return calendarerrors::fail(error, calendarerrors::cannotCreateInSource());
    GError* failure = nullptr;
    write.source = e_source_new(nullptr, nullptr, &failure);
    if (!write.source)
        return calendarerrors::fail(error, edsDescribe(failure, false));
    e_source_set_parent(write.source, parentUid.constData());
    e_source_set_display_name(write.source, title.constData());
    auto* extension = e_source_get_extension(write.source, E_SOURCE_EXTENSION_CALENDAR);
    e_source_backend_set_backend_name(static_cast<ESourceBackend*>(extension), write.local ? "local" : "caldav");
    if (!colour.isEmpty())
        e_source_selectable_set_color(static_cast<ESourceSelectable*>(extension), colour.constData());
    return true;
}
} // namespace

bool EdsCalendarStore::saveCalendar(Calendar& calendar, QString* error)
{
    CalendarWrite write;
    if (!prepareCalendarWrite(*d, calendar, write, error))
        return false;
    EdsBound bound(d->options.callBoundMs);
    GError* failure = nullptr;

    if (!write.creates()) {
        const bool ok = e_source_write_sync(write.source, bound.cancellable(), &failure);
        if (ok)
            calendar = d->toCalendar(write.source);
        return ok || calendarerrors::fail(error, bound.describe(failure));
    }

    const bool ok = write.local
                        ? e_source_registry_commit_source_sync(d->registry, write.source, bound.cancellable(), &failure)
                        : e_source_remote_create_sync(write.parent, write.source, bound.cancellable(), &failure);
    if (ok) {
        calendar.identifier = text(e_source_get_uid(write.source));
        d->madeHere.insert(calendar.identifier);
        // The registry's commit stops waiting for the new source after two
        // seconds; a calendar that is not listed yet would be looked for in
        // vain, and made twice.
        ESource* added = d->refCalendarSource(calendar.identifier);
        while (!added && write.local && Private::pause(bound))
            added = d->refCalendarSource(calendar.identifier);
        if (added) {
            calendar = d->toCalendar(added);
            g_object_unref(added);
        }
    }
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
    calendarobjects::sortByStart(found);
    return found;
}

bool EdsCalendarStore::saveEvent(CalendarEvent& event, bool commitNow, QString* error)
{
    if (!d->ensureRegistry(error))
        return false;
    const bool created = event.identifier.isEmpty();
    QString sourceUid, componentUid;
    if (created) {
        ESource* source = d->refCalendarSource(event.calendarIdentifier);
        if (!source)
            return calendarerrors::fail(error, calendarerrors::noSuchCalendar());
        g_object_unref(source);
        sourceUid = event.calendarIdentifier;
        componentUid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.identifier = edscomponents::eventIdentifier(event.calendarIdentifier, componentUid);
    } else {
        if (!edscomponents::splitIdentifier(event.identifier, &sourceUid, &componentUid))
            return calendarerrors::fail(error, calendarerrors::noSuchEvent());
        if (sourceUid != event.calendarIdentifier)
            return calendarerrors::fail(error, calendarerrors::cannotMoveEvent());
    }
    calendarobjects::normaliseAllDay(event);
    d->stage(event, sourceUid, componentUid, created, false);
    return !commitNow || commit(error);
}

bool EdsCalendarStore::removeEvent(const CalendarEvent& event, bool commitNow, QString* error)
{
    QString sourceUid, componentUid;
    if (!edscomponents::splitIdentifier(event.identifier, &sourceUid, &componentUid))
        return calendarerrors::fail(error, calendarerrors::noSuchEvent());
    d->stage(event, sourceUid, componentUid, false, true);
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
    std::optional<BatchBuilder> builder;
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
        if (!chain->store || chain->next >= chain->batches.size()) {
            if (chain->store)
                chain->reply(chain->ok, chain->error);
            delete chain;
            return;
        }
        chain->d->openClient(chain->batches[chain->next].sourceUid, [chain](ECalClient* c, const QString& failure) {
            if (!chain->store) {
                delete chain;
            } else if (!c) {
                chain->fail(failure);
                ++chain->next;
                step(chain);
            } else {
                chain->send(c);
            }
        });
    }

    // Sorts the staged events into requests a slice at a time, then sends
    // them one after the other.
    static gboolean prepare(gpointer self)
    {
        auto* chain = static_cast<CommitChain*>(self);
        if (chain->store && !chain->builder->advance(tranchetravail::kBudgetMs))
            return G_SOURCE_CONTINUE;
        chain->batches = chain->builder->finish();
        chain->builder.reset();
        // The first request goes at the next turn.
        g_idle_add_full(G_PRIORITY_DEFAULT, sendNext, chain, nullptr);
        return G_SOURCE_REMOVE;
    }

    static gboolean sendNext(gpointer self)
    {
        step(static_cast<CommitChain*>(self));
        return G_SOURCE_REMOVE;
    }

    void send(ECalClient* c)
    {
        const Batch& batch = batches[next];
        if (current)
            g_object_unref(current);
        current = E_CAL_CLIENT(g_object_ref(c));
        arm();
        switch (batch.kind) {
        case Batch::Create:
            e_cal_client_create_objects(c, batch.components, E_CAL_OPERATION_FLAG_NONE, cancellable, done, this);
            break;
        case Batch::Modify:
            e_cal_client_modify_objects(c, batch.components, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, cancellable,
                                        done, this);
            break;
        case Batch::Remove:
            e_cal_client_remove_objects(c, batch.components, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, cancellable,
                                        done, this);
            break;
        }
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
        // Each request's components go as it is answered, not all at the
        // end; the next request goes at the next turn.
        chain->batches[chain->next].clear();
        ++chain->next;
        g_idle_add_full(G_PRIORITY_DEFAULT, sendNext, chain, nullptr);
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
    // The components of the last answer not read yet.
    GSList* pending = nullptr;

    ~QueryChain() override { g_slist_free_full(pending, g_object_unref); }

    // The answer of one calendar is read in slices of the event loop's turns,
    // each within the store's budget, then the next calendar is asked.
    static gboolean read(gpointer self)
    {
        auto* chain = static_cast<QueryChain*>(self);
        if (!chain->store) {
            delete chain;
            return G_SOURCE_REMOVE;
        }
        QElapsedTimer slice;
        slice.start();
        const QString& uid = chain->calendars[chain->next];
        while (chain->pending) {
            if (slice.elapsed() >= tranchetravail::kBudgetMs)
                return G_SOURCE_CONTINUE;
            chain->pending = EdsCalendarStore::Private::readFirstComponent(chain->pending, uid, chain->from, chain->to,
                                                                           chain->found);
        }
        ++chain->next;
        // The next calendar, or the sorted answer, at the next turn.
        g_idle_add_full(G_PRIORITY_DEFAULT, stepLater, chain, nullptr);
        return G_SOURCE_REMOVE;
    }

    static gboolean stepLater(gpointer self)
    {
        step(static_cast<QueryChain*>(self));
        return G_SOURCE_REMOVE;
    }

    static void step(QueryChain* chain)
    {
        if (!chain->store || chain->next >= chain->calendars.size()) {
            if (chain->store) {
                calendarobjects::sortByStart(chain->found);
                chain->reply(chain->found, chain->error);
            }
            delete chain;
            return;
        }
        chain->d->openClient(chain->calendars[chain->next], [chain](ECalClient* c, const QString& failure) {
            if (!chain->store) {
                delete chain;
            } else if (!c) {
                chain->error = failure;
                ++chain->next;
                step(chain);
            } else {
                chain->arm();
                e_cal_client_get_object_list_as_comps(c, chain->query.constData(), chain->cancellable, done, chain);
            }
        });
    }

    static void done(GObject* source, GAsyncResult* result, gpointer self)
    {
        auto* chain = static_cast<QueryChain*>(self);
        chain->disarm();
        GSList* components = nullptr;
        GError* failure = nullptr;
        if (!e_cal_client_get_object_list_as_comps_finish(E_CAL_CLIENT(source), result, &components, &failure)) {
            chain->error = chain->describe(chain->calendars[chain->next], failure);
            ++chain->next;
            step(chain);
            return;
        }
        chain->pending = components;
        // Room for the whole answer at once: the list never grows (and
        // frees its former room) in the middle of a slice.
        chain->found.reserve(chain->found.size() + qsizetype(g_slist_length(components)));
        // At the default priority, beside Qt's own events and timers.
        g_idle_add_full(G_PRIORITY_DEFAULT, read, chain, nullptr);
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
    chain->builder.emplace(std::exchange(d->staged, {}), std::exchange(d->stagedOrder, {}));
    chain->reply = std::move(reply);
    // Never answer from inside the call; at the default priority, beside
    // Qt's own events and timers.
    g_idle_add_full(G_PRIORITY_DEFAULT, CommitChain::prepare, chain, nullptr);
}

void EdsCalendarStore::openAsync(std::function<void()> opened)
{
    if (d->registry || d->triedRegistry) {
        opened();
        return;
    }
    d->openers.push_back(std::move(opened));
    if (d->openers.size() > 1)
        return;
    // The asking's own chain, without its effect on a later asking: the
    // blocking calls made meanwhile still open the registry themselves.
    QPointer<EdsCalendarStore> self(this);
    auto* request = new AccessRequest;
    request->store = this;
    request->d = d.get();
    request->boundMs = d->options.callBoundMs;
    request->reply = [self](bool) {
        if (!self)
            return;
        // Opened or not, it was tried: the calls that follow do not wait
        // for it again.
        self->d->triedRegistry = true;
        for (const std::function<void()>& opener : std::exchange(self->d->openers, {}))
            opener();
    };
    request->timeout = g_timeout_add(guint(d->options.callBoundMs), AccessRequest::expired, request);
    g_bus_get(G_BUS_TYPE_SESSION, request->cancellable, AccessRequest::onBus, request);
}

namespace {
// Saving a calendar without blocking: its source written, or created and
// then awaited in the registry, within the store's bound over the whole.
struct CalendarSaving
{
    QPointer<EdsCalendarStore> store;
    EdsCalendarStore::Private* d = nullptr;
    Calendar calendar;
    CalendarStore::CalendarReply reply;
    CalendarWrite write;
    GCancellable* cancellable = g_cancellable_new();
    guint timeout = 0;
    bool expired = false;

    ~CalendarSaving()
    {
        if (timeout)
            g_source_remove(timeout);
        g_object_unref(cancellable);
    }

    void finish(bool ok, const QString& error)
    {
        if (store)
            reply(ok, calendar, error);
        delete this;
    }

    static gboolean onExpired(gpointer self)
    {
        auto* s = static_cast<CalendarSaving*>(self);
        s->timeout = 0;
        s->expired = true;
        g_cancellable_cancel(s->cancellable);
        return G_SOURCE_REMOVE;
    }

    static void onWritten(GObject*, GAsyncResult* result, gpointer self)
    {
        auto* s = static_cast<CalendarSaving*>(self);
        GError* failure = nullptr;
        if (!e_source_write_finish(s->write.source, result, &failure))
            return s->finish(false, edsDescribe(failure, s->expired));
        if (s->store)
            s->calendar = s->d->toCalendar(s->write.source);
        s->finish(true, {});
    }

    // `made` is the registry (a local calendar) or the account's source.
    static void onCreated(GObject* made, GAsyncResult* result, gpointer self)
    {
        auto* s = static_cast<CalendarSaving*>(self);
        GError* failure = nullptr;
        const bool ok = s->write.local
                            ? e_source_registry_commit_source_finish(E_SOURCE_REGISTRY(made), result, &failure)
                            : e_source_remote_create_finish(E_SOURCE(made), result, &failure);
        if (!ok || !s->store)
            return s->finish(false, edsDescribe(failure, s->expired));
        s->calendar.identifier = text(e_source_get_uid(s->write.source));
        s->d->madeHere.insert(s->calendar.identifier);
        lookForIt(s);
    }

    // As the blocking form: the new calendar is looked for in the registry
    // until it is listed (a calendar not listed yet would be looked for in
    // vain, and made twice), or the bound runs out.
    static gboolean lookAgain(gpointer self)
    {
        lookForIt(static_cast<CalendarSaving*>(self));
        return G_SOURCE_REMOVE;
    }

    static void lookForIt(CalendarSaving* s)
    {
        if (!s->store)
            return s->finish(false, {});
        if (ESource* added = s->d->refCalendarSource(s->calendar.identifier)) {
            s->calendar = s->d->toCalendar(added);
            g_object_unref(added);
            return s->finish(true, {});
        }
        if (!s->write.local || s->expired)
            return s->finish(true, {});
        constexpr guint kPauseMs = 20;
        g_timeout_add(kPauseMs, lookAgain, s);
    }
};

// One event read without blocking, its calendar's client opened first.
struct EventLookup : AsyncChain
{
    QString sourceUid;
    QByteArray componentUid;
    CalendarStore::EventReply reply;

    static void onObject(GObject* source, GAsyncResult* result, gpointer self)
    {
        auto* lookup = static_cast<EventLookup*>(self);
        lookup->disarm();
        ICalComponent* found = nullptr;
        GError* failure = nullptr;
        std::optional<CalendarEvent> event;
        if (!e_cal_client_get_object_finish(E_CAL_CLIENT(source), result, &found, &failure) || !found) {
            if (lookup->store)
                lookup->d->noteFailure(lookup->sourceUid, failure);
            g_clear_error(&failure);
        } else if (ECalComponent* component = e_cal_component_new_from_icalcomponent(found)) {
            event = edscomponents::fromComponent(component, lookup->sourceUid);
            g_object_unref(component);
        }
        if (lookup->store)
            lookup->reply(event);
        delete lookup;
    }
};
} // namespace

void EdsCalendarStore::saveCalendarAsync(const Calendar& calendar, CalendarReply reply)
{
    auto* saving = new CalendarSaving;
    saving->store = this;
    saving->d = d.get();
    saving->calendar = calendar;
    saving->reply = std::move(reply);
    QString error;
    if (!prepareCalendarWrite(*d, calendar, saving->write, &error)) {
        // Never answer from inside the call.
        QMetaObject::invokeMethod(
            this, [saving, error] { saving->finish(false, error); }, Qt::QueuedConnection);
        return;
    }
    saving->timeout = g_timeout_add(guint(d->options.callBoundMs), CalendarSaving::onExpired, saving);
    if (!saving->write.creates())
        e_source_write(saving->write.source, saving->cancellable, CalendarSaving::onWritten, saving);
    else if (saving->write.local)
        e_source_registry_commit_source(d->registry, saving->write.source, saving->cancellable,
                                        CalendarSaving::onCreated, saving);
    else
        e_source_remote_create(saving->write.parent, saving->write.source, saving->cancellable,
                               CalendarSaving::onCreated, saving);
}

void EdsCalendarStore::eventAsync(const QString& identifier, EventReply reply)
{
    QString sourceUid, componentUid;
    if (!edscomponents::splitIdentifier(identifier, &sourceUid, &componentUid)) {
        QMetaObject::invokeMethod(
            this, [reply = std::move(reply)] { reply(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    auto* lookup = new EventLookup;
    lookup->store = this;
    lookup->d = d.get();
    lookup->boundMs = d->options.callBoundMs;
    lookup->sourceUid = sourceUid;
    lookup->componentUid = componentUid.toUtf8();
    lookup->reply = std::move(reply);
    // Never answer from inside the call, even with the client open.
    QMetaObject::invokeMethod(
        this,
        [lookup] {
            lookup->d->openClient(lookup->sourceUid, [lookup](ECalClient* c, const QString&) {
                if (!lookup->store || !c) {
                    if (lookup->store)
                        lookup->reply(std::nullopt);
                    delete lookup;
                    return;
                }
                lookup->arm();
                e_cal_client_get_object(c, lookup->componentUid.constData(), nullptr, lookup->cancellable,
                                        EventLookup::onObject, lookup);
            });
        },
        Qt::QueuedConnection);
}
