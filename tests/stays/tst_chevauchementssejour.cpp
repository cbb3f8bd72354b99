/*
 * Finds which stays collide with a date range in one accommodation, groups stays by accommodation,
 * and words the conflicts for display. Each test builds its stays in its own TestStore, passes
 * lists of Reservation pointers to the chevauchementssejour functions, then compares the pointers
 * or the text they return. The range asked about is 5 to 12 August 2026, given as two instants in
 * milliseconds. The grouped lists are also fed back into the overlap search, so the two functions
 * are checked together.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "stays/form/ChevauchementsSejour.h"

namespace {

const QString gite = QStringLiteral("gite-1");

// startOfDay() works in the local time zone, so the number differs between machines, but the order
// of the days does not.
qint64 instant(const QDate& jour)
{
    return jour.startOfDay().toMSecsSinceEpoch();
}

} // namespace

// The stays that overlap the dates of the stay edited, from the stays alone.
class ChevauchementsSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlap_data();
    void overlap();
    void byAccommodation();
    void lines();
};

void ChevauchementsSejourTest::overlap_data()
{
    QTest::addColumn<QDate>("arrivee"); // of the other stay; invalid: none
    QTest::addColumn<QDate>("depart");
    QTest::addColumn<QString>("statut");
    QTest::addColumn<QString>("giteAutre");
    QTest::addColumn<bool>("chevauche");

    // The stay edited: 5 to 12 August.
    const QString confirmee = QStringLiteral("Confirmée");
    // A stay counts when it starts before 12 August and ends after 5 August. Here the 6th is
    // before the 12th and the 8th is after the 5th.
    QTest::newRow("inside") << QDate(2026, 8, 6) << QDate(2026, 8, 8) << confirmee << gite << true;
    QTest::newRow("around") << QDate(2026, 8, 1) << QDate(2026, 8, 20) << confirmee << gite << true;
    QTest::newRow("over the arrival") << QDate(2026, 8, 1) << QDate(2026, 8, 6) << confirmee << gite << true;
    QTest::newRow("over the departure") << QDate(2026, 8, 11) << QDate(2026, 8, 15) << confirmee << gite << true;
    // Both bounds are strict: a departure on the 5th is not after the 5th, so one guest may leave
    // on the day another arrives.
    QTest::newRow("leaves on the arrival") << QDate(2026, 8, 1) << QDate(2026, 8, 5) << confirmee << gite << false;
    QTest::newRow("arrives on the departure") << QDate(2026, 8, 12) << QDate(2026, 8, 15) << confirmee << gite << false;
    // From here the dates are those of "inside", so a false result can come only from the status,
    // the accommodation or a missing date. A pending or missing status still holds the dates.
    QTest::newRow("pending") << QDate(2026, 8, 6) << QDate(2026, 8, 8) << QStringLiteral("En attente") << gite << true;
    QTest::newRow("without status") << QDate(2026, 8, 6) << QDate(2026, 8, 8) << QString() << gite << true;
    QTest::newRow("cancelled") << QDate(2026, 8, 6) << QDate(2026, 8, 8) << QStringLiteral("Annulée") << gite << false;
    QTest::newRow("other accommodation") << QDate(2026, 8, 6) << QDate(2026, 8, 8) << confirmee
                                         << QStringLiteral("gite-2") << false;
    QTest::newRow("no arrival") << QDate() << QDate(2026, 8, 8) << confirmee << gite << false;
    QTest::newRow("no departure") << QDate(2026, 8, 6) << QDate() << confirmee << gite << false;
}

void ChevauchementsSejourTest::overlap()
{
    QFETCH(QDate, arrivee);
    QFETCH(QDate, depart);
    QFETCH(QString, statut);
    QFETCH(QString, giteAutre);
    QFETCH(bool, chevauche);
    TestStore store;
    Reservation* autre = store.addStay(giteAutre, arrivee, depart, statut);
    // Sets the date to none explicitly, so the case does not rest on what addStay makes of an
    // invalid QDate.
    if (!arrivee.isValid())
        autre->setStartDate(QDateTime());
    if (!depart.isValid())
        autre->setEndDate(QDateTime());
    if (statut.isNull())
        autre->setStatus(QString());
    // The null last argument means that no stay is left out as the one being edited.
    const QList<Reservation*> trouves = chevauchementssejour::chevauchements({autre}, gite, instant(QDate(2026, 8, 5)),
                                                                             instant(QDate(2026, 8, 12)), nullptr);
    QCOMPARE(trouves, chevauche ? QList<Reservation*>{autre} : QList<Reservation*>{});
}

void ChevauchementsSejourTest::byAccommodation()
{
    TestStore store;
    // The first stay overlaps the edited one at its start and b at its end. The last two lie
    // inside its dates, so only their accommodation keeps them out.
    Reservation* a = store.addStay(gite, QDate(2026, 8, 1), QDate(2026, 8, 8));
    Reservation* edite = store.addStay(gite, QDate(2026, 8, 5), QDate(2026, 8, 12));
    Reservation* b = store.addStay(gite, QDate(2026, 8, 10), QDate(2026, 8, 14));
    Reservation* ailleurs = store.addStay(QStringLiteral("gite-2"), QDate(2026, 8, 6), QDate(2026, 8, 7));
    Reservation* sansGite = store.addStay(QString(), QDate(2026, 8, 6), QDate(2026, 8, 7));
    const auto parGite = chevauchementssejour::parGite({a, edite, b, ailleurs, sansGite});
    // Five stays give two keys: the stay without accommodation gets no list.
    QCOMPARE(parGite.size(), 2);
    QCOMPARE(parGite.value(gite), (QList<Reservation*>{a, edite, b}));
    QCOMPARE(parGite.value(QStringLiteral("gite-2")), QList<Reservation*>{ailleurs});

    // The stay edited is never its own overlap; the others keep their order.
    QCOMPARE(chevauchementssejour::chevauchements(parGite.value(gite), gite, instant(QDate(2026, 8, 5)),
                                                  instant(QDate(2026, 8, 12)), edite),
             (QList<Reservation*>{a, b}));
    // A stay moved to another accommodation since the lists were made.
    b->setGiteID(QStringLiteral("gite-2"));
    // The list still holds b under its former accommodation, so the search must read the
    // accommodation from the stay itself and drop it.
    QCOMPARE(chevauchementssejour::chevauchements(parGite.value(gite), gite, instant(QDate(2026, 8, 5)),
                                                  instant(QDate(2026, 8, 12)), edite),
             QList<Reservation*>{a});
}

void ChevauchementsSejourTest::lines()
{
    TestStore store;
    Reservation* a = store.addStay(gite, QDate(2026, 8, 1), QDate(2026, 8, 8));
    a->setGuestName(QStringLiteral("Jean Dupré"));
    Reservation* b = store.addStay(gite, QDate(2026, 8, 10), QDate(2026, 8, 14), QString());
    b->setGuestName(QString());
    b->setStatus(QString());
    // Keeps the name and status it got from the store, unlike b, whose null values give "Sans nom"
    // and a dash.
    Reservation* c = store.addStay(gite, QDate(2026, 9, 1), QDate(2026, 9, 3));
    c->setEndDate(QDateTime());
    QCOMPARE(chevauchementssejour::texteConflits({}), QString());
    // One line per stay in the order given, with no line break after the last. A missing departure
    // becomes a dash and drops the "au" date.
    QCOMPARE(chevauchementssejour::texteConflits({a, b, c}),
             QStringLiteral("• Jean Dupré : du 01/08/26 au 08/08/26 (Confirmée)\n"
                            "• Sans nom : du 10/08/26 au 14/08/26 (—)\n"
                            "• Voyageur : du 01/09/26 au — (Confirmée)"));
}

TAVRONIK_TEST_MAIN_GUILESS(ChevauchementsSejourTest)
#include "tst_chevauchementssejour.moc"
