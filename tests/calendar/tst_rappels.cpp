// The payment reminders: which stays get one, when, with which text, and how
// the pending set follows the saves of the store.
#include "RecordingNotifications.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/IdentifiantSejour.h"
#include "calendar/RappelsReglement.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"

#include <QElapsedTimer>
#include <QTimeZone>

#include <algorithm>
#include <numeric>
#include <random>

namespace {
// Every stay of these tests belongs to this accommodation. The country preference is stored under
// "pays_" plus this ID, so the test that writes it and cleanup() must build the key from the same
// constant.
const QString kGite = QStringLiteral("GITE-1");

// The year is fixed at 2026 and the result is in the system's local time: le(6, 10, 18) is 10 June
// 2026 at 18:00.
QDateTime le(int mois, int jour, int heure, int minute = 0)
{
    return QDateTime(QDate(2026, mois, jour), QTime(heure, minute));
}

// The money text: U+00A0 before the symbol.
QString montant(const QString& chiffres, const QString& symbole = QStringLiteral("€"))
{
    // With "300,00" and the default symbol this gives 300,00, a no-break space, then €. An
    // ordinary space in the expected text would make the comparison fail.
    return chiffres + QChar(0x00A0) + symbole;
}

// Adds a stay of three nights with nothing paid and no deposit. It is left unsaved so that a test
// can still change it; each caller saves the store before asking for reminders.
Reservation* sejourImpaye(TestStore& store, const QDate& arrivee, double total = 300)
{
    Reservation* r = store.addStay(kGite, arrivee, arrivee.addDays(3));
    r->setTotalPrice(total);
    return r;
}
} // namespace

// Each test builds its own store. What they share is state of the whole process: the test clock,
// the standard defaults and the country cache, which is why cleanup() has to put all three back.
class RappelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void whoGetsAReminder_data();
    void whoGetsAReminder();
    void textNamesTheGuestInTheAccommodationsCurrency_data();
    void textNamesTheGuestInTheAccommodationsCurrency();
    void fiftyEarliestOfSixty();
    void eveOfAChangeOfSummerTime_data();
    void eveOfAChangeOfSummerTime();
    void passReplacesOnlyOurRequests();
    void paidStayLosesItsReminderOneSecondAfterTheLastSave();
    void reminderDueWhileClosedIsShownAtTheNextStart();
};

// Qt Test runs this after every test and every data row, also when a check failed halfway, so a
// test need not restore anything itself.
void RappelsTest::cleanup()
{
    appclock::setNowForTesting({});
    // The preference goes first and the cache after it. In the other order, a read between the two
    // could fill the cache again with the country about to be removed.
    UserDefaults::standard().remove(QStringLiteral("pays_") + kGite);
    cachepays::reinitialiserCachePays();
}

// The rows vary one condition at a time around a stay of 300 arriving on 11 June, whose reminder
// falls on 10 June at 18:00.
void RappelsTest::whoGetsAReminder_data()
{
    QTest::addColumn<QDateTime>("maintenant");
    QTest::addColumn<QDate>("arrivee");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("acompteRecu");
    QTest::addColumn<QString>("statut");
    // "0,00" is not empty, so it stands for a reminder about a zero amount and not for the absence
    // of one.
    QTest::addColumn<QString>("source");
    // Empty: no reminder; else the amount of its text.
    QTest::addColumn<QString>("du");

    const QDate demain(2026, 6, 11);
    const QString confirmee = QStringLiteral("Confirmée");
    const QString direct = QStringLiteral("Direct");
    // One minute before the moment of the reminder, the request is still made.
    QTest::newRow("tomorrow, pass at 17:59")
        << le(6, 10, 17, 59) << demain << 300.0 << false << 0.0 << false << confirmee << direct << "300,00";
    // The moment must lie strictly after the pass: at 18:00 sharp it no longer counts as ahead.
    QTest::newRow("tomorrow, pass at 18:00")
        << le(6, 10, 18) << demain << 300.0 << false << 0.0 << false << confirmee << direct << "";
    QTest::newRow("tomorrow, pass at 21:00")
        << le(6, 10, 21) << demain << 300.0 << false << 0.0 << false << confirmee << direct << "";
    QTest::newRow("arrives today") << le(6, 11, 8) << demain << 300.0 << false << 0.0 << false << confirmee << direct
                                   << "";
    // Arrival on 17 June, reminder on 16 June at 18:00. A pass later than 18:00 rules out a
    // reminder of the same day, not those of later days.
    QTest::newRow("in a week, pass at night")
        << le(6, 10, 23, 30) << demain.addDays(6) << 300.0 << false << 0.0 << false << confirmee << direct << "300,00";
    QTest::newRow("total 0") << le(6, 10, 9) << demain << 0.0 << false << 0.0 << false << confirmee << direct << "";
    QTest::newRow("cancelled") << le(6, 10, 9) << demain << 300.0 << false << 0.0 << false << QStringLiteral("Annulée")
                               << direct << "";
    // The status is compared without regard to case, the accented É included.
    QTest::newRow("cancelled in capitals")
        << le(6, 10, 9) << demain << 300.0 << false << 0.0 << false << QStringLiteral("ANNULÉE") << direct << "";
    // A stay from a paying platform gets no reminder although it is unpaid, and the lower-case
    // spelling is recognised too.
    QTest::newRow("paying platform") << le(6, 10, 9) << demain << 300.0 << false << 0.0 << false << confirmee
                                     << QStringLiteral("airbnb") << "";
    QTest::newRow("paid, deposit received")
        << le(6, 10, 9) << demain << 300.0 << true << 100.0 << true << confirmee << direct << "";
    QTest::newRow("paid, no deposit") << le(6, 10, 9) << demain << 300.0 << true << 0.0 << false << confirmee << direct
                                      << "";
    // Being marked paid does not cover a deposit without a date of receipt: the deposit of 100 is
    // due, not the total of 300.
    QTest::newRow("paid, deposit never received")
        << le(6, 10, 9) << demain << 300.0 << true << 100.0 << false << confirmee << direct << "100,00";
    // 300 less the 100 received leaves 200.
    QTest::newRow("unpaid, deposit received")
        << le(6, 10, 9) << demain << 300.0 << false << 100.0 << true << confirmee << direct << "200,00";
    // 300 less 300 leaves nothing, yet the reminder is made because the stay is not marked paid.
    // The list of stays to check differs here: it leaves out a stay whose deposit equals the
    // total.
    QTest::newRow("unpaid, deposit received is the total: no minimum")
        << le(6, 10, 9) << demain << 300.0 << false << 300.0 << true << confirmee << direct << "0,00";
}

// The moment of the pass is handed over as an argument, so the rows need no test clock.
void RappelsTest::whoGetsAReminder()
{
    QFETCH(QDateTime, maintenant);
    QFETCH(QDate, arrivee);
    QFETCH(double, total);
    QFETCH(bool, paye);
    QFETCH(double, acompte);
    QFETCH(bool, acompteRecu);
    QFETCH(QString, statut);
    QFETCH(QString, source);
    QFETCH(QString, du);

    TestStore store;
    Reservation* r = sejourImpaye(store, arrivee, total);
    r->setIsPaid(paye);
    // The amount alone does not make a deposit received. That depends on the date set below, which
    // the rows with acompteRecu false leave out.
    r->setMontantAcompte(acompte);
    if (acompteRecu)
        r->setDateAcompte(arrivee.addDays(-30).startOfDay());
    r->setStatus(statut);
    r->setSource(source);
    QVERIFY(store.context().save());

    const QList<NotificationRequest> rappels = rappelsreglement::rappelsAPlanifier(store.context(), maintenant);
    if (du.isEmpty()) {
        QVERIFY(rappels.isEmpty());
        return;
    }
    QCOMPARE(rappels.size(), 1);
    const NotificationRequest& n = rappels.first();
    // The prefix is spelled out here, whereas the later tests use kPrefixeReglement. A changed
    // constant therefore shows up in this test.
    QCOMPARE(n.identifier, QStringLiteral("tavronik-reglement-") + uidEvenement(r->objectID()));
    QCOMPARE(n.title, QStringLiteral("Règlement à vérifier · arrivée demain"));
    QVERIFY2(n.body.startsWith(QStringLiteral("Voyageur : ") + montant(du) + QStringLiteral(" restent à percevoir. ")),
             qPrintable(n.body));
    QVERIFY(n.sound);
    // Always 18:00 on the day before arrival, whatever the hour of the pass.
    QCOMPARE(n.trigger, QDateTime(arrivee.addDays(-1), QTime(18, 0)));
}

void RappelsTest::textNamesTheGuestInTheAccommodationsCurrency_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("avecClient");
    // A variant, so that a row can say "no name at all" with an invalid value, which becomes a
    // null string below.
    QTest::addColumn<QVariant>("nomSaisi");
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QString>("corps");

    const QString suite =
        QStringLiteral(" restent à percevoir. Cochez « Payé » dans la réservation si c'est réglé, sinon "
                       "pensez à relancer le client.");
    // The name of the guest record wins over the one typed in the stay. 1234.5 is written with
    // U+202F between the thousands and with two decimals.
    QTest::newRow("guest record, France")
        << "Anne"
        << "Dupré" << true << QVariant(QStringLiteral("Ignoré")) << "france"
        << QStringLiteral("Anne Dupré : ") + montant(QStringLiteral("1\u202F234,50")) + suite;
    // A space and a tab count as empty names, so a guest record alone is not enough to replace the
    // typed name.
    QTest::newRow("empty names fall back to the typed name, Switzerland")
        << " "
        << "\t" << true << QVariant(QStringLiteral("M. Keller")) << "suisse"
        << QStringLiteral("M. Keller : ") + montant(QStringLiteral("1\u202F234,50"), QStringLiteral("CHF")) + suite;
    QTest::newRow("no guest, no name, Québec")
        << ""
        << "" << false << QVariant() << "quebec"
        << QStringLiteral("Client : ") + montant(QStringLiteral("1\u202F234,50"), QStringLiteral("$CA")) + suite;
}

void RappelsTest::textNamesTheGuestInTheAccommodationsCurrency()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(bool, avecClient);
    QFETCH(QVariant, nomSaisi);
    QFETCH(QString, pays);
    QFETCH(QString, corps);

    UserDefaults::standard().setString(QStringLiteral("pays_") + kGite, pays);
    // The country may already be cached from an earlier row. Without this reset the new preference
    // could go unread and the currency would be the wrong one.
    cachepays::reinitialiserCachePays();
    TestStore store;
    Reservation* r = sejourImpaye(store, QDate(2026, 6, 20), 1234.5);
    r->setGuestName(nomSaisi.isValid() ? nomSaisi.toString() : QString());
    if (avecClient) {
        Client* c = store.context().insert<Client>();
        c->setFirstName(prenom);
        c->setLastName(nom);
        r->setClient(c);
    }
    QVERIFY(store.context().save());
    appclock::setNowForTesting(le(6, 10, 9));
    const QList<NotificationRequest> rappels = rappelsreglement::rappelsAPlanifier(store.context(), appclock::now());
    QCOMPARE(rappels.size(), 1);
    QCOMPARE(rappels.first().body, corps);
}

// Sixty stays arrive on consecutive days from 1 July to 29 August; the pass must keep the first
// fifty, in order of arrival.
void RappelsTest::fiftyEarliestOfSixty()
{
    TestStore store;
    std::vector<int> jours(60);
    std::iota(jours.begin(), jours.end(), 0);
    // Inserted in shuffled order, so a result in order of insertion fails. The fixed seed makes a
    // failure repeatable.
    std::shuffle(jours.begin(), jours.end(), std::mt19937(7));
    for (int j : jours) {
        Reservation* r = sejourImpaye(store, QDate(2026, 7, 1).addDays(j));
        // The guest is named after the day's offset, which lets the text of a reminder tell which
        // stay it belongs to.
        r->setGuestName(QString::number(j));
    }
    // Earlier stays that produce no request take no place among the 50.
    for (int j = 0; j < 5; ++j) {
        Reservation* paye = sejourImpaye(store, QDate(2026, 6, 20).addDays(j));
        paye->setIsPaid(true);
    }
    QVERIFY(store.context().save());

    const QList<NotificationRequest> rappels = rappelsreglement::rappelsAPlanifier(store.context(), le(6, 10, 9));
    QCOMPARE(rappels.size(), rappelsreglement::kMaximumRappels);
    // Position i must hold the stay arriving i days after 1 July, with its reminder the day
    // before: 30 June for i = 0, 18 August for i = 49.
    for (int i = 0; i < rappels.size(); ++i) {
        QVERIFY2(rappels[i].body.startsWith(QString::number(i) + QStringLiteral(" : ")), qPrintable(rappels[i].body));
        QCOMPARE(rappels[i].trigger.date(), QDate(2026, 7, 1).addDays(i - 1));
    }
}

// 18:00 in Paris is 16:00 UTC in summer time and 17:00 UTC in winter time. Counting 18 elapsed
// hours from midnight would give 19:00 on the short day and 17:00 on the long one, which these
// rows catch.
void RappelsTest::eveOfAChangeOfSummerTime_data()
{
    QTest::addColumn<QDate>("arrivee");
    QTest::addColumn<QDateTime>("momentUTC");
    // Europe/Paris: summer time starts on 29 March 2026 (a 23-hour day) and
    // ends on 25 October 2026 (25 hours).
    QTest::newRow("eve is the short day") << QDate(2026, 3, 30) << QDateTime(QDate(2026, 3, 29), QTime(16, 0), Qt::UTC);
    QTest::newRow("arrival on the short day")
        << QDate(2026, 3, 29) << QDateTime(QDate(2026, 3, 28), QTime(17, 0), Qt::UTC);
    QTest::newRow("eve is the long day") << QDate(2026, 10, 26)
                                         << QDateTime(QDate(2026, 10, 25), QTime(17, 0), Qt::UTC);
    QTest::newRow("arrival on the long day")
        << QDate(2026, 10, 25) << QDateTime(QDate(2026, 10, 24), QTime(16, 0), Qt::UTC);
}

void RappelsTest::eveOfAChangeOfSummerTime()
{
    QFETCH(QDate, arrivee);
    QFETCH(QDateTime, momentUTC);
    // The UTC moments of the rows hold for this zone alone, so a wrong zone is reported here
    // before any hour is compared.
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Paris"));

    TestStore store;
    sejourImpaye(store, arrivee);
    QVERIFY(store.context().save());
    const QDateTime maintenant(arrivee.addDays(-1), QTime(17, 59));
    const QList<NotificationRequest> rappels = rappelsreglement::rappelsAPlanifier(store.context(), maintenant);
    QCOMPARE(rappels.size(), 1);
    QCOMPARE(rappels.first().trigger.date(), arrivee.addDays(-1));
    QCOMPARE(rappels.first().trigger.time(), QTime(18, 0));
    // The trigger keeps a local date and time, checked above; this checks the instant it is turned
    // into.
    QCOMPARE(NotificationCentre::momentOf(rappels.first().trigger).toUTC(), momentUTC);
}

void RappelsTest::passReplacesOnlyOurRequests()
{
    appclock::setNowForTesting(le(6, 10, 9));
    RecordingNotificationCentre centre;
    const NotificationRequest autre{QStringLiteral("autre-chose"), QStringLiteral("t"), QStringLiteral("b"), true,
                                    le(6, 30, 9)};
    // The prefix is matched case-sensitively.
    const NotificationRequest casse{QStringLiteral("Tavronik-Reglement-x"), QStringLiteral("t"), QStringLiteral("b"),
                                    true, le(6, 30, 9)};
    // Carries our prefix but matches no stay of the store, so the first pass must remove it.
    const NotificationRequest ancien{QStringLiteral("tavronik-reglement-resa-ancien"), QStringLiteral("t"),
                                     QStringLiteral("b"), true, le(6, 30, 9)};
    for (const NotificationRequest& r : {autre, casse, ancien})
        centre->addRequest(r);

    TestStore store;
    // Inserted first but arriving last: the expected order idB, idA follows the moment of the
    // reminder, not the insertion.
    Reservation* a = sejourImpaye(store, QDate(2026, 6, 15));
    Reservation* b = sejourImpaye(store, QDate(2026, 6, 12));
    QVERIFY(store.context().save());
    const QString idA = rappelsreglement::kPrefixeReglement + uidEvenement(a->objectID());
    const QString idB = rappelsreglement::kPrefixeReglement + uidEvenement(b->objectID());

    rappelsreglement::PlanificateurRappels planificateur(store.context(), *centre);
    planificateur.demarrer();
    // The two foreign requests keep their place at the head, and ours are added behind them.
    QCOMPARE(identifiers(centre->pendingRequests()), (QStringList{autre.identifier, casse.identifier, idB, idA}));
    // The same identifiers at the next pass; nothing is shown.
    planificateur.planifier();
    QCOMPARE(identifiers(centre->pendingRequests()), (QStringList{autre.identifier, casse.identifier, idB, idA}));
    QVERIFY(centre.poster.posted.isEmpty());

    // No stay left to remind: ours go, the others stay.
    store.context().deleteObject(a);
    store.context().deleteObject(b);
    QVERIFY(store.context().save());
    // The pass is called directly, so the test need not wait for the one that follows a save.
    planificateur.planifier();
    QCOMPARE(identifiers(centre->pendingRequests()), (QStringList{autre.identifier, casse.identifier}));
}

void RappelsTest::paidStayLosesItsReminderOneSecondAfterTheLastSave()
{
    appclock::setNowForTesting(le(6, 10, 9));
    RecordingNotificationCentre centre;
    TestStore store;
    Reservation* r = sejourImpaye(store, QDate(2026, 6, 15));
    Reservation* autre = sejourImpaye(store, QDate(2026, 6, 16));
    QVERIFY(store.context().save());
    rappelsreglement::PlanificateurRappels planificateur(store.context(), *centre);
    planificateur.demarrer();
    planificateur.demarrer(); // a second start adds no second observer
    QCOMPARE(centre->pendingRequests().size(), 2);
    const QString id = rappelsreglement::kPrefixeReglement + uidEvenement(r->objectID());

    // Two saves half a second apart: one pass, a second after the last one.
    r->setNotes(QStringLiteral("appel"));
    QVERIFY(store.context().save());
    // The save changed only the notes, and still a pass is pending: the planner does not look at
    // what was saved.
    QVERIFY(planificateur.passeEnAttente());
    // Shorter than the delay, so the second save comes while the first pass is still waiting.
    QTest::qWait(500);
    r->setIsPaid(true);
    r->setMontantAcompte(100);
    // Without this date the deposit of 100 would still be due and the reminder would stay.
    r->setDateAcompte(le(5, 1, 9));
    QElapsedTimer depuisDerniere;
    // Started before the save, so the time measured cannot come out shorter than the real wait.
    depuisDerniere.start();
    QVERIFY(store.context().save());
    // This is 700 ms after the second save but at least 1200 ms after the first. A delay still
    // counted from the first save would have run out, and the reminder would be gone.
    QTest::qWait(700);
    QVERIFY(identifiers(centre->pendingRequests()).contains(id));
    QTRY_VERIFY_WITH_TIMEOUT(!identifiers(centre->pendingRequests()).contains(id), 3000);
    // A coarse timer may end up to 5 % early.
    QVERIFY(depuisDerniere.elapsed() >= rappelsreglement::kDelaiApresEnregistrementMs * 95 / 100);
    QCOMPARE(identifiers(centre->pendingRequests()),
             QStringList{rappelsreglement::kPrefixeReglement + uidEvenement(autre->objectID())});
    QVERIFY(!planificateur.passeEnAttente());
}

void RappelsTest::reminderDueWhileClosedIsShownAtTheNextStart()
{
    // One minute before the reminder of a stay arriving on 11 June, so the request is still made.
    appclock::setNowForTesting(le(6, 10, 17, 59));
    RecordingNotificationCentre centre;
    TestStore store;
    sejourImpaye(store, QDate(2026, 6, 11));
    QVERIFY(store.context().save());
    {
        // The planner refers to the store's context. The inner block ends its life before the
        // store is opened again.
        rappelsreglement::PlanificateurRappels planificateur(store.context(), *centre);
        planificateur.demarrer();
    }
    QCOMPARE(centre->pendingRequests().size(), 1);
    // A copy, taken before the restart empties the pending set.
    const NotificationRequest attendu = centre->pendingRequests().first();

    // Closed at 17:59, opened again at 18:30: shown at start, and the pass of
    // the start builds none for a moment already gone.
    appclock::setNowForTesting(le(6, 10, 18, 30));
    store.reopen();
    centre.restart();
    QCOMPARE(centre.poster.posted, QList<NotificationRequest>{attendu});
    rappelsreglement::PlanificateurRappels planificateur(store.context(), *centre);
    planificateur.demarrer();
    QVERIFY(centre->pendingRequests().isEmpty());
    // Still one: the pass at start does not show the reminder a second time.
    QCOMPARE(centre.poster.posted.size(), 1);
}

TAVRONIK_TEST_MAIN_GUILESS(RappelsTest)
#include "tst_rappels.moc"
