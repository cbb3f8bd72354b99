/*
 * Checks when the demonstration data is inserted into a store, what exactly it contains and what
 * its removal leaves. Tests prepare a TestStore, call the donneesdemo functions with its context
 * and a private UserDefaults, then count or compare the records. The outcome depends on two things
 * together: the state of the store and the flag kCleDejaInseree in the preferences. Failures are
 * provoked with refuserEcriture(), which makes one kind of SQL write fail. The clock is fixed
 * because the demonstration stays are dated from the current time.
 */
#include "ConsoleCapture.h"
#include "RawSql.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/DonneesDemo.h"
#include "model/GiteBootstrap.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
// Sorted by position, so that index 0 is the owner's first accommodation and index 1 the one added
// by the demonstration.
QList<Settings*> gitesParOrdre(ObjectContext& ctx)
{
    return ctx.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
}
} // namespace

class DemoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newStoreGetsTheDemonstration();
    void otherNameIsKeptAndStudioComesAfter();
    void twoAccommodationsSettleTheQuestion();
    void existingStayCountsGuests();
    void flagSetAndPristineStoreInsertsAgain();
    void flagSetAndTrailingSpaceInsertsNothing();
    void failedSaveKeepsTheFlagUnset();
    void failedRemovalReportsTheError();
    void removalDeletesOnlyTheDemonstration();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
};

// Runs before each test: new preferences, hence no flag, and a clock stopped on 4 May 2026 at
// 10:30.
void DemoTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("defaults.json")));
    appclock::setNowForTesting(QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
}

void DemoTest::cleanup()
{
    appclock::setNowForTesting({});
    // The preferences go before the temporary folder that holds their file.
    m_defaults.reset();
    m_dir.reset();
}

// The reference case. A store fresh from GiteBootstrap counts as blank although it already holds
// one accommodation, and the demonstration reuses that record instead of adding two.
void DemoTest::newStoreGetsTheDemonstration()
{
    TestStore store;
    GiteBootstrap::run(store.context());
    QVERIFY(donneesdemo::baseEstVierge(store.context()));
    ConsoleCapture capture;
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    QCOMPARE(
        capture.output,
        (QStringList{
            QStringLiteral("🔄 Base de données vide détectée : Injection des données de démonstration..."),
            QStringLiteral(
                "✅ Données de démonstration (clients, gîtes, réservations) insérées et sauvegardées avec succès !"),
        }));
    QVERIFY(m_defaults->boolean(donneesdemo::kCleDejaInseree));

    // Reopening makes the checks below read what was written to the file, not objects still in
    // memory. Records are fetched after this point for the same reason.
    store.reopen();
    ObjectContext& ctx = store.context();
    const QList<Settings*> gites = gitesParOrdre(ctx);
    QCOMPARE(gites.size(), 2);
    QCOMPARE(gites[0]->giteName(), QStringLiteral("Le Gîte"));
    QCOMPARE(gites[0]->sortOrder(), 0);
    QCOMPARE(gites[0]->maxCapacity(), 4);
    QCOMPARE(gites[0]->colorKey(), QStringLiteral("orange"));
    QCOMPARE(gites[1]->giteName(), QStringLiteral("Le Studio"));
    QCOMPARE(gites[1]->sortOrder(), 1);
    QCOMPARE(gites[1]->maxCapacity(), 2);
    QCOMPARE(gites[1]->colorKey(), QStringLiteral("blue"));
    QVERIFY(!gites[1]->giteID().isEmpty());
    // Stays refer to their accommodation by giteID, so a shared identifier would mix the stays of
    // both.
    QVERIFY(gites[1]->giteID() != gites[0]->giteID());

    // Fetched without an order and expected in that of emailsDemo(). The client indexes in the
    // table below depend on it.
    const QList<Client*> clients = ctx.fetch<Client>();
    QCOMPARE(clients.size(), 4);
    QStringList emails;
    for (const Client* c : clients)
        emails.append(c->email());
    QCOMPARE(emails, donneesdemo::emailsDemo());
    // Four guests but three stays: the last guest has none.
    QVERIFY(clients[3]->reservations().isEmpty());

    // Sorting by start date lines the stays up with the rows of the table, whose offsets rise: 5,
    // 15, 25.
    const QList<Reservation*> sejours = ctx.fetch<Reservation>(
        {.lessThan = [](const Reservation& a, const Reservation& b) { return a.startDate() < b.startDate(); }});
    QCOMPARE(sejours.size(), 3);
    const QDateTime now = appclock::now();
    // One expected stay. client is an index into clients; debut and fin are days counted from the
    // fixed clock.
    struct Attendu
    {
        int client;
        Settings* gite;
        int debut, fin;
        QString status, source;
        double total, taxe, acompte;
        bool paye;
        QString mode;
    };
    // The first row, days 5 to 12, runs from 9 to 16 May 2026; the last, days 25 to 30, from 29
    // May to 3 June.
    const QList<Attendu> attendus = {
        {0, gites[0], 5, 12, QStringLiteral("Confirmée"), QStringLiteral("Direct"), 560, 12, 150, false,
         QStringLiteral("Virement")},
        {1, gites[1], 15, 20, QStringLiteral("Confirmée"), QStringLiteral("Airbnb"), 350, 8, 350, true,
         QStringLiteral("Carte bancaire")},
        {2, gites[0], 25, 30, QStringLiteral("En attente"), QStringLiteral("Direct"), 450, 10, 0, false,
         QStringLiteral("Non renseigné")},
    };
    for (int i = 0; i < 3; ++i) {
        const Reservation* r = sejours[i];
        const Attendu& a = attendus[i];
        QCOMPARE(r->client(), clients[a.client]);
        // The stay carries its own copy of the guest's name, as first name, space, last name,
        // beside the link to the client.
        QCOMPARE(r->guestName(), clients[a.client]->firstName() + QLatin1Char(' ') + clients[a.client]->lastName());
        QCOMPARE(r->giteID(), a.gite->giteID());
        // addDays() keeps the time of day, so the stays begin and end at 10:30, not at midnight.
        QCOMPARE(r->startDate(), now.addDays(a.debut));
        QCOMPARE(r->endDate(), now.addDays(a.fin));
        QCOMPARE(r->status(), a.status);
        QCOMPARE(r->source(), a.source);
        QCOMPARE(r->totalPrice(), a.total);
        QCOMPARE(r->taxeSejour(), a.taxe);
        QCOMPARE(r->montantAcompte(), a.acompte);
        QCOMPARE(r->isPaid(), a.paye);
        QCOMPARE(r->paymentMethod(), a.mode);
        // Fields the demonstration leaves unset. Even the stays with a deposit have no deposit
        // date.
        QCOMPARE(r->nbAdultes(), 0);
        QVERIFY(r->saison().isNull());
        QVERIFY(!r->dateAcompte().isValid());
    }
}

// An accommodation the owner has named keeps its name, capacity and colour. Only one still bearing
// the default name is turned into "Le Gîte".
void DemoTest::otherNameIsKeptAndStudioComesAfter()
{
    TestStore store;
    Settings* mien = store.addGite(QStringLiteral("La Bergerie"), 3);
    mien->setMaxCapacity(9);
    mien->setColorKey(QStringLiteral("teal"));
    QVERIFY(store.context().save());
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    const QList<Settings*> gites = gitesParOrdre(store.context());
    QCOMPARE(gites.size(), 2);
    QCOMPARE(gites[0]->giteName(), QStringLiteral("La Bergerie"));
    QCOMPARE(gites[0]->maxCapacity(), 9);
    QCOMPARE(gites[0]->colorKey(), QStringLiteral("teal"));
    QCOMPARE(gites[1]->giteName(), QStringLiteral("Le Studio"));
    // One more than the highest position in use: 3 + 1 = 4. A fixed position of 1 would put the
    // studio before the owner's accommodation.
    QCOMPARE(gites[1]->sortOrder(), 4);
    QCOMPARE(store.context().count<Reservation>(), 3);
}

// Two accommodations are taken as the owner's own work, even without guests or stays. Nothing is
// inserted or printed, yet the flag is set.
void DemoTest::twoAccommodationsSettleTheQuestion()
{
    TestStore store;
    store.addGite(QStringLiteral("A"));
    store.addGite(QStringLiteral("B"), 1);
    QVERIFY(store.context().save());
    ConsoleCapture capture;
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    QVERIFY(capture.output.isEmpty());
    QCOMPARE(store.context().count<Settings>(), 2);
    QCOMPARE(store.context().count<Client>(), 0);
    QVERIFY(m_defaults->boolean(donneesdemo::kCleDejaInseree));
}

// A single stay is enough to prevent the insertion, even when the accommodation still has its
// default name.
void DemoTest::existingStayCountsGuests()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Mon Hébergement"));
    store.addStay(g->giteID(), QDate(2026, 6, 1), QDate(2026, 6, 4));
    QVERIFY(store.context().save());
    ConsoleCapture capture;
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    // The message counts guests, not stays. The stay was added without a guest, hence 0 although
    // the store is not empty.
    QCOMPARE(capture.output,
             QStringList{QStringLiteral(
                 "ℹ️ La base de données contient déjà 0 client(s). Pas d'injection nécessaire.")});
    QVERIFY(m_defaults->boolean(donneesdemo::kCleDejaInseree));
    QCOMPARE(store.context().count<Reservation>(), 1);
}

// The flag alone does not prevent the insertion: a store that is still blank is filled again,
// giving the same 2, 4 and 3 records as the first time.
void DemoTest::flagSetAndPristineStoreInsertsAgain()
{
    TestStore store;
    GiteBootstrap::run(store.context());
    m_defaults->setBoolean(donneesdemo::kCleDejaInseree, true);
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    QCOMPARE(store.context().count<Settings>(), 2);
    QCOMPARE(store.context().count<Client>(), 4);
    QCOMPARE(store.context().count<Reservation>(), 3);
}

void DemoTest::flagSetAndTrailingSpaceInsertsNothing()
{
    TestStore store;
    store.addGite(QStringLiteral("Mon Hébergement "));
    QVERIFY(store.context().save());
    // The blank test compares the name exactly, so one trailing space makes the store the owner's.
    // With the flag set, nothing is then inserted.
    QVERIFY(!donneesdemo::baseEstVierge(store.context()));
    m_defaults->setBoolean(donneesdemo::kCleDejaInseree, true);
    ConsoleCapture capture;
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    QVERIFY(capture.output.isEmpty());
    QCOMPARE(store.context().count<Settings>(), 1);
    QCOMPARE(store.context().count<Client>(), 0);

    // Without the flag the same store is filled, and its blank-ended default
    // name is replaced, since trimmed it is the default name.
    m_defaults->remove(donneesdemo::kCleDejaInseree);
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    QCOMPARE(gitesParOrdre(store.context()).first()->giteName(), QStringLiteral("Le Gîte"));
}

void DemoTest::failedSaveKeepsTheFlagUnset()
{
    TestStore store;
    GiteBootstrap::run(store.context());
    // Set after the bootstrap, whose own save must succeed. From here on, inserting a Client row
    // fails with the "disque plein" error looked for below.
    testsupport::refuserEcriture(store.path(), QStringLiteral("INSERT ON Client"));
    ConsoleCapture capture;
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    // The opening line and the error, with no success line after them.
    QCOMPARE(capture.output.size(), 2);
    QVERIFY(capture.output.last().startsWith(
        QStringLiteral("❌ Erreur lors de la vérification ou de l'insertion de démo : ")));
    QVERIFY(capture.output.last().contains(QStringLiteral("disque plein")));
    // The flag is set only once the save has succeeded, so a failed attempt does not pass for a
    // finished one.
    QVERIFY(!m_defaults->contains(donneesdemo::kCleDejaInseree));
    // The records stay in the context, unsaved.
    QCOMPARE(store.context().count<Client>(), 4);
    QVERIFY(store.context().hasChanges());
}

void DemoTest::failedRemovalReportsTheError()
{
    TestStore store;
    GiteBootstrap::run(store.context());
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    // The insertion has just set the flag. It is cleared so that its absence after the failure
    // shows the removal did not set it.
    m_defaults->remove(donneesdemo::kCleDejaInseree);
    testsupport::refuserEcriture(store.path(), QStringLiteral("DELETE ON Client"));
    QString erreur;
    QVERIFY(!donneesdemo::supprimerDonneesDemo(store.context(), *m_defaults, &erreur));
    QVERIFY(erreur.contains(QStringLiteral("disque plein")));
    QVERIFY(!m_defaults->contains(donneesdemo::kCleDejaInseree));
    // The failed deletions are still pending in the context; rolling back brings all 4 guests and
    // 3 stays back.
    store.context().rollback();
    QCOMPARE(store.context().count<Client>(), 4);
    QCOMPARE(store.context().count<Reservation>(), 3);
}

// Removal recognises demonstration guests by their e-mail address and takes their stays with them.
// Everything else, accommodations included, is left in place.
void DemoTest::removalDeletesOnlyTheDemonstration()
{
    TestStore store;
    GiteBootstrap::run(store.context());
    donneesdemo::injecterDonneesDemo(store.context(), *m_defaults);
    // A real guest and stay of the owner stay; so does a stay without guest.
    Client* vrai = store.context().insert<Client>();
    vrai->setEmail(QStringLiteral("owner.guest@example.org"));
    const QString giteID = gitesParOrdre(store.context()).first()->giteID();
    Reservation* sienne = store.addStay(giteID, QDate(2026, 9, 1), QDate(2026, 9, 5));
    sienne->setClient(vrai);
    store.addStay(giteID, QDate(2026, 10, 1), QDate(2026, 10, 5));
    // The addresses are compared ignoring case.
    store.context().fetch<Client>().first()->setEmail(donneesdemo::emailsDemo().first().toUpper());
    QVERIFY(store.context().save());
    // Cleared so that the check after the removal proves the removal itself sets the flag. That
    // keeps the demonstration from being taken as never inserted.
    m_defaults->remove(donneesdemo::kCleDejaInseree);

    QString erreur;
    QVERIFY(donneesdemo::supprimerDonneesDemo(store.context(), *m_defaults, &erreur));
    QVERIFY(m_defaults->boolean(donneesdemo::kCleDejaInseree));
    store.reopen();
    // Both accommodations stay, as the owner may have attached stays of their own to them; here
    // two are attached to the first.
    QCOMPARE(store.context().count<Settings>(), 2);
    const QList<Client*> clients = store.context().fetch<Client>();
    QCOMPARE(clients.size(), 1);
    QCOMPARE(clients.first()->email(), QStringLiteral("owner.guest@example.org"));
    // Of 5 stays, the 3 of the demonstration are gone. The two left are the owner's: one with a
    // guest, one without.
    QCOMPARE(store.context().count<Reservation>(), 2);
}

TAVRONIK_TEST_MAIN_GUILESS(DemoTest)
#include "tst_demo.moc"
