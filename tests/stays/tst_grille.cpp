/*
 * Checks how stays are spread over the day cells of a month grid, first with the grillemois
 * functions on plain lists, then with a CalendarGridView on a saved store. The clock is fixed
 * before each test, and cleanup resets it and withdraws the hook that opens a stay. The view tests
 * fill the store, save its context, build the view and set the month, then give it a size where
 * rectangles matter. The store is declared before the view in each of them, so it is destroyed
 * after it.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "stays/CalendarGridView.h"
#include "stays/GrilleMois.h"
#include "ui/OuvertureSejour.h"

#include <QMouseEvent>

namespace {

// Keeps the chips' own order, so comparing the list checks the sorting as well as the texts.
QStringList textes(const CalendarDayCell& cellule)
{
    QStringList result;
    for (const CalendarDayCell::Chip& c : cellule.chips())
        result.append(c.texte);
    return result;
}

// The cell of that date in the grid.
int celluleDu(const CalendarGridView& grille, const QDate& jour)
{
    // The index found here also serves rectCellule(), since both number the cells alike. The
    // result is -1 for a date outside the weeks shown; callers pass dates inside the month and use
    // the index directly.
    for (int i = 0; i < grille.cellules().size(); ++i) {
        if (grille.cellules()[i].contenu().date == jour)
            return i;
    }
    return -1;
}

// On screen a double click begins with an ordinary click, so one is sent first. A handler that
// reacted to single clicks too would then add an extra stay to the lists the tests compare.
void doubleCliquer(QWidget* w, const QPoint& p)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace

class GrilleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before each test function and each data row, so "today" is 12 March 2025
    // whatever the day of the run.
    void init() { appclock::setNowForTesting(QDateTime(QDate(2025, 3, 12), QTime(10, 0))); }
    // Runs after a failed test too. The hook must go, because
    // defaultActionOpensTheStayThroughTheHook installs a lambda that refers to its own local
    // variables, which are gone once that test returns.
    void cleanup()
    {
        appclock::setNowForTesting({});
        ouverturesejour::ouvreur().retirer();
    }

    void daysOfTheGrid_data();
    void daysOfTheGrid();
    void invalidMonthHasNoDays();
    void stayShowsOnItsNights();
    void hiddenAndCancelledStaysAreLeftOut();
    void chipsOfADay_data();
    void chipsOfADay();
    void chipTextAndColour();
    void cellFlags();

    void gridReadsOnlyTheWeeksShown();
    void gridFollowsTheContextAndTheFilter();
    void doubleClickOnAChipSelectsItsStay();
    void defaultActionOpensTheStayThroughTheHook();
    void cellsGrowWithTheirChips();
};

// The grid is made of whole weeks from Monday to Sunday, and the day within the month given does
// not matter. For March 2025 the 1st is a Saturday: 5 leading days and 31 days make 36, rounded up
// to 42 cells, which leaves 6 trailing days.
void GrilleTest::daysOfTheGrid_data()
{
    QTest::addColumn<QDate>("mois");
    QTest::addColumn<int>("cellules");
    QTest::addColumn<QDate>("premier");
    QTest::addColumn<QDate>("dernier");
    // February 2021: 28 days from a Monday, exactly four weeks.
    QTest::newRow("28 days from a Monday") << QDate(2021, 2, 17) << 28 << QDate(2021, 2, 1) << QDate(2021, 2, 28);
    // August 2021: 31 days from a Sunday, six leading and five trailing days.
    QTest::newRow("31 days from a Sunday") << QDate(2021, 8, 31) << 42 << QDate(2021, 7, 26) << QDate(2021, 9, 5);
    // November 2025: 30 days from a Saturday, ends on a Sunday.
    QTest::newRow("30 days from a Saturday") << QDate(2025, 11, 1) << 35 << QDate(2025, 10, 27) << QDate(2025, 11, 30);
    // March 2025 holds the change to summer time (30 March).
    QTest::newRow("daylight saving") << QDate(2025, 3, 12) << 42 << QDate(2025, 2, 24) << QDate(2025, 4, 6);
    // 1 February 2024 is a Thursday: 3 leading days and 29 days make 32, rounded up to 35.
    QTest::newRow("leap February") << QDate(2024, 2, 29) << 35 << QDate(2024, 1, 29) << QDate(2024, 3, 3);
}

void GrilleTest::daysOfTheGrid()
{
    QFETCH(QDate, mois);
    QFETCH(int, cellules);
    QFETCH(QDate, premier);
    QFETCH(QDate, dernier);
    const QList<QDate> jours = grillemois::joursDuMois(mois);
    QCOMPARE(jours.size(), cellules);
    QCOMPARE(jours.first(), premier);
    QCOMPARE(jours.last(), dernier);
    QCOMPARE(jours.first().dayOfWeek(), 1);
    // A day repeated or skipped at the clock change would give a step of 0 or 2. A Monday start,
    // steps of one day and a multiple of 7 together mean whole weeks.
    for (int i = 1; i < jours.size(); ++i)
        QCOMPARE(jours[i - 1].daysTo(jours[i]), 1);
}

void GrilleTest::invalidMonthHasNoDays()
{
    // An invalid date gives an empty list from both functions, so there is no first() or last() to
    // read in that case.
    QVERIFY(grillemois::joursDuMois(QDate()).isEmpty());
    QVERIFY(grillemois::cellules(QDate(), {}, QDate(2025, 3, 12)).isEmpty());
}

// A stay belongs to a day when arrival day <= day < departure day. From 5 to 8 March it shows on
// the 5th, 6th and 7th, and no longer on the 8th, when the guests leave.
void GrilleTest::stayShowsOnItsNights()
{
    TestStore store;
    Reservation* sejour = store.addStay(QStringLiteral("G"), QDate(2025, 3, 5), QDate(2025, 3, 8));
    // Arrival and departure at any hour of their days.
    sejour->setStartDate(QDateTime(QDate(2025, 3, 5), QTime(16, 0)));
    sejour->setEndDate(QDateTime(QDate(2025, 3, 8), QTime(10, 0)));
    // Arrival and departure on the same day make no night, so this stay shows nowhere.
    Reservation* memeJour = store.addStay(QStringLiteral("G"), QDate(2025, 3, 6), QDate(2025, 3, 6));
    Reservation* arriveeSeule = store.addStay(QStringLiteral("G"), QDate(2025, 3, 6), QDate(2025, 3, 9));
    // Without a departure the nights are unknown, and the stay is left out even on its arrival
    // day.
    arriveeSeule->setEndDate({});
    // Departure before arrival: no day is both on or after the 9th and before the 6th.
    Reservation* aLEnvers = store.addStay(QStringLiteral("G"), QDate(2025, 3, 9), QDate(2025, 3, 6));
    Reservation* veille = store.addStay(QStringLiteral("G"), QDate(2025, 2, 25), QDate(2025, 3, 3));
    const QList<Reservation*> tous = {sejour, memeJour, arriveeSeule, aLEnvers, veille};

    QCOMPARE(grillemois::reservationsDuJour(tous, QDate(2025, 3, 4)), QList<Reservation*>{});
    QCOMPARE(grillemois::reservationsDuJour(tous, QDate(2025, 3, 5)), QList<Reservation*>{sejour});
    QCOMPARE(grillemois::reservationsDuJour(tous, QDate(2025, 3, 7)), QList<Reservation*>{sejour});
    QCOMPARE(grillemois::reservationsDuJour(tous, QDate(2025, 3, 8)), QList<Reservation*>{});
    // On the 6th the same-day stay and the one without departure both arrive, and the reversed one
    // ends. None of them may join the valid stay.
    QCOMPARE(grillemois::reservationsDuJour(tous, QDate(2025, 3, 6)), QList<Reservation*>{sejour});
    // A stay from the previous month shows on the leading days and on the first days.
    const QList<grillemois::ContenuJour> cellules = grillemois::cellules(QDate(2025, 3, 1), tous, QDate(2025, 3, 12));
    // The March grid starts on Monday 24 February, so index 1 is the 25th, index 6 is 2 March and
    // index 7 is 3 March, the departure day on which the stay is gone.
    QCOMPARE(cellules[1].date, QDate(2025, 2, 25));
    QVERIFY(!cellules[1].isInCurrentMonth);
    QCOMPARE(cellules[1].chips, QList<Reservation*>{veille});
    QCOMPARE(cellules[6].date, QDate(2025, 3, 2));
    QCOMPARE(cellules[6].chips, QList<Reservation*>{veille});
    QCOMPARE(cellules[7].chips, QList<Reservation*>{});
}

void GrilleTest::hiddenAndCancelledStaysAreLeftOut()
{
    TestStore store;
    const QDate jour(2025, 3, 10);
    Reservation* annulee = store.addStay(QStringLiteral("G"), QDate(2025, 3, 9), QDate(2025, 3, 12), "ANNULÉE");
    // Case is ignored here, unlike in lignereservation::couleurStatut, where "annulée" is an
    // unknown status.
    Reservation* annuleeMinuscules =
        store.addStay(QStringLiteral("G"), QDate(2025, 3, 9), QDate(2025, 3, 12), "annulée");
    Reservation* attente = store.addStay(QStringLiteral("G"), QDate(2025, 3, 9), QDate(2025, 3, 12), "En attente");
    // A missing status does not count as cancelled.
    Reservation* sansStatut = store.addStay(QStringLiteral("G"), QDate(2025, 3, 9), QDate(2025, 3, 12), QString());
    Reservation* cache = store.addStay(QStringLiteral("G"), QDate(2025, 3, 9), QDate(2025, 3, 12));
    cache->setHideFromCalendar(true);
    const QList<Reservation*> tous = {annulee, annuleeMinuscules, attente, sansStatut, cache};
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(grillemois::reservationsDuJour(tous, jour), (QList<Reservation*>{attente, sansStatut}));
    // The range covers the whole stay, so the refusal comes from its status, and on the next line
    // from the hidden flag, not from the dates.
    QVERIFY(!grillemois::toucheLesJours(*annulee, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    QVERIFY(!grillemois::toucheLesJours(*cache, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    // Both ends of the range are included. The nights are those of the 9th, 10th and 11th: a range
    // starting on the 11th touches the stay, one starting on the 12th or ending on the 8th does
    // not.
    QVERIFY(grillemois::toucheLesJours(*attente, QDate(2025, 3, 11), QDate(2025, 3, 31)));
    QVERIFY(!grillemois::toucheLesJours(*attente, QDate(2025, 3, 12), QDate(2025, 3, 31)));
    QVERIFY(!grillemois::toucheLesJours(*attente, QDate(2025, 2, 1), QDate(2025, 3, 8)));
}

// A cell shows three chips at most and counts the rest: 5 stays give 3 chips and "+2 autres". The
// wording keeps its plural for one, and with nothing left over the text is empty.
void GrilleTest::chipsOfADay_data()
{
    QTest::addColumn<int>("sejours");
    QTest::addColumn<int>("chips");
    QTest::addColumn<QString>("autres");
    QTest::newRow("five") << 5 << 3 << "+2 autres";
    QTest::newRow("four") << 4 << 3 << "+1 autres";
    QTest::newRow("three") << 3 << 3 << "";
    QTest::newRow("one") << 1 << 1 << "";
}

void GrilleTest::chipsOfADay()
{
    QFETCH(int, sejours);
    QFETCH(int, chips);
    QFETCH(QString, autres);
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("Le Gîte"));
    // Listed latest arrival first; two arrive the same day.
    QList<Reservation*> liste;
    // The loop indexes this list, so the sejours column cannot go above 5. With a common departure
    // on the 12th, each of these stays covers 10 March.
    const QList<int> arrivees = {9, 8, 6, 6, 5};
    for (int i = 0; i < sejours; ++i) {
        Reservation* r = store.addStay(gite->giteID(), QDate(2025, 3, arrivees[i]), QDate(2025, 3, 12));
        r->setGuestName(QStringLiteral("Invité ") + QString::number(i));
        liste.append(r);
    }
    // jour below is a reference into this list, which must therefore live as long as it. The
    // position found in joursDuMois fits because both lists hold the same days in the same order.
    const QList<grillemois::ContenuJour> cellules = grillemois::cellules(QDate(2025, 3, 1), liste, QDate(2025, 3, 12));
    const grillemois::ContenuJour& jour =
        cellules[grillemois::joursDuMois(QDate(2025, 3, 1)).indexOf(QDate(2025, 3, 10))];
    // reservations keeps the stays of the day complete and in list order; the sorting and the cut
    // to three affect chips alone.
    QCOMPARE(jour.reservations, liste);
    QCOMPARE(jour.chips.size(), chips);
    // Earliest arrivals first, ties in list order.
    const QList<Reservation*> attendu = grillemois::ordreDesChips(liste).mid(0, 3);
    QCOMPARE(jour.chips, attendu);
    // The expected value above comes from ordreDesChips itself, so one case is spelled out.
    // Arrivals 9, 8, 6, 6, 5 give index 4, then 2 and 3, whose tie must keep list order; indexes 1
    // and 0 are cut off.
    if (sejours == 5)
        QCOMPARE(jour.chips, (QList<Reservation*>{liste[4], liste[2], liste[3]}));
    CalendarDayCell cellule(jour, {gite});
    QCOMPARE(cellule.texteAutres(), autres);
}

void GrilleTest::chipTextAndColour()
{
    TestStore store;
    Settings* deuxieme = store.addGite(QStringLiteral("Le Studio"), 1);
    deuxieme->setColorKey(QStringLiteral("blue"));
    Settings* premier = store.addGite(QStringLiteral("  "), 0);
    premier->setColorKey(QStringLiteral("green"));
    const QList<Settings*> gites = {premier, deuxieme};
    Reservation* r = store.addStay(deuxieme->giteID(), QDate(2025, 3, 1), QDate(2025, 3, 3));
    // The stray spaces are deliberate input: the chip keeps the last word, "Martin", without an
    // empty piece from the double space.
    r->setGuestName(QStringLiteral(" Paul  Martin "));
    QCOMPARE(grillemois::giteDeReservation(*r, gites), deuxieme);
    QCOMPARE(grillemois::texteChip(*r, deuxieme), QStringLiteral("Martin — Le Studio"));
    QCOMPARE(grillemois::couleurChip(deuxieme), std::optional<Rgb>(Palette::colourForKey(QStringLiteral("blue"))));
    // An unknown accommodation: the first by order, whose blank name gives
    // its display name "Hébergement sans nom".
    r->setGiteID(QStringLiteral("inconnu"));
    QCOMPARE(grillemois::giteDeReservation(*r, gites), premier);
    QCOMPARE(grillemois::texteChip(*r, premier), QStringLiteral("Martin — Hébergement sans nom"));
    // Without accommodation identifier: only one without identifier matches.
    r->setGiteID(QString());
    QCOMPARE(grillemois::giteDeReservation(*r, gites), premier);
    // Once an accommodation has no identifier either, the match wins over the fallback to the
    // first in the list.
    deuxieme->setGiteID(QString());
    QCOMPARE(grillemois::giteDeReservation(*r, gites), deuxieme);
    // No accommodation at all: the short name alone, on the system orange.
    QCOMPARE(grillemois::giteDeReservation(*r, {}), nullptr);
    QCOMPARE(grillemois::texteChip(*r, nullptr), QStringLiteral("Martin"));
    // An empty optional comes back, so the orange is not part of this function's result.
    QCOMPARE(grillemois::couleurChip(nullptr), std::nullopt);
    r->setGuestName(QString());
    QCOMPARE(grillemois::texteChip(*r, nullptr), QStringLiteral("—"));
}

void GrilleTest::cellFlags()
{
    // Today is passed as an argument, so this test does not depend on the fixed clock.
    const QList<grillemois::ContenuJour> cellules = grillemois::cellules(QDate(2025, 3, 20), {}, QDate(2025, 3, 12));
    int aujourdhui = 0;
    for (const grillemois::ContenuJour& c : cellules) {
        // Comparing the month number is enough, since six weeks cannot hold March of two different
        // years.
        QCOMPARE(c.isInCurrentMonth, c.date.month() == 3);
        aujourdhui += c.isToday ? 1 : 0;
        QCOMPARE(c.isToday, c.date == QDate(2025, 3, 12));
    }
    // Also fails on an empty grid, for which the loop above would check nothing.
    QCOMPARE(aujourdhui, 1);
}

void GrilleTest::gridReadsOnlyTheWeeksShown()
{
    TestStore store;
    Reservation* avant = store.addStay(QStringLiteral("G"), QDate(2025, 2, 1), QDate(2025, 2, 5));
    // Its last night starts on 24 February, the first day shown, so one cell is enough to keep it.
    Reservation* debordant = store.addStay(QStringLiteral("G"), QDate(2025, 2, 20), QDate(2025, 2, 25));
    Reservation* dedans = store.addStay(QStringLiteral("G"), QDate(2025, 3, 10), QDate(2025, 3, 12));
    // Arrives the day after 6 April, the last day shown.
    Reservation* apres = store.addStay(QStringLiteral("G"), QDate(2025, 4, 7), QDate(2025, 4, 9));
    Reservation* finDeGrille = store.addStay(QStringLiteral("G"), QDate(2025, 4, 6), QDate(2025, 4, 9));
    // Late on the last day shown: west of UTC, already the next day there.
    finDeGrille->setStartDate(QDateTime(QDate(2025, 4, 6), QTime(23, 0)));
    // Its last night is the day before the first shown: left out, although
    // its departure lies within a day of the weeks shown.
    Reservation* partiLaVeille = store.addStay(QStringLiteral("G"), QDate(2025, 2, 20), QDate(2025, 2, 24));
    QVERIFY(store.context().save());
    CalendarGridView grille(store.context());
    grille.setMonth(QDate(2025, 3, 31));
    // The date comes back as given, not moved to the first of the month.
    QCOMPARE(grille.month(), QDate(2025, 3, 31));
    QCOMPARE(grille.cellules().size(), 42);
    // Kept are the stays with a night between 24 February and 6 April, in order of arrival.
    QCOMPARE(grille.reservations(), (QList<Reservation*>{debordant, dedans, finDeGrille}));
    // These three stays are there to be left out, and the macros silence the warnings about
    // variables never read.
    Q_UNUSED(avant);
    Q_UNUSED(apres);
    Q_UNUSED(partiLaVeille);
    // 24 February is the first day shown.
    QCOMPARE(grille.cellules()[0].contenu().reservations, QList<Reservation*>{debordant});
    QCOMPARE(grille.cellules()[41].contenu().reservations, QList<Reservation*>{finDeGrille});
}

void GrilleTest::gridFollowsTheContextAndTheFilter()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("Le Gîte"));
    Settings* studio = store.addGite(QStringLiteral("Le Studio"), 1);
    Reservation* auGite = store.addStay(gite->giteID(), QDate(2025, 3, 10), QDate(2025, 3, 12));
    auGite->setGuestName(QStringLiteral("Anne Martin"));
    QVERIFY(store.context().save());
    CalendarGridView grille(store.context());
    grille.setMonth(QDate(2025, 3, 1));
    // The index stays good for the whole test: the month does not change, so each cell keeps its
    // date while its contents are refreshed.
    const int i = celluleDu(grille, QDate(2025, 3, 10));
    QCOMPARE(textes(grille.cellules()[i]), QStringList{"Martin — Le Gîte"});

    // Added second but arriving a day earlier, so it must come first in the cell of the 10th.
    Reservation* auStudio = store.addStay(studio->giteID(), QDate(2025, 3, 9), QDate(2025, 3, 11));
    auStudio->setGuestName(QStringLiteral("Paul Durand"));
    gite->setGiteName(QStringLiteral("Le Grand Gîte"));
    // Nothing is called on the view between this save and the next check, and no event loop runs:
    // the view must refresh by itself during the save, for a new stay as well as for a renamed
    // accommodation.
    QVERIFY(store.context().save());
    QCOMPARE(textes(grille.cellules()[i]), (QStringList{"Durand — Le Studio", "Martin — Le Grand Gîte"}));

    const QString id = studio->giteID();
    // Captures a copy of the identifier, because the view keeps the function after this call. The
    // filter applies at once, without another setMonth.
    grille.setFiltre([id](const Reservation& r) { return r.giteID() == id; });
    QCOMPARE(grille.reservations(), QList<Reservation*>{auStudio});
    QCOMPARE(textes(grille.cellules()[i]), QStringList{"Durand — Le Studio"});
}

void GrilleTest::doubleClickOnAChipSelectsItsStay()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("Le Gîte"));
    Reservation* r = store.addStay(gite->giteID(), QDate(2025, 3, 10), QDate(2025, 3, 11));
    QVERIFY(store.context().save());
    CalendarGridView grille(store.context());
    grille.setMonth(QDate(2025, 3, 1));
    QList<Reservation*> choisis;
    grille.setOnSelectReservation([&](Reservation* s) { choisis.append(s); });
    // The height depends on the width because chip texts wrap, so the view is asked for it before
    // the cell rectangles are used.
    grille.resize(840, grille.heightForWidth(840));
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));

    const int i = celluleDu(grille, QDate(2025, 3, 10));
    const QRectF cellule = grille.rectCellule(i);
    // Chip rectangles are relative to their cell. Moving them by the cell's corner gives the view
    // coordinates that reservationA and the mouse events expect.
    const QRectF chip = grille.cellules()[i].chips().first().rect.translated(cellule.topLeft());
    const QPoint dessus = chip.center().toPoint();
    QCOMPARE(grille.reservationA(dessus), r);
    // A single click must select nothing, which is checked before the double click adds its one
    // entry.
    QTest::mouseClick(&grille, Qt::LeftButton, Qt::NoModifier, dessus);
    QVERIFY(choisis.isEmpty());
    doubleCliquer(&grille, dessus);
    QCOMPARE(choisis, QList<Reservation*>{r});
    // Beside the chip, in the same cell: nothing.
    doubleCliquer(&grille, (cellule.topLeft() + QPointF(cellule.width() / 2, 8)).toPoint());
    QCOMPARE(choisis.size(), 1);
}

void GrilleTest::defaultActionOpensTheStayThroughTheHook()
{
    TestStore store;
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2025, 3, 10), QDate(2025, 3, 11));
    QVERIFY(store.context().save());
    // No setOnSelectReservation here, so the double click falls through to the default action.
    CalendarGridView grille(store.context());
    grille.setMonth(QDate(2025, 3, 1));
    grille.resize(840, grille.heightForWidth(840));
    const int i = celluleDu(grille, QDate(2025, 3, 10));
    const QPoint dessus =
        grille.cellules()[i].chips().first().rect.translated(grille.rectCellule(i).topLeft()).center().toPoint();
    QList<Reservation*> ouverts;
    QWidget* parent = nullptr;
    // Both variables are captured by reference and filled during the double click, which reaches
    // the hook before the next line runs.
    ouverturesejour::ouvreur().installer([&](Reservation& s, QWidget* p) {
        ouverts.append(&s);
        parent = p;
    });
    doubleCliquer(&grille, dessus);
    QCOMPARE(ouverts, QList<Reservation*>{r});
    // The view passes itself as the parent widget for whatever the hook opens.
    QCOMPARE(parent, &grille);
}

void GrilleTest::cellsGrowWithTheirChips()
{
    TestStore store;
    // A long name in a narrow view: 500 points over seven columns leave at most about 71 for a
    // cell, so the text has to wrap.
    Settings* gite = store.addGite(QStringLiteral("Le Gîte au bord du lac de Serre-Ponçon"));
    for (int i = 0; i < 5; ++i) {
        Reservation* r = store.addStay(gite->giteID(), QDate(2025, 3, 10), QDate(2025, 3, 11));
        r->setGuestName(QStringLiteral("Invité Dupont-Lajoie"));
    }
    QVERIFY(store.context().save());
    CalendarGridView grille(store.context());
    grille.setMonth(QDate(2025, 3, 1));
    grille.resize(500, grille.heightForWidth(500));
    const int i = celluleDu(grille, QDate(2025, 3, 10));
    const CalendarDayCell& cellule = grille.cellules()[i];
    QCOMPARE(cellule.chips().size(), 3);
    QCOMPARE(cellule.texteAutres(), QStringLiteral("+2 autres"));
    // The long texts wrap: each chip is taller than one line.
    QVERIFY(cellule.chips().first().rect.height() > 30);
    // Row heights are set by the tallest cell. 10 March has index 14, the Monday of the third row,
    // so i + 1 lies in the same row, while index 0 is in a row with no stay.
    QVERIFY(grille.rectCellule(i).height() > CalendarDayCell::kHauteurMinimum);
    // Its whole row takes its height; the other rows keep the minimum.
    QCOMPARE(grille.rectCellule(i + 1).height(), grille.rectCellule(i).height());
    QCOMPARE(grille.rectCellule(0).height(), CalendarDayCell::kHauteurMinimum);
    // Six rows of cells under the header, 4 points apart.
    QCOMPARE(grille.rectCellule(7).top(), grille.rectCellule(0).bottom() + CalendarGridView::kEspacementLignes);
    // A wider view wraps less and needs less height. The answer depends on the width passed in,
    // not on the current size of the widget.
    QVERIFY(grille.heightForWidth(500) > grille.heightForWidth(1200));
}

// The tests create widgets and send mouse events, so they need a GUI application.
TAVRONIK_TEST_MAIN_GUI(GrilleTest)
#include "tst_grille.moc"
