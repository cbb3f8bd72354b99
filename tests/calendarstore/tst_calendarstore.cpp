// The contract every calendar store keeps, run against the in-memory store and
// against the desktop calendar service in a private session bus.
#include "calendarstore/CalendarErrors.h"
#include "calendarstore/CalendarStore.h"
#include "calendarstore/EdsCalendarStore.h"
#include "calendarstore/MemoryCalendarStore.h"

#include "RegistreCalendriers.h"
#include "TestMain.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
const QString kTitle = QStringLiteral("Tavronik – Arrivées");
// Compared through name(), which keeps eight bits per channel, so tiny differences in the decimal
// values do not count.
const QColor kCoral = QColor::fromRgbF(0.922f, 0.553f, 0.396f, 1.0f);
using registrecalendriers::kRegistry;
using registrecalendriers::ManagedObjects;

#ifdef CALENDAR_STORE_MEMORY
// The same tests are built once per store. The macro picks the helpers below, and this constant
// lets a test skip or adapt while it runs.
constexpr bool kDesktopService = false;
std::unique_ptr<CalendarStore> makeStore()
{
    return std::make_unique<MemoryCalendarStore>();
}
// Denied from the start, and a request for access is answered with a refusal too.
std::unique_ptr<CalendarStore> makeDeniedStore()
{
    auto store = std::make_unique<MemoryCalendarStore>();
    store->setAccess(CalendarAccess::Denied);
    store->setRequestAnswer(false);
    return store;
}
// The cast holds only because the tests of this build get their store from makeStore() or
// makeDeniedStore(), which both make this type.
bool removeFromOutside(CalendarStore& store, const QString& uid)
{
    static_cast<MemoryCalendarStore&>(store).removeCalendarFromOutside(uid);
    return true;
}
// The process that serves the events ends, and comes back.
bool endService(CalendarStore& store)
{
    static_cast<MemoryCalendarStore&>(store).setServiceGone(true);
    return true;
}
void bringServiceBack(CalendarStore& store)
{
    static_cast<MemoryCalendarStore&>(store).setServiceGone(false);
}
#else
constexpr bool kDesktopService = true;
// Five seconds per call: room for a service that is still starting, yet a stuck one fails the test
// instead of hanging it.
EdsCalendarStore::Options boundedOptions()
{
    EdsCalendarStore::Options options;
    options.callBoundMs = 5000;
    return options;
}
std::unique_ptr<CalendarStore> makeStore()
{
    return std::make_unique<EdsCalendarStore>(boundedOptions());
}
// Nothing in the store itself is set to refuse: the denial has to come from a process where no
// service answers. Elsewhere this gives null and the calling test skips.
std::unique_ptr<CalendarStore> makeDeniedStore()
{
    if (!qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_NO_SERVICE"))
        return nullptr;
    return std::make_unique<EdsCalendarStore>(boundedOptions());
}
// Goes past the store and removes the source directly, as another application would, so the store
// has to find out by itself.
bool removeFromOutside(CalendarStore&, const QString& uid)
{
    return registrecalendriers::supprimerSource(uid);
}
// Ends the real process, and returns whether that worked so that the test stops there if it did
// not.
bool endService(CalendarStore&)
{
    return registrecalendriers::tuerUsine();
}
// D-Bus starts it again at the next call.
void bringServiceBack(CalendarStore&)
{}
#endif

// An all-day event as the synchronisation writes it: from the start of the
// arrival day to one second before the start of the departure day.
CalendarEvent stayEvent(const QString& calendar, QDate arrival, QDate departure, const QString& key)
{
    CalendarEvent e;
    e.calendarIdentifier = calendar;
    e.title = QStringLiteral("Élodie Martin — Gîte des Chênes");
    e.allDay = true;
    e.start = arrival.startOfDay();
    // A departure on or before the arrival would put the end before the start, so the end is held
    // at the start. From 12 to 19 July gives 18 July 23:59:59; from 12 to 12 July would give 11
    // July 23:59:59 and becomes 12 July 00:00.
    e.end = std::max(departure.startOfDay().addSecs(-1), e.start);
    e.url = QStringLiteral("tavronik://reservation/") + key;
    // Line breaks, accents and dashes are there on purpose for the tests that read the notes back:
    // they must survive the store's own format.
    e.notes = QStringLiteral("Arrivée : samedi 12 juillet\nDépart : samedi 19 juillet (7 nuits)\nSource : —");
    // Seconds after the start of the arrival day: 32400 is nine in the morning.
    e.alarmOffsets = {32400};
    return e;
}

// Takes every call and never answers.
class SilentObject : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }
    // True tells Qt the call was dealt with, so no error goes back and the caller waits until its
    // own bound runs out. False would bring an immediate error, and no wait would be tested.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

// Takes a service's name on the test's bus, every call to it swallowed.
bool takeNameSilently(const QString& service, const QString& path, SilentObject& silent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is put in place before the name is taken, so no call can reach the name and find
    // nothing there. SubPath covers the paths below as well. The connection keeps a pointer to the
    // object, which must therefore outlive the calls.
    return bus.registerVirtualObject(path, &silent, QDBusConnection::SubPath) && bus.registerService(service);
}

// Short enough for a test to sit through, and far enough below the limits the tests check to leave
// room for a slow machine.
EdsCalendarStore::Options shortBound()
{
    EdsCalendarStore::Options options;
    options.callBoundMs = 800;
    return options;
}

// Keeps the order of the events, so comparing two of these lists checks the order as well as the
// content.
QStringList identifiers(const QList<CalendarEvent>& events)
{
    QStringList ids;
    for (const CalendarEvent& e : events)
        ids.append(e.identifier);
    return ids;
}
} // namespace

// Each test normally gets a fresh store and a fresh calendar from init(), and works on that
// calendar only. The tests about a missing, silent or not yet started service make their own store
// instead. Qt runs the slots in the order they are declared, which the first one relies on.
class TestCalendarStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<CalendarStore> m_store;
    // Identifier of the calendar made for the current test; empty in the tests that init() leaves
    // alone.
    QString m_calendar;

    // The application's calendar, created once per test in the local account.
    QString createCalendar()
    {
        // The calendar goes into the first local account, found by its type because its identifier
        // differs between stores. Without such an account the result is an empty identifier, which
        // init() refuses.
        const QList<CalendarSource> sources = m_store->sources();
        const auto local = std::find_if(sources.cbegin(), sources.cend(),
                                        [](const CalendarSource& s) { return s.type == CalendarSourceType::Local; });
        if (local == sources.cend())
            return {};
        Calendar c;
        c.title = kTitle;
        c.colour = kCoral;
        c.source = *local;
        QString error;
        // Saving fills in the identifier of the calendar it is given, and that is what is
        // returned.
        if (!m_store->saveCalendar(c, &error))
            qWarning() << error;
        return c.identifier;
    }

private Q_SLOTS:
    // Qt can read these nested D-Bus maps into C++ types only after they are registered, so this
    // is done once, before the first test.
    void initTestCase()
    {
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        qDBusRegisterMetaType<ManagedObjects>();
    }

    void init()
    {
        // These four tests return first, before any store exists. Asking for access here would
        // start the registry that one of them expects to find stopped, and would wait on the
        // silent services of two others.
        const QByteArray function = QTest::currentTestFunction();
        if (function == "accessDeniedWhenNoRegistryAnswers" || function == "nothingStartedBeforeTheFirstCall" ||
            function == "boundsACallToARegistryThatNeverAnswers" || function == "boundsACallToAFactoryThatNeverAnswers")
            return;
        // The suite also runs in processes where the service is absent or silent. No calendar can
        // be made there, so a skip here skips the test that was about to run.
        if (qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_NO_SERVICE") ||
            qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_HUNG_SERVICE") ||
            qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_HUNG_FACTORY"))
            QSKIP("no calendar service in this process");
        m_store = makeStore();
        // Checked before the calendar is made, so that a service that did not open shows up as
        // such and not as a failed save.
        QCOMPARE(m_store->accessStatus(), CalendarAccess::FullAccess);
        m_calendar = createCalendar();
        QVERIFY(!m_calendar.isEmpty());
    }

    // Also runs after a test that made no store, where both lines do nothing.
    void cleanup()
    {
        m_store.reset();
        m_calendar.clear();
    }

    // Has to come first on this bus: once another test has used the service, the registry is
    // running and the check below could not hold.
    void nothingStartedBeforeTheFirstCall()
    {
        if (!kDesktopService || qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_NO_SERVICE"))
            QSKIP("only the desktop service can be started");
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        QVERIFY(bus);
        auto store = makeStore();
        // Leaves time for a start made in the background by the constructor to show itself.
        QTest::qWait(50);
        QVERIFY(!bus->isServiceRegistered(kRegistry).value());
        // The first question put to the store is what starts the registry, as the next line
        // confirms.
        QCOMPARE(store->accessStatus(), CalendarAccess::FullAccess);
        QVERIFY(bus->isServiceRegistered(kRegistry).value());
    }

    void accessDeniedWhenNoRegistryAnswers()
    {
        auto store = makeDeniedStore();
        if (!store)
            QSKIP("runs in a process without a session bus (tst_calendarstore_eds_noservice)");
        QElapsedTimer clock;
        // One clock covers the blocking calls and the request together, so six seconds is the
        // limit for the whole sequence and not for each step.
        clock.start();
        QCOMPARE(store->accessStatus(), CalendarAccess::Denied);
        QVERIFY(store->calendars().isEmpty());
        QVERIFY(!store->defaultCalendar());

        // insideTheCall stays true until requestAccess() has returned. A callback run from within
        // the call would see it true and fail, so the answer has to come later, from the event
        // loop.
        bool answered = false, granted = true, insideTheCall = true;
        store->requestAccess([&](bool g) {
            answered = true;
            granted = g;
            QVERIFY(!insideTheCall);
        });
        insideTheCall = false;
        QTRY_VERIFY_WITH_TIMEOUT(answered, 6000);
        QVERIFY(!granted);
        QCOMPARE(store->accessStatus(), CalendarAccess::Denied);
        QVERIFY2(clock.elapsed() < 6000, "a missing service must not hold the caller");

        // Opened without blocking: the same answer once it has run.
        auto other = makeDeniedStore();
        bool opened = false;
        other->openAsync([&] { opened = true; });
        QTRY_VERIFY_WITH_TIMEOUT(opened, 6000);
        QCOMPARE(other->accessStatus(), CalendarAccess::Denied);
    }

    void boundsACallToARegistryThatNeverAnswers()
    {
        if (!kDesktopService || !qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_HUNG_SERVICE"))
            QSKIP("runs in a bus of its own (tst_calendarstore_eds_hung)");
        // This process takes the registry's name and swallows every call:
        // the service is there but never answers.
        SilentObject silent;
        QVERIFY(takeNameSilently(kRegistry, QStringLiteral("/org/gnome/evolution/dataserver/SourceManager"), silent));
        EdsCalendarStore store(shortBound());
        QElapsedTimer clock;
        clock.start();
        // The call is given up after 800 ms and silence counts as a refusal. The limit of three
        // seconds leaves room for a loaded machine.
        QCOMPARE(store.accessStatus(), CalendarAccess::Denied);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

        bool answered = false, granted = true;
        clock.restart();
        store.requestAccess([&](bool g) {
            answered = true;
            granted = g;
        });
        // Waits longer than the limit checked below, so an answer that is merely late fails on the
        // measured time, which is then printed.
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        QVERIFY(!granted);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void boundsACallToAFactoryThatNeverAnswers()
    {
        if (!kDesktopService || !qEnvironmentVariableIsSet("TAVRONIK_CALENDAR_HUNG_FACTORY"))
            QSKIP("runs in a bus of its own (tst_calendarstore_eds_hungfactory)");
        // The registry answers; the calendars' factory is taken by this
        // process and never answers.
        SilentObject silent;
        QVERIFY(takeNameSilently(QStringLiteral("org.gnome.evolution.dataserver.Calendar8"),
                                 QStringLiteral("/org/gnome/evolution/dataserver/CalendarFactory"), silent));
        // The registry is started first under the usual bound (it may take a
        // while on a loaded machine): only the factory's silence is timed.
        EdsCalendarStore::Options usual;
        usual.callBoundMs = 5000;
        // A store made for this line only: it starts the registry and is gone before the timed one
        // is created.
        QCOMPARE(EdsCalendarStore(usual).accessStatus(), CalendarAccess::FullAccess);
        EdsCalendarStore store(shortBound());
        QCOMPARE(store.accessStatus(), CalendarAccess::FullAccess);
        // A calendar that already exists is used, because making one is not what this test is
        // about.
        const std::optional<Calendar> personal = store.defaultCalendar();
        QVERIFY(personal);
        QElapsedTimer clock;
        clock.start();
        CalendarEvent e = stayEvent(personal->identifier, QDate(2025, 7, 12), QDate(2025, 7, 19), QStringLiteral("h"));
        QString error;
        // The save must fail with a message once the bound is over, and the listing after it must
        // come back empty. Two waits of 800 ms make 1.6 seconds, well under the four allowed for
        // both.
        QVERIFY(!store.saveEvent(e, true, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(
            store.events({personal->identifier}, QDate(2025, 1, 1).startOfDay(), QDate(2026, 1, 1).startOfDay(), &error)
                .isEmpty());
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    void createsTheCalendarInTheLocalAccount()
    {
        const std::optional<Calendar> c = m_store->calendar(m_calendar);
        QVERIFY(c);
        QCOMPARE(c->title, kTitle);
        QCOMPARE(c->colour.name(), kCoral.name());
        QCOMPARE(c->source.type, CalendarSourceType::Local);
        QVERIFY(!c->source.title.isEmpty());
        QVERIFY(identifiersOf(m_store->calendars()).contains(m_calendar));
        const std::optional<Calendar> fallback = m_store->defaultCalendar();
        QVERIFY(fallback);
        QVERIFY(!fallback->source.identifier.isEmpty());

        // The owner may rename it; it keeps its identifier.
        Calendar renamed = *c;
        renamed.title = QStringLiteral("Mes arrivées");
        QVERIFY(m_store->saveCalendar(renamed));
        QCOMPARE(renamed.identifier, m_calendar);
        QCOMPARE(m_store->calendar(m_calendar)->title, QStringLiteral("Mes arrivées"));

        QVERIFY(!m_store->calendar(QStringLiteral("absent")));
        // Without an identifier this asks for a new calendar, in an account that does not exist:
        // the store has to refuse and say why.
        Calendar orphan;
        orphan.title = kTitle;
        orphan.source.identifier = QStringLiteral("compte-absent");
        QString error;
        QVERIFY(!m_store->saveCalendar(orphan, &error));
        QVERIFY(!error.isEmpty());
    }

    // The service's process ends after the calendar was opened: the store
    // says so, in French, and the calls once it is back reach it again.
    void reachesTheServiceAgainAfterItEnded()
    {
        const QDateTime from = QDate(2025, 7, 1).startOfDay();
        const QDateTime to = QDate(2025, 8, 1).startOfDay();
        CalendarEvent first =
            stayEvent(m_calendar, QDate(2025, 7, 12), QDate(2025, 7, 19), QStringLiteral("x-coredata_p1"));
        QString error;
        QVERIFY2(m_store->saveEvent(first, true, &error), qPrintable(error));
        QCOMPARE(m_store->events({m_calendar}, from, to).size(), 1);

        // Set up before the process ends, so that the signal is caught whenever it comes.
        QSignalSpy lost(m_store.get(), &CalendarStore::serviceLost);
        QVERIFY(endService(*m_store));
        // Noticed by the store itself or by this call, whichever comes first.
        m_store->events({m_calendar}, from, to, &error);
        QVERIFY2(error.isEmpty() || error == calendarerrors::serviceUnavailable(), qPrintable(error));
        // At least one report is asked for, not exactly one, because the number of times the loss
        // is noticed is not part of the contract.
        QTRY_VERIFY(lost.count() >= 1);

        bringServiceBack(*m_store);
        // The message of the loss may still be in there and would fail the next check.
        error.clear();
        const QList<CalendarEvent> listed = m_store->events({m_calendar}, from, to, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The event written before the end is listed again under the same identifier, so what was
        // committed outlived the process.
        QCOMPARE(identifiers(listed), QStringList{first.identifier});
        CalendarEvent second =
            stayEvent(m_calendar, QDate(2025, 7, 20), QDate(2025, 7, 22), QStringLiteral("x-coredata_p2"));
        QVERIFY2(m_store->saveEvent(second, true, &error), qPrintable(error));
        QVERIFY(m_store->event(second.identifier));
        QCOMPARE(m_store->events({m_calendar}, from, to).size(), 2);
    }

    void keepsTheAddressAsWritten_data()
    {
        QTest::addColumn<QString>("address");
        // QUrl turns the scheme and host into lower case, so a store that passed the address
        // through it would change the two rows with capitals. Those rows catch that.
        QTest::newRow("ours") << QStringLiteral("tavronik://reservation/x-coredata_p12");
        QTest::newRow("capitals") << QStringLiteral("TAVRONIK://RESERVATION/x-coredata_p12");
        QTest::newRow("mixed case and escapes") << QStringLiteral("Tavronik://Reservation/A%20b");
    }

    // Read back as the same text, by identifier and by range.
    void keepsTheAddressAsWritten()
    {
        QFETCH(QString, address);
        CalendarEvent written =
            stayEvent(m_calendar, QDate(2025, 7, 12), QDate(2025, 7, 19), QStringLiteral("x-coredata_p12"));
        written.url = address;
        QString error;
        QVERIFY2(m_store->saveEvent(written, true, &error), qPrintable(error));
        // The event is read in two ways because the text has to hold in both, alone and in a
        // listing.
        const std::optional<CalendarEvent> read = m_store->event(written.identifier);
        QVERIFY(read);
        QCOMPARE(read->url, address);
        const QList<CalendarEvent> listed =
            m_store->events({m_calendar}, QDate(2025, 7, 1).startOfDay(), QDate(2025, 8, 1).startOfDay());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().url, address);
    }

    void readsBackTheAllDaySpanAddressNotesAndAlarm_data()
    {
        QTest::addColumn<QDate>("arrival");
        QTest::addColumn<QDate>("departure");
        // The last day the stay covers, as read back: the day before the departure, but never
        // before the arrival.
        QTest::addColumn<QDate>("lastDay");
        QTest::newRow("a week") << QDate(2025, 7, 12) << QDate(2025, 7, 19) << QDate(2025, 7, 18);
        QTest::newRow("one night") << QDate(2025, 7, 12) << QDate(2025, 7, 13) << QDate(2025, 7, 12);
        QTest::newRow("same day") << QDate(2025, 7, 12) << QDate(2025, 7, 12) << QDate(2025, 7, 12);
        QTest::newRow("departure before arrival") << QDate(2025, 7, 12) << QDate(2025, 7, 10) << QDate(2025, 7, 12);
        // Where clocks change on 29 March 2026 that day has 23 hours. An end worked out in blocks
        // of 24 hours would miss its midnight.
        QTest::newRow("over the summer time change") << QDate(2026, 3, 28) << QDate(2026, 3, 30) << QDate(2026, 3, 29);
    }

    void readsBackTheAllDaySpanAddressNotesAndAlarm()
    {
        QFETCH(QDate, arrival);
        QFETCH(QDate, departure);
        QFETCH(QDate, lastDay);
        CalendarEvent written = stayEvent(m_calendar, arrival, departure, QStringLiteral("x-coredata_p12"));
        QString error;
        QVERIFY2(m_store->saveEvent(written, true, &error), qPrintable(error));
        QVERIFY(!written.identifier.isEmpty());

        const std::optional<CalendarEvent> read = m_store->event(written.identifier);
        QVERIFY(read);
        QCOMPARE(read->identifier, written.identifier);
        QCOMPARE(read->calendarIdentifier, m_calendar);
        QCOMPARE(read->title, written.title);
        QVERIFY(read->allDay);
        QCOMPARE(read->start, arrival.startOfDay());
        // Compared with the last day and not with the end that was written, since they can differ.
        // A stay from 12 to 12 July is written with its end at 12 July 00:00 and read back ending
        // at 23:59:59, because an all-day event fills its day.
        QCOMPARE(read->end, lastDay.addDays(1).startOfDay().addSecs(-1));
        QCOMPARE(read->url, QStringLiteral("tavronik://reservation/x-coredata_p12"));
        // The text must also parse into the parts of a link: scheme, host and a path that carries
        // the key.
        const QUrl url(read->url);
        QCOMPARE(url.scheme(), QStringLiteral("tavronik"));
        QCOMPARE(url.host(), QStringLiteral("reservation"));
        QCOMPARE(url.path(), QStringLiteral("/x-coredata_p12"));
        QCOMPARE(read->notes, written.notes);
        QCOMPARE(read->alarmOffsets, QList<qint64>{32400});
    }

    void writesDateOnlyDaysInTheServiceFile()
    {
        if (!kDesktopService)
            QSKIP("only the desktop service keeps a file");
        CalendarEvent e = stayEvent(m_calendar, QDate(2025, 7, 12), QDate(2025, 7, 19), QStringLiteral("k"));
        QVERIFY(m_store->saveEvent(e, true));
        // Other calendar applications read this file's VEVENT as it stands.
        const QString path = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/evolution/calendar/") +
                             m_calendar + QStringLiteral("/calendar.ics");
        QString ics;
        const auto read = [&] {
            QFile f(path);
            // iCalendar folds long lines with a line break and a space. Joining them again lets a
            // text be found even when it was cut in two; a file that cannot be opened yet gives an
            // empty text and another try.
            ics = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).remove(QStringLiteral("\r\n "))
                                              : QString();
            return ics.contains(QStringLiteral("tavronik://reservation/k"));
        };
        // The service writes its file some time after the save has returned, so the file is read
        // again until the address shows up.
        QTRY_VERIFY_WITH_TIMEOUT(read(), 5000);
        QVERIFY2(ics.contains(QStringLiteral("DTSTART;VALUE=DATE:20250712")), qPrintable(ics));
        // DTEND is the first day after the event: the last day covered is 18 July, so the file has
        // to say the 19th.
        QVERIFY2(ics.contains(QStringLiteral("DTEND;VALUE=DATE:20250719")), qPrintable(ics));
        QVERIFY(ics.contains(QStringLiteral("URL:tavronik://reservation/k")));
        QVERIFY(ics.contains(QStringLiteral("BEGIN:VALARM")));
        // The offset of 32400 seconds is nine hours, counted from the start of the event.
        QVERIFY2(ics.contains(QStringLiteral("TRIGGER;RELATED=START:PT9H")), qPrintable(ics));
    }

    void reportsEventsWrittenByAnotherApplication()
    {
        if (!kDesktopService)
            QSKIP("the in-memory store has no other writer");
        // Watching starts with the first call on the calendar.
        QVERIFY(
            m_store->events({m_calendar}, QDate(2025, 1, 1).startOfDay(), QDate(2026, 1, 1).startOfDay()).isEmpty());
        QSignalSpy changed(m_store.get(), &CalendarStore::changed);
        QTest::qWait(200);
        // Signals left from opening the calendar are dropped here, so the one awaited below can
        // only come later.
        changed.clear();
        // A second store with its own link to the service plays the other application.
        auto other = makeStore();
        CalendarEvent e = stayEvent(m_calendar, QDate(2025, 9, 1), QDate(2025, 9, 3), QStringLiteral("o"));
        QVERIFY(other->saveEvent(e, true));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 5000);
        QCOMPARE(m_store->event(e.identifier)->title, e.title);
    }

    void modifiesAndRemovesEvents()
    {
        CalendarEvent e = stayEvent(m_calendar, QDate(2025, 8, 1), QDate(2025, 8, 4), QStringLiteral("a"));
        QVERIFY(m_store->saveEvent(e, true));
        const QString id = e.identifier;

        // Filled again: one alarm, new title and notes, the same event.
        e.title = QStringLiteral("Jean Dupont — Studio");
        e.notes = QStringLiteral("Mis à jour par Tavronik : ne pas modifier ici.");
        // Replaces the alarm at nine hours by one at one hour. The exact comparison below would
        // fail if the old one had stayed beside it.
        e.alarmOffsets = {3600};
        e.end = QDate(2025, 8, 6).startOfDay().addSecs(-1);
        QVERIFY(m_store->saveEvent(e, true));
        // The event already has an identifier, so saving changes it in place. The listing below,
        // with one entry only, shows that no second copy was made.
        QCOMPARE(e.identifier, id);
        std::optional<CalendarEvent> read = m_store->event(id);
        QVERIFY(read);
        QCOMPARE(read->title, e.title);
        QCOMPARE(read->notes, e.notes);
        QCOMPARE(read->alarmOffsets, QList<qint64>{3600});
        // The end was written as one second before 6 August, so the last day is the 5th.
        QCOMPARE(read->end.date(), QDate(2025, 8, 5));
        const QDateTime from = QDate(2025, 1, 1).startOfDay(), to = QDate(2026, 1, 1).startOfDay();
        QCOMPARE(identifiers(m_store->events({m_calendar}, from, to)), QStringList{id});

        QString error;
        QVERIFY2(m_store->removeEvent(*read, true, &error), qPrintable(error));
        QVERIFY(!m_store->event(id));
        QVERIFY(m_store->events({m_calendar}, from, to).isEmpty());
        // Removing it again is an error the caller may ignore.
        QVERIFY(!m_store->removeEvent(*read, true, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!m_store->event(QStringLiteral("pas-un-identifiant")));

        // An event for a calendar the store does not know must be refused, not put somewhere else.
        CalendarEvent elsewhere =
            stayEvent(QStringLiteral("calendrier-absent"), QDate(2025, 8, 1), QDate(2025, 8, 2), QStringLiteral("b"));
        QVERIFY(!m_store->saveEvent(elsewhere, true, &error));
    }

    void stagesUntilTheCommitAndResetDrops()
    {
        const QDateTime from = QDate(2025, 1, 1).startOfDay(), to = QDate(2026, 1, 1).startOfDay();
        QStringList written;
        for (int i = 0; i < 3; ++i) {
            // The stays run from 1 to 3, 6 to 8 and 11 to 13 March, in the order they are saved,
            // so the listing by date can be compared directly with the identifiers.
            CalendarEvent e =
                stayEvent(m_calendar, QDate(2025, 3, 1 + 5 * i), QDate(2025, 3, 3 + 5 * i), QString::number(i));
            QVERIFY(m_store->saveEvent(e, false));
            // The identifier is given at the save, before the commit, so a caller can keep it
            // while the event is still only staged.
            QVERIFY(!e.identifier.isEmpty());
            written.append(e.identifier);
        }
        // What is staged stays out of the listings until it is committed.
        QVERIFY(m_store->events({m_calendar}, from, to).isEmpty());
        QString error;
        QVERIFY2(m_store->commit(&error), qPrintable(error));
        QCOMPARE(identifiers(m_store->events({m_calendar}, from, to)), written);

        // A removal and a save left uncommitted are dropped by a reset.
        CalendarEvent first = *m_store->event(written[0]);
        QVERIFY(m_store->removeEvent(first, false));
        CalendarEvent extra = stayEvent(m_calendar, QDate(2025, 6, 1), QDate(2025, 6, 2), QStringLiteral("z"));
        QVERIFY(m_store->saveEvent(extra, false));
        m_store->reset();
        // A commit with nothing left to write succeeds, and proves that neither the removal nor
        // the extra event was waiting for it.
        QVERIFY(m_store->commit());
        QCOMPARE(identifiers(m_store->events({m_calendar}, from, to)), written);
    }

    void queriesAPeriodInThreeYearWindows()
    {
        // Events from 2020 to 2030, one across the end of the first window and
        // one whose last day is the last day of the second window.
        struct Span
        {
            QDate arrival, departure;
        };
        // Kept in order of arrival, so that the identifiers gathered window after window can be
        // compared with the whole list.
        const QList<Span> spans = {
            {QDate(2020, 1, 1), QDate(2020, 1, 3)},   {QDate(2021, 6, 10), QDate(2021, 6, 17)},
            {QDate(2022, 12, 30), QDate(2023, 1, 2)}, {QDate(2025, 12, 30), QDate(2026, 1, 1)},
            {QDate(2027, 5, 1), QDate(2027, 5, 8)},   {QDate(2029, 12, 31), QDate(2030, 1, 5)},
        };
        QStringList all;
        for (int i = 0; i < spans.size(); ++i) {
            CalendarEvent e = stayEvent(m_calendar, spans[i].arrival, spans[i].departure, QString::number(i));
            QVERIFY(m_store->saveEvent(e, false));
            all.append(e.identifier);
        }
        QVERIFY(m_store->commit());

        const QDateTime start = QDate(2020, 1, 1).startOfDay(), end = QDate(2031, 1, 1).startOfDay();
        QStringList seen;
        QList<QStringList> windows;
        for (QDateTime cursor = start; cursor < end;) {
            // Each window starts where the previous one ended: 2020 to 2023, 2023 to 2026, 2026 to
            // 2029, then 2029 to 2031, where the third year is cut off by the end of the period.
            const QDateTime windowEnd = std::min(cursor.addYears(3), end);
            const QStringList found = identifiers(m_store->events({m_calendar}, cursor, windowEnd));
            windows.append(found);
            for (const QString& id : found) {
                // An event lying across a boundary comes back in both windows, so it is counted
                // once, at its first appearance.
                if (!seen.contains(id))
                    seen.append(id);
            }
            cursor = windowEnd;
        }
        QCOMPARE(windows.size(), 4);
        QCOMPARE(windows[0], (QStringList{all[0], all[1], all[2]}));
        // The stay from 30 December 2022 to 2 January 2023 appears here for the second time. The
        // one that leaves on 1 January 2026 ends a second before that day, so it belongs here and
        // not to the next window.
        QCOMPARE(windows[1], (QStringList{all[2], all[3]}));
        QCOMPARE(windows[2], (QStringList{all[4]}));
        QCOMPARE(windows[3], (QStringList{all[5]}));
        QCOMPARE(seen, all);
        // Another calendar's events are not listed.
        QString error;
        // An unknown calendar gives an empty list together with an error, which tells it apart
        // from a calendar that has no events.
        QVERIFY(m_store->events({QStringLiteral("autre")}, start, end, &error).isEmpty());
        QVERIFY(!error.isEmpty());
        error.clear();
        // The same period asked for in one go gives each event once, so the store sets no
        // three-year limit on this query.
        QCOMPARE(m_store->events({m_calendar}, start, end, &error).size(), all.size());
        QVERIFY(error.isEmpty());
    }

    void reportsACalendarRemovedFromOutside()
    {
        CalendarEvent e = stayEvent(m_calendar, QDate(2025, 8, 1), QDate(2025, 8, 4), QStringLiteral("a"));
        QVERIFY(m_store->saveEvent(e, true));
        QSignalSpy changed(m_store.get(), &CalendarStore::changed);
        // Our own write's echo may come first; settle it.
        QTest::qWait(kDesktopService ? 600 : 0);
        changed.clear();

        QVERIFY(removeFromOutside(*m_store, m_calendar));
        // The signal is awaited first and the calendar's absence after it, each with its own wait,
        // so the two need not come at the same moment.
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_store->calendar(m_calendar), 5000);
        QVERIFY(!identifiersOf(m_store->calendars()).contains(m_calendar));
        // The events go with their calendar: looking one up by identifier finds nothing, even
        // though it was never removed by itself.
        QVERIFY(!m_store->event(e.identifier));
        // A listing of a calendar that is gone says so rather than look empty.
        QString error;
        QVERIFY(m_store->events({m_calendar}, QDate(2025, 1, 1).startOfDay(), QDate(2026, 1, 1).startOfDay(), &error)
                    .isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void answersAsynchronouslyAfterTheCall()
    {
        QStringList written;
        for (int i = 0; i < 5; ++i) {
            CalendarEvent e =
                stayEvent(m_calendar, QDate(2024, 2, 1 + 3 * i), QDate(2024, 2, 3 + 3 * i), QString::number(i));
            QVERIFY(m_store->saveEvent(e, false));
            written.append(e.identifier);
        }
        // The callbacks only record what they were given: a check that failed
        // inside one would leave the test while a reply still refers to these.
        bool committed = false, inside = true, answeredInside = false, committedOk = false;
        QString error;
        m_store->commitAsync([&](bool ok, const QString& e) {
            committed = true;
            answeredInside = answeredInside || inside;
            committedOk = ok;
            error = e;
        });
        inside = false;
        QTRY_VERIFY_WITH_TIMEOUT(committed, 5000);
        QVERIFY(!answeredInside);
        QVERIFY2(committedOk, qPrintable(error));

        bool listed = false;
        QStringList found;
        QString listError;
        // Raised again for the second call; answeredInside is shared and still has to be false
        // after both.
        inside = true;
        m_store->eventsAsync({m_calendar}, QDate(2024, 1, 1).startOfDay(), QDate(2025, 1, 1).startOfDay(),
                             [&](const QList<CalendarEvent>& events, const QString& e) {
                                 listed = true;
                                 answeredInside = answeredInside || inside;
                                 listError = e;
                                 found = identifiers(events);
                             });
        inside = false;
        QTRY_VERIFY_WITH_TIMEOUT(listed, 5000);
        QVERIFY(!answeredInside);
        QVERIFY2(listError.isEmpty(), qPrintable(listError));
        // Same order as the saves, since each stay starts three days after the one before.
        QCOMPARE(found, written);
    }

    void opensTheServiceWithoutBlocking()
    {
        if (!kDesktopService)
            QSKIP("only the desktop service opens");
        // The store from init() has already started the service, but this one is new and has to
        // open its own access to it.
        auto store = makeStore();
        bool opened = false, inside = true, answeredInside = false;
        store->openAsync([&] {
            opened = true;
            answeredInside = answeredInside || inside;
        });
        inside = false;
        QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
        QVERIFY(!answeredInside);
        QCOMPARE(store->accessStatus(), CalendarAccess::FullAccess);
        // The calendar was made through another store, so finding it shows that the list was
        // loaded by the time the callback ran.
        QVERIFY(identifiersOf(store->calendars()).contains(m_calendar));
        // Once open, at once.
        bool again = false;
        // On a store already open the callback runs within the call, with no wait. Callers must
        // therefore be ready for both timings.
        store->openAsync([&] { again = true; });
        QVERIFY(again);
    }

    // A calendar made, renamed, and an event read through the asynchronous
    // forms: what the blocking calls give.
    void asynchronousFormsGiveWhatTheBlockingOnesDo()
    {
        const QList<CalendarSource> sources = m_store->sources();
        const auto local = std::find_if(sources.cbegin(), sources.cend(),
                                        [](const CalendarSource& s) { return s.type == CalendarSourceType::Local; });
        QVERIFY(local != sources.cend());
        Calendar c;
        c.title = QStringLiteral("Arrivées d'essai");
        c.colour = kCoral;
        c.source = *local;
        bool answered = false, ok = false;
        Calendar made;
        QString error;
        // Saves and waits up to ten seconds. It returns whether an answer came at all, while the
        // result itself goes to ok, made and error. The flag is lowered each time, or the answer
        // to an earlier save would count for the next.
        const auto save = [&](const Calendar& calendar) {
            answered = false;
            m_store->saveCalendarAsync(calendar, [&](bool saved, const Calendar& result, const QString& e) {
                answered = true;
                ok = saved;
                made = result;
                error = e;
            });
            return QTest::qWaitFor([&] { return answered; }, 10000);
        };
        QVERIFY(save(c));
        QVERIFY2(ok, qPrintable(error));
        QVERIFY(!made.identifier.isEmpty());
        QCOMPARE(made.title, c.title);
        QCOMPARE(made.source.type, CalendarSourceType::Local);
        std::optional<Calendar> listed = m_store->calendar(made.identifier);
        QVERIFY(listed);
        QCOMPARE(listed->title, c.title);
        QCOMPARE(listed->colour.name(), kCoral.name());

        const QString identifier = made.identifier;
        // made came from the callback and carries the identifier, so this save renames. The
        // calendar c was passed as constant and still has none, which is why the copy of it below
        // asks for a new calendar.
        made.title = QStringLiteral("Arrivées renommées");
        QVERIFY(save(made));
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(made.identifier, identifier);
        QCOMPARE(m_store->calendar(identifier)->title, QStringLiteral("Arrivées renommées"));

        Calendar orphan = c;
        orphan.source.identifier = QStringLiteral("compte-absent");
        QVERIFY(save(orphan));
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());

        CalendarEvent e = stayEvent(identifier, QDate(2025, 7, 12), QDate(2025, 7, 19), QStringLiteral("async"));
        QVERIFY2(m_store->saveEvent(e, true, &error), qPrintable(error));
        const std::optional<CalendarEvent> blocking = m_store->event(e.identifier);
        QVERIFY(blocking);
        // If no answer comes, this gives an event with empty fields rather than nothing. A timeout
        // then fails the check for an unknown identifier, which expects nothing, instead of
        // passing for the right answer.
        const auto read = [&](const QString& id) {
            bool got = false;
            std::optional<CalendarEvent> found;
            m_store->eventAsync(id, [&](const std::optional<CalendarEvent>& event) {
                got = true;
                found = event;
            });
            return QTest::qWaitFor([&] { return got; }, 10000) ? found : std::optional<CalendarEvent>(CalendarEvent{});
        };
        const std::optional<CalendarEvent> async = read(e.identifier);
        QVERIFY(async);
        QCOMPARE(async->identifier, blocking->identifier);
        QCOMPARE(async->calendarIdentifier, identifier);
        QCOMPARE(async->title, blocking->title);
        QCOMPARE(async->start, blocking->start);
        QCOMPARE(async->end, blocking->end);
        QCOMPARE(async->url, blocking->url);
        QCOMPARE(async->notes, blocking->notes);
        QCOMPARE(async->alarmOffsets, blocking->alarmOffsets);
        QVERIFY(!read(e.identifier + QStringLiteral("-absent")));
        // The additional calendar is removed here, since the desktop service keeps calendars after
        // the store that made them is gone.
        QVERIFY(removeFromOutside(*m_store, identifier));
    }

    // An event read asynchronously while the service's process ends: no
    // event, the loss reported; once it is back, the event again.
    void readsAnEventAcrossTheServicesEnd()
    {
        CalendarEvent e = stayEvent(m_calendar, QDate(2025, 7, 12), QDate(2025, 7, 19), QStringLiteral("fin"));
        QString error;
        QVERIFY2(m_store->saveEvent(e, true, &error), qPrintable(error));
        if (kDesktopService) {
            // The service writes its file a little later: the event must be
            // there before its process ends.
            const QString path = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/evolution/calendar/") +
                                 m_calendar + QStringLiteral("/calendar.ics");
            // The lambda is called on the spot, so each try opens and reads the file again.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    QFile f(path);
                    return f.open(QIODevice::ReadOnly) &&
                           QString::fromUtf8(f.readAll()).remove(QStringLiteral("\r\n ")).contains(e.url);
                }(),
                10000);
        }
        QSignalSpy lost(m_store.get(), &CalendarStore::serviceLost);
        QVERIFY(endService(*m_store));
        bool got = false;
        // Only the fact of an answer is recorded: the callback has to run even when the process it
        // depends on has gone.
        m_store->eventAsync(e.identifier, [&](const std::optional<CalendarEvent>&) { got = true; });
        QTRY_VERIFY_WITH_TIMEOUT(got, 10000);
        QTRY_VERIFY(lost.count() >= 1);

        bringServiceBack(*m_store);
        // The bus may tell of the ended process after the new one answered
        // a first call: that call then reports the loss too, and the next
        // one reaches the new process.
        std::optional<CalendarEvent> found;
        // Up to three tries, stopping at the first that finds the event. Each waits for its answer
        // before the next begins, so no late callback can write into a later try.
        for (int essai = 0; essai < 3 && !found; ++essai) {
            got = false;
            m_store->eventAsync(e.identifier, [&](const std::optional<CalendarEvent>& event) {
                got = true;
                found = event;
            });
            QTRY_VERIFY_WITH_TIMEOUT(got, 10000);
        }
        QVERIFY(found);
        QCOMPARE(found->url, e.url);
    }

    // Thousands of events committed asynchronously: all of them written,
    // and a blocking call made meanwhile reads them all.
    void commitsThousandsOfEventsAsynchronously()
    {
        const int count = kDesktopService ? 450 : 20000;
        QSet<QString> written;
        for (int i = 0; i < count; ++i) {
            // Days repeat after 3000 events, so with 20000 each start day is shared by six or
            // seven of them. That puts the order between equal starts to the test; with 450 the
            // days are distinct. The last start is 18 March 2028, inside the range asked for
            // below.
            CalendarEvent e = stayEvent(m_calendar, QDate(2020, 1, 1).addDays(i % 3000),
                                        QDate(2020, 1, 3).addDays(i % 3000), QStringLiteral("m%1").arg(i));
            QVERIFY(m_store->saveEvent(e, false));
            // Kept as a set, because events that share a day are not listed in the order they were
            // saved.
            written.insert(e.identifier);
        }
        bool committed = false, ok = false;
        QString error;
        // Starts the commit; what follows is free to run before it is over.
        m_store->commitAsync([&](bool o, const QString& e) {
            committed = true;
            ok = o;
            error = e;
        });
        const QDateTime from = QDate(2019, 1, 1).startOfDay();
        const QDateTime to = QDate(2029, 1, 1).startOfDay();
        if (!kDesktopService)
            QCOMPARE(m_store->events({m_calendar}, from, to).size(), count);
        QTRY_VERIFY_WITH_TIMEOUT(committed, 60000);
        QVERIFY2(ok, qPrintable(error));
        bool listed = false;
        QSet<QString> found;
        QList<CalendarEvent> inOrder;
        m_store->eventsAsync({m_calendar}, from, to, [&](const QList<CalendarEvent>& events, const QString& e) {
            listed = true;
            error = e;
            inOrder = events;
        });
        QTRY_VERIFY_WITH_TIMEOUT(listed, 60000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const CalendarEvent& e : std::as_const(inOrder))
            found.insert(e.identifier);
        // Equal sets mean that none is lost and none is foreign; the comparison after it checks
        // that both ways of listing give the same order.
        QCOMPARE(found, written);
        QCOMPARE(identifiers(inOrder), identifiers(m_store->events({m_calendar}, from, to)));
        // Events are ordered by start and, when the starts are equal, by identifier. Without the
        // second rule events of one day could change places between two listings.
        QVERIFY(std::is_sorted(inOrder.cbegin(), inOrder.cend(), [](const CalendarEvent& a, const CalendarEvent& b) {
            return a.start != b.start ? a.start < b.start : a.identifier < b.identifier;
        }));
    }

    // Once the desktop store exists, small blocks freed by the thousand are
    // merged as they are freed, never kept for one long merge in some later
    // call (the service's components are freed by the ten thousand).
    void mergesFreedBlocksAsTheyAreFreed()
    {
        if (!kDesktopService)
            QSKIP("only the desktop store frees the service's components");
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("the C library's own heap only");
#else
        std::vector<QByteArray> blocks;
        // Reserved at once, so that the vector does not itself allocate and free memory between
        // the small blocks.
        blocks.reserve(20000);
        // Forty bytes each, small enough for the C library's quick lists, where freed blocks are
        // by default kept as they are and merged later.
        for (int i = 0; i < 20000; ++i)
            blocks.emplace_back(40, char('a' + i % 26));
        // smblks counts the freed blocks held in those quick lists. It is read just before and
        // just after the release, so blocks already there do not weigh on the result.
        const struct mallinfo2 before = mallinfo2();
        blocks.clear();
        const struct mallinfo2 after = mallinfo2();
        // The store made by init() is alive at this point, and the count must not grow: a rise
        // would be blocks still waiting for a later merge.
        QVERIFY2(after.smblks <= before.smblks,
                 qPrintable(QStringLiteral("%1 blocks kept unmerged").arg(after.smblks - before.smblks)));
#endif
    }

private:
    static QStringList identifiersOf(const QList<Calendar>& calendars)
    {
        QStringList ids;
        for (const Calendar& c : calendars)
            ids.append(c.identifier);
        return ids;
    }
};

// No window is needed here, only an event loop, on which the signals and the asynchronous answers
// depend.
TAVRONIK_TEST_MAIN_GUILESS(TestCalendarStore)
#include "tst_calendarstore.moc"
