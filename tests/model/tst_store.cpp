/*
 * Checks the SQLite object store from records in memory to the file and back. Records are inserted
 * and changed through an ObjectContext, stay pending until save or rollback, and are then compared
 * in memory, after a reopen, or in the bytes of the file. Raw SQL and direct file writes prepare
 * the states the store would not produce itself: old schemas, odd storage classes, damage. Further
 * tests cover the signals sent to observers and GenerationCache, whose results must be computed
 * again exactly when something they read has changed. The last one kills a child process to show
 * that a finished save is kept.
 */
#include "EcrituresLimitees.h"
#include "RawSql.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavronikModel.h"
#include "platform/ErreurSysteme.h"
#include "platform/TextCompare.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// No zone is given, so the result is in the local time of the machine; left at its defaults it is
// local midnight.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

// There is no shared fixture: each test builds its own store or temporary file, as several of them
// reopen, damage or refuse it.
class StoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsSurviveReopen();
    void absentTextIsNotEmptyText();
    void numbersAndFlagsAlwaysHoldAValue();
    void didSaveCarriesTheThreeSets();
    void saveWithoutChangesSendsNothing();
    void rollbackDropsEveryUnsavedChange();
    void deletingAGuestKeepsTheirStays();
    void objectIdTextIsStableAndNeverReused();
    void fetchSeesPendingChanges();
    void caseInsensitiveMatchFoldsAccentedCapitals_data();
    void caseInsensitiveMatchFoldsAccentedCapitals();
    void failedSaveKeepsChangesAndWritesNothing();
    void saveRefusedByTheDiskIsToldInFrench();
    void olderStoreIsMigrated();
    void damagedFileIsRefusedAndUntouched();
    void damagedRecordsAreRefusedNotHalfRead();
    void foreignOrNewerStoreIsRefusedAndUntouched_data();
    void foreignOrNewerStoreIsRefusedAndUntouched();
    void emptyFileBecomesANewStore();
    void outOfRangeStoredValuesReadSafely();
    void valuesOfEveryStorageClassRead_data();
    void valuesOfEveryStorageClassRead();
    void loneSurrogateIsStoredAsReplacementCharacter();
    void localDatesSurviveReopenAcrossClockChanges_data();
    void localDatesSurviveReopenAcrossClockChanges();
    void savedValuesComeBackAfterManyChanges();
    void everyAttributeKeepsItsOwnValue_data();
    void everyAttributeKeepsItsOwnValue();
    void equalTextsReadBackChangeApart_data();
    void equalTextsReadBackChangeApart();
    void observersLearnWhichKeysChanged();
    void cachedResultFollowsEveryChange_data();
    void cachedResultFollowsEveryChange();
    void cachedResultHoldsUntilWhatItReadChanges_data();
    void cachedResultHoldsUntilWhatItReadChanges();
    void nestedCachesFollowWhatTheInnerOneRead_data();
    void nestedCachesFollowWhatTheInnerOneRead();
    void connectionJournalAndFlushes_data();
    void connectionJournalAndFlushes();
    void savedChangeSurvivesAKilledProcess_data();
    void savedChangeSurvivesAKilledProcess();
};

void StoreTest::recordsSurviveReopen()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("Le Gîte « Bleu »"), 3);
    gite->setLowSeasonPrice(80.5);
    gite->setMaxCapacity(6);
    gite->setIsTvaAssujetti(true);
    Client* client = store.context().insert<Client>();
    client->setLastName(QStringLiteral("Dupré"));
    Reservation* r = store.addStay(gite->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 8));
    r->setClient(client);
    r->setStartDate(at(2026, 7, 1, 16, 30));
    r->setNbAdultes(2);
    r->setTotalPrice(1234.56);
    r->setIsPaid(true);
    const QUuid clientID = QUuid::createUuid();
    r->setClientID(clientID);
    QVERIFY(store.context().save());
    // Copied out before reopen; from there on the test fetches its records again and uses no
    // pointer from the earlier context.
    const QString giteID = gite->giteID();

    store.reopen();
    const QList<Reservation*> stays = store.context().fetch<Reservation>();
    QCOMPARE(stays.size(), 1);
    Reservation* back = stays.first();
    QCOMPARE(back->giteID(), giteID);
    QCOMPARE(back->startDate(), at(2026, 7, 1, 16, 30));
    QCOMPARE(back->endDate(), at(2026, 7, 8));
    QCOMPARE(back->nbAdultes(), 2);
    QCOMPARE(back->totalPrice(), 1234.56);
    QVERIFY(back->isPaid());
    QCOMPARE(back->clientID(), clientID);
    QVERIFY(back->client());
    // The link is stored as a row reference, so reading the guest's name through it shows that
    // both rows were joined up again on loading.
    QCOMPARE(back->client()->lastName(), QStringLiteral("Dupré"));
    // The to-many side must be rebuilt as well, and must hold the very object that fetch returned.
    QCOMPARE(back->client()->reservations(), QList<Reservation*>{back});
    const QList<Settings*> gites = store.context().fetch<Settings>();
    QCOMPARE(gites.size(), 1);
    QCOMPARE(gites.first()->giteName(), QStringLiteral("Le Gîte « Bleu »"));
    QCOMPARE(gites.first()->sortOrder(), 3);
    QCOMPARE(gites.first()->lowSeasonPrice(), 80.5);
    QCOMPARE(gites.first()->maxCapacity(), 6);
    QVERIFY(gites.first()->isTvaAssujetti());
}

void StoreTest::absentTextIsNotEmptyText()
{
    TestStore store;
    Reservation* a = store.context().insert<Reservation>();
    // QLatin1String("") gives an empty text that is not null, whereas the second stay is left with
    // a null one. The file must keep the two apart.
    a->setGiteID(QString(QLatin1String("")));
    Reservation* b = store.context().insert<Reservation>();
    Q_UNUSED(b);
    QVERIFY(store.context().save());
    store.reopen();
    const QList<Reservation*> stays = store.context().fetch<Reservation>();
    QCOMPARE(stays.size(), 2);
    // isNull is tested before isEmpty because isEmpty is true for both kinds.
    QVERIFY(!stays[0]->giteID().isNull());
    QVERIFY(stays[0]->giteID().isEmpty());
    QVERIFY(stays[1]->giteID().isNull());
    // Dates and identifiers that were never set come back invalid or null, not as some default day
    // or id.
    QVERIFY(!stays[1]->startDate().isValid());
    QVERIFY(stays[1]->clientID().isNull());
}

void StoreTest::numbersAndFlagsAlwaysHoldAValue()
{
    TestStore store;
    Reservation* r = store.context().insert<Reservation>();
    QCOMPARE(r->nbAdultes(), 0);
    QCOMPARE(r->totalPrice(), 0.0);
    QCOMPARE(r->isPaid(), false);
    // Clearing a number does not make it absent: the value stays valid, so callers need no null
    // check on numbers and flags.
    r->setValue(Reservation::Attr::nbMineurs, QVariant());
    QVERIFY(r->value(Reservation::Attr::nbMineurs).isValid());
    r->setNbAdultes(70000); // 16 bits: clamped, never wrapped
    QCOMPARE(r->nbAdultes(), 32767);
    QVERIFY(store.context().save());
    store.reopen();
    // The clamped value is what was stored; wrapping to 16 bits would have given 70000 - 65536 =
    // 4464.
    QCOMPARE(store.context().fetch<Reservation>().first()->nbAdultes(), 32767);
}

void StoreTest::didSaveCarriesTheThreeSets()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("A"));
    Reservation* kept = store.addStay(gite->giteID(), QDate(2026, 1, 1), QDate(2026, 1, 3));
    Reservation* gone = store.addStay(gite->giteID(), QDate(2026, 2, 1), QDate(2026, 2, 3));
    QVERIFY(store.context().save());
    // Kept for later, to look up the deleted record by its id once the save is over.
    const ObjectID goneID = gone->objectID();

    // Attached after the first save, so the count covers the second one alone.
    QSignalSpy spy(&store.context(), &ObjectContext::didSave);
    kept->setStatus(QStringLiteral("Annulée"));
    store.context().deleteObject(gone);
    Client* c = store.context().insert<Client>();
    // A new record has a temporary id until a save gives it a row; code that keeps ids across a
    // save must take the new one.
    const ObjectID temporaryID = c->objectID();
    QVERIFY(temporaryID.isTemporary());
    QVERIFY(store.context().save());

    QCOMPARE(spy.count(), 1);
    const auto note = spy.first().first().value<SaveNotification>();
    QCOMPARE(note.inserted.size(), 1);
    QCOMPARE(note.inserted.first().entityName, QStringLiteral("Client"));
    QVERIFY(!note.inserted.first().id.isTemporary());
    // The notification already carries the final id, the same as the record itself shows after the
    // save.
    QCOMPARE(note.inserted.first().id, c->objectID());
    QVERIFY(c->objectID() != temporaryID);
    QCOMPARE(note.updated.size(), 1);
    QCOMPARE(note.updated.first().entityName, QStringLiteral("Reservation"));
    QCOMPARE(note.updated.first().object, kept);
    // Just the key that was set is listed, so observers can ignore saves that do not concern them.
    QCOMPARE(note.updated.first().changedKeys, QStringList{QStringLiteral("status")});
    QCOMPARE(note.deleted.size(), 1);
    QCOMPARE(note.deleted.first().id, goneID);
    // A deleted record stays readable through the notification.
    QCOMPARE(note.deleted.first().object->entityName(), QStringLiteral("Reservation"));
    // The deleted object outlives the save for the sake of observers, but it belongs to no context
    // any more.
    QVERIFY(!note.deleted.first().object->context());
    QCOMPARE(store.context().objectWithID(goneID), nullptr);
}

void StoreTest::saveWithoutChangesSendsNothing()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("A"));
    QVERIFY(store.context().save());
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    QVERIFY(!store.context().hasChanges());
    QVERIFY(store.context().save());
    // Setting a value back to what is stored is no change.
    gite->setGiteName(QStringLiteral("B"));
    gite->setGiteName(QStringLiteral("A"));
    // The state compares with the saved value and is not a mark left by the setter, so going back
    // to A clears it.
    QVERIFY(!store.context().hasChanges());
    QVERIFY(store.context().save());
    QCOMPARE(saved.count(), 0);
}

void StoreTest::rollbackDropsEveryUnsavedChange()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("A"));
    Client* client = store.context().insert<Client>();
    Reservation* r = store.addStay(gite->giteID(), QDate(2026, 1, 1), QDate(2026, 1, 3));
    r->setClient(client);
    QVERIFY(store.context().save());

    // Attached before the edits, so the later count of one also shows that edits and deletion
    // alone send no signal.
    QSignalSpy changed(&store.context(), &ObjectContext::changed);
    r->setGuestName(QStringLiteral("Autre"));
    r->setClient(nullptr);
    // By now one changed text, one cleared link and one deletion are pending, and an insertion
    // follows: the rollback has to undo all four kinds together.
    store.context().deleteObject(gite);
    Reservation* fresh = store.addStay(QStringLiteral("X"), QDate(2026, 3, 1), QDate(2026, 3, 2));
    QVERIFY(store.context().hasChanges());
    store.context().rollback();

    QVERIFY(!store.context().hasChanges());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(r->guestName(), QStringLiteral("Voyageur"));
    // The link comes back on both sides: the stay's guest, then the guest's list of stays.
    QCOMPARE(r->client(), client);
    QCOMPARE(client->reservations(), QList<Reservation*>{r});
    QCOMPARE(store.context().fetch<Settings>(), QList<Settings*>{gite});
    QCOMPARE(store.context().fetch<Reservation>(), QList<Reservation*>{r});
    // The dropped record is still readable, and no longer in a context.
    QCOMPARE(fresh->giteID(), QStringLiteral("X"));
    QVERIFY(!fresh->context());
    // A dropped record can still be written to, but the edit must not turn up as a pending change
    // of the context it left.
    fresh->setGiteID(QStringLiteral("Y"));
    QVERIFY(!store.context().hasChanges());
}

void StoreTest::deletingAGuestKeepsTheirStays()
{
    TestStore store;
    Client* client = store.context().insert<Client>();
    client->setEmail(QStringLiteral("a@b.fr"));
    Reservation* first = store.addStay(QStringLiteral("G"), QDate(2026, 1, 1), QDate(2026, 1, 3));
    Reservation* second = store.addStay(QStringLiteral("G"), QDate(2026, 2, 1), QDate(2026, 2, 3));
    for (Reservation* r : {first, second}) {
        r->setClient(client);
        // The stay holds its own copy of the contact details, which is what has to remain once the
        // guest is gone.
        r->setEmail(QStringLiteral("a@b.fr"));
        r->setPhone(QStringLiteral("06"));
    }
    QVERIFY(store.context().save());
    store.context().deleteObject(client);
    // The link is cleared at the deletion, not at the save, so no stay points to a deleted guest
    // in between.
    QCOMPARE(first->client(), nullptr);
    QVERIFY(store.context().save());
    store.reopen();
    QCOMPARE(store.context().count<Client>(), 0);
    const QList<Reservation*> stays = store.context().fetch<Reservation>();
    QCOMPARE(stays.size(), 2);
    for (Reservation* r : stays) {
        // Reopened, the stays show no link and keep their name, address and phone, so the deletion
        // did not cascade to them.
        QCOMPARE(r->client(), nullptr);
        QCOMPARE(r->guestName(), QStringLiteral("Voyageur"));
        QCOMPARE(r->email(), QStringLiteral("a@b.fr"));
        QCOMPARE(r->phone(), QStringLiteral("06"));
    }
}

void StoreTest::objectIdTextIsStableAndNeverReused()
{
    TestStore store;
    Reservation* a = store.addStay(QStringLiteral("G"), QDate(2026, 1, 1), QDate(2026, 1, 2));
    Reservation* b = store.addStay(QStringLiteral("G"), QDate(2026, 1, 3), QDate(2026, 1, 4));
    QVERIFY(store.context().save());
    const QString textA = a->objectID().uriText();
    const QString textB = b->objectID().uriText();
    // The text is made of the store's own id in capitals, the entity name and a row part, so it
    // does not depend on the file's path.
    QVERIFY(textA.startsWith(QStringLiteral("x-tavronik://") +
                             store.context().storeUUID().toString(QUuid::WithoutBraces).toUpper() +
                             QStringLiteral("/Reservation/p")));
    store.context().deleteObject(b); // the highest row id
    QVERIFY(store.context().save());
    // Left to itself SQLite gives a new row the highest id plus one, which after this deletion
    // would be the id of b. A text kept elsewhere for b would then lead to another stay.
    Reservation* c = store.addStay(QStringLiteral("G"), QDate(2026, 1, 5), QDate(2026, 1, 6));
    QVERIFY(store.context().save());
    QVERIFY(c->objectID().uriText() != textB);

    store.reopen();
    Reservation* again = static_cast<Reservation*>(store.context().objectWithURI(textA));
    QVERIFY(again);
    QCOMPARE(again->startDate(), at(2026, 1, 1));
    QCOMPARE(again->objectID().uriText(), textA);
    // The text of a deleted record leads nowhere, even after the file has been read again.
    QCOMPARE(store.context().objectWithURI(textB), nullptr);
}

void StoreTest::fetchSeesPendingChanges()
{
    TestStore store;
    Reservation* a = store.addStay(QStringLiteral("G"), QDate(2026, 5, 1), QDate(2026, 5, 2));
    Reservation* b = store.addStay(QStringLiteral("G"), QDate(2026, 3, 1), QDate(2026, 3, 2));
    QVERIFY(store.context().save());
    // One unsaved insertion and one unsaved deletion: a query on the file alone would still return
    // b and miss c.
    Reservation* c = store.addStay(QStringLiteral("G"), QDate(2026, 4, 1), QDate(2026, 4, 2));
    store.context().deleteObject(b);
    // The filter and the order are plain functions on the records in memory, which is why they see
    // values that have not been saved.
    const FetchRequest<Reservation> byStart{
        .predicate = [](const Reservation& r) { return r.giteID() == QLatin1String("G"); },
        .lessThan = [](const Reservation& x, const Reservation& y) { return x.startDate() < y.startDate(); }};
    // April comes before May, so c precedes a; b, in March, is already left out.
    QCOMPARE(store.context().fetch(byStart), (QList<Reservation*>{c, a}));
    a->setStartDate(at(2026, 1, 1));
    // Moving a to January puts it first without a save.
    QCOMPARE(store.context().fetch(byStart), (QList<Reservation*>{a, c}));
    // The limit applies after the sort: one result means the earliest stay, not the first one
    // stored.
    auto limited = byStart;
    limited.limit = 1;
    QCOMPARE(store.context().fetch(limited), QList<Reservation*>{a});
    QCOMPARE(store.context().count<Reservation>(), 2);
}

void StoreTest::caseInsensitiveMatchFoldsAccentedCapitals_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    // Folding must follow Unicode: SQLite's own NOCASE folds the 26 ASCII letters and would leave
    // É and é apart.
    QTest::newRow("É and é") << QStringLiteral("ÉLODIE.MARTIN@EXEMPLE.FR") << QStringLiteral("élodie.martin@exemple.fr")
                             << true;
    QTest::newRow("plain case") << QStringLiteral("Paul@Exemple.fr") << QStringLiteral("paul@exemple.FR") << true;
    // An accent is part of the letter, so e and é remain two addresses.
    QTest::newRow("accent differs") << QStringLiteral("elodie@exemple.fr") << QStringLiteral("élodie@exemple.fr")
                                    << false;
}

void StoreTest::caseInsensitiveMatchFoldsAccentedCapitals()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    TestStore store;
    Client* c = store.context().insert<Client>();
    c->setEmail(stored);
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 1, 1), QDate(2026, 1, 2));
    r->setClient(c);
    QVERIFY(store.context().save());
    // "email ==[c] %@"
    const auto clients = store.context().fetch<Client>(
        {.predicate = [&](const Client& x) { return textcompare::equalsIgnoringCase(x.email(), typed); }});
    QCOMPARE(clients.size(), found ? 1 : 0);
    // "client.email IN[c] %@"
    const QStringList list{QStringLiteral("autre@x.fr"), typed};
    // A stay may have no guest, hence the null test before the address is read.
    const auto stays = store.context().fetch<Reservation>({.predicate = [&](const Reservation& x) {
        return x.client() && textcompare::containsIgnoringCase(list, x.client()->email());
    }});
    QCOMPARE(stays.size(), found ? 1 : 0);
}

void StoreTest::failedSaveKeepsChangesAndWritesNothing()
{
    TestStore store;
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 1, 1), QDate(2026, 1, 2));
    QVERIFY(store.context().save());
    // The trigger is added through raw SQL and makes each UPDATE of a stay fail with a known
    // message, while the insertion of a guest in the same save is accepted.
    testsupport::rawSql(store.path(), {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Reservation "
                                                      "BEGIN SELECT RAISE(ABORT, 'disque plein'); END")});
    r->setStatus(QStringLiteral("Terminée"));
    Client* c = store.context().insert<Client>();
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    QString error;
    QVERIFY(!store.context().save(&error));
    QVERIFY(error.contains(QStringLiteral("disque plein")));
    QCOMPARE(saved.count(), 0);
    // The pending changes survive the failure, so the user can save again once the cause is gone.
    QVERIFY(store.context().hasChanges());
    // The insertion got no lasting row, so the guest must not keep a final id either.
    QVERIFY(c->objectID().isTemporary());
    // The insert made inside the failed transaction was undone too.
    store.context().rollback();
    QCOMPARE(r->status(), QStringLiteral("Confirmée"));
    store.reopen();
    // Zero guests in the file shows that the save is one transaction and not a row at a time.
    QCOMPARE(store.context().count<Client>(), 0);
    QCOMPARE(store.context().fetch<Reservation>().first()->status(), QStringLiteral("Confirmée"));
}

// The disk refuses the write as it refuses a file grown past what it allows:
// the save tells the cause in French, not SQLite's words.
void StoreTest::saveRefusedByTheDiskIsToldInFrench()
{
    TestStore store;
    store.addStay(QStringLiteral("G"), QDate(2026, 1, 1), QDate(2026, 1, 2));
    QVERIFY(store.context().save());
    // 200 names of 500 characters make 100,000 bytes of text, enough for the save to hit the limit
    // set below.
    for (int i = 0; i < 200; ++i)
        store.context().insert<Client>()->setLastName(QString(500, QLatin1Char('x')));
    QString error;
    {
        // The limit lasts as long as this block, so the rollback and the reopen that follow run
        // without it.
        EcrituresLimitees limite(64);
        QVERIFY(!store.context().save(&error));
    }
    // EFBIG is the system's error for a file grown too large. The message must be the one built
    // from that cause.
    QCOMPARE(error, erreursysteme::cause(EFBIG));
    store.context().rollback();
    store.reopen();
    // None of the 200 guests may be left from the part that was written before the refusal.
    QCOMPARE(store.context().count<Client>(), 0);
}

void StoreTest::olderStoreIsMigrated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ancien.sqlite"));
    // A store of an earlier version: fewer attributes, no metadata.
    testsupport::rawSql(
        path, {QStringLiteral("CREATE TABLE Reservation (id INTEGER PRIMARY KEY AUTOINCREMENT, giteID TEXT, "
                              "guestName TEXT, startDate REAL, totalPrice REAL NOT NULL DEFAULT 0, nbMineurs INTEGER)"),
               QStringLiteral("INSERT INTO Reservation (giteID, guestName, startDate, totalPrice, nbMineurs) "
                              "VALUES ('G', 'Léa', 0, 450.0, NULL)")});
    QString error;
    // Opening does the migration: the missing columns and the metadata are added and the old row
    // stays in place.
    auto p = TavroPersistence::ouvrirFichier(path, &error);
    QVERIFY2(p, qPrintable(error));
    const QList<Reservation*> stays = p->viewContext().fetch<Reservation>();
    QCOMPARE(stays.size(), 1);
    Reservation* r = stays.first();
    QCOMPARE(r->guestName(), QStringLiteral("Léa"));
    QCOMPARE(r->totalPrice(), 450.0);
    // A stored 0 is the reference date, 1 January 2001 UTC. QDateTime compares instants, so the
    // zone the value is read in does not matter.
    QCOMPARE(r->startDate(), QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()));
    // The old table had no such column: a number added by the migration reads as 0, a flag as
    // false and a text as null.
    QCOMPARE(r->nbAdultes(), 0);
    QCOMPARE(r->nbMineurs(), 0); // NULL in an older column still reads as a number
    QCOMPARE(r->isPaid(), false);
    QVERIFY(r->status().isNull());
    QVERIFY(!r->client());
    // This attribute did not exist in the old table, so saving it shows that the column really was
    // added to the file.
    r->setHideFromCalendar(true);
    QVERIFY(p->viewContext().save());
    // Given during the migration, as the old file had no metadata; the texts of object ids are
    // built on it, so it must be the same at the next opening.
    const QUuid storeUUID = p->viewContext().storeUUID();
    QVERIFY(!storeUUID.isNull());
    // Closed before the second opening, which must find everything in the file.
    p.reset();
    p = TavroPersistence::ouvrirFichier(path);
    QCOMPARE(p->viewContext().storeUUID(), storeUUID);
    QVERIFY(p->viewContext().fetch<Reservation>().first()->hideFromCalendar());
}

void StoreTest::damagedFileIsRefusedAndUntouched()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
    // Two pages' worth of filler behind a French sentence: long enough to be a database, but
    // without the header SQLite looks for at the start.
    QByteArray junk(8192, 'x');
    junk.prepend("Ceci n'est pas une base.");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    QString error;
    QVERIFY(!TavroPersistence::ouvrirFichier(path, &error));
    QVERIFY(!error.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The bytes must be the same after the refusal, since the file may belong to something else or
    // still be recoverable.
    QCOMPARE(f.readAll(), junk);
    // A journal left behind would mean that a write had been started.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

// A store whose schema reads but whose records are damaged part of the way
// (a disk fault, a copy cut short): refused as a whole, never opened with
// the records read before the damage.
void StoreTest::damagedRecordsAreRefusedNotHalfRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
    {
        auto p = TavroPersistence::ouvrirFichier(path);
        QVERIFY(p);
        // 400 names of more than 200 characters exceed 80,000 bytes, so the guests' table spreads
        // over many pages and can be damaged far from the schema.
        for (int i = 0; i < 400; ++i) {
            Client* c = p->viewContext().insert<Client>();
            c->setLastName(QStringLiteral("Client %1 ").arg(i) + QString(200, QLatin1Char('x')));
        }
        QVERIFY(p->viewContext().save());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // SQLite's usual page size. The checks below fail at once if the store used another, instead
    // of damaging some random place.
    constexpr int kPage = 4096;
    QVERIFY(bytes.size() > 20 * kPage);
    // A page well inside the clients' records: its b-tree header made invalid.
    const qsizetype damaged = (bytes.size() / kPage) * 3 / 4 * kPage;
    // Integer division keeps the offset on a page start: 30 pages would give 30 * 3 / 4 = 22,
    // hence 22 * 4096 = 90112. The type byte then confirms that the page holds rows.
    QCOMPARE(quint8(bytes.at(damaged)), quint8(0x0D)); // a table leaf
    // This value is none of the page types SQLite knows, so the damage shows when the page is read
    // while the schema on the first page still loads.
    bytes[damaged] = char(0x7F);
    // readAll left the position at the end; without the seek the bytes would be appended and the
    // damaged page left out of its place.
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();

    QString error;
    // Opening reads the records, so the damage must be met here and not later, when a save could
    // make a partial list final.
    QVERIFY(!TavroPersistence::ouvrirFichier(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void StoreTest::foreignOrNewerStoreIsRefusedAndUntouched_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("why");
    // A valid SQLite file, but with none of the expected tables: adding them would mix two
    // programs' data.
    QTest::newRow("another program's database")
        << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, texte TEXT)"),
                       QStringLiteral("INSERT INTO notes (texte) VALUES ('à garder')")}
        << QStringLiteral("n'est pas une base de données Tavronik");
    // The version is far above the current one. The tables look familiar, so the number alone must
    // cause the refusal.
    QTest::newRow("newer schema version")
        << QStringList{QStringLiteral("CREATE TABLE tavronik_meta (key TEXT PRIMARY KEY, value TEXT)"),
                       QStringLiteral("INSERT INTO tavronik_meta VALUES ('schema_version', '99')"),
                       QStringLiteral("INSERT INTO tavronik_meta VALUES ('store_uuid', "
                                      "'6F9619FF-8B86-D011-B42D-00C04FC964FF')"),
                       QStringLiteral("CREATE TABLE Reservation (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "guestName TEXT)")}
        << QStringLiteral("créée par une version plus récente de Tavronik");
}

void StoreTest::foreignOrNewerStoreIsRefusedAndUntouched()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
    testsupport::rawSql(path, sql);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Taken after the raw SQL has finished, as the reference for the comparison of bytes below.
    const QByteArray before = f.readAll();
    f.close();

    QString error;
    QVERIFY(!TavroPersistence::ouvrirFichier(path, &error));
    // The user must be told which of the two reasons applies, so a general failure message would
    // not pass.
    QVERIFY2(error.contains(why), qPrintable(error));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void StoreTest::emptyFileBecomesANewStore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
    {
        // Opening for writing creates a file of zero bytes, which SQLite accepts as a database
        // without tables.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QString error;
    auto p = TavroPersistence::ouvrirFichier(path, &error);
    QVERIFY2(p, qPrintable(error));
    // An id shows that the file was set up as a full store and not just opened.
    QVERIFY(!p->viewContext().storeUUID().isNull());
}

void StoreTest::outOfRangeStoredValuesReadSafely()
{
    // Values no version of the application writes, left by another program or
    // a damaged sync: they must read as absent or clamp, never overflow.
    TestStore store;
    store.addStay(QStringLiteral("G"), QDate(2026, 7, 1), QDate(2026, 7, 8));
    QVERIFY(store.context().save());
    // Written with raw SQL because the setters would clamp or refuse such values. There is one
    // stay, so the UPDATE needs no condition.
    testsupport::rawSql(store.path(),
                        {QStringLiteral("UPDATE Reservation SET startDate = 9.2e15, endDate = -1e300, "
                                        "nbMineurs = 1e300, nbAdultes = -1e300, isPaid = 1e300, client = 1e300")});
    store.reopen();
    Reservation* r = store.context().fetch<Reservation>().first();
    // Both dates lie far outside what can be converted; they read as absent, which callers already
    // handle.
    QVERIFY(!r->startDate().isValid());
    QVERIFY(!r->endDate().isValid());
    // Numbers go to the nearest end of the 16-bit range, so the sign is kept: 32767 above, -32768
    // below.
    QCOMPARE(r->nbMineurs(), 32767);
    QCOMPARE(r->nbAdultes(), -32768);
    QVERIFY(r->isPaid());
    // A row number that fits no integer leads to no guest, just like an absent link.
    QVERIFY(!r->client());
}

// SQLite keeps a value in the storage class it came in when the column's
// type cannot take it (a text in a number column, a blob anywhere): each
// reads as the number, date, text or link it spells, and an unreadable one
// as zero.
void StoreTest::valuesOfEveryStorageClassRead_data()
{
    // A piece of SQL placed as it is after SET, so that each row controls the storage class SQLite
    // receives.
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QVariant>("expected");
    const QUuid uuid(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    // Stored dates count seconds from this instant, so the expected values below are offsets from
    // it.
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    QTest::newRow("text") << "giteID = 'Gîte des Prés'"
                          << "giteID" << QVariant(QStringLiteral("Gîte des Prés"));
    QTest::newRow("empty text") << "giteID = ''"
                                << "giteID" << QVariant(QString(QLatin1String("")));
    // The five bytes are read as UTF-8: two for each é and one for the l.
    QTest::newRow("blob in a text column") << "giteID = X'C3A96CC3A9'"
                                           << "giteID" << QVariant(QStringLiteral("élé"));
    QTest::newRow("uuid as text") << "clientID = '6f9619ff-8b86-d011-b42d-00c04fc964ff'"
                                  << "clientID" << QVariant(uuid);
    // Stored as a blob of characters and not as 16 raw bytes; it must read like the text form.
    QTest::newRow("uuid as blob") << "clientID = CAST('6F9619FF-8B86-D011-B42D-00C04FC964FF' AS BLOB)"
                                  << "clientID" << QVariant(uuid);
    // An identifier has no zero to fall back on, so an unreadable one is absent.
    QTest::newRow("uuid unreadable") << "clientID = 'pas un identifiant'"
                                     << "clientID" << QVariant();
    // 86400 seconds are one day: 2 January 2001 UTC.
    QTest::newRow("date as integer") << "startDate = 86400"
                                     << "startDate" << QVariant(reference.addDays(1).toLocalTime());
    // Fractions of a second are kept: 3600.5 seconds are 3,600,500 ms.
    QTest::newRow("date as numeric text") << "startDate = '3600.5'"
                                          << "startDate" << QVariant(reference.addMSecs(3600500).toLocalTime());
    // A word spells no number and counts as 0, which gives the reference date itself and not an
    // absent one.
    QTest::newRow("date as other text") << "startDate = 'demain'"
                                        << "startDate" << QVariant(reference.toLocalTime());
    // The two bytes are the characters 6 and 0, so the blob spells 60 seconds.
    QTest::newRow("date as blob") << "startDate = X'3630'"
                                  << "startDate" << QVariant(reference.addSecs(60).toLocalTime());
    // Reals are cut towards zero, not rounded: 2.7 gives 2 here and -2.7 gives -2 in the next row.
    QTest::newRow("integer as real") << "nbAdultes = 2.7"
                                     << "nbAdultes" << QVariant(2);
    QTest::newRow("integer as negative real") << "nbAdultes = -2.7"
                                              << "nbAdultes" << QVariant(-2);
    QTest::newRow("integer as text") << "nbAdultes = 'deux'"
                                     << "nbAdultes" << QVariant(0);
    // The bytes spell the characters 1 and 2, read as the number twelve.
    QTest::newRow("integer as blob") << "nbAdultes = X'3132'"
                                     << "nbAdultes" << QVariant(12);
    // A flag is cut to an integer first, so 0.5 becomes 0 and reads as false; 2 in the next row is
    // not zero and reads as true.
    QTest::newRow("flag as real under one") << "isPaid = 0.5"
                                            << "isPaid" << QVariant(false);
    QTest::newRow("flag as integer") << "isPaid = 2"
                                     << "isPaid" << QVariant(true);
    QTest::newRow("flag as text") << "isPaid = 'oui'"
                                  << "isPaid" << QVariant(false);
    QTest::newRow("amount as integer") << "totalPrice = 420"
                                       << "totalPrice" << QVariant(420.0);
    QTest::newRow("amount as numeric text") << "totalPrice = '12.5'"
                                            << "totalPrice" << QVariant(12.5);
    // The decimal separator is a point. A comma makes the whole text unreadable, giving 0 and not
    // 12.
    QTest::newRow("amount with a comma") << "totalPrice = '12,5'"
                                         << "totalPrice" << QVariant(0.0);
    QTest::newRow("amount as blob") << "totalPrice = X'31322E3735'"
                                    << "totalPrice" << QVariant(12.75);
    // For a link the expected value says whether a guest was found, not which row number was read.
    QTest::newRow("link as real") << "client = 1.0"
                                  << "client" << QVariant(true);
    QTest::newRow("link as text") << "client = 'un'"
                                  << "client" << QVariant(false);
    QTest::newRow("link as blob") << "client = X'31'"
                                  << "client" << QVariant(true);
    // The number is valid but no guest has that row, so the link must read as absent.
    QTest::newRow("link to no row") << "client = 99"
                                    << "client" << QVariant(false);
}

void StoreTest::valuesOfEveryStorageClassRead()
{
    QFETCH(QString, assignment);
    QFETCH(QString, attribute);
    QFETCH(QVariant, expected);
    TestStore store;
    Client* c = store.context().insert<Client>();
    c->setLastName(QStringLiteral("Martin"));
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 7, 1), QDate(2026, 7, 8));
    r->setClient(nullptr);
    QVERIFY(store.context().save());
    // The guest is given row 1 because the link rows of the table point there. The stay has no
    // link yet, so changing the number leaves nothing dangling.
    testsupport::rawSql(store.path(), {QStringLiteral("UPDATE Client SET id = 1"),
                                       QStringLiteral("UPDATE Reservation SET %1").arg(assignment)});
    store.reopen();
    r = store.context().fetch<Reservation>().first();
    // The link is checked through the object it leads to, the other attributes through their value
    // by name.
    if (attribute == QLatin1String("client"))
        QCOMPARE(QVariant(r->client() != nullptr), expected);
    else
        QCOMPARE(r->value(attribute), expected);
}

void StoreTest::loneSurrogateIsStoredAsReplacementCharacter()
{
    TestStore store;
    Client* c = store.context().insert<Client>();
    // Two halves of surrogate pairs, each without its partner. UTF-8 has no encoding for them, so
    // they could not be written to the file as they are.
    const QString typed = QStringLiteral("L") + QChar(0xD83D) + QStringLiteral("éa") + QChar(0xDE00);
    // A complete pair, which must pass unchanged; replacing both of its halves would lose a valid
    // character.
    const QString pair = QStringLiteral("Zoé ") + QString::fromUcs4(U"\U0001F600");
    c->setLastName(typed);
    c->setFirstName(pair);
    const QString expected = QStringLiteral("L\uFFFDéa\uFFFD");
    // The replacement is made by the setter, before the save, so the record in memory already
    // equals what a reopen will give.
    QCOMPARE(c->lastName(), expected);
    QVERIFY(store.context().save());
    store.reopen();
    c = store.context().fetch<Client>().first();
    QCOMPARE(c->lastName(), expected);
    QCOMPARE(c->firstName(), pair);
}

// Dates are kept as instants and read in local time: whatever the zone (the
// suite also runs in America/Montreal), a stay across the autumn and spring
// changes keeps its local days and hours, a departure at local midnight stays
// on its day, and arrivals sort as instants.
void StoreTest::localDatesSurviveReopenAcrossClockChanges_data()
{
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<QDateTime>("depart");
    QTest::newRow("across the October change") << at(2026, 10, 20, 16) << at(2026, 11, 5, 10);
    QTest::newRow("across the March change") << at(2027, 3, 1, 16) << at(2027, 4, 2, 10);
    // Covers both clock changes in one stay, so an error of one hour in each direction could
    // otherwise cancel out at one end.
    QTest::newRow("October to March") << at(2026, 10, 1) << at(2027, 4, 1);
    QTest::newRow("departure at local midnight") << at(2026, 7, 4, 16) << at(2026, 7, 11);
    QTest::newRow("departure at midnight after the spring change") << at(2026, 3, 1) << at(2026, 4, 1);
    QTest::newRow("departure at midnight after the autumn change") << at(2026, 10, 24) << at(2026, 11, 8);
}

void StoreTest::localDatesSurviveReopenAcrossClockChanges()
{
    QFETCH(QDateTime, arrivee);
    QFETCH(QDateTime, depart);
    TestStore store;
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2020, 1, 1), QDate(2020, 1, 2));
    r->setStartDate(arrivee);
    r->setEndDate(depart);
    // Read back before the save, after it, and from the file.
    for (int passe = 0; passe < 3; ++passe) {
        if (passe == 1)
            QVERIFY(store.context().save());
        if (passe == 2)
            store.reopen();
        // Fetched again on each pass, because the reopen of the last pass replaces the records.
        const Reservation* back = store.context().fetch<Reservation>().constFirst();
        QCOMPARE(back->startDate(), arrivee);
        // Equal date-times may be expressed in different zones, so the zone, the day and the hour
        // are each checked apart from the instant.
        QCOMPARE(back->startDate().timeSpec(), Qt::LocalTime);
        QCOMPARE(back->startDate().date(), arrivee.date());
        QCOMPARE(back->startDate().time(), arrivee.time());
        QCOMPARE(back->endDate().date(), depart.date());
        QCOMPARE(back->endDate().time(), depart.time());
        // The instants are milliseconds since the Unix epoch and must agree with the dates, as
        // code may sort on either.
        QCOMPARE(back->startInstant(), arrivee.toMSecsSinceEpoch());
        QCOMPARE(back->endInstant(), depart.toMSecsSinceEpoch());
        QCOMPARE(back->value(Reservation::Attr::endDate).toDateTime(), depart);
    }
    // A date given in UTC reads back in local time, the same instant.
    Reservation* r2 = store.context().fetch<Reservation>().constFirst();
    r2->setEndDate(depart.toUTC());
    // The UTC form names the instant already stored; it must be recognised as equal, or the stay
    // would be written for nothing.
    QVERIFY(!store.context().hasChanges());
    QCOMPARE(r2->endDate().timeSpec(), Qt::LocalTime);
    QCOMPARE(r2->endDate().date(), depart.date());
}

void StoreTest::savedValuesComeBackAfterManyChanges()
{
    TestStore store;
    Client* client = store.context().insert<Client>();
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 10, 24), QDate(2026, 10, 26));
    r->setClient(client);
    r->setNotes(QStringLiteral("Avant"));
    QVERIFY(store.context().save());
    QVERIFY(r->changedKeys().isEmpty());
    // committedValue gives what the last save wrote, so at this point it equals the current value.
    QCOMPARE(r->committedValue(Reservation::Attr::notes), QVariant(QStringLiteral("Avant")));

    r->setNotes(QStringLiteral("Un"));
    // The second edit must not make "Un" the saved value: the one to keep is from before the first
    // edit.
    r->setNotes(QStringLiteral("Deux"));
    r->setStartDate(at(2026, 10, 25));
    r->setClient(nullptr);
    QCOMPARE(r->committedValue(Reservation::Attr::notes), QVariant(QStringLiteral("Avant")));
    QCOMPARE(r->committedValue(Reservation::Attr::startDate).toDateTime(), at(2026, 10, 24));
    // The notes were changed before the arrival, yet the arrival is listed first: the keys do not
    // follow the order of the edits.
    QCOMPARE(r->changedKeys(),
             (QStringList{QStringLiteral("startDate"), QStringLiteral("notes"), QStringLiteral("client")}));
    // Restores a text, a date and a link in one go, whatever number of edits each went through.
    store.context().rollback();
    QCOMPARE(r->notes(), QStringLiteral("Avant"));
    QCOMPARE(r->startDate(), at(2026, 10, 24));
    QCOMPARE(r->client(), client);
    QVERIFY(!r->hasChanges());

    // Set back to the saved value: nothing to write.
    r->setNotes(QStringLiteral("Autre"));
    r->setNotes(QStringLiteral("Avant"));
    QVERIFY(!store.context().hasChanges());
    QSignalSpy saved(&store.context(), &ObjectContext::didSave);
    // The save succeeds but has nothing to write, and so sends no notification.
    QVERIFY(store.context().save());
    QCOMPARE(saved.count(), 0);

    r->setNotes(QStringLiteral("Après"));
    QVERIFY(store.context().save());
    // The save moves the reference forward: a rollback from here would return to this text and no
    // longer to the first one.
    QCOMPARE(r->committedValue(Reservation::Attr::notes), QVariant(QStringLiteral("Après")));
    store.reopen();
    QCOMPARE(store.context().fetch<Reservation>().constFirst()->notes(), QStringLiteral("Après"));
}

void StoreTest::everyAttributeKeepsItsOwnValue_data()
{
    QTest::addColumn<QString>("entity");
    QTest::newRow("stay") << Reservation::entityName();
    QTest::newRow("guest") << Client::entityName();
    QTest::newRow("accommodation") << Settings::entityName();
}

// Every attribute of a record given a value of its own (none the default):
// each reads back its own, before and after a save, and a rollback brings
// every saved one back.
void StoreTest::everyAttributeKeepsItsOwnValue()
{
    QFETCH(QString, entity);
    TestStore store;
    ManagedObject* o = store.context().insertObject(entity);
    // Saved with its defaults first, so that the later rollback restores these and does not drop
    // the record altogether.
    QVERIFY(store.context().save());
    // Held as a copy, since the checks go on using it after the reopen, when the first record has
    // been replaced.
    const std::vector<AttributeDescription> attributes = o->entity().attributes;
    // The value depends on the attribute's position, so two attributes that shared a slot would
    // show. For position 13 this gives 14 March 2026 at 11:30, 113 or 13.25 according to the type;
    // flags can but be true.
    auto valueFor = [](AttributeType type, int i) -> QVariant {
        switch (type) {
        case AttributeType::Text:
            return QStringLiteral("Valeur n°%1").arg(i);
        case AttributeType::Date:
            return QDateTime(QDate(2026, 3, 1).addDays(i), QTime(10 + i % 12, 30));
        case AttributeType::Uuid:
            // The position fills the last group, padded with zeros to its 12 digits.
            return QUuid(QStringLiteral("6f1c2a9e-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')));
        case AttributeType::Int16:
            return 100 + i;
        case AttributeType::Double:
            return 0.25 + i;
        case AttributeType::Bool:
            return true;
        }
        return {};
    };
    // Compares each attribute as read by the given function, either with its own value or, when
    // given is false, with the default of its type.
    auto check = [&](const QString& when, auto read, bool given) {
        for (size_t i = 0; i < attributes.size(); ++i) {
            const QVariant expected = given ? valueFor(attributes[i].type, int(i)) : defaultValue(attributes[i].type);
            const QVariant got = read(int(i));
            const QString what = when + QLatin1Char(' ') + attributes[i].name;
            // Validity is compared first, so an absent value cannot pass for a zero or an empty
            // text.
            QVERIFY2(got.isValid() == expected.isValid(), qPrintable(what));
            // Dates are compared as date-times, so the same instant counts as equal.
            if (attributes[i].type == AttributeType::Date)
                QVERIFY2(got.toDateTime() == expected.toDateTime(), qPrintable(what));
            else
                QVERIFY2(got == expected, qPrintable(what));
        }
    };
    // Captures the pointer by reference: after the reopen it reads the newly fetched record, not
    // the one it was made with.
    auto current = [&](int i) { return o->value(i); };
    auto saved = [&](int i) { return o->committedValue(i); };

    for (size_t i = 0; i < attributes.size(); ++i)
        o->setValue(int(i), valueFor(attributes[i].type, int(i)));
    check(QStringLiteral("set"), current, true);
    // The saved side must still hold the defaults while all the current values differ from them.
    check(QStringLiteral("saved before"), saved, false);
    // One key for each attribute: none of the values given equals its default, and no link has
    // been touched.
    QCOMPARE(o->changedKeys().size(), qsizetype(attributes.size()));
    store.context().rollback();
    check(QStringLiteral("rolled back"), current, false);
    QVERIFY(!o->hasChanges());

    for (size_t i = 0; i < attributes.size(); ++i)
        o->setValue(int(i), valueFor(attributes[i].type, int(i)));
    QVERIFY(store.context().save());
    check(QStringLiteral("saved"), saved, true);
    store.reopen();
    // Fetched by entity name, as the test does not know the class; one record was stored, so the
    // first is the one.
    o = store.context().objects(entity).constFirst();
    check(QStringLiteral("reopened"), current, true);
}

void StoreTest::equalTextsReadBackChangeApart_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("Confirmée");
    // Empty but not null, so sharing must not turn it into an absent text.
    QTest::newRow("empty") << QString(QLatin1String(""));
    QTest::newRow("long") << QStringLiteral(
        "Arrivée tardive, prévoir la clé dans la boîte : code 4521, merci d'avance.");
}

// Stays that read the same text from the store may hold one copy of it:
// changing it on one stay (or rolling that back) leaves the others as read.
void StoreTest::equalTextsReadBackChangeApart()
{
    QFETCH(QString, text);
    TestStore store;
    for (int i = 0; i < 3; ++i) {
        // Three one-night stays that do not overlap: i = 0, 1, 2 start on 1, 4 and 7 May.
        Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 5, 1 + 3 * i), QDate(2026, 5, 2 + 3 * i));
        r->setNotes(text);
        // The same text goes in a second attribute too, so sharing can happen within a record as
        // well as between records.
        r->setPaymentMethod(text);
    }
    QVERIFY(store.context().save());
    store.reopen();
    QList<Reservation*> stays = store.context().fetch<Reservation>();
    QCOMPARE(stays.size(), 3);
    stays[1]->setNotes(QStringLiteral("Autre"));
    for (int i : {0, 2}) {
        QCOMPARE(stays[i]->notes(), text);
        QVERIFY(!stays[i]->notes().isNull());
        // A neighbour holding the same text must not be marked as changed, or the next save would
        // write it.
        QVERIFY(!stays[i]->hasChanges());
    }
    QCOMPARE(stays[1]->paymentMethod(), text);
    QCOMPARE(stays[1]->changedKeys(), QStringList{QStringLiteral("notes")});
    store.context().rollback();
    // The rollback restores the text on this stay, which may again be the copy the other two hold.
    QCOMPARE(stays[1]->notes(), text);
    QVERIFY(!stays[1]->hasChanges());

    // Clears one attribute of one stay; a null written into a shared copy would empty the others
    // as well.
    stays[2]->setNotes(QString());
    QVERIFY(store.context().save());
    store.reopen();
    stays = store.context().fetch<Reservation>();
    QCOMPARE(stays[0]->notes(), text);
    QCOMPARE(stays[1]->notes(), text);
    QVERIFY(stays[2]->notes().isNull());
    QCOMPARE(stays[2]->paymentMethod(), text);
}

void StoreTest::observersLearnWhichKeysChanged()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("A"));
    Reservation* r = store.addStay(gite->giteID(), QDate(2026, 1, 1), QDate(2026, 1, 3));
    QVERIFY(store.context().save());

    QList<std::optional<bool>> vus; // during changed(): does the save touch the arrival?
    connect(&store.context(), &ObjectContext::changed, this, [&] {
        // There is a current save while a save sends the signal, and none when the signal comes
        // from a rollback.
        const SaveNotification* save = store.context().currentSave();
        vus.append(save ? std::optional<bool>(save->affects(Reservation::entityName(), {QStringLiteral("startDate")}))
                        : std::nullopt);
    });
    r->setNotes(QStringLiteral("Note"));
    QVERIFY(store.context().save());
    r->setStartDate(at(2026, 1, 2));
    QVERIFY(store.context().save());
    store.addStay(gite->giteID(), QDate(2026, 2, 1), QDate(2026, 2, 3));
    QVERIFY(store.context().save());
    gite->setGiteName(QStringLiteral("B"));
    QVERIFY(store.context().save());
    r->setNotes(QStringLiteral("Autre"));
    store.context().rollback();
    // One entry for each signal: notes saved, arrival saved, stay inserted, accommodation renamed,
    // rollback. The insertion affects the arrival although no key was edited; the rename concerns
    // another entity.
    QCOMPARE(vus, (QList<std::optional<bool>>{false, true, true, false, std::nullopt}));
    // Cleared once the save is over, so later code cannot take an old notification for a running
    // one.
    QVERIFY(!store.context().currentSave());
}

TAVRONIK_TEST_MAIN_GUILESS(StoreTest)
void StoreTest::cachedResultFollowsEveryChange_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("computedAgain");
    QTest::newRow("reads only") << QStringLiteral("read") << false;
    QTest::newRow("value set") << QStringLiteral("set") << true;
    // The value ends where it began, but the cache was refilled in between with the other one, so
    // the first result must not come back.
    QTest::newRow("value set and set back") << QStringLiteral("setBack") << true;
    QTest::newRow("link set") << QStringLiteral("link") << true;
    QTest::newRow("record inserted") << QStringLiteral("insert") << true;
    QTest::newRow("record deleted") << QStringLiteral("delete") << true;
    // What was read is already the saved value: nothing to read again.
    QTest::newRow("changes saved") << QStringLiteral("save") << false;
    QTest::newRow("changes rolled back") << QStringLiteral("rollback") << true;
    QTest::newRow("another key") << QStringLiteral("key") << true;
    QTest::newRow("store opened again") << QStringLiteral("reopen") << true;
}

void StoreTest::cachedResultFollowsEveryChange()
{
    QFETCH(QString, action);
    QFETCH(bool, computedAgain);
    TestStore store;
    Client* client = store.context().insert<Client>();
    client->setLastName(QStringLiteral("Dupré"));
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 10, 20), QDate(2026, 11, 2));
    store.addStay(QStringLiteral("G"), QDate(2027, 3, 20), QDate(2027, 4, 2));
    QVERIFY(store.context().save());

    // Reads the stays and, through the link, the guests, so the result depends on two entities. It
    // also serves as the uncached reference.
    auto lire = [&] {
        QStringList lignes;
        for (const Reservation* s : store.context().fetch<Reservation>())
            lignes.append(s->guestName() + QLatin1Char('/') + (s->client() ? s->client()->lastName() : QString()));
        return lignes;
    };
    int calculs = 0;
    GenerationCache<QString, QStringList> cache;
    auto lireEnCache = [&](const QString& cle) {
        // The function passed in runs when no valid result is held for this key, and the counter
        // tells how often that was.
        return cache.get(store.context(), cle, [&] {
            ++calculs;
            return lire();
        });
    };
    QCOMPARE(lireEnCache(QStringLiteral("k")), lire());
    // The second request changes nothing in the store, so the count must stay at one.
    QCOMPARE(lireEnCache(QStringLiteral("k")), lire());
    QCOMPARE(calculs, 1);

    QString cle = QStringLiteral("k");
    if (action == QLatin1String("set")) {
        r->setGuestName(QStringLiteral("Autre"));
    } else if (action == QLatin1String("setBack")) {
        r->setGuestName(QStringLiteral("Autre"));
        // Makes the cache hold the result for the changed name before it is set back.
        QCOMPARE(lireEnCache(cle), lire());
        r->setGuestName(QStringLiteral("Voyageur"));
        // Counts from one again, so the final check measures just the last step, like the simple
        // cases.
        calculs = 1;
    } else if (action == QLatin1String("link")) {
        r->setClient(client);
    } else if (action == QLatin1String("insert")) {
        store.addStay(QStringLiteral("H"), QDate(2026, 1, 1), QDate(2026, 1, 2));
    } else if (action == QLatin1String("delete")) {
        store.context().deleteObject(r);
    } else if (action == QLatin1String("save")) {
        r->setClient(client);
        // Computed on the unsaved value; the save then writes this same value, which leaves the
        // result valid.
        QCOMPARE(lireEnCache(cle), lire());
        QVERIFY(store.context().save());
        calculs = 1;
    } else if (action == QLatin1String("rollback")) {
        r->setClient(client);
        QCOMPARE(lireEnCache(cle), lire());
        store.context().rollback();
        calculs = 1;
    } else if (action == QLatin1String("key")) {
        // Nothing changes in the store here; a result held for one key must not be given for
        // another.
        cle = QStringLiteral("autre");
    } else if (action == QLatin1String("reopen")) {
        // The cache lives on while the context is replaced, so it must notice that its result came
        // from the earlier one.
        store.reopen();
    }
    // Compared with a fresh read in each case: a kept result must be right, not merely quick.
    QCOMPARE(lireEnCache(cle), lire());
    QCOMPARE(calculs, computedAgain ? 2 : 1);
}

namespace {

// What a cached computation reads of the store, and what happens to it
// before it is asked again.
enum class Lecture
{
    guestNames, // fetch of every stay, then one key of each
    guestStays, // one guest's to-many list of stays
    stayIDs,    // fetch, then each stay's id
    pending,    // each stay's pending state
    anyPending, // the context's pending changes
};

} // namespace

void StoreTest::cachedResultHoldsUntilWhatItReadChanges_data()
{
    QTest::addColumn<int>("lecture");
    // Steps before the first computation, then "|", then the steps between
    // the two.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("computedAgain");
    const int noms = int(Lecture::guestNames);
    // The notes are not read by this computation, so neither setting nor saving them may cost a
    // new one.
    QTest::newRow("names, another key saved") << noms << QStringLiteral("notes+save") << false;
    QTest::newRow("names, another key set") << noms << QStringLiteral("notes") << false;
    QTest::newRow("names, another entity saved") << noms << QStringLiteral("client+save") << false;
    QTest::newRow("names, read key set") << noms << QStringLiteral("name") << true;
    QTest::newRow("names, read key saved") << noms << QStringLiteral("name+save") << true;
    // No name has changed, but the set of stays fetched has, and that is part of what was read.
    QTest::newRow("names, stay inserted") << noms << QStringLiteral("insert") << true;
    QTest::newRow("names, stay deleted") << noms << QStringLiteral("delete") << true;
    // A rollback is coarser than a save: it makes the result stale even when the key it restores
    // was not read.
    QTest::newRow("names, another key rolled back") << noms << QStringLiteral("notes+rollback") << true;
    // The link is an attribute of the same stay, yet names do not depend on it.
    QTest::newRow("names, link set") << noms << QStringLiteral("link") << false;
    const int sejours = int(Lecture::guestStays);
    // The list is on the guest's side, although the link is set on the stay; the change must reach
    // both.
    QTest::newRow("guest's stays, link set") << sejours << QStringLiteral("link") << true;
    QTest::newRow("guest's stays, linked stay deleted") << sejours << QStringLiteral("deleteLinked") << true;
    QTest::newRow("guest's stays, another key saved") << sejours << QStringLiteral("notes+save") << false;
    const int ids = int(Lecture::stayIDs);
    // The save replaces the temporary id with the final one, so a text computed before it is out
    // of date. In the next row the new id is a guest's, which was not read.
    QTest::newRow("ids, new stay saved") << ids << QStringLiteral("insert|save") << true;
    QTest::newRow("ids, new guest saved") << ids << QStringLiteral("newClient|save") << false;
    QTest::newRow("ids, another key saved") << ids << QStringLiteral("notes+save") << false;
    const int etat = int(Lecture::pending);
    // Asking whether a record has changes depends on all of its keys, so an edit to the notes
    // counts here.
    QTest::newRow("pending, another key set") << etat << QStringLiteral("notes") << true;
    // The result is the same before and after, yet it is computed again: the state was changed and
    // changed back, and only a new computation can tell.
    QTest::newRow("pending, another key saved") << etat << QStringLiteral("notes+save") << true;
    QTest::newRow("pending, then saved") << etat << QStringLiteral("notes|save") << true;
    // The context's state covers all entities, so a guest's key matters even though no guest was
    // read.
    QTest::newRow("context's pending changes, a guest's key set")
        << int(Lecture::anyPending) << QStringLiteral("client") << true;
}

void StoreTest::cachedResultHoldsUntilWhatItReadChanges()
{
    QFETCH(int, lecture);
    QFETCH(QString, action);
    QFETCH(bool, computedAgain);
    TestStore store;
    ObjectContext& context = store.context();
    Client* client = context.insert<Client>();
    client->setLastName(QStringLiteral("Dupré"));
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 10, 20), QDate(2026, 11, 2));
    // This stay is linked to the guest from the start while r is not, so the link and deletion
    // steps each have a stay to act on.
    Reservation* lie = store.addStay(QStringLiteral("G"), QDate(2027, 3, 20), QDate(2027, 4, 2));
    lie->setClient(client);
    QVERIFY(context.save());

    // Each case touches the store in a single way, so a wrong count points to one kind of
    // dependency.
    auto lire = [&] {
        QStringList lignes;
        switch (Lecture(lecture)) {
        case Lecture::guestNames:
            for (const Reservation* s : context.fetch<Reservation>())
                lignes.append(s->guestName());
            break;
        case Lecture::guestStays:
            for (const Reservation* s : client->reservations())
                lignes.append(s->objectID().uriText());
            break;
        case Lecture::stayIDs:
            for (const Reservation* s : context.fetch<Reservation>())
                lignes.append(s->objectID().uriText());
            break;
        case Lecture::pending:
            for (const Reservation* s : {r, lie})
                lignes.append(s->hasChanges() ? QStringLiteral("changé") : QStringLiteral("enregistré"));
            break;
        case Lecture::anyPending:
            lignes.append(context.hasChanges() ? QStringLiteral("changé") : QStringLiteral("enregistré"));
            break;
        }
        return lignes;
    };
    // Runs the steps joined by + in order: "notes+save" edits the notes, then saves. An unknown
    // word fails the test instead of passing as a step without effect.
    const auto faire = [&](const QString& etapes) {
        for (const QString& etape : etapes.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
            if (etape == QLatin1String("notes"))
                r->setNotes(QStringLiteral("Arrivée tardive"));
            else if (etape == QLatin1String("client"))
                client->setNotes(QStringLiteral("Fidèle"));
            else if (etape == QLatin1String("newClient"))
                context.insert<Client>()->setLastName(QStringLiteral("Martin"));
            else if (etape == QLatin1String("name"))
                r->setGuestName(QStringLiteral("Autre"));
            else if (etape == QLatin1String("insert"))
                store.addStay(QStringLiteral("H"), QDate(2026, 1, 1), QDate(2026, 1, 2));
            else if (etape == QLatin1String("delete"))
                context.deleteObject(r);
            else if (etape == QLatin1String("deleteLinked"))
                context.deleteObject(lie);
            else if (etape == QLatin1String("link"))
                r->setClient(client);
            else if (etape == QLatin1String("save"))
                QVERIFY(context.save());
            else if (etape == QLatin1String("rollback"))
                context.rollback();
            else
                QFAIL("unknown step");
        }
    };
    // Without a bar there is one part, run after the first computation. "insert|save" gives two:
    // the stay is inserted before the computation and saved after it.
    const QStringList parties = action.split(QLatin1Char('|'));
    if (parties.size() == 2)
        faire(parties.first());
    int calculs = 0;
    GenerationCache<int, QStringList> cache;
    auto lireEnCache = [&] {
        return cache.get(context, 0, [&] {
            ++calculs;
            return lire();
        });
    };
    QCOMPARE(lireEnCache(), lire());
    // Exactly one computation, as the comparison value is read around the cache.
    QCOMPARE(calculs, 1);
    faire(parties.last());
    QCOMPARE(lireEnCache(), lire());
    QCOMPARE(calculs, computedAgain ? 2 : 1);
    // Taken again with nothing changed in between, whichever way it went.
    QCOMPARE(lireEnCache(), lire());
    // A result computed again must be held in turn; a cache that stayed stale would count one more
    // here.
    QCOMPARE(calculs, computedAgain ? 2 : 1);
}

void StoreTest::nestedCachesFollowWhatTheInnerOneRead_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("innerTakenFromCache");
    QTest::addColumn<bool>("outerComputedAgain");
    // The outer computation reads the prices itself and the names through
    // the inner cache, which may have been filled before it.
    QTest::newRow("inner name changed, inner cached") << QStringLiteral("name") << true << true;
    QTest::newRow("inner name changed, inner computed") << QStringLiteral("name") << false << true;
    QTest::newRow("outer price changed") << QStringLiteral("price") << true << true;
    QTest::newRow("neither read") << QStringLiteral("notes") << true << false;
    QTest::newRow("neither read, inner computed") << QStringLiteral("notes") << false << false;
}

void StoreTest::nestedCachesFollowWhatTheInnerOneRead()
{
    QFETCH(QString, action);
    QFETCH(bool, innerTakenFromCache);
    QFETCH(bool, outerComputedAgain);
    TestStore store;
    ObjectContext& context = store.context();
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2026, 10, 20), QDate(2026, 11, 2));
    r->setGuestName(QStringLiteral("Martin"));
    r->setTotalPrice(420);
    QVERIFY(context.save());

    // Two separate caches over the same context, each with its own counter.
    GenerationCache<int, QStringList> interne;
    GenerationCache<int, QStringList> externe;
    int calculsInternes = 0;
    int calculsExternes = 0;
    auto noms = [&] {
        return interne.get(context, 0, [&] {
            ++calculsInternes;
            QStringList n;
            for (const Reservation* s : context.fetch<Reservation>())
                n.append(s->guestName());
            return n;
        });
    };
    // Takes the names through the inner cache and the prices from the records, so the outer result
    // rests on both.
    auto lire = [&] {
        QStringList l = noms();
        for (const Reservation* s : context.fetch<Reservation>())
            l.append(QString::number(s->totalPrice()));
        return l;
    };
    auto lireEnCache = [&] {
        return externe.get(context, 0, [&] {
            ++calculsExternes;
            return lire();
        });
    };
    // Fills the inner cache outside any outer computation, when there is nobody yet to pass its
    // dependencies to.
    if (innerTakenFromCache)
        noms();
    const QStringList premiere = lireEnCache(); // before anything fills the inner cache
    // One inner computation in both variants: either the call just above or the one nested in the
    // outer computation.
    QCOMPARE(calculsInternes, 1);
    // The comparison runs the outer reading again without its cache; the inner names come from
    // theirs, so neither count moves.
    QCOMPARE(premiere, lire());
    QCOMPARE(calculsExternes, 1);

    if (action == QLatin1String("name"))
        r->setGuestName(QStringLiteral("Bernard"));
    else if (action == QLatin1String("price"))
        r->setTotalPrice(380);
    else
        r->setNotes(QStringLiteral("Vue sur la mer"));
    // Saving sends the changes through the same path as in the application, and must not hide
    // which keys they touched.
    QVERIFY(context.save());
    // Only the outer cache is asked: it must know what the inner one read.
    const QStringList seconde = lireEnCache();
    QCOMPARE(seconde, lire());
    // The count stays at one when just the notes changed, as neither level had read them.
    QCOMPARE(calculsExternes, outerComputedAgain ? 2 : 1);
}

// The store's connection: a rollback journal deleted after each transaction,
// brought to the disk in full (header, then pages) before the store is
// written: the data folder may be on a USB key or a network volume, whose
// file systems do not all keep the order of writes across a power cut.
void StoreTest::connectionJournalAndFlushes_data()
{
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("journal") << QStringLiteral("journal_mode") << QStringLiteral("delete");
    // SQLite reports its FULL level as 2.
    QTest::newRow("flushes") << QStringLiteral("synchronous") << QStringLiteral("2");
}

void StoreTest::connectionJournalAndFlushes()
{
    QFETCH(QString, pragma);
    QFETCH(QString, attendu);
    TestStore store;
    // Asks on the store's own connection, because synchronous belongs to a connection and another
    // one would answer for itself. The false keeps Qt from opening it if it is closed.
    QSqlQuery q(QSqlDatabase::database(store.context().connectionName(), false));
    QVERIFY(q.exec(QStringLiteral("PRAGMA ") + pragma));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), attendu);
}

// A save that returned is kept by a process killed right after it, before
// it could close anything.
void StoreTest::savedChangeSurvivesAKilledProcess_data()
{
    QTest::addColumn<int>("modification");
    QTest::addColumn<QString>("attendu");
    // The names are joined in descending order, which puts Voyageur before Ancien.
    QTest::newRow("new stay") << 0 << QStringLiteral("Voyageur|Ancien");
    QTest::newRow("changed stay") << 1 << QStringLiteral("Modifié");
    // The one stay is deleted, so no name is left to join.
    QTest::newRow("deleted stay") << 2 << QString();
}

void StoreTest::savedChangeSurvivesAKilledProcess()
{
    QFETCH(int, modification);
    QFETCH(QString, attendu);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
    {
        // Closed at the end of this block, before the fork: an open SQLite connection must not be
        // carried into a child process.
        auto p = TavroPersistence::ouvrirFichier(path);
        QVERIFY(p);
        Reservation* r = p->viewContext().insert<Reservation>();
        r->setGuestName(QStringLiteral("Ancien"));
        QVERIFY(p->viewContext().save());
    }
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // Only the store's own calls: no test macro in the child.
        auto p = TavroPersistence::ouvrirFichier(path);
        bool ok = bool(p);
        if (ok) {
            ObjectContext& c = p->viewContext();
            // value(0) gives a null pointer on an empty list, so a failed read leads to no access
            // below.
            Reservation* ancien = c.fetch<Reservation>().value(0);
            if (modification == 0)
                c.insert<Reservation>()->setGuestName(QStringLiteral("Voyageur"));
            else if (modification == 1 && ancien)
                ancien->setGuestName(QStringLiteral("Modifié"));
            else if (ancien)
                c.deleteObject(ancien);
            // The result decides how the child ends: by exit code after a failure, by the signal
            // after a save that returned true.
            ok = c.save();
        }
        // _exit ends the child at once, without running the exit handlers and buffers it inherited
        // from the test program. SIGKILL cannot be caught, so after a good save no destructor
        // closes the store.
        if (!ok)
            ::_exit(3);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int etat = 0;
    // Waits for the child before the file is opened again, so that the two processes do not hold
    // it together.
    QCOMPARE(::waitpid(enfant, &etat, 0), enfant);
    // Being ended by the signal proves that the save had returned true; any exit code means the
    // child stopped earlier.
    QVERIFY2(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL, "the child did not save");

    // A new opening in the parent, which has no part in what the child held in memory: the names
    // below come from the file.
    auto p = TavroPersistence::ouvrirFichier(path);
    QVERIFY(p);
    QStringList noms;
    for (const Reservation* r : p->viewContext().fetch<Reservation>())
        noms.append(r->guestName());
    // The fetch asks for no order, so the names are sorted before they are joined and compared.
    std::sort(noms.begin(), noms.end(), std::greater<>());
    QCOMPARE(noms.join(QLatin1Char('|')), attendu);
}

#include "tst_store.moc"
