// The calendar synchronisation against the in-memory calendar store, on a
// clock the test moves by hand.
#include "EcheancierManuel.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/CalendrierSync.h"
#include "calendar/EvenementCalendrier.h"
#include "calendar/IdentifiantSejour.h"
#include "calendarstore/MemoryCalendarStore.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Counts the commits, committing saves included.
class CountingStore : public MemoryCalendarStore
{
public:
    // Counted before the base class answers, so a commit that fails, as after failNextCommit, is
    // in the number too.
    bool commit(QString* error = nullptr) override
    {
        ++commits;
        return MemoryCalendarStore::commit(error);
    }
    // With sansComptes set, this and defaultCalendar both answer that there is nothing, so no
    // account is left in which to make a calendar. The base class keeps its accounts, and clearing
    // the flag shows them again.
    QList<CalendarSource> sources() override
    {
        return sansComptes ? QList<CalendarSource>{} : MemoryCalendarStore::sources();
    }
    std::optional<Calendar> defaultCalendar() override
    {
        return sansComptes ? std::nullopt : MemoryCalendarStore::defaultCalendar();
    }
    // A non-empty refusCalendrier turns each save of a calendar down with that text as the reason.
    // Nothing reaches the base class then, so no calendar is stored and the one passed in is left
    // as it was.
    bool saveCalendar(Calendar& calendar, QString* error = nullptr) override
    {
        if (refusCalendrier.isEmpty())
            return MemoryCalendarStore::saveCalendar(calendar, error);
        // Callers may leave the error out, as several tests below do.
        if (error)
            *error = refusCalendrier;
        return false;
    }
    int commits = 0;
    bool sansComptes = false;
    QString refusCalendrier;
};

// A store that, like the desktop one, opens its service and makes a
// calendar without blocking: it answers on a later turn of the event loop.
class LateStore : public CountingStore
{
public:
    void openAsync(std::function<void()> opened) override
    {
        // Counted when the opening is asked for, not when it is answered, so a test can check the
        // request before the event loop turns.
        ++ouvertures;
        // A delay of zero still waits for the event loop, so the callback cannot run inside the
        // caller. The store is the timer's context object: if it is destroyed first, the callback
        // is dropped.
        QTimer::singleShot(0, this, [opened = std::move(opened)] { opened(); });
    }
    void saveCalendarAsync(const Calendar& calendar, CalendarReply reply) override
    {
        ++creations;
        QTimer::singleShot(0, this, [this, calendar, reply = std::move(reply)] {
            // The captured calendar is constant inside the lambda, and saveCalendar needs one it
            // can fill in, such as with its identifier. That copy is what the reply hands over.
            // The call goes through CountingStore, so refusCalendrier applies here too.
            Calendar saved = calendar;
            QString error;
            const bool ok = saveCalendar(saved, &error);
            reply(ok, saved, error);
        });
    }
    int ouvertures = 0;
    int creations = 0;
};

// The bench of each test: a model store, preferences in a temporary folder, a clock moved by hand
// and the synchronisation that ties them together. The order of the members matters: dir comes
// before defaults, whose file lies in it, and sync comes last so that it is destroyed first, while
// the context and the preferences it was given still exist.
struct Banc
{
    Banc()
        : defaults(dir.filePath(QStringLiteral("preferences.json"))),
          horloge(new EcheancierManuel(QDateTime(QDate(2026, 3, 2), QTime(10, 0))))
    {
        // The calendar store is made by a factory, run when the synchronisation first needs it.
        // Until then calendrier is null, and storesCrees tells whether the factory ran. A test
        // that wants to prepare accounts or events calls sync->store() first.
        sync = std::make_unique<CalendrierSync>(
            store.context(), defaults,
            [this] {
                auto s = std::make_unique<CountingStore>();
                calendrier = s.get();
                ++storesCrees;
                return std::unique_ptr<CalendarStore>(std::move(s));
            },
            std::unique_ptr<Echeancier>(horloge));
    }

    // Adds the stay to the context without saving it: the synchronisation hears of it at the next
    // enregistrer(). The departure is the arrival plus the nights, so 12 July and 7 nights end on
    // 19 July.
    Reservation* sejour(const QDate& arrivee, int nuits, const QString& statut = QStringLiteral("Confirmée"))
    {
        Reservation* r = store.addStay(QStringLiteral("G1"), arrivee, arrivee.addDays(nuits), statut);
        return r;
    }
    bool enregistrer() { return store.context().save(); }

    // Runs the switch on and waits for the full pass.
    bool allumer()
    {
        // Starting comes first, as in the application; with the switch off in the preferences it
        // does nothing visible, and activer() then launches the full pass.
        sync->demarrer();
        sync->activer();
        // Both conditions are needed: a refused access also ends with no pass running, but with
        // the switch off again. The wait turns the event loop, on which the pass advances.
        return QTest::qWaitFor([&] { return !sync->passeEnCours() && sync->actif(); }, 5000);
    }
    // Waits for a pass already under way and returns at once if there is none. The delay before a
    // pass runs on the hand-moved clock, so a test has to call horloge->avancer() first: waiting
    // in real time would not start it.
    bool attendrePasse()
    {
        return QTest::qWaitFor([&] { return !sync->passeEnCours(); }, 20000);
    }
    // Every event of the application's calendar.
    QList<CalendarEvent> evenements()
    {
        // The calendar is the one whose identifier the synchronisation has stored. Without one the
        // list is empty, which also covers a store not made yet.
        const std::optional<QString> id = defaults.string(CalendrierSync::kCleId);
        if (!id)
            return {};
        // A range much wider than any date used in these tests (2016 to 2050), so an event written
        // twice or left behind far from today is counted as well.
        return calendrier->events({*id}, QDate(2000, 1, 1).startOfDay(), QDate(2100, 1, 1).startOfDay());
    }
    // Looks the event up by the key it carries, not through the stored map, so the map can be
    // checked against it. It returns the first match; a duplicate shows in the size of
    // evenements() instead.
    std::optional<CalendarEvent> evenementDe(const Reservation* r)
    {
        for (const CalendarEvent& e : evenements()) {
            if (evenementcalendrier::cleDepuisEvenement(e) == uidEvenement(r->objectID()))
                return e;
        }
        return std::nullopt;
    }

    QTemporaryDir dir;
    TestStore store;
    UserDefaults defaults;
    // Owned by sync, which received it as its Echeancier: valid as long as that object lives. A
    // test that replaces sync has to give it a new clock, or do without this pointer.
    EcheancierManuel* horloge;
    // Owned by sync as well, through the store the factory returned.
    CountingStore* calendrier = nullptr;
    int storesCrees = 0;
    std::unique_ptr<CalendrierSync> sync;
};

// The expected status after a successful pass, with the title of the in-memory store's local
// account, where the calendar is made by default.
QString succes(int n)
{
    return calendriersync::succes(n, QStringLiteral("Sur cet ordinateur"));
}

} // namespace

class CalendarSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchedOffNeverMakesTheStore();
    void tickingOnWritesEveryEligibleStay();
    void savesWithinTheDelayAreJoined();
    void incrementalPassFollowsEachStay();
    void statusCountFollowsEachPass();
    void accommodationChangeRetitlesEverything();
    void echoOfOurOwnWriteIsIgnored();
    void calendarRemovedFromOutsideIsRecreated();
    void calendarFoundByIdentifierThenByTitle();
    void accountPreference_data();
    void accountPreference();
    void accessAnswers();
    void statusTexts_data();
    void statusTexts();
    void failedCommitKeepsTheMap();
    void fullPassIsSlicedAndSavesWaitForIt();
    void foreignEventMapReadsAsEmpty();
    void everyStayHasOneEventWhateverItsDates_data();
    void aPassFailedByTheServicesDeathRunsAgainOnceItAnswers_data();
    void aPassFailedByTheServicesDeathRunsAgainOnceItAnswers();
    void everyStayHasOneEventWhateverItsDates();
    void aStoreAnsweringLaterGivesTheSameEvents_data();
    void aStoreAnsweringLaterGivesTheSameEvents();
    void switchedOffWhileTheServiceOpensStaysOff();
    void theEventMapIsWrittenOnlyWhenItChanged_data();
    void theEventMapIsWrittenOnlyWhenItChanged();
};

void CalendarSyncTest::switchedOffNeverMakesTheStore()
{
    Banc b;
    b.sejour(QDate(2026, 7, 12), 7);
    QVERIFY(b.enregistrer());
    b.sync->demarrer();
    // Started a second time on purpose: the repeat must not wake the service either.
    b.sync->demarrer();
    b.sejour(QDate(2026, 8, 1), 3);
    QVERIFY(b.enregistrer());
    // A save while off leaves nothing pending, and nothing woke the service.
    QVERIFY(b.sync->reservationsEnAttente().isEmpty());
    QVERIFY(!b.sync->traitementPlanifie());
    // Well past the 800 ms a save waits when the switch is on, so a pass wrongly planned would
    // have run by now.
    b.horloge->avancer(5000);
    QCOMPARE(b.storesCrees, 0);
    QVERIFY(!b.sync->storeCree());

    // Switching on later writes every stay in one full pass.
    QVERIFY(b.allumer());
    QCOMPARE(b.evenements().size(), 2);
    QVERIFY(b.defaults.boolean(CalendrierSync::kCleActif));
}

void CalendarSyncTest::tickingOnWritesEveryEligibleStay()
{
    Banc b;
    QList<Reservation*> sejours;
    for (int i = 0; i < 10; ++i)
        sejours << b.sejour(QDate(2026, 4, 1).addDays(i * 10), 3);
    // Two of the ten stays are cancelled, the status being recognised with either case of its
    // first letter, and a third loses its departure below: seven are left to write.
    sejours[2]->setStatus(QStringLiteral("Annulée"));
    sejours[5]->setStatus(QStringLiteral("annulée"));
    sejours[7]->setEndDate({});
    QVERIFY(b.enregistrer());
    b.sync->demarrer();
    b.sync->store(); // the store exists before the pass: plant events in it
    Calendar cal;
    cal.title = CalendrierSync::kTitreCalendrier;
    cal.source = b.calendrier->sources().first();
    // Saving fills in the identifier, which the events planted below and the later check of the
    // stored preference rely on.
    QVERIFY(b.calendrier->saveCalendar(cal));
    // A keyed event of a cancelled stay, and one of the owner's own.
    CalendarEvent ancien;
    // Gives the event the key of the cancelled stay, as an earlier pass would have left it.
    evenementcalendrier::remplirEvenement(ancien, *sejours[2], cal, {});
    CalendarEvent personnel;
    personnel.calendarIdentifier = cal.identifier;
    personnel.title = QStringLiteral("Anniversaire");
    personnel.start = QDate(2026, 5, 1).startOfDay();
    personnel.end = personnel.start.addSecs(3600);
    QVERIFY(b.calendrier->saveEvent(ancien, true));
    QVERIFY(b.calendrier->saveEvent(personnel, true));

    b.sync->activer();
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.sync->etat(), succes(7));
    // Found by title, its identifier remembered.
    QCOMPARE(b.defaults.string(CalendrierSync::kCleId), std::optional<QString>(cal.identifier));
    const QList<CalendarEvent> apres = b.evenements();
    // Seven stays and the birthday. The planted event of the cancelled stay would make nine if the
    // pass did not remove it; the birthday carries no stay's key and so is left alone.
    QCOMPARE(apres.size(), 8);
    QVERIFY(
        std::any_of(apres.cbegin(), apres.cend(), [](const CalendarEvent& e) { return e.title == "Anniversaire"; }));
    QVERIFY(!b.evenementDe(sejours[2]));
    QVERIFY(!b.evenementDe(sejours[7]));
    const QHash<QString, QString> carte = b.sync->carteEvenements();
    QCOMPARE(carte.size(), 7);
    // The map leads from the stay's key to the identifier the calendar store gave the event.
    QCOMPARE(carte.value(uidEvenement(sejours[0]->objectID())), b.evenementDe(sejours[0])->identifier);
    QVERIFY(b.sync->derniereEcriture().isValid());
}

void CalendarSyncTest::savesWithinTheDelayAreJoined()
{
    Banc b;
    QVERIFY(b.allumer());
    // Taken after the full pass, which commits too, so that only the saves below are counted.
    const int commits = b.calendrier->commits;
    Reservation* a = b.sejour(QDate(2026, 6, 1), 2);
    QVERIFY(b.enregistrer());
    b.horloge->avancer(300);
    Reservation* c = b.sejour(QDate(2026, 6, 10), 2);
    QVERIFY(b.enregistrer());
    b.horloge->avancer(300);
    Reservation* d = b.sejour(QDate(2026, 6, 20), 2);
    QVERIFY(b.enregistrer());
    QCOMPARE(b.sync->reservationsEnAttente().size(), 3);

    // Each save starts the 800 ms again. With saves at 0, 300 and 600 ms the pass is due at 1400:
    // nothing may happen at 1399, and the next millisecond starts it. Counted from the first save
    // alone, it would have run at 800.
    b.horloge->avancer(799);
    QCOMPARE(b.calendrier->commits, commits);
    QVERIFY(b.sync->traitementPlanifie());
    b.horloge->avancer(1);
    QVERIFY(b.attendrePasse());
    QVERIFY(b.sync->reservationsEnAttente().isEmpty());
    QVERIFY(b.evenementDe(a) && b.evenementDe(c) && b.evenementDe(d));
    QCOMPARE(b.calendrier->commits, commits + 3); // each event committed as it goes
    QCOMPARE(b.sync->derniereEcriture(), b.horloge->maintenant());
}

void CalendarSyncTest::incrementalPassFollowsEachStay()
{
    Banc b;
    Reservation* r = b.sejour(QDate(2026, 7, 12), 7);
    Reservation* autre = b.sejour(QDate(2026, 9, 1), 2);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    // Remembered to tell an event that was updated from one that was removed and written anew.
    const QString premier = b.evenementDe(r)->identifier;

    // Moved: the same event follows.
    r->setStartDate(QDate(2026, 7, 19).startOfDay());
    r->setEndDate(QDate(2026, 7, 26).startOfDay());
    QVERIFY(b.enregistrer());
    b.horloge->avancer(800);
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.evenementDe(r)->identifier, premier);
    QCOMPARE(b.evenementDe(r)->start, QDate(2026, 7, 19).startOfDay());
    QCOMPARE(b.evenements().size(), 2);

    // Cancelled, then hidden: gone with its entry; back: a new event.
    r->setStatus(QStringLiteral("Annulée"));
    QVERIFY(b.enregistrer());
    b.horloge->avancer(800);
    QVERIFY(b.attendrePasse());
    QVERIFY(!b.evenementDe(r));
    // The entry has to go with the event, or the map would lead to an event that no longer exists.
    QVERIFY(!b.sync->carteEvenements().contains(uidEvenement(r->objectID())));
    r->setStatus(QStringLiteral("Confirmée"));
    QVERIFY(b.enregistrer());
    b.horloge->avancer(800);
    QVERIFY(b.attendrePasse());
    QVERIFY(b.evenementDe(r));
    QVERIFY(b.evenementDe(r)->identifier != premier);

    // An event the owner deleted comes back at the next save of its stay.
    b.calendrier->removeEvent(*b.evenementDe(autre), true);
    // Any change will do to have the stay saved; this one also shows in the notes, which proves
    // the event was written again from the stay as it is now.
    autre->setNbAdultes(2);
    QVERIFY(b.enregistrer());
    b.horloge->avancer(800);
    QVERIFY(b.attendrePasse());
    QVERIFY(b.evenementDe(autre)->notes.contains(QStringLiteral("Voyageurs : 2")));

    // Deleted, without a usable map entry: found by its key all the same.
    const QString cle = uidEvenement(r->objectID());
    // The key was taken while the stay still existed. With the whole map gone, the pass has
    // nothing but the key carried by the event itself to find what to remove.
    b.defaults.remove(CalendrierSync::kCleEvenements);
    b.store.context().deleteObject(r);
    QVERIFY(b.enregistrer());
    b.horloge->avancer(800);
    QVERIFY(b.attendrePasse());
    // What remains is the event of the other stay.
    QCOMPARE(b.evenements().size(), 1);
    QVERIFY(!b.sync->carteEvenements().contains(cle));
}

void CalendarSyncTest::statusCountFollowsEachPass()
{
    Banc b;
    Reservation* r = b.sejour(QDate(2026, 7, 12), 7);
    b.sejour(QDate(2026, 9, 1), 2);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    QCOMPARE(b.sync->etat(), succes(2));
    // One incremental pass: the delay after the save runs out, then the pass is waited for.
    const auto passe = [&] {
        b.horloge->avancer(800);
        return b.attendrePasse();
    };

    Reservation* nouveau = b.sejour(QDate(2026, 10, 1), 3);
    QVERIFY(b.enregistrer());
    QVERIFY(passe());
    // The status speaks of all the stays in the calendar, not of those the pass touched: one stay
    // added to two gives 3, although a single one was handled.
    QCOMPARE(b.sync->etat(), succes(3));
    // Edited in place: the same count.
    nouveau->setNbAdultes(2);
    QVERIFY(b.enregistrer());
    QVERIFY(passe());
    QCOMPARE(b.sync->etat(), succes(3));
    r->setStatus(QStringLiteral("Annulée"));
    QVERIFY(b.enregistrer());
    QVERIFY(passe());
    QCOMPARE(b.sync->etat(), succes(2));
    b.store.context().deleteObject(nouveau);
    QVERIFY(b.enregistrer());
    QVERIFY(passe());
    // Over the four passes the count goes from 2 to 3, stays at 3 for the edit, then falls to 2
    // for the cancelled stay and to 1 for the deleted one.
    QCOMPARE(b.sync->etat(), succes(1));
    QCOMPARE(b.evenements().size(), 1);
}

void CalendarSyncTest::accommodationChangeRetitlesEverything()
{
    Banc b;
    Settings* gite = b.store.addGite(QStringLiteral("Les Tilleuls"));
    // The stays of the bench belong to "G1", so the accommodation takes that id for its name to
    // appear in their titles.
    gite->setGiteID(QStringLiteral("G1"));
    Reservation* r = b.sejour(QDate(2026, 7, 12), 7);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    QVERIFY(b.evenementDe(r)->title.endsWith(QStringLiteral("— Les Tilleuls")));
    gite->setGiteName(QStringLiteral("Les Chênes"));
    QVERIFY(b.enregistrer());
    // No stay was changed, so the change is noted apart from the pending stays: it concerns all of
    // them and calls for a full pass.
    QVERIFY(b.sync->gitesEnAttente());
    const int commits = b.calendrier->commits;
    b.horloge->avancer(800);
    QVERIFY(b.attendrePasse());
    QVERIFY(b.evenementDe(r)->title.endsWith(QStringLiteral("— Les Chênes")));
    QCOMPARE(b.calendrier->commits, commits + 1); // a full pass: one commit
}

void CalendarSyncTest::echoOfOurOwnWriteIsIgnored()
{
    Banc b;
    QVERIFY(b.allumer());
    const QDateTime ecriture = b.sync->derniereEcriture();
    // The write is dated by the hand-moved clock, which makes the limits below exact.
    QCOMPARE(ecriture, b.horloge->maintenant());

    b.horloge->avancer(2000);
    b.sync->calendrierModifie();
    QVERIFY(!b.sync->verificationPlanifiee());
    b.horloge->avancer(1000); // 3.0 s: still ours
    b.sync->calendrierModifie();
    QVERIFY(!b.sync->verificationPlanifiee());

    b.horloge->avancer(500); // 3.5 s
    b.sync->calendrierModifie();
    QVERIFY(b.sync->verificationPlanifiee());
    b.horloge->avancer(1000);
    // The first check, asked for at 3.5 s, was due at 5.0 s. This call at 4.5 s moves it to 6.0 s,
    // so it is still planned at 5.5 s and has run at 6.0 s.
    b.sync->calendrierModifie(); // replaces the check: due 1.5 s from now
    b.horloge->avancer(1000);
    QVERIFY(b.sync->verificationPlanifiee());
    b.horloge->avancer(500);
    QVERIFY(!b.sync->verificationPlanifiee());

    // Switched off, a change is not even looked at.
    b.sync->desactiver();
    // Far beyond the 3 seconds during which a change counts as our own, so the switch alone
    // explains that no check is planned.
    b.horloge->avancer(10000);
    b.sync->calendrierModifie();
    QVERIFY(!b.sync->verificationPlanifiee());
}

void CalendarSyncTest::calendarRemovedFromOutsideIsRecreated()
{
    Banc b;
    // Four stays, the last one cancelled: three events are expected before the removal and again
    // after it.
    for (int i = 0; i < 4; ++i)
        b.sejour(QDate(2026, 5, 1).addDays(i * 7), 3, i == 3 ? QStringLiteral("Annulée") : QStringLiteral("Confirmée"));
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    const QString ancien = *b.defaults.string(CalendrierSync::kCleId);
    // Past the 3 seconds of the last write; sooner, the removal would be taken for the echo of it
    // and ignored.
    b.horloge->avancer(4000);
    b.calendrier->removeCalendarFromOutside(ancien);
    // The store reports it on the event loop; the check follows 1.5 s later.
    QTRY_VERIFY(b.sync->verificationPlanifiee());
    b.horloge->avancer(1500);
    QVERIFY(b.attendrePasse());
    const std::optional<QString> nouveau = b.defaults.string(CalendrierSync::kCleId);
    QVERIFY(nouveau && *nouveau != ancien);
    QCOMPARE(b.evenements().size(), 3);
    // The map has to be built anew: the old entries pointed to events that went away with the old
    // calendar.
    QCOMPARE(b.sync->carteEvenements().size(), 3);
    QCOMPARE(b.sync->etat(), succes(3));
    const std::optional<Calendar> cal = b.calendrier->calendar(*nouveau);
    QCOMPARE(cal->title, CalendrierSync::kTitreCalendrier);
    QCOMPARE(cal->colour, CalendrierSync::couleurCalendrier());
}

void CalendarSyncTest::calendarFoundByIdentifierThenByTitle()
{
    Banc b;
    QVERIFY(b.allumer());
    const QString id = *b.defaults.string(CalendrierSync::kCleId);
    // Renamed by the owner: still ours by its identifier.
    Calendar renomme = *b.calendrier->calendar(id);
    renomme.title = QStringLiteral("Mes locations");
    QVERIFY(b.calendrier->saveCalendar(renomme));
    // The identifier is tried before the title; by the title alone the renamed calendar would be
    // missed and a second one made.
    QCOMPARE(b.sync->trouverCalendrier()->identifier, id);

    // Gone, and another one has our title: adopted.
    Calendar autre;
    autre.title = CalendrierSync::kTitreCalendrier;
    autre.source = b.calendrier->sources().first();
    // Saved while ours still exists, so that the removal leaves a calendar with the right title to
    // fall back on.
    QVERIFY(b.calendrier->saveCalendar(autre));
    b.calendrier->removeCalendarFromOutside(id);
    QCOMPARE(b.sync->trouverCalendrier()->identifier, autre.identifier);
    // The adopted calendar's identifier replaces the old one at once, so the next search finds it
    // directly, whatever its title becomes.
    QCOMPARE(b.defaults.string(CalendrierSync::kCleId), std::optional<QString>(autre.identifier));

    // None at all: both keys go, and a new calendar is made.
    b.defaults.setValue(CalendrierSync::kCleEvenements, QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}});
    // The search that follows has neither an identifier nor a title to match. It must drop the
    // stored identifier and the map planted above, which describe a calendar that is gone.
    b.calendrier->removeCalendarFromOutside(autre.identifier);
    QVERIFY(!b.sync->trouverCalendrier());
    QVERIFY(!b.defaults.contains(CalendrierSync::kCleId));
    QVERIFY(!b.defaults.contains(CalendrierSync::kCleEvenements));
    const std::optional<Calendar> cree = b.sync->trouverOuCreerCalendrier();
    QVERIFY(cree);
    // With no iCloud account present, the new calendar goes to the local account.
    QCOMPARE(cree->source.type, CalendarSourceType::Local);
    QCOMPARE(b.defaults.string(CalendrierSync::kCleId), std::optional<QString>(cree->identifier));
}

void CalendarSyncTest::accountPreference_data()
{
    QTest::addColumn<QStringList>("caldav"); // titles of CalDAV accounts added
    QTest::addColumn<bool>("calendrierParDefaut");
    QTest::addColumn<QString>("choisi"); // identifier; empty: none
    // The account is recognised by a part of its title, in any case, and wherever it stands in the
    // list: "Mon ICLOUD perso" comes second, hence caldav-1, and wins over the default calendar's
    // account.
    QTest::newRow("iCloud first") << QStringList{QStringLiteral("Google"), QStringLiteral("Mon ICLOUD perso")} << true
                                  << QStringLiteral("caldav-1");
    QTest::newRow("default calendar's account")
        << QStringList{QStringLiteral("Google")} << true << QStringLiteral("local");
    // Without a default calendar, the CalDAV account is passed over for the local one.
    QTest::newRow("then the first local account")
        << QStringList{QStringLiteral("Google")} << false << QStringLiteral("local");
}

void CalendarSyncTest::accountPreference()
{
    QFETCH(QStringList, caldav);
    QFETCH(bool, calendrierParDefaut);
    QFETCH(QString, choisi);
    Banc b;
    // Makes the store now: the accounts are added to it directly, through a pointer that is null
    // before.
    b.sync->store();
    for (int i = 0; i < caldav.size(); ++i)
        b.calendrier->addSource({QStringLiteral("caldav-%1").arg(i), caldav[i], CalendarSourceType::CalDAV});
    // Takes away the default calendar but not its account, which remains to be chosen.
    if (!calendrierParDefaut)
        b.calendrier->removeCalendarFromOutside(b.calendrier->defaultCalendar()->identifier);
    QCOMPARE(b.sync->choisirSource()->identifier, choisi);
}

void CalendarSyncTest::accessAnswers()
{
    {
        // Refused when asked: off again, and why.
        Banc b;
        b.sync->store();
        b.calendrier->setAccess(CalendarAccess::NotDetermined);
        b.calendrier->setRequestAnswer(false);
        b.sync->activer();
        QTRY_COMPARE(b.sync->etat(), calendriersync::refusApresDemande());
        QVERIFY(!b.sync->actif());
        // The preference is written as false and not merely removed.
        QCOMPARE(b.defaults.value(CalendrierSync::kCleActif), QVariant(false));
    }
    {
        // At start, switched on and refused: the switch stays on.
        Banc b;
        b.defaults.setBoolean(CalendrierSync::kCleActif, true);
        // The bench's synchronisation goes first, and its hand-moved clock with it, so b.horloge
        // is not to be used in this block. The new one is given no clock.
        b.sync = nullptr;
        b.sync = std::make_unique<CalendrierSync>(b.store.context(), b.defaults, [&b] {
            auto s = std::make_unique<CountingStore>();
            // Set inside the factory because demarrer() makes the store and asks about access in
            // the same call; afterwards would be too late.
            s->setAccess(CalendarAccess::Denied);
            b.calendrier = s.get();
            return std::unique_ptr<CalendarStore>(std::move(s));
        });
        b.sync->demarrer();
        QCOMPARE(b.sync->etat(), calendriersync::refusAuDemarrage());
        // Unlike a refusal just after ticking the switch, one met at start keeps the owner's
        // choice, so the synchronisation can work again once access is given back.
        QVERIFY(b.sync->actif());
    }
    {
        // At start, not asked yet: asked, and granted gives a full pass.
        Banc b;
        b.sejour(QDate(2026, 7, 1), 2);
        QVERIFY(b.enregistrer());
        b.defaults.setBoolean(CalendrierSync::kCleActif, true);
        b.sync = std::make_unique<CalendrierSync>(b.store.context(), b.defaults, [&b] {
            auto s = std::make_unique<CountingStore>();
            s->setAccess(CalendarAccess::NotDetermined);
            b.calendrier = s.get();
            return std::unique_ptr<CalendarStore>(std::move(s));
        });
        b.sync->demarrer();
        // The answer to the request, then the pass, come on the event loop, hence the waiting
        // comparison.
        QTRY_COMPARE(b.sync->etat(), succes(1));
    }
}

void CalendarSyncTest::statusTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("texte");
    // French keeps the singular for 0 as for 1; the plural starts at 2. The last row shows that
    // thousands are written without a separator.
    QTest::newRow("0") << 0
                       << QStringLiteral("0 séjour dans « Tavronik – Arrivées » (Sur cet ordinateur). Mis à jour à "
                                         "chaque enregistrement.");
    QTest::newRow("1") << 1
                       << QStringLiteral("1 séjour dans « Tavronik – Arrivées » (Sur cet ordinateur). Mis à jour à "
                                         "chaque enregistrement.");
    QTest::newRow("2") << 2
                       << QStringLiteral("2 séjours dans « Tavronik – Arrivées » (Sur cet ordinateur). Mis à jour à "
                                         "chaque enregistrement.");
    QTest::newRow("1000") << 1000
                          << QStringLiteral("1000 séjours dans « Tavronik – Arrivées » (Sur cet ordinateur). Mis à "
                                            "jour à chaque enregistrement.");
}

void CalendarSyncTest::statusTexts()
{
    QFETCH(int, n);
    QFETCH(QString, texte);
    QCOMPARE(succes(n), texte);
    // Beyond two stays only the text is checked, so the row of 1000 does not run a whole pass.
    if (n > 2)
        return;
    // The full pass says it with the calendar's account.
    Banc b;
    for (int i = 0; i < n; ++i)
        b.sejour(QDate(2026, 7, 1).addDays(i * 5), 2);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    QCOMPARE(b.sync->etat(), texte);

    if (n == 0) {
        b.sync->desactiver();
        QCOMPARE(b.sync->etat(),
                 QStringLiteral("Synchronisation arrêtée. Le calendrier « Tavronik – Arrivées » reste dans "
                                "l'application de calendrier du bureau : supprimez-le là si vous n'en voulez plus."));
        // Nothing is removed.
        QVERIFY(b.defaults.contains(CalendrierSync::kCleId));
        QVERIFY(b.calendrier->calendar(*b.defaults.string(CalendrierSync::kCleId)));
    }
    if (n == 1) {
        // Gone, with no account left to make it again in.
        b.calendrier->sansComptes = true;
        b.calendrier->removeCalendarFromOutside(*b.defaults.string(CalendrierSync::kCleId));
        // The search for a calendar fails within this call, so the status can be read without
        // waiting.
        b.sync->synchroniserTout();
        QCOMPARE(b.sync->etat(), calendriersync::calendrierIntrouvable());
        QCOMPARE(calendriersync::calendrierIntrouvable(),
                 QStringLiteral("Impossible de trouver ou de créer le calendrier « Tavronik – Arrivées »."));
    }
    if (n == 2) {
        // The account refuses the new calendar: its reason stays.
        b.calendrier->refusCalendrier = QStringLiteral("compte en lecture seule");
        b.calendrier->removeCalendarFromOutside(*b.defaults.string(CalendrierSync::kCleId));
        b.sync->synchroniserTout();
        QCOMPARE(b.sync->etat(), QStringLiteral("Impossible de créer le calendrier : compte en lecture seule"));
        // A failed creation must also end the pass: while one counts as running, later saves only
        // wait.
        QVERIFY(!b.sync->passeEnCours());
    }
}

void CalendarSyncTest::failedCommitKeepsTheMap()
{
    Banc b;
    b.sejour(QDate(2026, 7, 1), 2);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    const QHash<QString, QString> carte = b.sync->carteEvenements();
    const QDateTime ecriture = b.sync->derniereEcriture();
    b.sejour(QDate(2026, 8, 1), 2);
    QVERIFY(b.enregistrer());
    b.calendrier->failNextCommit(QStringLiteral("disque plein"));
    // Moves the clock so that a write wrongly recorded would carry another moment than the earlier
    // one. It stays below the 800 ms of the save, so the pass that meets the failure is the full
    // one asked for here.
    b.horloge->avancer(100);
    b.sync->synchroniserTout();
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.sync->etat(), QStringLiteral("Erreur de synchronisation : disque plein"));
    // Still one entry: the event of the second stay was not committed, so its identifier must not
    // be stored as if it existed.
    QCOMPARE(b.sync->carteEvenements(), carte);
    QCOMPARE(b.sync->derniereEcriture(), ecriture);
}

void CalendarSyncTest::fullPassIsSlicedAndSavesWaitForIt()
{
    Banc b;
    constexpr int kSejours = 10000;
    // Three arrivals a day from the start of 2020, which spreads the stays over a little more than
    // nine years.
    for (int i = 0; i < kSejours; ++i)
        b.sejour(QDate(2020, 1, 1).addDays(i / 3), 2);
    QVERIFY(b.enregistrer());
    b.sync->demarrer();
    b.sync->store();
    const int commits = b.calendrier->commits;

    // The event loop keeps turning while the pass runs.
    int tours = 0;
    // With an interval of zero the timer fires once per turn of the event loop, so tours counts
    // how often the pass gives control back.
    QTimer battement;
    battement.setInterval(0);
    bool attendait = false;
    QObject::connect(&battement, &QTimer::timeout, [&] {
        ++tours;
        // A save in the middle of the pass only waits, its delay run out.
        if (tours == 3 && b.sync->passeEnCours()) {
            // The first stay of the fetch; the last check of the test fetches it the same way to
            // read its new name.
            Reservation* r = b.store.context().fetch<Reservation>().first();
            r->setGuestName(QStringLiteral("Pendant la passe"));
            b.enregistrer();
            // Runs the save's delay out while the pass is still going. The stay has to remain
            // pending, for the pass may have gone by it already with its old name.
            b.horloge->avancer(800);
            attendait = b.sync->passeEnCours() && b.sync->reservationsEnAttente().size() == 1;
        }
    });
    battement.start();
    b.sync->activer();
    // activer() returns with the pass started but unfinished, and the count taken next shows that
    // nothing is committed up to then.
    QVERIFY(b.sync->passeEnCours());
    const int commitsAvantFin = b.calendrier->commits;
    QVERIFY(QTest::qWaitFor([&] { return tours >= 3; }, 5000));
    QVERIFY(b.attendrePasse());
    // False if the pass had ended before the third turn, so this also proves that it was cut into
    // several slices.
    QVERIFY(attendait);
    battement.stop();
    QVERIFY(tours > 3);
    QCOMPARE(commitsAvantFin, commits);
    // One commit for the full pass, then the save that waited: one more.
    QCOMPARE(b.calendrier->commits, commits + 2);
    // As many events as stays: the pass for the waiting save updated an event and did not add one.
    QCOMPARE(b.evenements().size(), kSejours);
    QCOMPARE(b.sync->carteEvenements().size(), kSejours);
    QVERIFY(b.sync->reservationsEnAttente().isEmpty());
    const Reservation* premier = b.store.context().fetch<Reservation>().first();
    QVERIFY(b.evenementDe(premier)->title.startsWith(QStringLiteral("Pendant la passe")));
}

void CalendarSyncTest::foreignEventMapReadsAsEmpty()
{
    Banc b;
    b.defaults.setValue(CalendrierSync::kCleEvenements,
                        QVariantMap{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), 3}});
    // The first entry is well formed, yet it is not kept: one value that is not a text makes the
    // whole map unusable. The passes then find the events by their keys.
    QVERIFY(b.sync->carteEvenements().isEmpty());
    b.defaults.setString(CalendrierSync::kCleEvenements, QStringLiteral("texte"));
    QVERIFY(b.sync->carteEvenements().isEmpty());
}

void CalendarSyncTest::everyStayHasOneEventWhateverItsDates_data()
{
    QTest::addColumn<QList<QDate>>("arrivees");
    QTest::newRow("before 2020") << QList<QDate>{QDate(2016, 6, 1), QDate(2017, 2, 10), QDate(2019, 3, 3)};
    // Five nights from 29 December end on 3 January 2020, so this stay lies across the change of
    // year.
    QTest::newRow("across 2020") << QList<QDate>{QDate(2019, 12, 29)};
    // The bench's clock stands in March 2026, which puts both arrivals more than ten years ahead.
    QTest::newRow("beyond ten years") << QList<QDate>{QDate(2037, 5, 1), QDate(2050, 7, 1)};
    QTest::newRow("on both sides and within")
        << QList<QDate>{QDate(2016, 1, 1), QDate(2026, 7, 1), QDate(2031, 8, 1), QDate(2040, 1, 1)};
}

// However far from today a stay lies, each full pass finds its event again
// instead of writing another one.
void CalendarSyncTest::everyStayHasOneEventWhateverItsDates()
{
    QFETCH(QList<QDate>, arrivees);
    Banc b;
    QList<Reservation*> sejours;
    for (const QDate& d : arrivees)
        sejours << b.sejour(d, 5);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    // The first turn checks the pass run by allumer(); the next two each run another. A pass that
    // missed an event would write it again, and the count would exceed the number of stays.
    for (int passe = 1; passe <= 3; ++passe) {
        if (passe > 1) {
            b.sync->synchroniserTout();
            QVERIFY(b.attendrePasse());
        }
        QCOMPARE(b.sync->etat(), succes(int(sejours.size())));
        QCOMPARE(b.evenements().size(), sejours.size());
        for (const Reservation* r : std::as_const(sejours))
            QVERIFY(b.evenementDe(r));
    }
    // Cancelled: the next full pass takes its event away, wherever it lies.
    sejours.first()->setStatus(QStringLiteral("Annulée"));
    QVERIFY(b.enregistrer());
    b.sync->synchroniserTout();
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.evenements().size(), sejours.size() - 1);
    QVERIFY(!b.evenementDe(sejours.first()));
}

void CalendarSyncTest::aPassFailedByTheServicesDeathRunsAgainOnceItAnswers_data()
{
    QTest::addColumn<QString>("passe");
    QTest::newRow("a stay moved") << QStringLiteral("deplacement");
    QTest::newRow("a stay deleted") << QStringLiteral("suppression");
    QTest::newRow("resynchronised") << QStringLiteral("complete");
}

// The calendar service's process ends and stays away a while: the pass that
// met its absence says so, in French, until a pass succeeds, and is run again
// once the service answers; nothing is lost or written twice.
void CalendarSyncTest::aPassFailedByTheServicesDeathRunsAgainOnceItAnswers()
{
    QFETCH(QString, passe);
    Banc b;
    Reservation* r = b.sejour(QDate(2026, 7, 12), 7);
    Reservation* autre = b.sejour(QDate(2026, 9, 1), 2);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    const QString evenementDeR = b.evenementDe(r)->identifier;
    // The French text of the store's error, wrapped as a synchronisation error is shown.
    const QString absent =
        calendriersync::erreurSynchronisation(QStringLiteral("Le service d'agenda du bureau ne répond pas."));

    b.calendrier->setServiceGone(true);
    if (passe == u"complete") {
        // Runs at once, without a save or a delay; the two other cases go through the incremental
        // pass that follows a save.
        b.sync->synchroniserTout();
    } else {
        if (passe == u"deplacement") {
            r->setStartDate(QDate(2026, 7, 19).startOfDay());
            r->setEndDate(QDate(2026, 7, 26).startOfDay());
        } else {
            // The other stay is deleted, so that r is still there for the checks at the end, in
            // all three cases.
            b.store.context().deleteObject(autre);
        }
        QVERIFY(b.enregistrer());
        b.horloge->avancer(CalendrierSync::kDelaiTraitementMs);
    }
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.sync->etat(), absent);
    // The hand-moved clock decides when the retry runs: with the service back, nothing would
    // happen until it is moved on.
    QVERIFY(b.sync->reprisePlanifiee());

    // Still away when the pass runs again: said again, tried again later.
    b.horloge->avancer(CalendrierSync::kDelaiRepriseMs);
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.sync->etat(), absent);
    QVERIFY(b.sync->reprisePlanifiee());

    b.calendrier->setServiceGone(false);
    // Twice the delay, so that a retry planned anywhere within that time falls due.
    b.horloge->avancer(2 * CalendrierSync::kDelaiRepriseMs);
    QVERIFY(b.attendrePasse());
    QVERIFY(!b.sync->reprisePlanifiee());
    const bool supprime = passe == u"suppression";
    // The status is the ordinary one again, with the deleted stay no longer counted: the change
    // saved during the absence was applied.
    QCOMPARE(b.sync->etat(), succes(supprime ? 1 : 2));
    QCOMPARE(b.evenements().size(), supprime ? 1 : 2);
    QCOMPARE(b.sync->carteEvenements().size(), supprime ? 1 : 2);
    // The same event as before the absence: it was updated in place and not replaced by a new one.
    QCOMPARE(b.evenementDe(r)->identifier, evenementDeR);
    if (passe == u"deplacement")
        QCOMPARE(b.evenementDe(r)->start, QDate(2026, 7, 19).startOfDay());
    if (!supprime)
        QVERIFY(b.evenementDe(autre));
}

void CalendarSyncTest::aStoreAnsweringLaterGivesTheSameEvents_data()
{
    QTest::addColumn<QString>("debut");
    QTest::newRow("ticked on") << QStringLiteral("activer");
    QTest::newRow("on at start") << QStringLiteral("demarrer");
    QTest::newRow("calendar made by a save") << QStringLiteral("sauvegarde");
}

// The service opens and the calendar is made on later turns: meanwhile the
// synchronisation counts as busy and what comes waits; then every stay is
// written once, as with a store that answers at once.
void CalendarSyncTest::aStoreAnsweringLaterGivesTheSameEvents()
{
    QFETCH(QString, debut);
    Banc b;
    // Stored before the synchronisation is made and started, for demarrer() to find the switch on.
    if (debut == u"demarrer")
        b.defaults.setBoolean(CalendrierSync::kCleActif, true);
    LateStore* tardif = nullptr;
    // Replaces the bench's synchronisation with one on a LateStore. The new clock takes over the
    // time of the old one, read while the old synchronisation, which owns that clock, still
    // exists: the assignment destroys it afterwards. b.calendrier is set too, since the helpers of
    // the bench read the events through it.
    b.sync = std::make_unique<CalendrierSync>(
        b.store.context(), b.defaults,
        [&] {
            auto s = std::make_unique<LateStore>();
            tardif = s.get();
            b.calendrier = s.get();
            return std::unique_ptr<CalendarStore>(std::move(s));
        },
        std::unique_ptr<Echeancier>(b.horloge = new EcheancierManuel(b.horloge->maintenant())));
    Reservation* juillet = b.sejour(QDate(2026, 7, 12), 7);
    b.sejour(QDate(2026, 9, 1), 2);
    QVERIFY(b.enregistrer());
    if (debut == u"sauvegarde") {
        QVERIFY(b.allumer());
        // The calendar gone, the next save makes another.
        b.calendrier->removeCalendarFromOutside(*b.defaults.string(CalendrierSync::kCleId));
        juillet->setNbAdultes(3);
        QVERIFY(b.enregistrer());
        b.horloge->avancer(CalendrierSync::kDelaiTraitementMs);
        // The first creation was for the switch, this one for the save. It is already asked for
        // when the delay runs out, but its answer needs a turn of the event loop that has not come
        // yet.
        QCOMPARE(tardif->creations, 2);
    } else {
        b.sync->demarrer();
        // With the preference set, demarrer() is enough; otherwise the switch has to be ticked.
        if (debut == u"activer")
            b.sync->activer();
        QCOMPARE(tardif->ouvertures, 1);
        // Nothing is created before the service has opened, since the calendar may be there
        // already.
        QCOMPARE(tardif->creations, 0);
    }
    // Not answered yet: busy, and a full pass asked meanwhile waits.
    QVERIFY(b.sync->passeEnCours());
    const int commits = b.calendrier->commits;
    // Asked while the answer is awaited: it must neither commit now nor lead to a second calendar
    // or to double events later, which the counts below would show.
    b.sync->synchroniserTout();
    QCOMPARE(b.calendrier->commits, commits);
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.sync->etat(), succes(2));
    QCOMPARE(b.evenements().size(), 2);
    QCOMPARE(b.sync->carteEvenements().size(), 2);
    QCOMPARE(b.sync->carteEvenements().value(uidEvenement(juillet->objectID())), b.evenementDe(juillet)->identifier);
    // The change that set off the pass was not lost while the calendar was being made.
    if (debut == u"sauvegarde")
        QVERIFY(b.evenementDe(juillet)->notes.contains(QStringLiteral("Voyageurs : 3")));
    QCOMPARE(b.sync->derniereEcriture(), b.horloge->maintenant());
}

// The owner ticks the switch on, then off again before the service has
// opened: nothing is written, and the switch stays off.
void CalendarSyncTest::switchedOffWhileTheServiceOpensStaysOff()
{
    Banc b;
    b.sync = std::make_unique<CalendrierSync>(b.store.context(), b.defaults, [&] {
        auto s = std::make_unique<LateStore>();
        b.calendrier = s.get();
        return std::unique_ptr<CalendarStore>(std::move(s));
    });
    b.sejour(QDate(2026, 7, 12), 7);
    QVERIFY(b.enregistrer());
    // The three calls follow each other without a turn of the event loop, so the store's answer to
    // the opening arrives after the switch is off.
    b.sync->demarrer();
    b.sync->activer();
    b.sync->desactiver();
    QVERIFY(b.attendrePasse());
    // Leaves the late answer time to arrive, should the synchronisation have stopped counting as
    // busy before it.
    QTest::qWait(20);
    QVERIFY(!b.sync->actif());
    QCOMPARE(b.sync->etat(), calendriersync::arret());
    // Neither a calendar nor an event was made by the late opening.
    QVERIFY(!b.defaults.contains(CalendrierSync::kCleId));
    QCOMPARE(b.calendrier->commits, 0);
}

void CalendarSyncTest::theEventMapIsWrittenOnlyWhenItChanged_data()
{
    QTest::addColumn<QString>("alteration");
    QTest::addColumn<bool>("ecrite");
    QTest::newRow("up to date") << QString() << false;
    QTest::newRow("an identifier edited") << QStringLiteral("modifiee") << true;
    // Such a value makes the whole map read as empty, so this row also covers a pass that starts
    // without a usable map.
    QTest::newRow("a value that is not a text") << QStringLiteral("nombre") << true;
    QTest::newRow("an entry too many") << QStringLiteral("ajoutee") << true;
    QTest::newRow("an entry missing") << QStringLiteral("retiree") << true;
}

// A full pass over an up-to-date calendar leaves the stored event map as it
// is; any difference with what the pass found makes it write the map again.
void CalendarSyncTest::theEventMapIsWrittenOnlyWhenItChanged()
{
    QFETCH(QString, alteration);
    QFETCH(bool, ecrite);
    Banc b;
    for (int i = 0; i < 40; ++i)
        b.sejour(QDate(2026, 4, 1).addDays(i * 4), 2);
    QVERIFY(b.enregistrer());
    QVERIFY(b.allumer());
    // The map as the first pass wrote it, which each altered one must come back to.
    const QHash<QString, QString> juste = b.sync->carteEvenements();
    QCOMPARE(juste.size(), 40);
    // Read as stored, values of any type included; carteEvenements() would give texts only and
    // could not carry the number planted below.
    QVariantMap carte = *b.defaults.dictionary(CalendrierSync::kCleEvenements);
    // A key from the middle of the sorted map, so that a comparison looking only at its ends or
    // its size would miss the change. The added entry, on the other hand, sorts after all the
    // "resa-" keys.
    const QString milieu = std::next(carte.cbegin(), 20).key();
    if (alteration == u"modifiee")
        carte.insert(milieu, QStringLiteral("calendrier-1/autre"));
    else if (alteration == u"nombre")
        carte.insert(milieu, 7);
    else if (alteration == u"ajoutee")
        carte.insert(QStringLiteral("zz-sejour-disparu"), QStringLiteral("calendrier-1/disparu"));
    else if (alteration == u"retiree")
        carte.remove(milieu);
    if (!alteration.isEmpty())
        b.defaults.setValue(CalendrierSync::kCleEvenements, carte);
    QVERIFY(b.defaults.flush());
    // Read after the altered map is stored and flushed: from here on, only the pass can move the
    // counter.
    const quint64 avant = b.defaults.changeCount();
    b.sync->synchroniserTout();
    QVERIFY(b.attendrePasse());
    QCOMPARE(b.defaults.changeCount() != avant, ecrite);
    // The entry added is gone, and the one edited or removed is back with its true identifier.
    QCOMPARE(b.sync->carteEvenements(), juste);
    // The events were recognised by their keys in spite of the altered map: none was written twice
    // or removed.
    QCOMPARE(b.evenements().size(), 40);
}

TAVRONIK_TEST_MAIN_GUILESS(CalendarSyncTest)
#include "tst_calendarsync.moc"
