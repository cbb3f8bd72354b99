/*
 * Tests the stays page against a real store filled through BancReservations: years offered,
 * sections, accommodation filter, header title, and deletion with its frozen annex file. A typical
 * test builds the bench, adds accommodations and stays, saves, then creates a PageReservations
 * over the same context and selection and reads its lists. The order matters, because the page
 * follows saves: a stay that is added but not yet saved does not show. Filter changes go through
 * the shared selection object, and the page answers to them without a save. The deletion tests
 * also read the alerts caught by a RecordingAlertPresenter and check the disk.
 */
#include "BancReservations.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"

#include "rules/InstantsLocaux.h"
#include "stays/ListeReservations.h"
#include "stays/PageReservations.h"

#include <QFileInfo>
#include <QSignalSpy>

using listereservations::SectionReservations;
using listereservations::TypeSection;

namespace {

// Turns sections into their displayed titles, so one comparison checks which sections are present
// and in what order.
QStringList titres(const QList<SectionReservations>& sections)
{
    QStringList result;
    for (const SectionReservations& s : sections)
        result.append(listereservations::titreSection(s.type));
    return result;
}

// Keeps the order of the section, so comparing the result with a list of names also checks the
// sort.
QStringList voyageurs(const SectionReservations& s)
{
    QStringList result;
    for (const Reservation* r : s.reservations)
        result.append(r->guestName());
    return result;
}

// Gives null when the page shows no section of that type. Tests that dereference the result at
// once rely on their stays having filled that section; where absence is possible, check the
// pointer first.
const SectionReservations* sectionDe(const PageReservations& page, TypeSection type)
{
    for (const SectionReservations& s : page.sections()) {
        if (s.type == type)
            return &s;
    }
    return nullptr;
}

} // namespace

// Each test on stays builds its own bench, so the numbers in reservation keys start again: two
// different tests both expect "Reservation-p1".
class ListeReservationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void instantsAreThoseOfQDateTime();
    void yearTabsAndDefaultYear_data();
    void yearTabsAndDefaultYear();
    void chosenYearIsKept();
    void undatedStaysAreUnderEveryYear();
    void todaysArrivalIsUpcomingYesterdaysIsPast();
    void upcomingListsTheLatestFirst();
    void cancelledStayStaysInItsSection();
    void selectionFilter();
    void yearWithoutStaysShowsNoSectionButNoEmptyState();
    void headerTitleAndAccommodationNames();
    void accommodationOfAStay();
    void pageFollowsSavesAndSelection();
    void frozenAnnexKeyAndLocation();
    void deletionRemovesTheFrozenAnnexAfterTheSave();
    void deletionCancelledDeletesNothing();
    void failedDeletionRollsBack();
};

// Compares the converter with Qt itself, which serves as the reference for local time to
// milliseconds.
void ListeReservationsTest::instantsAreThoseOfQDateTime()
{
    // TZ is Europe/Paris: every 10 minutes through two years, the changes of
    // offset included, and both writings of the repeated hour.
    const QDateTime debut(QDate(2025, 1, 1), QTime(0, 0));
    const QDateTime fin(QDate(2026, 12, 31), QTime(23, 50));
    const InstantsLocaux instants(InstantsLocaux::mur(debut), InstantsLocaux::mur(fin));
    int verifies = 0;
    // The loop steps through absolute milliseconds, not wall-clock times. The hour skipped in
    // spring is therefore never produced, and the hour repeated in autumn comes up twice, with two
    // different expected values.
    for (qint64 ms = debut.toMSecsSinceEpoch(); ms <= fin.toMSecsSinceEpoch(); ms += 10 * 60 * 1000) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
        QCOMPARE(instants.instant(local), ms);
        ++verifies;
    }
    // Guards against a loop that hardly runs. 730 days of 144 steps make 105120 comparisons, the
    // two offset changes of each year cancelling out.
    QVERIFY(verifies > 100000);
    // Outside the span given, still exact.
    const QDateTime loin(QDate(2031, 10, 26), QTime(2, 30));
    // 26 October 2031 is the day the clocks go back, so 02:30 occurs twice and the converter must
    // pick the same instant as Qt, years beyond its span.
    QCOMPARE(instants.instant(loin), loin.toMSecsSinceEpoch());
    // A date in UTC is converted as it is.
    const QDateTime utc(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
    // Read as Paris time, 01:30 that day would be 00:30 UTC, one hour too early, so this fails if
    // the date's own time specification is ignored.
    QCOMPARE(instants.instant(utc), utc.toMSecsSinceEpoch());
}

// The years are given out of order to show that the tabs are sorted, latest first, and do not
// follow the order of entry.
void ListeReservationsTest::yearTabsAndDefaultYear_data()
{
    QTest::addColumn<QList<int>>("annees");
    QTest::addColumn<int>("anneeCourante");
    QTest::addColumn<QList<int>>("onglets");
    QTest::addColumn<int>("parDefaut"); // 0: none
    QTest::newRow("current year offered")
        << QList<int>{2024, 2026, 2025} << 2026 << QList<int>{2026, 2025, 2024} << 2026;
    // With 2027 as the current year and tabs 2026, 2025 and 2024, the default falls back to 2026,
    // the first tab.
    QTest::newRow("current year not offered: the latest")
        << QList<int>{2024, 2026, 2025} << 2027 << QList<int>{2026, 2025, 2024} << 2026;
    QTest::newRow("no dated stay") << QList<int>{} << 2026 << QList<int>{} << 0;
    // 2024 lies between the two years offered but has no stay, so the latest, 2025, is chosen.
    QTest::newRow("repeats count once") << QList<int>{2025, 2025, 2023} << 2024 << QList<int>{2025, 2023} << 2025;
}

void ListeReservationsTest::yearTabsAndDefaultYear()
{
    QFETCH(QList<int>, annees);
    QFETCH(int, anneeCourante);
    QFETCH(QList<int>, onglets);
    QFETCH(int, parDefaut);
    // The bench's clock is set inside the row's current year, so the result does not depend on the
    // day the tests run.
    BancReservations b(QDateTime(QDate(anneeCourante, 6, 1), QTime(9, 0)));
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    for (int annee : annees)
        b.sejour(g, QDate(annee, 7, 14));
    b.sejour(g, QDate()); // adds no year
    b.enregistrer();

    PageReservations page(b.context(), *b.selection);
    QCOMPARE(page.anneesDisponibles(), onglets);
    // Building the page selects no year. The default comes from an explicit call, which must
    // follow the save that makes the years known.
    QVERIFY(!page.anneeSelectionnee());
    page.choisirAnneeParDefaut();
    // An absent year is read as 0, which matches the row without dated stays.
    QCOMPARE(page.anneeSelectionnee().value_or(0), parDefaut);
}

void ListeReservationsTest::chosenYearIsKept()
{
    BancReservations b(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    b.sejour(g, QDate(2025, 7, 14));
    b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    page.choisirAnneeParDefaut();
    QCOMPARE(page.anneeSelectionnee(), std::optional<int>(2026));
    // "Toutes" stays until the page comes into view again.
    page.choisirAnnee(std::nullopt);
    // No selected year means all years together; it is a choice of its own and not a missing
    // value.
    QVERIFY(!page.anneeSelectionnee());
    b.sejour(g, QDate(2024, 1, 1));
    b.enregistrer();
    // The save brings in a new year, 2024, and refreshes the page, yet the selection must not jump
    // back to a default.
    QVERIFY(!page.anneeSelectionnee());
    QCOMPARE(page.sections().size(), 2); // upcoming 2026, past 2025 and 2024
    page.choisirAnnee(2025);
    // The default only fills an empty selection: 2025 stays chosen although 2026 is the current
    // year and is offered.
    page.choisirAnneeParDefaut();
    QCOMPARE(page.anneeSelectionnee(), std::optional<int>(2025));
}

// A stay without an arrival belongs to no year, so filtering it by year would hide it from the
// user who still has to give it dates.
void ListeReservationsTest::undatedStaysAreUnderEveryYear()
{
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    b.sejour(g, QDate(2025, 3, 1), 3, QStringLiteral("Passé"));
    b.sejour(g, QDate(), 3, QStringLiteral("Sans dates"));
    // A departure but no arrival: still to reschedule.
    Reservation* depart = b.sejour(g, QDate(), 3, QStringLiteral("Départ seul"));
    depart->setEndDate(QDate(2026, 8, 1).startOfDay());
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    // The lone departure in August 2026 adds no tab: years are taken from arrivals.
    QCOMPARE(page.anneesDisponibles(), QList<int>{2025});
    // Tries no year, a year with a dated stay, and 2019, which has no tab. The undated stays must
    // appear under all three.
    for (const std::optional<int> annee : {std::optional<int>(), std::optional<int>(2025), std::optional<int>(2019)}) {
        page.choisirAnnee(annee);
        const SectionReservations* s = sectionDe(page, TypeSection::aReprogrammer);
        QVERIFY(s);
        QCOMPARE(voyageurs(*s), (QStringList{QStringLiteral("Sans dates"), QStringLiteral("Départ seul")}));
        // The section to reschedule comes before the others, also when the 2025 stay adds a past
        // section.
        QCOMPARE(page.sections().first().type, TypeSection::aReprogrammer);
    }
}

void ListeReservationsTest::todaysArrivalIsUpcomingYesterdaysIsPast()
{
    // 15:00 on 10 May 2026: today starts at midnight.
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    b.sejour(g, QDate(2026, 5, 10), 2, QStringLiteral("Aujourd'hui"));
    // Arrived yesterday, leaves tomorrow: past, the departure plays no part.
    b.sejour(g, QDate(2026, 5, 9), 2, QStringLiteral("Hier"));
    // Created without dates and then given an exact arrival, so that the test controls the time
    // down to the second.
    Reservation* minuit = b.sejour(g, QDate(), 2, QStringLiteral("Minuit"));
    // Midnight itself belongs to today, so the limit is inclusive: 00:00:00 on the 10th is
    // upcoming, while 23:59:59 on the 9th is past.
    minuit->setStartDate(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Reservation* veille = b.sejour(g, QDate(), 2, QStringLiteral("Veille"));
    veille->setStartDate(QDateTime(QDate(2026, 5, 9), QTime(23, 59, 59)));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    QCOMPARE(titres(page.sections()), (QStringList{QStringLiteral("À venir"), QStringLiteral("Passées")}));
    QCOMPARE(voyageurs(*sectionDe(page, TypeSection::aVenir)),
             (QStringList{QStringLiteral("Aujourd'hui"), QStringLiteral("Minuit")}));
    // "Veille" was added after "Hier" but comes first: both arrive on 9 May, and the later time of
    // day leads.
    QCOMPARE(voyageurs(*sectionDe(page, TypeSection::passees)),
             (QStringList{QStringLiteral("Veille"), QStringLiteral("Hier")}));
}

// Both sections sort by descending arrival. In each, the earlier stay is added first, so a list
// left in order of entry would fail.
void ListeReservationsTest::upcomingListsTheLatestFirst()
{
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    b.sejour(g, QDate(2027, 1, 20), 3, QStringLiteral("Janvier"));
    b.sejour(g, QDate(2027, 8, 3), 3, QStringLiteral("Août"));
    b.sejour(g, QDate(2024, 2, 1), 3, QStringLiteral("2024"));
    b.sejour(g, QDate(2025, 9, 1), 3, QStringLiteral("2025"));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    QCOMPARE(voyageurs(*sectionDe(page, TypeSection::aVenir)),
             (QStringList{QStringLiteral("Août"), QStringLiteral("Janvier")}));
    QCOMPARE(voyageurs(*sectionDe(page, TypeSection::passees)),
             (QStringList{QStringLiteral("2025"), QStringLiteral("2024")}));
}

// The status plays no part in the sorting into sections. With today at 10 May 2026, the cancelled
// stay of 1 July is upcoming and the finished one of 1 January is past.
void ListeReservationsTest::cancelledStayStaysInItsSection()
{
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    b.sejour(g, QDate(2026, 7, 1), 3, QStringLiteral("Annulé"))->setStatus(QStringLiteral("Annulée"));
    b.sejour(g, QDate(2026, 1, 1), 3, QStringLiteral("Terminé"))->setStatus(QStringLiteral("Terminée"));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    QCOMPARE(voyageurs(*sectionDe(page, TypeSection::aVenir)), QStringList{QStringLiteral("Annulé")});
    QCOMPARE(voyageurs(*sectionDe(page, TypeSection::passees)), QStringList{QStringLiteral("Terminé")});
}

void ListeReservationsTest::selectionFilter()
{
    BancReservations b;
    Settings* gite = b.gite(QStringLiteral("Le Gîte"), 0);
    Settings* studio = b.gite(QStringLiteral("Le Studio"), 1);
    b.sejour(gite, QDate(2026, 7, 1), 3, QStringLiteral("Gîte"));
    b.sejour(studio, QDate(2026, 7, 2), 3, QStringLiteral("Studio"));
    b.sejour(nullptr, QDate(2026, 7, 3), 3, QStringLiteral("Sans hébergement"));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    // With the bench's initial selection nothing is filtered out, so a stay attached to no
    // accommodation is listed too. Arrivals on 3, 2 and 1 July give this order.
    QCOMPARE(voyageurs(page.sections().first()),
             (QStringList{QStringLiteral("Sans hébergement"), QStringLiteral("Studio"), QStringLiteral("Gîte")}));
    b.selection->setSelectedID(studio->giteID());
    QCOMPARE(voyageurs(page.sections().first()), QStringList{QStringLiteral("Studio")});
    // An identifier that matches no stay empties the list, the year tabs and the page as a whole.
    // It does not fall back to showing everything, unlike the header title.
    b.selection->setSelectedID(QStringLiteral("inconnu"));
    QVERIFY(!page.aDesReservations());
    QVERIFY(page.sections().isEmpty());
    QVERIFY(page.anneesDisponibles().isEmpty());
}

void ListeReservationsTest::yearWithoutStaysShowsNoSectionButNoEmptyState()
{
    BancReservations b;
    Settings* gite = b.gite(QStringLiteral("Le Gîte"), 0);
    Settings* studio = b.gite(QStringLiteral("Le Studio"), 1);
    b.sejour(gite, QDate(2026, 7, 1));
    b.sejour(studio, QDate(2024, 7, 1));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    page.choisirAnneeParDefaut();
    QCOMPARE(page.anneeSelectionnee(), std::optional<int>(2026));
    // The filter's change keeps the year, which the studio no longer offers.
    b.selection->setSelectedID(studio->giteID());
    QCOMPARE(page.anneeSelectionnee(), std::optional<int>(2026));
    QCOMPARE(page.anneesDisponibles(), QList<int>{2024});
    // Having stays is judged on the accommodation filter alone, before the year is applied. The
    // studio has a stay in 2024, so the page is not empty even though 2026 shows no section.
    QVERIFY(page.aDesReservations());
    QVERIFY(page.sections().isEmpty());
}

void ListeReservationsTest::headerTitleAndAccommodationNames()
{
    BancReservations b;
    Settings* gite = b.gite(QStringLiteral("Le Gîte des Pins "), 0);
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    // "__all__" with a single accommodation: its stored name, upper-cased, not trimmed.
    QCOMPARE(page.titreHebergement(), QStringLiteral("LE GÎTE DES PINS "));
    // The accommodation of a stay is worth showing only when the list can mix several, and here
    // there is one.
    QVERIFY(!page.afficherGite());

    Settings* studio = b.gite(QStringLiteral("Le Studio"), 1);
    b.enregistrer();
    QCOMPARE(page.titreHebergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(page.afficherGite());

    b.selection->setSelectedID(studio->giteID());
    QCOMPARE(page.titreHebergement(), QStringLiteral("LE STUDIO"));
    QVERIFY(!page.afficherGite());
    // An identifier no record carries.
    b.selection->setSelectedID(QStringLiteral("parti"));
    // The title falls back to the general wording here, even though the list for such an
    // identifier is empty.
    QCOMPARE(page.titreHebergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(page.afficherGite());
    // A record without name.
    gite->setGiteName(QString());
    b.enregistrer();
    b.selection->setSelectedID(gite->giteID());
    QCOMPARE(page.titreHebergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    // Title and flag are decided separately. The nameless record gives no title of its own, but it
    // is still a single selected accommodation, so its name is not repeated on the stays.
    QVERIFY(!page.afficherGite());
}

// The lookup goes by identifier, and falls back to the first accommodation when none matches.
void ListeReservationsTest::accommodationOfAStay()
{
    BancReservations b;
    Settings* premier = b.gite(QStringLiteral("Premier"), 0);
    Settings* sansID = b.gite(QStringLiteral("Sans identifiant"), 1);
    sansID->setGiteID(QString());
    Settings* studio = b.gite(QStringLiteral("Studio"), 2);
    Settings* doublon = b.gite(QStringLiteral("Doublon"), 3);
    // Two records now share one identifier; the earlier, "Studio", must win.
    doublon->setGiteID(studio->giteID());
    Reservation* duStudio = b.sejour(studio, QDate(2026, 7, 1));
    Reservation* orphelin = b.sejour(nullptr, QDate(2026, 7, 1));
    Reservation* inconnu = b.sejour(nullptr, QDate(2026, 7, 1));
    inconnu->setGiteID(QStringLiteral("parti"));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    QCOMPARE(page.giteDe(*duStudio), studio);
    // An empty identifier is compared like any other, so a stay without accommodation finds the
    // record whose own identifier is empty.
    QCOMPARE(page.giteDe(*orphelin), sansID);
    // "parti" matches no record, which leads to the first accommodation rather than to null.
    QCOMPARE(page.giteDe(*inconnu), premier);
    sansID->setGiteID(QStringLiteral("X"));
    b.enregistrer();
    // Once no record has an empty identifier, the same stay takes the fallback. The page must look
    // it up afresh after the save, not keep the earlier answer.
    QCOMPARE(page.giteDe(*orphelin), premier);
}

void ListeReservationsTest::pageFollowsSavesAndSelection()
{
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    b.enregistrer();
    PageReservations page(b.context(), *b.selection);
    // The spy is attached after the page is built, so it counts what later saves cause and nothing
    // from construction.
    QSignalSpy changements(&page, &PageReservations::listeChangee);
    QVERIFY(!page.aDesReservations());
    Reservation* r = b.sejour(g, QDate(2026, 9, 1));
    // Nothing moves before the save.
    QVERIFY(!page.aDesReservations());
    b.enregistrer();
    // One save gives one signal, however many objects it carries.
    QCOMPARE(changements.size(), 1);
    QCOMPARE(page.anneesDisponibles(), QList<int>{2026});
    r->setStartDate(QDate(2025, 9, 1).startOfDay());
    b.enregistrer();
    // The old year must go as the new one arrives: a stay moved from 2026 to 2025 leaves no tab
    // behind.
    QCOMPARE(page.anneesDisponibles(), QList<int>{2025});
    QCOMPARE(page.sections().first().type, TypeSection::passees);
}

void ListeReservationsTest::frozenAnnexKeyAndLocation()
{
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 9, 1));
    // Never saved: no key, no file.
    QVERIFY(!etatdescriptiffichiers::cleReservation(*r));
    QVERIFY(!etatdescriptiffichiers::urlFige(*r));
    b.enregistrer();
    QCOMPARE(etatdescriptiffichiers::cleReservation(*r).value_or(QString()), QStringLiteral("Reservation-p1"));
    // The annex is placed relative to the folder of the database file, so a bench in another
    // folder has its own annexes.
    QCOMPARE(etatdescriptiffichiers::urlFige(*r).value_or(QString()),
             QFileInfo(b.chemin()).absolutePath() + QStringLiteral("/Descriptifs/Figés/Reservation-p1.pdf"));
    for (const QString& cle : {QStringLiteral("Reservation-p12"), QStringLiteral("default")})
        QVERIFY2(etatdescriptiffichiers::cleFichierValide(cle), qPrintable(cle));
    // Each entry breaks one rule: no number, no name, a slash, a parent folder, an accented
    // letter, an extension, a letter in place of the number. The key becomes a file name, so a
    // path separator would change the folder it points to.
    for (const QString& cle :
         {QStringLiteral("Reservation-p"), QStringLiteral("-p1"), QStringLiteral("Reservation-p1/"),
          QStringLiteral("../Reservation-p1"), QStringLiteral("Réservation-p1"), QStringLiteral("Reservation-p1.pdf"),
          QStringLiteral("Reservation-px")})
        QVERIFY2(!etatdescriptiffichiers::cleFichierValide(cle), qPrintable(cle));
}

void ListeReservationsTest::deletionRemovesTheFrozenAnnexAfterTheSave()
{
    BancReservations b;
    // The presenter is not handed to the page: it receives the alerts simply by existing, so it
    // must be alive before the deletion is asked for.
    RecordingAlertPresenter alertes;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    Client* c = b.client(QStringLiteral("Élise"), QStringLiteral("Martin"), QStringLiteral("elise@example.com"));
    Reservation* r = b.sejour(g, QDate(2026, 9, 1));
    r->setClient(c);
    // A second stay with its own annex shows that the deletion touches one stay and one file, not
    // the whole folder.
    Reservation* autre = b.sejour(g, QDate(2026, 10, 1));
    b.enregistrer();
    const QString annexe = b.annexeFigee(*r);
    const QString autreAnnexe = b.annexeFigee(*autre);
    QVERIFY(annexe.endsWith(QStringLiteral("/Descriptifs/Figés/Reservation-p1.pdf")));
    PageReservations page(b.context(), *b.selection);

    // The answer is the index of the button to press: 0 is "Annuler", 1 is "Supprimer", as the
    // checks on the buttons confirm.
    alertes.choices = {1};
    QVERIFY(page.demanderSuppression(*r));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Supprimer cette réservation ?"));
    QCOMPARE(alertes.alertsShown[0].text,
             QStringLiteral("Cette action est irréversible. Le client associé reste dans le répertoire."));
    QCOMPARE(alertes.alertsShown[0].buttons[0].title, QStringLiteral("Annuler"));
    QCOMPARE(alertes.alertsShown[0].buttons[0].role, AlertRequest::Role::Cancel);
    QCOMPARE(alertes.alertsShown[0].buttons[1].title, QStringLiteral("Supprimer"));
    QCOMPARE(alertes.alertsShown[0].buttons[1].role, AlertRequest::Role::Destructive);
    // The object can still be read after its deletion; having no context is what marks it as
    // deleted.
    QVERIFY(!r->context());
    QVERIFY(!QFile::exists(annexe));
    QVERIFY(QFile::exists(autreAnnexe));
    // The guest stays, without the stay.
    QVERIFY(c->context());
    // Deleting the stay must also take it out of the guest's own list, or the guest would keep a
    // link to a deleted object.
    QVERIFY(c->reservations().isEmpty());
    QCOMPARE(page.sections().first().reservations, QList<Reservation*>{autre});
}

void ListeReservationsTest::deletionCancelledDeletesNothing()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    Reservation* r = b.sejour(b.gite(QStringLiteral("Le Gîte")), QDate(2026, 9, 1));
    b.enregistrer();
    const QString annexe = b.annexeFigee(*r);
    PageReservations page(b.context(), *b.selection);
    alertes.choices = {0};
    QVERIFY(!page.demanderSuppression(*r));
    QVERIFY(r->context());
    // A refusal must leave no pending deletion in the context, since the next save of anything
    // else would carry it out.
    QVERIFY(!b.context().hasChanges());
    QVERIFY(QFile::exists(annexe));
}

void ListeReservationsTest::failedDeletionRollsBack()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    Reservation* r = b.sejour(b.gite(QStringLiteral("Le Gîte")), QDate(2026, 9, 1));
    b.enregistrer();
    const QString annexe = b.annexeFigee(*r);
    PageReservations page(b.context(), *b.selection);
    // Set up after the first save, this makes the store refuse the deletion of a reservation, so
    // the failure happens during the save itself.
    testsupport::refuserEcriture(b.chemin(), QStringLiteral("DELETE ON Reservation"));

    // This call skips the confirmation, which is why no answer is prepared and the one alert
    // recorded is the error.
    QVERIFY(!page.supprimerReservation(*r));
    // After the rollback the same object is back in its context and in the list, so pointers held
    // by the page remain usable.
    QVERIFY(r->context());
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(page.sections().first().reservations, QList<Reservation*>{r});
    // The file goes only after a successful save. Removed earlier, it would be lost while its stay
    // remained.
    QVERIFY(QFile::exists(annexe));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Suppression impossible"));
    // The store's own error text must reach the user inside the message.
    QVERIFY2(alertes.alertsShown[0].text.contains(QStringLiteral("disque plein")),
             qPrintable(alertes.alertsShown[0].text));
    QCOMPARE(alertes.alertsShown[0].buttons.size(), 1);
}

TAVRONIK_TEST_MAIN_GUILESS(ListeReservationsTest)
#include "tst_listereservations.moc"
