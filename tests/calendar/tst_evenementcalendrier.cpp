// What one stay's event holds: title, all-day span, notes, alarm and key.
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/EvenementCalendrier.h"
#include "calendar/IdentifiantSejour.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"

// Fills calendar events from reservations and checks the title, span, alarm, notes and key that
// come out, then which reservations may be synchronised at all. A test builds a stay in the shared
// store, passes it through the fill function and compares the event's fields. The store lives as
// long as the test object, so tests and data rows work on the same one. Accommodation names are
// looked up when the event is filled, so accommodations must be in the store before that. Reading
// the key back needs no store: it works from the event's address alone.
class EvenementCalendrierTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekStayFillsEveryField();
    void spanAndNights_data();
    void spanAndNights();
    void optionalLines_data();
    void optionalLines();
    void titleFallbacks_data();
    void titleFallbacks();
    void fillingTwiceKeepsOneAlarm();
    void eligibility_data();
    void eligibility();
    void keyReadBack_data();
    void keyReadBack();

private:
    Reservation* sejour(const QDate& arrivee, const QDate& depart);
    CalendarEvent rempli(const Reservation& r);

    TestStore m_store;
    // The identifier "cal-1" is what a filled event must carry in its calendarIdentifier.
    Calendar m_calendrier{QStringLiteral("cal-1"), QStringLiteral("Tavronik – Arrivées"), QColor(), {}};
};

// The stay is booked at "G1", an ID that belongs to an accommodation only in the title test. The
// source is set to "Direct", and tests that need other values overwrite them on the returned
// pointer.
Reservation* EvenementCalendrierTest::sejour(const QDate& arrivee, const QDate& depart)
{
    Reservation* r = m_store.addStay(QStringLiteral("G1"), arrivee, depart);
    r->setSource(QStringLiteral("Direct"));
    return r;
}

// Starts from a blank event and builds the name table from the store at that moment, so an
// accommodation added or renamed just before the call counts. Tests that fill an event already in
// use call remplirEvenement directly instead.
CalendarEvent EvenementCalendrierTest::rempli(const Reservation& r)
{
    CalendarEvent e;
    evenementcalendrier::remplirEvenement(e, r, m_calendrier,
                                          evenementcalendrier::nomsHebergementsParID(m_store.context()));
    return e;
}

// One complete stay, with no field left to a fallback. Seven nights run from 12 to 19 July, and 2
// adults plus 1 minor give "Voyageurs : 3". The other tests then vary one part of this event at a
// time.
void EvenementCalendrierTest::weekStayFillsEveryField()
{
    Settings* gite = m_store.addGite(QStringLiteral("Gîte des Chênes"));
    Reservation* r = m_store.addStay(gite->giteID(), QDate(2025, 7, 12), QDate(2025, 7, 19));
    r->setNbAdultes(2);
    r->setNbMineurs(1);
    // The spaces and the tab around the number must be gone from the notes, while the spaces
    // inside it stay.
    r->setPhone(QStringLiteral("  06 12 34 56 78\t"));
    r->setSource(QStringLiteral("Airbnb"));
    r->setStatus(QStringLiteral("Confirmée"));
    auto* c = m_store.context().insert<Client>();
    c->setFirstName(QStringLiteral("Élodie"));
    c->setLastName(QStringLiteral("Martin"));
    r->setClient(c);
    QVERIFY(m_store.context().save());

    const CalendarEvent e = rempli(*r);
    QCOMPARE(e.calendarIdentifier, QStringLiteral("cal-1"));
    QCOMPARE(e.title, QStringLiteral("Élodie Martin — Gîte des Chênes"));
    QVERIFY(e.allDay);
    QCOMPARE(e.start, QDateTime(QDate(2025, 7, 12), QTime(0, 0)));
    // The end is inclusive: the last second of the day before departure. Leaving on the 19th, the
    // guest fills the calendar up to the 18th, so a new arrival on the 19th does not overlap.
    QCOMPARE(e.end, QDateTime(QDate(2025, 7, 18), QTime(23, 59, 59)));
    // Offsets are seconds counted from the start, positive ones falling after it: 32400 is 9 ×
    // 3600, so the alarm rings at 09:00 on the arrival day. The next check works this out from the
    // start itself.
    QCOMPARE(e.alarmOffsets, QList<qint64>{32400});
    QCOMPARE(e.start.addSecs(e.alarmOffsets.first()), QDateTime(QDate(2025, 7, 12), QTime(9, 0)));
    // The order of the lines matters to the other tests: they take the departure line by its index
    // 1 and read the optional lines from index 2 up to the closing one.
    QCOMPARE(e.notes, QStringLiteral("Arrivée : samedi 12 juillet\n"
                                     "Départ : samedi 19 juillet (7 nuits)\n"
                                     "Voyageurs : 3\n"
                                     "Téléphone : 06 12 34 56 78\n"
                                     "Source : Airbnb · Statut : Confirmée\n"
                                     "Mis à jour par Tavronik : ne pas modifier ici."));
    // The address is a fixed prefix followed by the reservation's key. It is the link from an
    // event back to its stay, so the next check must get the same key out of it.
    QCOMPARE(e.url, QStringLiteral("tavronik://reservation/") + uidEvenement(r->objectID()));
    QCOMPARE(evenementcalendrier::cleDepuisEvenement(e), std::optional<QString>(uidEvenement(r->objectID())));
}

// Rows give the departure only; the arrival stays at 12 July 2025. The end is the eve of departure
// at 23:59:59 once there is at least one night. "nuit" takes its plural from two, so 0 and 1 both
// stay singular.
void EvenementCalendrierTest::spanAndNights_data()
{
    QTest::addColumn<QDate>("depart");
    QTest::addColumn<QDateTime>("fin");
    QTest::addColumn<QString>("ligneDepart");
    const QDate arrivee(2025, 7, 12);
    // With no night, the eve of departure would be 11 July, before the start. The end falls back
    // to the start's own midnight instead.
    QTest::newRow("same day") << arrivee << arrivee.startOfDay()
                              << QStringLiteral("Départ : samedi 12 juillet (0 nuit)");
    QTest::newRow("one night") << arrivee.addDays(1) << QDateTime(arrivee, QTime(23, 59, 59))
                               << QStringLiteral("Départ : dimanche 13 juillet (1 nuit)");
    QTest::newRow("two nights") << arrivee.addDays(2) << QDateTime(arrivee.addDays(1), QTime(23, 59, 59))
                                << QStringLiteral("Départ : lundi 14 juillet (2 nuits)");
    // A departure three days early counts as 0 nights, not -3, and the end again stays at the
    // start. The departure line still shows the date as entered, 9 July.
    QTest::newRow("departure before arrival")
        << arrivee.addDays(-3) << arrivee.startOfDay() << QStringLiteral("Départ : mercredi 9 juillet (0 nuit)");
    // The clocks go back on 26 October: the day of 25 hours is still one day.
    QTest::newRow("across the clock change") << QDate(2025, 10, 27) << QDateTime(QDate(2025, 10, 26), QTime(23, 59, 59))
                                             << QStringLiteral("Départ : lundi 27 octobre (107 nuits)");
}

// For the row across the clock change, nights are counted by calendar dates: 19 left in July, 31
// in August, 30 in September and 27 in October make 107.
void EvenementCalendrierTest::spanAndNights()
{
    QFETCH(QDate, depart);
    QFETCH(QDateTime, fin);
    QFETCH(QString, ligneDepart);
    const CalendarEvent e = rempli(*sejour(QDate(2025, 7, 12), depart));
    QCOMPARE(e.start, QDate(2025, 7, 12).startOfDay());
    QCOMPARE(e.end, fin);
    // Index 1 is the departure line. value() returns an empty string when there are too few lines,
    // so short notes fail the comparison instead of reading past the list.
    QCOMPARE(e.notes.split(QLatin1Char('\n')).value(1), ligneDepart);
}

// Lines for travellers and phone disappear when they have nothing to say; the source and status
// line is there in each row.
void EvenementCalendrierTest::optionalLines_data()
{
    QTest::addColumn<int>("adultes");
    QTest::addColumn<QString>("telephoneSejour");
    QTest::addColumn<QString>("telephoneClient"); // null: no client
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("statut");
    QTest::addColumn<QStringList>("milieu"); // the lines between departure and the last one

    // With no adult and no minor the travellers line is left out rather than showing 0.
    QTest::newRow("nobody, no phone") << 0 << QString() << QString() << QStringLiteral("Direct")
                                      << QStringLiteral("Confirmée")
                                      << QStringList{QStringLiteral("Source : Direct · Statut : Confirmée")};
    // A phone made of spaces and a tab is empty once trimmed, so it gets no line.
    QTest::newRow("phone of spaces") << 1 << QStringLiteral(" \t ") << QString() << QStringLiteral("Direct")
                                     << QStringLiteral("Confirmée")
                                     << QStringList{QStringLiteral("Voyageurs : 1"),
                                                    QStringLiteral("Source : Direct · Statut : Confirmée")};
    // Once a client is attached, its phone replaces the stay's even when it is empty: 0600 must
    // not come back as a fallback.
    QTest::newRow("client phone set empty wins")
        << 0 << QStringLiteral("0600") << QStringLiteral("") << QStringLiteral("Direct") << QStringLiteral("Confirmée")
        << QStringList{QStringLiteral("Source : Direct · Statut : Confirmée")};
    QTest::newRow("client phone") << 0 << QStringLiteral("0600") << QStringLiteral("0711") << QStringLiteral("Direct")
                                  << QStringLiteral("Confirmée")
                                  << QStringList{QStringLiteral("Téléphone : 0711"),
                                                 QStringLiteral("Source : Direct · Statut : Confirmée")};
    // A missing source or status is shown as a dash, and the line itself remains.
    QTest::newRow("no source, no status") << 0 << QString() << QString() << QString() << QString()
                                          << QStringList{QStringLiteral("Source : — · Statut : —")};
}

void EvenementCalendrierTest::optionalLines()
{
    QFETCH(int, adultes);
    QFETCH(QString, telephoneSejour);
    QFETCH(QString, telephoneClient);
    QFETCH(QString, source);
    QFETCH(QString, statut);
    QFETCH(QStringList, milieu);
    Reservation* r = sejour(QDate(2025, 7, 12), QDate(2025, 7, 14));
    r->setNbAdultes(qint16(adultes));
    r->setPhone(telephoneSejour);
    r->setSource(source);
    r->setStatus(statut);
    // A null phone in the row means a stay without any client, which differs from a client whose
    // phone is empty.
    if (!telephoneClient.isNull()) {
        auto* c = m_store.context().insert<Client>();
        c->setPhone(telephoneClient);
        r->setClient(c);
    }
    // The closing line is taken off first, then the arrival and departure lines are skipped, so
    // what remains is exactly the optional part. split() returns at least one element, so
    // takeLast() has something to take.
    QStringList lignes = rempli(*r).notes.split(QLatin1Char('\n'));
    QCOMPARE(lignes.takeLast(), QStringLiteral("Mis à jour par Tavronik : ne pas modifier ici."));
    QCOMPARE(lignes.mid(2), milieu);
}

// Two fallbacks are tested apart. The guest part goes from the client's name to the stay's guest
// name, then to the word "Client". The accommodation part goes from the known name to the raw ID,
// then to "Hébergement" when there is no ID.
void EvenementCalendrierTest::titleFallbacks_data()
{
    QTest::addColumn<QString>("prenom"); // null: no client
    QTest::addColumn<QString>("guestName");
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QString>("titre");
    // A client whose name holds only spaces counts as unnamed, so the guest name "Paul" is used.
    QTest::newRow("client name of spaces") << QStringLiteral("  ") << QStringLiteral("Paul") << QStringLiteral("G1")
                                           << QStringLiteral("Paul — Les Tilleuls");
    QTest::newRow("no name at all") << QString() << QString() << QStringLiteral("G1")
                                    << QStringLiteral("Client — Les Tilleuls");
    QTest::newRow("unknown accommodation")
        << QString() << QStringLiteral("Paul") << QStringLiteral("XYZ") << QStringLiteral("Paul — XYZ");
    QTest::newRow("no accommodation") << QString() << QStringLiteral("Paul") << QString()
                                      << QStringLiteral("Paul — Hébergement");
    // The ID is known here but its name is empty, which gives a text of its own instead of the ID
    // shown for an unknown one.
    QTest::newRow("accommodation without a name")
        << QString() << QStringLiteral("Paul") << QStringLiteral("G2") << QStringLiteral("Paul — Hébergement sans nom");
}

void EvenementCalendrierTest::titleFallbacks()
{
    QFETCH(QString, prenom);
    QFETCH(QString, guestName);
    QFETCH(QString, giteID);
    QFETCH(QString, titre);
    // Fixed IDs replace those given by the store, so that the rows can name "G1" and "G2".
    m_store.addGite(QStringLiteral("Les Tilleuls"))->setGiteID(QStringLiteral("G1"));
    Settings* sansNom = m_store.addGite(QString());
    sansNom->setGiteID(QStringLiteral("G2"));
    sansNom->setGiteName(QString());
    Reservation* r = sejour(QDate(2025, 7, 12), QDate(2025, 7, 14));
    r->setGiteID(giteID);
    r->setGuestName(guestName);
    if (!prenom.isNull()) {
        auto* c = m_store.context().insert<Client>();
        c->setFirstName(prenom);
        r->setClient(c);
    }
    QCOMPARE(rempli(*r).title, titre);
    // The rows share one store and each adds its own "G1" and "G2". Rolling back drops the unsaved
    // objects before the next row adds them again.
    m_store.context().rollback();
}

// Filling an existing event must replace its contents, not add to them, as happens each time a
// stay is updated.
void EvenementCalendrierTest::fillingTwiceKeepsOneAlarm()
{
    Reservation* r = sejour(QDate(2025, 7, 12), QDate(2025, 7, 14));
    CalendarEvent e = rempli(*r);
    // The event now has two alarms, 32400 and -600, the second ten minutes before the start. After
    // the second fill only 32400 may remain.
    e.alarmOffsets.append(-600);
    e.title = QStringLiteral("changé à la main");
    r->setGuestName(QStringLiteral("Nouveau"));
    // The empty name table leaves "G1" unknown, so the title ends with the ID itself.
    evenementcalendrier::remplirEvenement(e, *r, m_calendrier, {});
    QCOMPARE(e.alarmOffsets, QList<qint64>{32400});
    QCOMPARE(e.title, QStringLiteral("Nouveau — G1"));
}

// Starting from a confirmed stay, a cancelled status, the hidden flag or a single missing date is
// enough to exclude it.
void EvenementCalendrierTest::eligibility_data()
{
    QTest::addColumn<QString>("statut");
    QTest::addColumn<bool>("cache");
    QTest::addColumn<bool>("arrivee");
    QTest::addColumn<bool>("depart");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("confirmed") << QStringLiteral("Confirmée") << false << true << true << true;
    // A stay without a status is kept: only cancellation excludes by status.
    QTest::newRow("no status") << QString() << false << true << true << true;
    QTest::newRow("cancelled") << QStringLiteral("Annulée") << false << true << true << false;
    // The comparison ignores case, accented É included.
    QTest::newRow("cancelled in capitals") << QStringLiteral("ANNULÉE") << false << true << true << false;
    QTest::newRow("hidden") << QStringLiteral("Confirmée") << true << true << true << false;
    QTest::newRow("no arrival") << QStringLiteral("Confirmée") << false << false << true << false;
    QTest::newRow("no departure") << QStringLiteral("Confirmée") << false << true << false << false;
}

void EvenementCalendrierTest::eligibility()
{
    QFETCH(QString, statut);
    QFETCH(bool, cache);
    QFETCH(bool, arrivee);
    QFETCH(bool, depart);
    QFETCH(bool, eligible);
    // The stay begins with both dates, and the row's flags then blank one of them.
    Reservation* r = sejour(QDate(2025, 7, 12), QDate(2025, 7, 14));
    r->setStatus(statut);
    r->setHideFromCalendar(cache);
    if (!arrivee)
        r->setStartDate({});
    if (!depart)
        r->setEndDate({});
    QCOMPARE(evenementcalendrier::estSynchronisable(*r), eligible);
    if (!arrivee || !depart) {
        // Without both dates the event is left as it was.
        CalendarEvent e;
        // Two marks show that nothing was written: the title set here must survive, and the alarm
        // list must still be empty.
        e.title = QStringLiteral("intact");
        evenementcalendrier::remplirEvenement(e, *r, m_calendrier, {});
        QCOMPARE(e.title, QStringLiteral("intact"));
        QVERIFY(e.alarmOffsets.isEmpty());
    }
}

// Only an address with the exact scheme and host and a non-empty path gives a key; the key is that
// path without its leading slash.
void EvenementCalendrierTest::keyReadBack_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("cle"); // null: none
    // The "@" belongs to the key. Coming after the host, it does not start a user part.
    QTest::newRow("ours") << QStringLiteral("tavronik://reservation/resa-0a1b@tavronik.invalid")
                          << QStringLiteral("resa-0a1b@tavronik.invalid");
    QTest::newRow("no address") << QString() << QString();
    QTest::newRow("other scheme") << QStringLiteral("https://reservation/resa-1") << QString();
    QTest::newRow("other host") << QStringLiteral("tavronik://facture/resa-1") << QString();
    QTest::newRow("empty path") << QStringLiteral("tavronik://reservation/") << QString();
    QTest::newRow("no path") << QStringLiteral("tavronik://reservation") << QString();
    // Scheme and host exactly as written, case included.
    QTest::newRow("scheme in capitals") << QStringLiteral("TAVRONIK://reservation/abc") << QString();
    QTest::newRow("host in capitals") << QStringLiteral("tavronik://Reservation/abc") << QString();
    QTest::newRow("both in capitals") << QStringLiteral("TAVRONIK://RESERVATION/abc") << QString();
    QTest::newRow("path case kept") << QStringLiteral("tavronik://reservation/ABC") << QStringLiteral("ABC");
    // The user and port are ignored, since only the host name is compared.
    QTest::newRow("user and port") << QStringLiteral("tavronik://moi@reservation:80/abc") << QStringLiteral("abc");
    // The key stops before "?" and "#", leaving "abc".
    QTest::newRow("query and fragment") << QStringLiteral("tavronik://reservation/abc?x#y") << QStringLiteral("abc");
    // "%zz" is no valid percent escape, and the malformed address gives no key rather than a
    // damaged one.
    QTest::newRow("not an address") << QStringLiteral("tavronik://reservation/a b%zz") << QString();
}

void EvenementCalendrierTest::keyReadBack()
{
    QFETCH(QString, adresse);
    QFETCH(QString, cle);
    CalendarEvent e;
    e.url = adresse;
    const std::optional<QString> lue = evenementcalendrier::cleDepuisEvenement(e);
    // Presence is compared before the value, so a missing key is told apart from an empty one.
    QCOMPARE(lue.has_value(), !cle.isNull());
    if (lue)
        QCOMPARE(*lue, cle);
}

TAVRONIK_TEST_MAIN_GUILESS(EvenementCalendrierTest)
#include "tst_evenementcalendrier.moc"
