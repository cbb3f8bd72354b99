// The synchronisation end to end against the desktop calendar service, in a
// private session bus: what another calendar application reads of it.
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

namespace {
using registrecalendriers::kRegistry;
using registrecalendriers::ManagedObjects;

EdsCalendarStore::Options bounded()
{
    EdsCalendarStore::Options options;
    options.callBoundMs = 20000;
    return options;
}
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
    void staysFollowTheirSavesInTheDesktopCalendar();

private:
    // The events of the application's calendar as another client reads them.
    QList<CalendarEvent> lire(const QString& calendrier)
    {
        return m_lecteur.events({calendrier}, QDate(2019, 1, 1).startOfDay(), QDate(2040, 1, 1).startOfDay());
    }
    std::optional<CalendarEvent> evenementDe(const QString& calendrier, const Reservation* r)
    {
        for (const CalendarEvent& e : lire(calendrier)) {
            if (evenement::cleDepuisEvenement(e) == uidEvenement(r->objectID()))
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
    QCOMPARE(evenement::cleDepuisEvenement(apres.first()), std::optional<QString>(uidEvenement(juillet->objectID())));
    QVERIFY2(sync.etat().startsWith(QStringLiteral("1 séjour dans")), qPrintable(sync.etat()));
}

TAVRONIK_TEST_MAIN_GUILESS(CalendarSyncEdsTest)
#include "tst_calendarsync_eds.moc"
