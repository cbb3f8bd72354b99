// The synchronisation end to end against the desktop calendar service, in a
// private session bus: what another calendar application reads of it.
// GLib first: its headers use names that Qt's keywords would take.
#include <gio/gio.h>

#include "EcheancierManuel.h"
#include "RegistreCalendriers.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/CalendrierSync.h"
#include "calendar/EvenementCalendrier.h"
#include "calendar/IdentifiantSejour.h"
#include "calendarstore/EdsCalendarStore.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QTemporaryDir>

#include <atomic>

namespace {
using registrecalendriers::kRegistry;
using registrecalendriers::ManagedObjects;

EdsCalendarStore::Options bounded(int boundMs = 20000)
{
    EdsCalendarStore::Options options;
    options.callBoundMs = boundMs;
    return options;
}

// The calendar factory as it answers while it has not heard of a calendar
// yet: "no such source". Each opening of a calendar by this process is turned
// into the opening of one that does not exist, the first `refus` of them
// (every one when negative), until the object is gone.
class OuverturesRefusees
{
public:
    explicit OuverturesRefusees(int refus) : m_etat(new Etat)
    {
        m_etat->restantes = refus;
        m_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (m_bus)
            m_filtre = g_dbus_connection_add_filter(m_bus, filtrer, m_etat,
                                                    [](gpointer etat) { delete static_cast<Etat*>(etat); });
    }
    ~OuverturesRefusees()
    {
        if (!m_bus) {
            delete m_etat;
            return;
        }
        // The state goes with the filter: the bus's thread may still be in it.
        g_dbus_connection_remove_filter(m_bus, m_filtre);
        g_object_unref(m_bus);
    }
    OuverturesRefusees(const OuverturesRefusees&) = delete;
    OuverturesRefusees& operator=(const OuverturesRefusees&) = delete;

    int refusees() const { return m_etat->refusees; }

private:
    // Touched by the bus's own thread.
    struct Etat
    {
        std::atomic<int> restantes{0};
        std::atomic<int> refusees{0};
    };

    static GDBusMessage* filtrer(GDBusConnection*, GDBusMessage* message, gboolean entrant, gpointer donnees)
    {
        auto* etat = static_cast<Etat*>(donnees);
        GVariant* corps = g_dbus_message_get_body(message);
        if (entrant || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL ||
            g_strcmp0(g_dbus_message_get_member(message), "OpenCalendar") != 0 || !corps ||
            !g_variant_is_of_type(corps, G_VARIANT_TYPE("(s)")) || etat->restantes == 0)
            return message;
        GDBusMessage* copie = g_dbus_message_copy(message, nullptr);
        if (!copie)
            return message;
        g_object_unref(message);
        g_dbus_message_set_body(copie, g_variant_new("(s)", "tavronik-calendrier-pas-encore-vu"));
        if (etat->restantes > 0)
            --etat->restantes;
        ++etat->refusees;
        return copie;
    }

    Etat* m_etat;
    GDBusConnection* m_bus = nullptr;
    guint m_filtre = 0;
};

// One accommodation and its stay in July, and the synchronisation over them
// with the desktop service, on a clock moved by hand.
struct Banc
{
    QTemporaryDir dir;
    TestStore store;
    UserDefaults defaults{dir.filePath(QStringLiteral("preferences.json"))};
    Settings* gite = store.addGite(QStringLiteral("Gîte des Chênes"));
    Reservation* juillet = store.addStay(gite->giteID(), QDate(2026, 7, 11), QDate(2026, 7, 18));
    EcheancierManuel* horloge = new EcheancierManuel(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    CalendrierSync sync{store.context(), defaults,
                        [] { return std::unique_ptr<CalendarStore>(new EdsCalendarStore(bounded())); },
                        std::unique_ptr<Echeancier>(horloge)};

    bool passeFinie()
    {
        return QTest::qWaitFor([&] { return !sync.passeEnCours(); }, 60000);
    }
};
} // namespace

class CalendarSyncEdsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        qDBusRegisterMetaType<ManagedObjects>();
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "runs in a private session bus");
    }
    // Each test starts without the application's calendar.
    void init()
    {
        const auto ceuxDeLApplication = [this] {
            QStringList ids;
            for (const Calendar& c : m_lecteur.calendars()) {
                if (c.title == CalendrierSync::kTitreCalendrier)
                    ids.append(c.identifier);
            }
            return ids;
        };
        for (const QString& id : ceuxDeLApplication())
            QVERIFY(registrecalendriers::supprimerSource(id));
        QTRY_VERIFY_WITH_TIMEOUT(ceuxDeLApplication().isEmpty(), 10000);
    }
    void staysFollowTheirSavesInTheDesktopCalendar();
    void aNewCalendarIsWrittenOnceTheServiceOpensIt_data();
    void aNewCalendarIsWrittenOnceTheServiceOpensIt();
    void passesReachTheFactoryAgainAfterItDied();
    void theClickReturnsBeforeTheServiceHasAnswered();

private:
    // The events of the application's calendar as another client reads them.
    QList<CalendarEvent> lire(const QString& calendrier)
    {
        QString erreur;
        const QList<CalendarEvent> lus =
            m_lecteur.events({calendrier}, QDate(2019, 1, 1).startOfDay(), QDate(2040, 1, 1).startOfDay(), &erreur);
        // An empty calendar and one that could not be read differ.
        if (!erreur.isEmpty())
            qWarning("reading the calendar: %s", qPrintable(erreur));
        return lus;
    }
    std::optional<CalendarEvent> evenementDe(const QString& calendrier, const Reservation* r)
    {
        for (const CalendarEvent& e : lire(calendrier)) {
            if (evenementcalendrier::cleDepuisEvenement(e) == uidEvenement(r->objectID()))
                return e;
        }
        return std::nullopt;
    }

    EdsCalendarStore m_lecteur{bounded()};
};

void CalendarSyncEdsTest::staysFollowTheirSavesInTheDesktopCalendar()
{
    QTemporaryDir dir;
    TestStore store;
    UserDefaults defaults(dir.filePath(QStringLiteral("preferences.json")));
    Settings* gite = store.addGite(QStringLiteral("Gîte des Chênes"));
    Reservation* juillet = store.addStay(gite->giteID(), QDate(2026, 7, 11), QDate(2026, 7, 18));
    juillet->setGuestName(QStringLiteral("Élodie Martin"));
    Reservation* aout = store.addStay(gite->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 8));
    Reservation* annule =
        store.addStay(gite->giteID(), QDate(2026, 9, 1), QDate(2026, 9, 3), QStringLiteral("Annulée"));
    Q_UNUSED(annule);
    QVERIFY(store.context().save());

    auto* horloge = new EcheancierManuel(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    CalendrierSync sync(
        store.context(), defaults, [] { return std::unique_ptr<CalendarStore>(new EdsCalendarStore(bounded())); },
        std::unique_ptr<Echeancier>(horloge));
    const auto passeFinie = [&] { return QTest::qWaitFor([&] { return !sync.passeEnCours(); }, 60000); };

    // Ticked on: the calendar appears in the local account with both stays.
    sync.demarrer();
    QVERIFY(!sync.storeCree());
    sync.activer();
    QVERIFY(passeFinie());
    QVERIFY2(sync.etat().startsWith(QStringLiteral("2 séjours dans « Tavronik – Arrivées » (")),
             qPrintable(sync.etat()));
    const QString calendrier = defaults.string(CalendrierSync::kCleId).value_or(QString());
    const std::optional<Calendar> cal = m_lecteur.calendar(calendrier);
    QVERIFY(cal);
    QCOMPARE(cal->title, CalendrierSync::kTitreCalendrier);
    QCOMPARE(cal->source.type, CalendarSourceType::Local);
    QCOMPARE(lire(calendrier).size(), 2);
    const std::optional<CalendarEvent> e = evenementDe(calendrier, juillet);
    QVERIFY(e);
    QCOMPARE(e->title, QStringLiteral("Élodie Martin — Gîte des Chênes"));
    QVERIFY(e->allDay);
    QCOMPARE(e->start.date(), QDate(2026, 7, 11));
    QCOMPARE(e->end.date(), QDate(2026, 7, 17));
    QCOMPARE(e->alarmOffsets, QList<qint64>{32400});
    QVERIFY(e->notes.startsWith(QStringLiteral("Arrivée : samedi 11 juillet\nDépart : samedi 18 juillet (7 nuits)")));
    QCOMPARE(sync.carteEvenements().value(uidEvenement(juillet->objectID())), e->identifier);

    // A changed stay moves, in the same event.
    juillet->setStartDate(QDate(2026, 7, 12).startOfDay());
    juillet->setEndDate(QDate(2026, 7, 15).startOfDay());
    QVERIFY(store.context().save());
    horloge->avancer(800);
    QVERIFY(passeFinie());
    const std::optional<CalendarEvent> deplace = evenementDe(calendrier, juillet);
    QVERIFY(deplace);
    QCOMPARE(deplace->identifier, e->identifier);
    QCOMPARE(deplace->start.date(), QDate(2026, 7, 12));
    QCOMPARE(deplace->end.date(), QDate(2026, 7, 14));
    QVERIFY(deplace->notes.contains(QStringLiteral("(3 nuits)")));

    // A deleted one goes.
    store.context().deleteObject(aout);
    QVERIFY(store.context().save());
    horloge->avancer(800);
    QVERIFY(passeFinie());
    QCOMPARE(lire(calendrier).size(), 1);
    QCOMPARE(sync.carteEvenements().size(), 1);

    // Removed by another application, well after our last write: made again
    // with every eligible stay.
    QTest::qWait(1000); // the echoes of our writes come and go
    horloge->avancer(4000);
    QVERIFY(registrecalendriers::supprimerSource(calendrier));
    QTRY_VERIFY_WITH_TIMEOUT(!sync.store().calendar(calendrier), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(sync.verificationPlanifiee(), 10000);
    horloge->avancer(1500);
    QVERIFY(passeFinie());
    const QString refait = defaults.string(CalendrierSync::kCleId).value_or(QString());
    QVERIFY(!refait.isEmpty() && refait != calendrier);
    QCOMPARE(m_lecteur.calendar(refait)->title, CalendrierSync::kTitreCalendrier);
    const QList<CalendarEvent> apres = lire(refait);
    QCOMPARE(apres.size(), 1);
    QCOMPARE(evenementcalendrier::cleDepuisEvenement(apres.first()),
             std::optional<QString>(uidEvenement(juillet->objectID())));
    QVERIFY2(sync.etat().startsWith(QStringLiteral("1 séjour dans")), qPrintable(sync.etat()));
}

void CalendarSyncEdsTest::aNewCalendarIsWrittenOnceTheServiceOpensIt_data()
{
    QTest::addColumn<int>("refus");
    QTest::addColumn<int>("borneMs");
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("opened at the second try") << 1 << 20000 << true;
    QTest::newRow("opened after several tries") << 5 << 20000 << true;
    // Tried again only while the bound lasts: then the pass says it failed.
    QTest::newRow("never opened") << -1 << 1500 << false;
}

// The service's calendar factory hears of a calendar that we have just made
// later than we do (on a loaded machine, long enough for our first opening):
// the pass still writes every stay into it, or says that it could not.
void CalendarSyncEdsTest::aNewCalendarIsWrittenOnceTheServiceOpensIt()
{
    QFETCH(int, refus);
    QFETCH(int, borneMs);
    QFETCH(bool, ecrit);
    QTemporaryDir dir;
    TestStore store;
    UserDefaults defaults(dir.filePath(QStringLiteral("preferences.json")));
    Settings* gite = store.addGite(QStringLiteral("Gîte des Chênes"));
    Reservation* juillet = store.addStay(gite->giteID(), QDate(2026, 7, 11), QDate(2026, 7, 18));
    QVERIFY(store.context().save());
    CalendrierSync sync(
        store.context(), defaults,
        [borneMs] { return std::unique_ptr<CalendarStore>(new EdsCalendarStore(bounded(borneMs))); },
        std::unique_ptr<Echeancier>(new EcheancierManuel(QDateTime(QDate(2026, 3, 2), QTime(10, 0)))));
    {
        const OuverturesRefusees usine(refus);
        sync.demarrer();
        sync.activer();
        QVERIFY(QTest::qWaitFor([&] { return !sync.passeEnCours(); }, 60000));
        QVERIFY(refus < 0 ? usine.refusees() > 1 : usine.refusees() == refus);
    }
    const QString calendrier = defaults.string(CalendrierSync::kCleId).value_or(QString());
    QVERIFY(m_lecteur.calendar(calendrier));
    const QList<CalendarEvent> lus = lire(calendrier);
    if (ecrit) {
        QVERIFY2(sync.etat().startsWith(QStringLiteral("1 séjour dans « Tavronik – Arrivées » (")),
                 qPrintable(sync.etat()));
        QCOMPARE(lus.size(), 1);
        QCOMPARE(evenementcalendrier::cleDepuisEvenement(lus.first()),
                 std::optional<QString>(uidEvenement(juillet->objectID())));
        QCOMPARE(sync.carteEvenements().value(uidEvenement(juillet->objectID())), lus.first().identifier);
    } else {
        QVERIFY2(sync.etat().startsWith(QStringLiteral("Erreur de synchronisation : ")), qPrintable(sync.etat()));
        QVERIFY(lus.isEmpty());
        QVERIFY(sync.carteEvenements().isEmpty());
    }
}

// The factory dies after the calendar was opened; D-Bus starts it again on
// demand. The saves that follow still reach the calendar, and so does the
// full pass, each at the latest when run again.
void CalendarSyncEdsTest::passesReachTheFactoryAgainAfterItDied()
{
    Banc b;
    QVERIFY(b.store.context().save());
    UserDefaults& defaults = b.defaults;
    Reservation* juillet = b.juillet;
    EcheancierManuel* horloge = b.horloge;
    CalendrierSync& sync = b.sync;
    TestStore& store = b.store;
    const auto passeFinie = [&] { return b.passeFinie(); };
    // The pass, run again while it fails for the service's absence.
    const auto jusquAuBout = [&] {
        for (int essai = 0; essai < 5 && sync.reprisePlanifiee(); ++essai) {
            horloge->avancer(CalendrierSync::kDelaiRepriseMaxMs);
            if (!passeFinie())
                return false;
        }
        return !sync.etat().startsWith(QStringLiteral("Erreur"));
    };
    sync.demarrer();
    sync.activer();
    QVERIFY(passeFinie());
    const QString calendrier = defaults.string(CalendrierSync::kCleId).value_or(QString());
    const std::optional<CalendarEvent> avant = evenementDe(calendrier, juillet);
    QVERIFY(avant);

    QVERIFY(registrecalendriers::tuerUsine());
    juillet->setStartDate(QDate(2026, 7, 12).startOfDay());
    QVERIFY(store.context().save());
    horloge->avancer(CalendrierSync::kDelaiTraitementMs);
    QVERIFY(passeFinie());
    QVERIFY2(jusquAuBout(), qPrintable(sync.etat()));
    const std::optional<CalendarEvent> deplace = evenementDe(calendrier, juillet);
    QVERIFY(deplace);
    QCOMPARE(deplace->identifier, avant->identifier);
    QCOMPARE(deplace->start.date(), QDate(2026, 7, 12));
    QCOMPARE(lire(calendrier).size(), 1);

    QVERIFY(registrecalendriers::tuerUsine());
    juillet->setGuestName(QStringLiteral("Après la panne"));
    QVERIFY(store.context().save());
    sync.synchroniserTout();
    QVERIFY(passeFinie());
    QVERIFY2(jusquAuBout(), qPrintable(sync.etat()));
    QVERIFY2(sync.etat().startsWith(QStringLiteral("1 séjour dans « Tavronik – Arrivées » (")),
             qPrintable(sync.etat()));
    QVERIFY(evenementDe(calendrier, juillet)->title.startsWith(QStringLiteral("Après la panne")));
    QCOMPARE(lire(calendrier).size(), 1);
}

// Ticking the switch on neither waits for the service to open nor for the
// calendar to be made: the pass goes on from the service's answers, and what
// is saved meanwhile is written after it.
void CalendarSyncEdsTest::theClickReturnsBeforeTheServiceHasAnswered()
{
    Banc b;
    QVERIFY(b.store.context().save());
    CalendrierSync& sync = b.sync;
    sync.demarrer();
    sync.activer();
    QVERIFY(sync.passeEnCours());
    QVERIFY(!b.defaults.contains(CalendrierSync::kCleId));
    Reservation* aout = b.store.addStay(b.gite->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 8));
    QVERIFY(b.store.context().save());
    b.horloge->avancer(CalendrierSync::kDelaiTraitementMs);
    QVERIFY(sync.passeEnCours());
    QVERIFY(b.passeFinie());
    QVERIFY2(sync.etat().startsWith(QStringLiteral("2 séjours dans « Tavronik – Arrivées » (")),
             qPrintable(sync.etat()));
    const QString calendrier = b.defaults.string(CalendrierSync::kCleId).value_or(QString());
    QCOMPARE(lire(calendrier).size(), 2);
    for (const Reservation* r : {b.juillet, aout}) {
        const std::optional<CalendarEvent> e = evenementDe(calendrier, r);
        QVERIFY(e);
        QCOMPARE(sync.carteEvenements().value(uidEvenement(r->objectID())), e->identifier);
    }
}

TAVRONIK_TEST_MAIN_GUILESS(CalendarSyncEdsTest)
#include "tst_calendarsync_eds.moc"
