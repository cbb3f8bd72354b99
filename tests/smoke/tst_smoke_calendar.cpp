// The desktop calendar service in a private D-Bus session: a calendar of its
// own created through the source registry, an all-day event written to it
// and read back, then the calendar removed. Nothing of the owner's session
// is reachable (the test runs under tests/support/run-in-dbus-session.sh).
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "TestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <memory>

namespace {
template <class T> struct GObjectUnref
{
    void operator()(T* p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <class T> using GPtr = std::unique_ptr<T, GObjectUnref<T>>;

QString messageOf(GError* error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("?");
    g_clear_error(&error);
    return text;
}
} // namespace

class SmokeCalendarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void privateBusOnly();
    void localCalendarCreatedAndRead();
};

void SmokeCalendarTest::privateBusOnly()
{
    // The wrapper's bus, and fresh folders shared with the services it starts.
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(!qEnvironmentVariableIsEmpty("TAVRONIK_TEST_HOME"));
    QCOMPARE(qgetenv("HOME"), qgetenv("TAVRONIK_TEST_HOME"));
    QCOMPARE(qgetenv("GSETTINGS_BACKEND"), QByteArray("memory"));
    const QStringList activatable = QDBusConnection::sessionBus().interface()->activatableServiceNames().value();
    QVERIFY(activatable.contains(QStringLiteral("org.gnome.evolution.dataserver.Sources5")));
    QVERIFY(activatable.contains(QStringLiteral("org.gnome.evolution.dataserver.Calendar8")));
}

void SmokeCalendarTest::localCalendarCreatedAndRead()
{
    GError* error = nullptr;
    GPtr<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, &error));
    QVERIFY2(registry, qPrintable(messageOf(error)));

    GPtr<ESource> source(e_source_new(nullptr, nullptr, &error));
    QVERIFY2(source, qPrintable(messageOf(error)));
    e_source_set_display_name(source.get(), "Tavronik – Arrivées");
    e_source_set_parent(source.get(), "local-stub");
    auto* calendar = static_cast<ESourceBackend*>(e_source_get_extension(source.get(), E_SOURCE_EXTENSION_CALENDAR));
    e_source_backend_set_backend_name(calendar, "local");
    QVERIFY2(e_source_registry_commit_source_sync(registry.get(), source.get(), nullptr, &error),
             qPrintable(messageOf(error)));
    const QByteArray uid(e_source_get_uid(source.get()));
    // The registry announces it on the GLib main loop, which Qt's runs.
    QTRY_VERIFY(GPtr<ESource>(e_source_registry_ref_source(registry.get(), uid.constData())) != nullptr);

    // A local source never reports "connected": do not wait for it.
    GPtr<EClient> client(e_cal_client_connect_sync(source.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                                   static_cast<guint32>(-1), nullptr, &error));
    QVERIFY2(client, qPrintable(messageOf(error)));
    auto* cal = E_CAL_CLIENT(client.get());

    GPtr<ICalComponent> event(i_cal_component_new_vevent());
    i_cal_component_set_summary(event.get(), "Arrivée : Mme Lefèvre « Les Prés »");
    GPtr<ICalTime> start(i_cal_time_new_null_time());
    i_cal_time_set_date(start.get(), 2026, 7, 14);
    i_cal_time_set_is_date(start.get(), TRUE);
    GPtr<ICalTime> end(i_cal_time_new_null_time());
    i_cal_time_set_date(end.get(), 2026, 7, 15);
    i_cal_time_set_is_date(end.get(), TRUE);
    i_cal_component_set_dtstart(event.get(), start.get());
    i_cal_component_set_dtend(event.get(), end.get());
    gchar* eventUid = nullptr;
    QVERIFY2(e_cal_client_create_object_sync(cal, event.get(), E_CAL_OPERATION_FLAG_NONE, &eventUid, nullptr, &error),
             qPrintable(messageOf(error)));
    QVERIFY(eventUid);

    ICalComponent* read = nullptr;
    QVERIFY2(e_cal_client_get_object_sync(cal, eventUid, nullptr, &read, nullptr, &error),
             qPrintable(messageOf(error)));
    GPtr<ICalComponent> back(read);
    QCOMPARE(QString::fromUtf8(i_cal_component_get_summary(back.get())),
             QStringLiteral("Arrivée : Mme Lefèvre « Les Prés »"));
    GPtr<ICalTime> backStart(i_cal_component_get_dtstart(back.get()));
    QVERIFY(i_cal_time_is_date(backStart.get()));
    QCOMPARE(i_cal_time_get_day(backStart.get()), 14);

    // An unknown event is "not found", not a crash.
    ICalComponent* none = nullptr;
    QVERIFY(!e_cal_client_get_object_sync(cal, "inconnu", nullptr, &none, nullptr, &error));
    QVERIFY(error);
    g_clear_error(&error);
    g_free(eventUid);

    // Removed through the registry's own copy: the one made here is not.
    GPtr<ESource> registered(e_source_registry_ref_source(registry.get(), uid.constData()));
    QVERIFY2(e_source_remove_sync(registered.get(), nullptr, &error), qPrintable(messageOf(error)));
    QTRY_VERIFY(GPtr<ESource>(e_source_registry_ref_source(registry.get(), uid.constData())) == nullptr);
}

TAVRONIK_TEST_MAIN_GUILESS(SmokeCalendarTest)
#include "tst_smoke_calendar.moc"
