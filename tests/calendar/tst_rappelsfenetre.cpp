/*
 * Checks the list of stays whose payment is still to be verified, from the choice of the stays to
 * the actions offered on a row. Stays put into a temporary store go through sejoursAVerifier(),
 * and FenetreRappels turns those it keeps into rows that follow the saves of the store. Marking a
 * row paid writes to the store and can fail; a reminder only drafts an e-mail, which a recording
 * launcher catches. All day limits depend on a test clock fixed at 14:00 on 10 March 2026, which
 * init() sets before each test along with empty defaults and a fresh country cache.
 */
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/FenetreRappels.h"
#include "calendar/SejoursAVerifier.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Tuesday 10 March 2026, 14:00, Paris.
const QDateTime kMaintenant(QDate(2026, 3, 10), QTime(14, 0));

// An unpaid stay of 500 with no deposit, arriving at that instant.
Reservation* impaye(TestStore& store, const QDateTime& arrivee, const QString& nom = QStringLiteral("Voyageur"))
{
    Reservation* r = store.context().insert<Reservation>();
    r->setGiteID(QStringLiteral("G1"));
    r->setGuestName(nom);
    // An invalid arrival is accepted and then leaves the departure unset, as no day can be counted
    // from it. The stay is not saved here.
    r->setStartDate(arrivee);
    if (arrivee.isValid())
        r->setEndDate(arrivee.addDays(3));
    r->setStatus(QStringLiteral("Confirmée"));
    r->setTotalPrice(500);
    return r;
}

// Keeps the order of the list, so one comparison checks both which stays are there and how they
// are sorted.
QStringList noms(const QList<Reservation*>& sejours)
{
    QStringList n;
    for (const Reservation* r : sejours)
        n.append(r->guestName());
    return n;
}

// Reads the name shown in the row, which can differ from the stay's own: it may come from the
// guest record or be the fallback "Client".
QStringList noms(const QList<LigneRappel>& lignes)
{
    QStringList n;
    for (const LigneRappel& l : lignes)
        n.append(l.nomSalutation);
    return n;
}

// Records the drafts instead of starting the mail application.
struct Messagerie
{
    // The launcher keeps a pointer to this object, so the object must stay where it is while tests
    // send drafts. Returning true reports the draft as opened.
    Messagerie()
    {
        maildraft::definirLanceur([this](const maildraft::Brouillon& b) {
            brouillons.append(b);
            return true;
        });
    }
    // Takes the launcher away again; left in place, it would write into a list that no longer
    // exists.
    ~Messagerie() { maildraft::definirLanceur({}); }
    QList<maildraft::Brouillon> brouillons;
};

} // namespace

// The functions ending in _data feed the rows of the test of the same name; init() and cleanup()
// run around every row.
class RappelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void selection_data();
    void selection();
    void selectionOrderHasNoLowerBoundAndIsStable();
    void gateHoldsUntilMidnight();
    void arrivalWording_data();
    void arrivalWording();
    void emailAddress_data();
    void emailAddress();
    void rowsNameAccommodationAndCurrency();
    void rowsFollowTheStore();
    void markPaidWritesThePaymentDates();
    void markPaidKeepsRecordedDates();
    void markPaidFailureRollsBackAndShowsTheRowAgain();
    void reminderMailTexts();
    void reminderMailWithoutAccommodationOrDeparture();
    void reminderNeedsAnAddress();
};

void RappelsTest::init()
{
    appclock::setNowForTesting(kMaintenant);
    // The defaults are emptied before the country cache is reset, so that whatever the cache reads
    // next comes from the emptied defaults.
    testsupport::clearStandardDefaults();
    cachepays::reinitialiserCachePays();
}

// Only the clock is put back here. Defaults and cache are renewed by the next init().
void RappelsTest::cleanup()
{
    appclock::setNowForTesting({});
}

// Apart from the rows about dates, the stay arrives today at midnight, well inside the period, so
// that a single condition decides.
void RappelsTest::selection_data()
{
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("acompteRecu");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<QString>("statut");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("retenu");

    const QDate jour = kMaintenant.date();
    const QString confirmee = QStringLiteral("Confirmée");
    const QString direct = QStringLiteral("Direct");
    // Midnight unless an hour is given, the earliest instant of the day.
    auto a = [](const QDate& d, int h = 0, int m = 0) { return QDateTime(d, QTime(h, m)); };
    QTest::newRow("today") << a(jour, 16) << 500.0 << 0.0 << false << false << confirmee << direct << true;
    QTest::newRow("tomorrow") << a(jour.addDays(1)) << 500.0 << 0.0 << false << false << confirmee << direct << true;
    // The limit is counted in calendar days. Counted as 48 hours from 14:00 it would end on 12
    // March at 14:00 and lose this stay.
    QTest::newRow("day after tomorrow, late")
        << a(jour.addDays(2), 23, 59) << 500.0 << 0.0 << false << false << confirmee << direct << true;
    // 13 March at 00:00 is the first instant left out, one minute after the row above.
    QTest::newRow("in three days at 00:00")
        << a(jour.addDays(3)) << 500.0 << 0.0 << false << false << confirmee << direct << false;
    // There is no lower limit: an old debt stays listed until it is settled.
    QTest::newRow("a year ago") << a(jour.addYears(-1)) << 500.0 << 0.0 << false << false << confirmee << direct
                                << true;
    QTest::newRow("no arrival") << QDateTime() << 500.0 << 0.0 << false << false << confirmee << direct << false;
    QTest::newRow("paid") << a(jour) << 500.0 << 0.0 << false << true << confirmee << direct << false;
    // The deposit of 150 without a date of receipt is still owed, although the stay is marked
    // paid.
    QTest::newRow("paid, deposit never received")
        << a(jour) << 500.0 << 150.0 << false << true << confirmee << direct << true;
    // Nothing remains of the 500, so the stay is left out even though it is not marked paid.
    QTest::newRow("deposit received equals the total")
        << a(jour) << 500.0 << 500.0 << true << false << confirmee << direct << false;
    // Below half a cent the amount would read 0,00, so the stay is not listed; the next row, at
    // 0.005, is the smallest amount that counts.
    QTest::newRow("owes 0.004") << a(jour) << 0.004 << 0.0 << false << false << confirmee << direct << false;
    QTest::newRow("owes 0.005") << a(jour) << 0.005 << 0.0 << false << false << confirmee << direct << true;
    QTest::newRow("no total") << a(jour) << 0.0 << 0.0 << false << false << confirmee << direct << false;
    QTest::newRow("cancelled") << a(jour) << 500.0 << 0.0 << false << false << QStringLiteral("ANNULÉE") << direct
                               << false;
    // A stay that is not yet confirmed is listed like a confirmed one.
    QTest::newRow("pending") << a(jour) << 500.0 << 0.0 << false << false << QStringLiteral("En attente") << direct
                             << true;
    QTest::newRow("paying platform") << a(jour) << 500.0 << 0.0 << false << false << confirmee
                                     << QStringLiteral("Airbnb") << false;
}

// The selection works on the list it is given, so the stay need not be saved.
void RappelsTest::selection()
{
    QFETCH(QDateTime, arrivee);
    QFETCH(double, total);
    QFETCH(double, acompte);
    QFETCH(bool, acompteRecu);
    QFETCH(bool, paye);
    QFETCH(QString, statut);
    QFETCH(QString, source);
    QFETCH(bool, retenu);
    TestStore store;
    Reservation* r = impaye(store, arrivee);
    r->setTotalPrice(total);
    r->setMontantAcompte(acompte);
    // The date is what makes the deposit received; the amount alone leaves it owed.
    if (acompteRecu)
        r->setDateAcompte(kMaintenant.addDays(-20));
    r->setIsPaid(paye);
    r->setStatus(statut);
    r->setSource(source);
    QCOMPARE(sejoursaverifier::sejoursAVerifier({r}).size(), retenu ? 1 : 0);
}

// Stays are sorted by arrival, and those arriving at the same instant keep the order in which they
// were given.
void RappelsTest::selectionOrderHasNoLowerBoundAndIsStable()
{
    TestStore store;
    const QDateTime demain(kMaintenant.date().addDays(1), QTime(15, 0));
    Reservation* b = impaye(store, demain, QStringLiteral("B"));
    Reservation* aujourdhui = impaye(store, kMaintenant, QStringLiteral("Aujourd'hui"));
    Reservation* a = impaye(store, demain, QStringLiteral("A"));
    Reservation* ancien = impaye(store, kMaintenant.addMonths(-1), QStringLiteral("Le mois dernier"));
    Reservation* loin = impaye(store, kMaintenant.addDays(5), QStringLiteral("Plus tard"));
    // B is given before A and both arrive tomorrow at 15:00, so a sort by name would swap them.
    // "Plus tard" arrives on 15 March, beyond the limit, and drops out.
    const QList<Reservation*> donnes{b, aujourdhui, a, ancien, loin};
    QCOMPARE(noms(sejoursaverifier::sejoursAVerifier(donnes)),
             (QStringList{QStringLiteral("Le mois dernier"), QStringLiteral("Aujourd'hui"), QStringLiteral("B"),
                          QStringLiteral("A")}));
    // The same two stays the other way round: the tie follows the list given, not the order of
    // insertion.
    QCOMPARE(noms(sejoursaverifier::sejoursAVerifier({a, b})), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QVERIFY(sejoursaverifier::sejoursAVerifier({}).isEmpty());
    // The stays themselves are left as they were.
    QCOMPARE(b->guestName(), QStringLiteral("B"));
    QVERIFY(!b->isPaid());
}

void RappelsTest::gateHoldsUntilMidnight()
{
    QTemporaryDir dir;
    // A defaults file of its own in a temporary folder keeps the standard defaults out of this
    // test.
    UserDefaults defaults(dir.filePath(QStringLiteral("d.json")));
    // The last display is recorded at 00:01, almost at the start of the day. The list is then held
    // back at 23:59:59, nearly 24 hours later, and allowed at midnight, one second after that. The
    // rule compares days, not elapsed hours.
    defaults.setDate(sejoursaverifier::kCleAfficheLe, QDateTime(kMaintenant.date(), QTime(0, 1)));
    appclock::setNowForTesting(QDateTime(kMaintenant.date(), QTime(23, 59, 59)));
    QVERIFY(!sejoursaverifier::doitAfficherRappels(defaults));
    appclock::setNowForTesting(kMaintenant.date().addDays(1).startOfDay());
    QVERIFY(sejoursaverifier::doitAfficherRappels(defaults));
}

void RappelsTest::arrivalWording_data()
{
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<QDateTime>("depart");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("avant");
    const QDate jour = kMaintenant.date();
    QTest::newRow("no date") << QDateTime() << QDateTime() << "sans date" << false;
    // Arrival at 18:00 is still four hours away and departure is set, yet the wording depends on
    // the day alone.
    QTest::newRow("today") << QDateTime(jour, QTime(18, 0)) << QDateTime(jour.addDays(2), QTime(10, 0))
                           << "arrivée aujourd'hui" << false;
    QTest::newRow("tomorrow") << jour.addDays(1).startOfDay() << QDateTime() << "arrivée demain" << false;
    QTest::newRow("day after tomorrow") << jour.addDays(2).startOfDay() << QDateTime() << "arrivée le 12 mars" << false;
    // Arrived on 8 March and not yet left, so the stay is in progress and the text names the day
    // of arrival.
    QTest::newRow("leaves tomorrow") << jour.addDays(-2).startOfDay() << jour.addDays(1).startOfDay()
                                     << "séjour en cours (arrivée le 8 mars)" << true;
    // The guest left at 10:00 and it is 14:00, but the day of departure still counts as part of
    // the stay.
    QTest::newRow("leaves today") << jour.addDays(-2).startOfDay() << QDateTime(jour, QTime(10, 0))
                                  << "séjour en cours (arrivée le 8 mars)" << true;
    QTest::newRow("left yesterday") << jour.addDays(-5).startOfDay() << jour.addDays(-1).startOfDay()
                                    << "séjour passé (arrivée le 5 mars)" << true;
    // Without a departure, a stay that began before today is taken as past. January appears in its
    // short form.
    QTest::newRow("no departure") << QDateTime(QDate(2026, 1, 3), QTime(16, 0)) << QDateTime()
                                  << "séjour passé (arrivée le 3 janv.)" << true;
}

void RappelsTest::arrivalWording()
{
    QFETCH(QDateTime, arrivee);
    QFETCH(QDateTime, depart);
    QFETCH(QString, texte);
    QFETCH(bool, avant);
    TestStore store;
    Reservation* r = impaye(store, arrivee);
    // Replaces the departure three days after arrival set by impaye(), also with an invalid date
    // where the row has none.
    r->setEndDate(depart);
    QCOMPARE(FenetreRappels::libelleArrivee(*r), texte);
    QCOMPARE(FenetreRappels::arriveeAvantAujourdhui(*r), avant);
}

void RappelsTest::emailAddress_data()
{
    QTest::addColumn<bool>("avecClient");
    QTest::addColumn<QString>("emailClient");
    QTest::addColumn<QString>("emailSejour");
    QTest::addColumn<QString>("attendu");
    // Spaces and tabs around the address are removed.
    QTest::newRow("client's") << true << " \tanne@exemple.fr "
                              << "autre@exemple.fr"
                              << "anne@exemple.fr";
    // An address that is empty but present on the guest record hides the one of the stay, so the
    // result is empty. The next row has a null address there, and the stay's address is used
    // instead.
    QTest::newRow("client's empty one wins") << true << QStringLiteral("") << "autre@exemple.fr"
                                             << "";
    QTest::newRow("client without address") << true << QString() << " autre@exemple.fr"
                                            << "autre@exemple.fr";
    QTest::newRow("no client") << false << QString() << "autre@exemple.fr"
                               << "autre@exemple.fr";
    QTest::newRow("none") << false << QString() << QString() << "";
}

void RappelsTest::emailAddress()
{
    QFETCH(bool, avecClient);
    QFETCH(QString, emailClient);
    QFETCH(QString, emailSejour);
    QFETCH(QString, attendu);
    TestStore store;
    Reservation* r = impaye(store, kMaintenant);
    r->setEmail(emailSejour);
    if (avecClient) {
        auto* c = store.context().insert<Client>();
        c->setLastName(QStringLiteral("Martin"));
        c->setEmail(emailClient);
        r->setClient(c);
    }
    // Read back from the store: an empty address stays an empty address.
    QVERIFY(store.context().save());
    // Reopening makes the test read what was really written. The difference between a null and an
    // empty address decides two rows, and a store that merged them would go unnoticed without it.
    store.reopen();
    const QList<Reservation*> relus = store.context().fetch<Reservation>();
    QCOMPARE(relus.size(), 1);
    QCOMPARE(FenetreRappels::adresseEmail(*relus.first()), attendu);
}

void RappelsTest::rowsNameAccommodationAndCurrency()
{
    TestStore store;
    Settings* suisse = store.addGite(QStringLiteral("  Chalet Alpin "), 1);
    // This accommodation has no country preference, so its amounts are in euros.
    Settings* premier = store.addGite(QStringLiteral("Le Mas"), 0);
    UserDefaults::standard().setString(QStringLiteral("pays_") + suisse->giteID(), QStringLiteral("suisse"));
    // Needed after the preference is written, so that a country cached earlier cannot supply the
    // wrong currency.
    cachepays::reinitialiserCachePays();

    Reservation* chalet = impaye(store, kMaintenant.addDays(1), QStringLiteral("Hans"));
    chalet->setGiteID(suisse->giteID());
    // 500 less the 200 received leaves the 300,00 CHF expected in the last row.
    chalet->setMontantAcompte(200);
    chalet->setDateAcompte(kMaintenant.addDays(-30));
    // Arrival on 7 March and departure on 10 March, that is today: the stay is still in progress.
    Reservation* mas = impaye(store, kMaintenant.addDays(-3));
    mas->setGiteID(premier->giteID());
    auto* c = store.context().insert<Client>();
    c->setFirstName(QStringLiteral(" Anne"));
    c->setLastName(QStringLiteral("Durand\t"));
    c->setEmail(QStringLiteral("anne@exemple.fr"));
    mas->setClient(c);
    Reservation* orphelin = impaye(store, kMaintenant, QString());
    // No accommodation has this ID. The row must still appear, with a dash in place of the name.
    orphelin->setGiteID(QStringLiteral("disparu"));
    QVERIFY(store.context().save());

    FenetreRappels fenetre(store.context());
    // A reference to the window's own list, so it must not be used after the window is gone.
    const QList<LigneRappel>& lignes = fenetre.lignes();
    // Sorted by arrival on 7, 10 and 11 March, although the stays were created in another order.
    // The guest's two names are trimmed and joined, and they replace the typed "Voyageur".
    QCOMPARE(noms(lignes),
             (QStringList{QStringLiteral("Anne Durand"), QStringLiteral("Client"), QStringLiteral("Hans")}));
    QCOMPARE(lignes[0].sejour, mas);
    QCOMPARE(lignes[0].nomSalutation, QStringLiteral("Anne Durand"));
    QCOMPARE(lignes[0].detail, QStringLiteral("Le Mas · séjour en cours (arrivée le 7 mars)"));
    QVERIFY(lignes[0].arriveeAvantAujourdhui);
    QCOMPARE(lignes[0].montant, QStringLiteral("500,00\u00a0€"));
    QCOMPARE(lignes[0].adresseEmail, QStringLiteral("anne@exemple.fr"));
    QCOMPARE(lignes[0].aideRelancer, QStringLiteral("Préparer un e-mail de rappel au client."));

    QCOMPARE(lignes[1].sejour, orphelin);
    QCOMPARE(lignes[1].nomSalutation, QStringLiteral("Client"));
    QCOMPARE(lignes[1].detail, QStringLiteral("— · arrivée aujourd'hui"));
    QVERIFY(!lignes[1].arriveeAvantAujourdhui);
    // Without an address the row explains why no reminder can be prepared.
    QCOMPARE(lignes[1].aideRelancer, QStringLiteral("Aucune adresse e-mail pour ce client."));

    QCOMPARE(lignes[2].sejour, chalet);
    // The spaces around the accommodation's name are removed in the row, unlike in the reminder
    // e-mail, which keeps them.
    QCOMPARE(lignes[2].detail, QStringLiteral("Chalet Alpin · arrivée demain"));
    QCOMPARE(lignes[2].montant, QStringLiteral("300,00\u00a0CHF"));
    QCOMPARE(lignes[2].id, chalet->objectID());
}

void RappelsTest::rowsFollowTheStore()
{
    TestStore store;
    Reservation* r = impaye(store, kMaintenant);
    QVERIFY(store.context().save());
    FenetreRappels fenetre(store.context());
    // Set up after the window has built its first rows, so the spy counts later changes alone.
    QSignalSpy changements(&fenetre, &FenetreRappels::lignesChangees);
    QCOMPARE(fenetre.lignes().size(), 1);
    // A save of what no row reads changes nothing.
    r->setNotes(QStringLiteral("Arrivée tardive"));
    QVERIFY(store.context().save());
    // The window compares its rows after a save and stays silent when they are the same.
    QCOMPARE(changements.size(), 0);
    // Paid in the stay form: the row leaves.
    r->setIsPaid(true);
    QVERIFY(store.context().save());
    // Checked straight after the save, without running an event loop: the rows are renewed during
    // the save itself.
    QVERIFY(fenetre.lignes().isEmpty());
    // A stay that comes to qualify enters.
    Reservation* nouveau = impaye(store, kMaintenant.addDays(1));
    QVERIFY(store.context().save());
    QCOMPARE(fenetre.lignes().size(), 1);
    QCOMPARE(fenetre.lignes().first().sejour, nouveau);
    // One signal for the row that left and one for the row that entered.
    QCOMPARE(changements.size(), 2);
}

void RappelsTest::markPaidWritesThePaymentDates()
{
    TestStore store;
    Reservation* r = impaye(store, kMaintenant);
    // Deposit and balance both have an amount and no date, so marking the stay paid has two dates
    // to fill besides the payment date.
    r->setMontantAcompte(200);
    r->setMontantSolde(300);
    r->setPaymentMethod(QStringLiteral("Chèque"));
    QVERIFY(store.context().save());
    FenetreRappels fenetre(store.context());
    // Created after the first save, so the only save it can count is the one made by
    // marquerPaye().
    QSignalSpy sauvegardes(&store.context(), &ObjectContext::didSave);
    // 14:02:05, a moment different from the one at which the window opened. The dates must be
    // those of the click.
    const QDateTime clic = kMaintenant.addSecs(125);
    appclock::setNowForTesting(clic);
    QVERIFY(fenetre.marquerPaye(*r));
    QVERIFY(fenetre.lignes().isEmpty());
    // Everything is written in a single save, so the payment cannot end up half recorded.
    QCOMPARE(sauvegardes.size(), 1);
    QVERIFY(!store.context().hasChanges());
    QVERIFY(r->isPaid());
    QCOMPARE(r->dateReglement(), clic);
    QCOMPARE(r->dateAcompte(), clic);
    QCOMPARE(r->dateSolde(), clic);
    // Nothing else is written.
    QCOMPARE(r->paymentMethod(), QStringLiteral("Chèque"));
    QCOMPARE(r->totalPrice(), 500.0);
    // A new window no longer lists it.
    QVERIFY(FenetreRappels(store.context()).lignes().isEmpty());
}

void RappelsTest::markPaidKeepsRecordedDates()
{
    TestStore store;
    // Paid with a deposit that never came in: only the deposit is owed.
    Reservation* r = impaye(store, kMaintenant);
    r->setIsPaid(true);
    r->setMontantAcompte(150);
    r->setMontantSolde(0);
    const QDateTime ancienSolde = kMaintenant.addDays(-4);
    // The balance was dated four days ago. Marking the deposit as received must not move that
    // date.
    r->setDateSolde(ancienSolde);
    Reservation* acompteDate = impaye(store, kMaintenant.addDays(1));
    acompteDate->setMontantAcompte(100);
    const QDateTime recu = kMaintenant.addDays(-40);
    acompteDate->setDateAcompte(recu);
    QVERIFY(store.context().save());
    FenetreRappels fenetre(store.context());
    QCOMPARE(fenetre.lignes().size(), 2);
    QVERIFY(fenetre.marquerPaye(*r));
    // A date already recorded is kept and the missing one is filled in with the present moment.
    QCOMPARE(r->dateSolde(), ancienSolde);
    QCOMPARE(r->dateAcompte(), kMaintenant);
    QVERIFY(fenetre.marquerPaye(*acompteDate));
    QCOMPARE(acompteDate->dateAcompte(), recu);
    // This stay was given no balance amount, so no balance date is written for it.
    QVERIFY(!acompteDate->dateSolde().isValid());
    QVERIFY(fenetre.lignes().isEmpty());
}

void RappelsTest::markPaidFailureRollsBackAndShowsTheRowAgain()
{
    TestStore store;
    Reservation* r = impaye(store, kMaintenant);
    // With a balance amount, marking as paid also sets a balance date, which gives the rollback
    // one more value to undo.
    r->setMontantSolde(500);
    QVERIFY(store.context().save());
    // Comes after the save above, which has to succeed. From here on, updating a stay fails.
    testsupport::refuserEcriture(store.path(), QStringLiteral("UPDATE ON Reservation"));
    FenetreRappels fenetre(store.context());
    // Another unsaved change of the context goes with the rollback.
    Settings* brouillon = store.addGite(QStringLiteral("Non enregistré"));
    QCOMPARE(fenetre.lignes().size(), 1);
    // Must exist before the click, to receive the alert of the failure.
    RecordingAlertPresenter alertes;
    // Takes the number of rows at each change, since the state during the click can no longer be
    // seen once marquerPaye() has returned.
    QList<int> lignesPendant;
    connect(&fenetre, &FenetreRappels::lignesChangees, this,
            [&] { lignesPendant.append(int(fenetre.lignes().size())); });

    QVERIFY(!fenetre.marquerPaye(*r));
    // The row left at the click, and came back with the failure.
    QCOMPARE(lignesPendant.first(), 0);
    QCOMPARE(fenetre.lignes().size(), 1);
    QCOMPARE(fenetre.lignes().first().sejour, r);
    QVERIFY(!r->isPaid());
    // Both dates written by the click are undone with the paid mark, so the stay is again what the
    // store holds.
    QVERIFY(!r->dateReglement().isValid());
    QVERIFY(!r->dateSolde().isValid());
    QVERIFY(!store.context().hasChanges());
    // The new accommodation had never been saved, so the rollback takes it out of the context
    // altogether.
    QVERIFY(!brouillon->context());
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(alertes.alertsShown.first().text.contains(QStringLiteral("disque plein")));
    // The store still has it unpaid: a new window lists it.
    store.reopen();
    QCOMPARE(FenetreRappels(store.context()).lignes().size(), 1);
}

void RappelsTest::reminderMailTexts()
{
    TestStore store;
    // The surrounding spaces are deliberate: the e-mail uses the name as it was typed.
    Settings* g = store.addGite(QStringLiteral(" Le Mas "));
    g->setOwnerName(QStringLiteral("Paul Roux"));
    UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), QStringLiteral("suisse"));
    cachepays::reinitialiserCachePays();
    Reservation* r = impaye(store, QDateTime(QDate(2026, 3, 11), QTime(16, 0)), QStringLiteral("Anne"));
    r->setGiteID(g->giteID());
    r->setEndDate(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    r->setTotalPrice(1234.5);
    r->setEmail(QStringLiteral(" anne@exemple.fr"));
    QVERIFY(store.context().save());
    // In place before the reminder is sent, so no mail application is started.
    Messagerie messagerie;
    FenetreRappels fenetre(store.context());
    QVERIFY(fenetre.relancer(*r));
    QCOMPARE(messagerie.brouillons.size(), 1);
    const maildraft::Brouillon& b = messagerie.brouillons.first();
    QCOMPARE(b.destinataire, QStringLiteral("anne@exemple.fr"));
    // The escape stands for the space that belongs to the name, next to the one that follows the
    // dash.
    QCOMPARE(b.sujet, QStringLiteral("Règlement de votre séjour – \u0020Le Mas "));
    // The amount has U+202F between the thousands and U+00A0 before CHF. The two spaces before "Le
    // Mas" come from the sentence and from the name.
    QCOMPARE(b.corps, QStringLiteral("Bonjour Anne,\n\nSauf erreur de notre part, il reste 1\u202f234,50\u00a0CHF à "
                                     "régler pour votre séjour à  Le Mas  du 11 mars 2026 au 14 mars 2026.\n\n"
                                     "Si le règlement a déjà été effectué, merci de ne pas tenir compte de ce "
                                     "message.\n\nCordialement,\nPaul Roux"));
    QVERIFY(b.piecesJointes.isEmpty());
    // Nothing is written by a reminder.
    QVERIFY(!store.context().hasChanges());
}

void RappelsTest::reminderMailWithoutAccommodationOrDeparture()
{
    TestStore store;
    Reservation* r = impaye(store, kMaintenant, QStringLiteral("Anne"));
    r->setGiteID(QStringLiteral("disparu"));
    // Without a departure the sentence leaves out both dates, even though the arrival is known.
    r->setEndDate(QDateTime());
    r->setEmail(QStringLiteral("anne@exemple.fr"));
    // Built without a window. A null accommodation is allowed and reads "notre hébergement".
    const maildraft::Brouillon b = FenetreRappels::brouillonRelance(*r, nullptr);
    QCOMPARE(b.sujet, QStringLiteral("Règlement de votre séjour – notre hébergement"));
    QVERIFY(b.corps.contains(QStringLiteral("à régler pour votre séjour à notre hébergement.\n\n")));
    // No owner to sign for, so the text ends with the line break after the closing words.
    QVERIFY(b.corps.endsWith(QStringLiteral("Cordialement,\n")));
    // An accommodation without a name reads the same.
    Settings* g = store.addGite(QStringLiteral("x"));
    g->setGiteName(QString());
    QCOMPARE(FenetreRappels::brouillonRelance(*r, g).sujet,
             QStringLiteral("Règlement de votre séjour – notre hébergement"));
}

void RappelsTest::reminderNeedsAnAddress()
{
    TestStore store;
    Reservation* r = impaye(store, kMaintenant);
    auto* c = store.context().insert<Client>();
    // The single space is trimmed away, but it still counts as an address given by the guest
    // record. The stay's own valid address is therefore not used.
    c->setEmail(QStringLiteral(" "));
    r->setClient(c);
    r->setEmail(QStringLiteral("sejour@exemple.fr"));
    Messagerie messagerie;
    FenetreRappels fenetre(store.context());
    // False tells the caller that nothing was sent, and the launcher was not even called.
    QVERIFY(!fenetre.relancer(*r));
    QVERIFY(messagerie.brouillons.isEmpty());
}

TAVRONIK_TEST_MAIN_GUILESS(RappelsTest)
#include "tst_rappelsfenetre.moc"
