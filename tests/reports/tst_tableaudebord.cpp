/*
 * Checks the figures, lists and texts of the dashboard against a small set of stays built in
 * memory. Most tests fill a bench, have it take a snapshot of the stays and accommodations, and
 * compare the figures computed from that snapshot at a fixed time. The month and row helpers are
 * called directly, with the snapshot supplying the stays for the amounts due. The last test goes
 * through a saved context and a real page, then compares the page's snapshot field by field with
 * one built from scratch. Expected amounts are texts, so their non-breaking spaces are normalised
 * before comparison.
 */
#include "BancRevenus.h"
#include "TestMain.h"

#include "calendar/SejoursAVerifier.h"
#include "model/SourcesReservation.h"
#include "reports/dashboard/FiguresTableauDeBord.h"
#include "reports/dashboard/LignesTableauDeBord.h"
#include "reports/dashboard/MoisAffiche.h"
#include "reports/dashboard/PageTableauDeBord.h"

#include <QStringList>

namespace {

// Shared by selections and stays. The currency follows the stay's accommodation identifier: FR
// gives euros, CH francs and QC $CA, even in tests that register no accommodation.
const QString kFR = QStringLiteral("FR");

// The stays of a list, by guest name.
QStringList noms(const QList<const SejourTableauDeBord*>& liste)
{
    QStringList n;
    for (const SejourTableauDeBord* s : liste)
        n.append(s->reservation->guestName());
    return n;
}

// Money texts with plain spaces (ICU writes U+00A0 and U+202F).
QString lisible(QString texte)
{
    // The text is taken by value, since replace() edits in place and the caller's string must stay
    // as it was.
    return texte.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

// The indicators' texts in display order: revenue of the year, stays kept, stays paid, stays not
// settled. The tests index this list by position, so a new or moved indicator shifts their
// expectations.
QStringList valeurs(const FiguresTableauDeBord& f)
{
    QStringList v;
    for (const IndicateurCle& k : f.indicateurs)
        v.append(lisible(k.value));
    return v;
}

// Adds the dashboard's snapshot to the revenue bench. Stays and accommodations may be changed
// freely between two calls of calculer(), which starts again from the current lists.
struct BancTableau : BancRevenus
{
    // Kept as a member so that a test can still read the individual stays after calculer()
    // returns.
    InstantaneTableauDeBord instantaneTableau;

    // Replaces the snapshot, then computes the figures from it. References taken from the previous
    // snapshot must not be used after another call.
    FiguresTableauDeBord calculer(const QString& selection = GiteSelection::kTous)
    {
        // Taken anew at each call: a name, status or amount changed since the last call would
        // otherwise not reach the figures.
        instantaneTableau = InstantaneTableauDeBord(reservations, gites);
        // The time is the bench's constant and not the clock, so "this year" and "upcoming" mean
        // the same on whatever day the tests run.
        return FiguresTableauDeBord::calculer(instantaneTableau, selection, kMaintenant,
                                              sourcesreservation::nomsSources());
    }
};

} // namespace

// The dashboard's figures: which stays each count and list takes, the
// revenue of the year by currency, the sources, the header, the order of the
// lists, the month navigation and the texts of the rows.
class TableauDeBordTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyStore();
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once per
    // row; both names must change together.
    void oneStay_data();
    void oneStay();
    void revenueByCurrency_data();
    void revenueByCurrency();
    void sourcesAndHeader();
    void listsKeepArrivalOrder();
    void monthNavigation_data();
    void monthNavigation();
    void rowTexts();
    void snapshotAfterASaveIsTheWholeReading_data();
    void snapshotAfterASaveIsTheWholeReading();
};

void TableauDeBordTest::emptyStore()
{
    BancTableau b;
    const FiguresTableauDeBord f = b.calculer();
    // The four indicators exist even without a stay, and the revenue is then written as zero
    // euros, not left blank.
    QCOMPARE(valeurs(f), (QStringList{QStringLiteral("0,00 €"), "0", "0", "0"}));
    // The year in the label comes from the time passed to the computation, 2025 here.
    QCOMPARE(f.indicateurs.first().label, QStringLiteral("Revenus 2025 (hors taxe séjour)"));
    QVERIFY(f.prochainesArrivees.isEmpty());
    QVERIFY(f.reservationsNonReglees.isEmpty());
    QVERIFY(f.repartitionSources.isEmpty());
    QCOMPARE(f.libelleHebergementActif, QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(!f.afficherGite);
}

// One stay of 500 (now is 20 August 2025, 10:00), and where it shows.
void TableauDeBordTest::oneStay_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<bool>("masque");
    QTest::addColumn<double>("acompte"); // dated when above 0, undated when below
    QTest::addColumn<QDateTime>("reglement");
    QTest::addColumn<double>("taxe");
    // "0" or "1" for: reservationsFiltrees, payées, prochainesArrivees, reservationsNonReglees
    QTest::addColumn<QString>("dans");
    // Expected revenue of the year for the selection, tourist tax deducted.
    QTest::addColumn<QString>("revenus");
    // Expected amount still due on the stay itself. It does not depend on the selection: a stay
    // filtered out can still owe 500.
    QTest::addColumn<double>("reste");

    const QString tous = GiteSelection::kTous;
    const QString confirmee = QStringLiteral("Confirmée");
    // Twelve days after the fixed time, so a stay starting then is upcoming unless its status, its
    // visibility or the selection excludes it.
    const QDateTime futur = BancRevenus::le(2025, 9, 1);
    // An invalid date-time, standing for no arrival or no settlement date.
    const QDateTime aucune;
    QTest::newRow("confirmée à venir") << tous << kFR << confirmee << futur << false << false << 0.0 << aucune << 0.0
                                       << "1011"
                                       << "500,00 €" << 500.0;
    QTest::newRow("arrive aujourd'hui, en fin de soirée")
        << tous << kFR << confirmee << QDateTime(QDate(2025, 8, 20), QTime(23, 30)) << false << false << 0.0 << aucune
        << 0.0 << "1011"
        << "500,00 €" << 500.0;
    // Once the arrival day is past the stay leaves the upcoming list, but stays among the
    // unsettled ones.
    QTest::newRow("arrivée hier, non réglée")
        << tous << kFR << confirmee << BancRevenus::le(2025, 8, 19) << false << false << 0.0 << aucune << 0.0 << "1001"
        << "500,00 €" << 500.0;
    // A pending stay is listed and owes its price, yet brings no revenue.
    QTest::newRow("en attente") << tous << kFR << QStringLiteral("En attente") << futur << false << false << 0.0
                                << aucune << 0.0 << "1011"
                                << "0,00 €" << 500.0;
    // A cancelled stay is in no count or list, but the money paid for it remains revenue. The
    // capitals check that the status is matched whatever its case.
    QTest::newRow("annulée payée, toutes casses")
        << tous << kFR << QStringLiteral("ANNULÉE") << futur << true << false << 0.0 << aucune << 0.0 << "0000"
        << "500,00 €" << 0.0;
    // Without payment the same cancellation brings nothing, although the amount due of the stay
    // itself is still 500.
    QTest::newRow("annulée non payée") << tous << kFR << QStringLiteral("annulée") << futur << false << false << 0.0
                                       << aucune << 0.0 << "0000"
                                       << "0,00 €" << 500.0;
    // Hiding a stay from the calendar takes it out of the upcoming arrivals, while the counts and
    // the revenue keep it.
    QTest::newRow("masquée du calendrier, payée")
        << tous << kFR << confirmee << futur << true << true << 0.0 << aucune << 0.0 << "1100"
        << "500,00 €" << 0.0;
    // Without an arrival, the settlement date places the revenue in the year.
    QTest::newRow("sans dates, réglée cette année")
        << tous << kFR << confirmee << aucune << true << false << 0.0 << BancRevenus::le(2025, 2, 1) << 0.0 << "1100"
        << "500,00 €" << 0.0;
    // When both dates exist the arrival decides: December 2024 keeps the 500 out of 2025 despite
    // the settlement in January.
    QTest::newRow("arrivée l'an dernier, réglée cette année")
        << tous << kFR << confirmee << BancRevenus::le(2024, 12, 20) << true << false << 0.0
        << BancRevenus::le(2025, 1, 5) << 0.0 << "1100"
        << "0,00 €" << 0.0;
    // The paid flag does not cover a deposit that has no date: the stay counts as paid and brings
    // 500, but 150 is still due, so it is listed as unsettled too.
    QTest::newRow("payée, acompte jamais reçu")
        << tous << kFR << confirmee << futur << true << false << -150.0 << aucune << 0.0 << "1111"
        << "500,00 €" << 150.0;
    // A received deposit lowers the amount due, 500 - 150 = 350, and leaves the revenue whole.
    QTest::newRow("acompte reçu") << tous << kFR << confirmee << futur << false << false << 150.0 << aucune << 0.0
                                  << "1011"
                                  << "500,00 €" << 350.0;
    // The revenue stops at zero instead of falling to 500 - 650 = -150, and the tax does not
    // change the amount due.
    QTest::newRow("taxe au-delà du total")
        << tous << kFR << confirmee << futur << false << false << 0.0 << aucune << 650.0 << "1011"
        << "0,00 €" << 500.0;
    QTest::newRow("autre hébergement") << kFR << QStringLiteral("CH") << confirmee << futur << true << false << 0.0
                                       << aucune << 0.0 << "0000"
                                       << "0,00 €" << 0.0;
    // A stay without an accommodation matches no single selection; the next row shows that it is
    // counted, in euros, when all are selected.
    QTest::newRow("sans hébergement, filtre sur un")
        << kFR << QString() << confirmee << futur << false << false << 0.0 << aucune << 0.0 << "0000"
        << "0,00 €" << 500.0;
    QTest::newRow("sans hébergement, tous")
        << tous << QString() << confirmee << futur << false << false << 0.0 << aucune << 0.0 << "1011"
        << "500,00 €" << 500.0;
}

// Builds the single stay of the row, then checks it through the lists, the indicators and the
// snapshot, so that the three cannot disagree.
void TableauDeBordTest::oneStay()
{
    QFETCH(QString, selection);
    QFETCH(QString, giteID);
    QFETCH(QString, status);
    QFETCH(QDateTime, arrivee);
    QFETCH(bool, paye);
    QFETCH(bool, masque);
    QFETCH(double, acompte);
    QFETCH(QDateTime, reglement);
    QFETCH(double, taxe);
    QFETCH(QString, dans);
    QFETCH(QString, revenus);
    QFETCH(double, reste);
    BancTableau b;
    b.gite(kFR, QStringLiteral("Le Moulin"));
    b.gite(QStringLiteral("CH"), QStringLiteral("Le Chalet"));
    // Created without a date because the bench takes a day only, whereas one row needs an arrival
    // at 23:30.
    Reservation* r = b.sejour(giteID, QDate(), 500);
    if (arrivee.isValid()) {
        r->setStartDate(arrivee);
        r->setEndDate(arrivee.addDays(3));
    }
    r->setStatus(status);
    r->setIsPaid(paye);
    r->setHideFromCalendar(masque);
    // The sign in the table only tells whether the deposit is dated; the amount stored is always
    // positive.
    r->setMontantAcompte(qAbs(acompte));
    // A negative value leaves the deposit without a date, hence not received. Zero means no
    // deposit.
    if (acompte > 0)
        r->setDateAcompte(BancRevenus::le(2025, 6, 1));
    r->setDateReglement(reglement);
    r->setTaxeSejour(taxe);

    const FiguresTableauDeBord f = b.calculer(selection);
    // Joins four counts into one text such as "1011". With a single stay each count is 0 or 1, so
    // each takes exactly one character.
    const QString trouve = QString::number(f.reservationsFiltrees.size()) + valeurs(f).at(2) +
                           QString::number(f.prochainesArrivees.size()) +
                           QString::number(f.reservationsNonReglees.size());
    QCOMPARE(trouve, dans);
    QCOMPARE(lisible(f.revenusAnnee), revenus);
    // The revenue and two of the counts are also shown as indicators, which must agree with the
    // fields checked above.
    QCOMPARE(valeurs(f).at(0), revenus);
    QCOMPARE(valeurs(f).at(1), dans.left(1));
    QCOMPARE(valeurs(f).at(3), dans.right(1));
    // The snapshot holds the stay even when the selection or its status keeps it out of the
    // figures, so front() is valid in all rows.
    QCOMPARE(b.instantaneTableau.sejours().front().reste, reste);
}

// Currencies are never added together: one sum each, EUR first.
void TableauDeBordTest::revenueByCurrency_data()
{
    // The test adds one more CH stay to each row, worth nothing, which is why francs appear in all
    // the expected texts.
    QTest::addColumn<QStringList>("gites"); // one stay of 100 each
    QTest::addColumn<QString>("texte");
    // Francs: 100 + 100 + 0 = 200. The extra stay of 20 with a tax of 30 counts for zero and does
    // not take 10 off the others.
    QTest::newRow("euros et francs") << QStringList{"CH", "FR", "CH"} << "100,00 € · 200,00 CHF";
    // QC comes first in the list and last in the text: the order of the currencies does not follow
    // the order of the stays.
    QTest::newRow("trois monnaies, taxes du Québec retirées")
        << QStringList{"QC", "CH", "FR"} << QStringLiteral("100,00 € · 100,00 CHF · 86,97 $CA");
    QTest::newRow("des francs qui ne rapportent rien") << QStringList{"FR"} << "100,00 € · 0,00 CHF";
}

void TableauDeBordTest::revenueByCurrency()
{
    QFETCH(QStringList, gites);
    QFETCH(QString, texte);
    BancTableau b;
    for (const QString& id : gites)
        b.sejour(id, QDate(2025, 3, 10), 100);
    // A currency whose stays add nothing is still written.
    b.sejour(QStringLiteral("CH"), QDate(2025, 4, 1), 20)->setTaxeSejour(30);
    QCOMPARE(lisible(b.calculer().revenusAnnee), texte);
}

void TableauDeBordTest::sourcesAndHeader()
{
    BancTableau b;
    b.gite(kFR, QStringLiteral("Le Moulin"));
    // Two stays carry exactly "Airbnb"; the one in lower case and the unknown source must not be
    // added to them.
    for (const QString source : {"Airbnb", "Direct", "airbnb", "Airbnb", "Inconnue", ""})
        b.sejour(kFR, QDate(2025, 9, 1), 100)->setSource(source);
    b.sejour(kFR, QDate(2025, 9, 2), 100)->setSource(QString());
    b.sejour(kFR, QDate(2025, 9, 2), 100)->setStatus(QStringLiteral("Annulée"));

    // One accommodation: named even under "__all__", no accommodation column.
    FiguresTableauDeBord f = b.calculer();
    QCOMPARE(f.libelleHebergementActif, QStringLiteral("LE MOULIN"));
    QVERIFY(!f.afficherGite);
    // Eight stays were added and the cancelled one is left out. The seven kept include those whose
    // source is not recognised, so the breakdown by source may total less than this count.
    QCOMPARE(f.reservationsFiltrees.size(), 7);
    QStringList sources;
    for (const CompteSource& c : f.repartitionSources)
        sources.append(c.source + QLatin1Char('=') + QString::number(c.count));
    // In the order of the list; exact names only.
    QCOMPARE(sources, (QStringList{"Direct=1", "Airbnb=2"}));

    // A second accommodation makes the general title apply and brings the accommodation column,
    // until a selection narrows the list to one again.
    b.gite(QStringLiteral("CH"), QStringLiteral("Le Chalet"));
    f = b.calculer();
    QCOMPARE(f.libelleHebergementActif, QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(f.afficherGite);
    QCOMPARE(b.calculer(QStringLiteral("CH")).libelleHebergementActif, QStringLiteral("LE CHALET"));
    QVERIFY(!b.calculer(QStringLiteral("CH")).afficherGite);
    // CH was added last. Without a name to show, the header falls back to the general title, as it
    // does further down for an identifier that matches no accommodation.
    b.gites.last()->setGiteName(QString());
    QCOMPARE(b.calculer(QStringLiteral("CH")).libelleHebergementActif, QStringLiteral("TOUS LES HÉBERGEMENTS"));
    b.gites.last()->setGiteName(QStringLiteral(""));
    QCOMPARE(b.calculer(QStringLiteral("CH")).libelleHebergementActif, QString());
    QCOMPARE(b.calculer(QStringLiteral("XX")).libelleHebergementActif, QStringLiteral("TOUS LES HÉBERGEMENTS"));
}

// By arrival, equal arrivals in the order given, whatever the order of the
// store; a stay without arrival is in neither list.
void TableauDeBordTest::listsKeepArrivalOrder()
{
    BancTableau b;
    b.sejour(kFR, QDate(2025, 9, 3), 100)->setGuestName(QStringLiteral("C"));
    b.sejour(kFR, QDate(2025, 9, 1), 100)->setGuestName(QStringLiteral("A1"));
    b.sejour(kFR, QDate(), 100)->setGuestName(QStringLiteral("Sans date"));
    b.sejour(kFR, QDate(2025, 9, 1), 100)->setGuestName(QStringLiteral("A2"));
    b.sejour(kFR, QDate(2025, 8, 1), 100)->setGuestName(QStringLiteral("Passé"));
    const FiguresTableauDeBord f = b.calculer();
    // C was stored first and comes out last. The stay of 1 August is before the fixed time of 20
    // August, so it appears only in the lists below.
    QCOMPARE(noms(f.prochainesArrivees), (QStringList{"A1", "A2", "C"}));
    QCOMPARE(noms(f.reservationsNonReglees), (QStringList{"Passé", "A1", "A2", "C"}));
    // The full list does keep the stay without an arrival, and puts it before the dated ones.
    QCOMPARE(noms(f.reservationsFiltrees), (QStringList{"Sans date", "Passé", "A1", "A2", "C"}));
}

void TableauDeBordTest::monthNavigation_data()
{
    QTest::addColumn<QDateTime>("depart");
    // Months to move by, applied one after the other, each from the date the previous one reached.
    QTest::addColumn<QList<int>>("pas");
    QTest::addColumn<QDateTime>("attendu");
    QTest::addColumn<QString>("titre");
    const QTime heure(14, 35);
    // February has no 31st, so the day is brought back to the last of the month and the hour is
    // kept.
    QTest::newRow("31 janvier, puis février") << QDateTime(QDate(2025, 1, 31), heure) << QList<int>{1}
                                              << QDateTime(QDate(2025, 2, 28), heure) << "Février 2025";
    // The original 31 is not remembered: the second step starts from 28 February and gives 28
    // March.
    QTest::newRow("puis mars, au 28") << QDateTime(QDate(2025, 1, 31), heure) << QList<int>{1, 1}
                                      << QDateTime(QDate(2025, 3, 28), heure) << "Mars 2025";
    QTest::newRow("année bissextile") << QDateTime(QDate(2024, 1, 31), heure) << QList<int>{1}
                                      << QDateTime(QDate(2024, 2, 29), heure) << "Février 2024";
    QTest::newRow("janvier moins un mois") << QDateTime(QDate(2025, 1, 15), heure) << QList<int>{-1}
                                           << QDateTime(QDate(2024, 12, 15), heure) << "Décembre 2024";
    // Going back and forth is therefore not neutral: 31 March, 28 February, 28 March.
    QTest::newRow("aller et retour") << QDateTime(QDate(2025, 3, 31), heure) << QList<int>{-1, 1}
                                     << QDateTime(QDate(2025, 3, 28), heure) << "Mars 2025";
    // The hour of the page's creation does not exist on the day reached (the
    // clocks go forward at 2:00, here or in Montreal): the month still
    // changes, the hour moved past the gap.
    const QTime nuit(2, 30);
    // Adds 2 h 30 of elapsed time to the start of the day. Where the clocks jump from 2:00 to 3:00
    // this gives 3:30, elsewhere 2:30, so the expected value is right in whichever time zone the
    // test runs.
    const auto apresNuit = [&](const QDate& jour) { return jour.startOfDay().addMSecs(nuit.msecsSinceStartOfDay()); };
    QTest::newRow("heure sautée (Paris)")
        << QDateTime(QDate(2025, 4, 30), nuit) << QList<int>{-1} << apresNuit(QDate(2025, 3, 30)) << "Mars 2025";
    QTest::newRow("heure sautée (Montréal)")
        << QDateTime(QDate(2025, 4, 9), nuit) << QList<int>{-1} << apresNuit(QDate(2025, 3, 9)) << "Mars 2025";
}

// Chains the steps as repeated presses on the navigation would, then checks the date and its
// title.
void TableauDeBordTest::monthNavigation()
{
    QFETCH(QDateTime, depart);
    QFETCH(QList<int>, pas);
    QFETCH(QDateTime, attendu);
    QFETCH(QString, titre);
    QDateTime mois = depart;
    for (int n : pas)
        mois = moisaffiche::changerMois(mois, n);
    QCOMPARE(mois, attendu);
    QCOMPARE(moisaffiche::titreMois(mois), titre);
    // An invalid date stays invalid instead of becoming some arbitrary month.
    QCOMPARE(moisaffiche::changerMois(QDateTime(), 1), QDateTime());
}

void TableauDeBordTest::rowTexts()
{
    BancTableau b;
    Reservation* quebec = b.sejour(QStringLiteral("QC"), QDate(2025, 9, 1), 900);
    quebec->setMontantAcompte(300);
    Reservation* suisse = b.sejour(QStringLiteral("CH"), QDate(2025, 9, 2), 400);
    suisse->setMontantAcompte(100);
    suisse->setDateAcompte(BancRevenus::le(2025, 6, 1));
    // Called for the snapshot it takes; the figures themselves are not needed here.
    b.calculer();
    // The snapshot is sorted by arrival, so the stay of 1 September is at 0 and that of 2
    // September at 1.
    const SejourTableauDeBord& q = b.instantaneTableau.sejours().at(0);
    const SejourTableauDeBord& s = b.instantaneTableau.sejours().at(1);
    // A deposit without a date is not received: neither badge nor deduction.
    QVERIFY(!lignestableaudebord::afficherBadgeAcompte(*quebec));
    QCOMPARE(lisible(lignestableaudebord::montantDu(q)), QStringLiteral("900,00 $CA"));
    QVERIFY(lignestableaudebord::afficherBadgeAcompte(*suisse));
    // The dated deposit is deducted: 400 - 100 = 300.
    QCOMPARE(lisible(lignestableaudebord::montantDu(s)), QStringLiteral("300,00 CHF"));
    // The last argument chooses between the short badge and the detailed one with the deposit and
    // the total.
    QCOMPARE(lignestableaudebord::texteBadgeAcompte(*suisse, s.devise, false), QStringLiteral("Acompte perçu"));
    QCOMPARE(lisible(lignestableaudebord::texteBadgeAcompte(*suisse, s.devise, true)),
             QStringLiteral("Acompte perçu : 100,00 CHF · total 400,00 CHF"));

    using lignestableaudebord::FondLigne;
    QCOMPARE(lignestableaudebord::fondLigne(0, false), FondLigne::blanc);
    QCOMPARE(lignestableaudebord::fondLigne(1, false), FondLigne::teinte);
    // Hovering takes precedence over the tint of the row.
    QCOMPARE(lignestableaudebord::fondLigne(1, true), FondLigne::survol);
    // With two rows, a separator goes under the first and none under the last.
    QVERIFY(lignestableaudebord::separateurSousLigneNonReglee(0, 2));
    QVERIFY(!lignestableaudebord::separateurSousLigneNonReglee(1, 2));
    QCOMPARE(lignestableaudebord::texteOuTiret(QString()), QStringLiteral("—"));
    QCOMPARE(lignestableaudebord::dateCourte(QDateTime()), QStringLiteral("—"));
    QCOMPARE(lignestableaudebord::dateCourte(BancRevenus::le(2025, 1, 15)), QStringLiteral("15 janv."));
    // Share of the full width: 300 × 3 / 6 = 150. The next line checks that a total of zero gives
    // an empty bar and no division by zero.
    QCOMPARE(lignestableaudebord::largeurBarre(300, 3, 6), 150.0);
    QCOMPARE(lignestableaudebord::largeurBarre(300, 0, 0), 0.0);
    QCOMPARE(lignestableaudebord::texteBoutonRappels(3), QStringLiteral("Règlements à vérifier (3)"));
}

void TableauDeBordTest::snapshotAfterASaveIsTheWholeReading_data()
{
    // Key of the change to make. It must match a branch of the test: an unknown key would change
    // nothing and the comparison would hold without checking anything.
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("sansPage");
    // Saved with the page shown, or with no page: the next one reads then
    // only the stays changed.
    for (const bool sansPage : {false, true}) {
        const char* suffixe = sansPage ? " (sans page)" : "";
        // addRow() formats its text printf-style, which lets both passes of the loop give their
        // rows distinct names.
        QTest::addRow("%s%s", "arrivée plus tard, à égalité avec une autre", suffixe)
            << QStringLiteral("plus-tard") << sansPage;
        QTest::addRow("%s%s", "arrivée plus tôt, à égalité avec deux autres", suffixe)
            << QStringLiteral("plus-tot") << sansPage;
        QTest::addRow("%s%s", "arrivée retirée", suffixe) << QStringLiteral("sans-arrivee") << sansPage;
        QTest::addRow("%s%s", "arrivée donnée", suffixe) << QStringLiteral("avec-arrivee") << sansPage;
        QTest::addRow("%s%s", "deux séjours déplacés", suffixe) << QStringLiteral("deux") << sansPage;
        QTest::addRow("%s%s", "annulée", suffixe) << QStringLiteral("annulee") << sansPage;
        QTest::addRow("%s%s", "payée", suffixe) << QStringLiteral("payee") << sansPage;
        QTest::addRow("%s%s", "à vérifier, montant changé", suffixe)
            << QStringLiteral("montant-a-verifier") << sansPage;
        QTest::addRow("%s%s", "arrivée avancée avant l'horizon des rappels", suffixe)
            << QStringLiteral("dans-l-horizon") << sansPage;
        QTest::addRow("%s%s", "autre hébergement, autre devise", suffixe) << QStringLiteral("hebergement") << sansPage;
        QTest::addRow("%s%s", "une note seulement", suffixe) << QStringLiteral("note") << sansPage;
        QTest::addRow("%s%s", "un séjour ajouté", suffixe) << QStringLiteral("ajoute") << sansPage;
        QTest::addRow("%s%s", "un séjour supprimé", suffixe) << QStringLiteral("supprime") << sansPage;
        QTest::addRow("%s%s", "un hébergement renommé", suffixe) << QStringLiteral("renomme") << sansPage;
    }
}

// After a save the page reads again only the stays it changed: the snapshot
// and the count of the stays to check are what reading every stay gives.
void TableauDeBordTest::snapshotAfterASaveIsTheWholeReading()
{
    // The six stays are chosen for their ties: two arrive on 1 September, one on 3 September, two
    // have no date, and one is past, at the other accommodation.
    QFETCH(QString, changement);
    QFETCH(bool, sansPage);
    BancTableau b;
    b.gite(kFR, QStringLiteral("Le Moulin"));
    b.gite(QStringLiteral("CH"), QStringLiteral("Chalet Edelweiss"));
    Reservation* a = b.sejour(kFR, QDate(2025, 9, 1), 100);
    Reservation* c = b.sejour(kFR, QDate(2025, 9, 3), 200);
    b.sejour(kFR, QDate(2025, 9, 1), 300);
    Reservation* sansDate = b.sejour(kFR, QDate(), 400);
    Reservation* passe = b.sejour(QStringLiteral("CH"), QDate(2025, 8, 1), 500);
    b.sejour(kFR, QDate(), 600);
    ObjectContext& context = b.store.context();
    // Saves the starting state first, so that the second save carries the tested change alone.
    QVERIFY(context.save());
    // Declared before the page, hence destroyed after it.
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    auto page = std::make_unique<PageTableauDeBord>(context, selection);
    // Destroys the page before the change, so that no page exists when the second save happens.
    if (sansPage)
        page.reset();

    if (changement == QLatin1String("plus-tard")) {
        // Joins c on 3 September. Where arrivals are equal, the position in the fetched list must
        // decide, as in a full reading.
        a->setStartDate(QDate(2025, 9, 3).startOfDay());
    } else if (changement == QLatin1String("plus-tot")) {
        // Now three stays arrive on 1 September, and c has to take its right place among them.
        c->setStartDate(QDate(2025, 9, 1).startOfDay());
    } else if (changement == QLatin1String("sans-arrivee")) {
        c->setStartDate(QDateTime());
    } else if (changement == QLatin1String("avec-arrivee")) {
        sansDate->setStartDate(QDate(2025, 9, 1).startOfDay());
    } else if (changement == QLatin1String("deux")) {
        // Two stays change place in the same save: the past one moves level with c, and a goes
        // after both.
        a->setStartDate(QDate(2025, 9, 5).startOfDay());
        passe->setStartDate(QDate(2025, 9, 3).startOfDay());
    } else if (changement == QLatin1String("annulee")) {
        c->setStatus(QStringLiteral("Annulée"));
    } else if (changement == QLatin1String("payee")) {
        a->setIsPaid(true);
        passe->setIsPaid(true);
    } else if (changement == QLatin1String("montant-a-verifier")) {
        passe->setTotalPrice(800);
    } else if (changement == QLatin1String("dans-l-horizon")) {
        c->setStartDate(QDate(2025, 8, 21).startOfDay());
    } else if (changement == QLatin1String("hebergement")) {
        // Changes the accommodation, and with it the currency, from euros to francs, while the
        // arrival and so the place in the list stay the same.
        a->setGiteID(QStringLiteral("CH"));
    } else if (changement == QLatin1String("note")) {
        // None of the fields compared below depends on the notes: the snapshot must come out the
        // same.
        a->setNotes(QStringLiteral("Arrivée tardive"));
    } else if (changement == QLatin1String("ajoute")) {
        b.sejour(kFR, QDate(2025, 9, 1), 700)->setIsPaid(true);
    } else if (changement == QLatin1String("supprime")) {
        // The pointer a must not be used from here on.
        context.deleteObject(a);
    } else if (changement == QLatin1String("renomme")) {
        // Changes an accommodation and no stay, so following the modified stays alone would not
        // notice it.
        b.gites.first()->setGiteName(QStringLiteral("Le Grand Moulin"));
    }
    QVERIFY(context.save());
    // Without a page during the save, a new one is created now and must reach the same result.
    if (!page)
        page = std::make_unique<PageTableauDeBord>(context, selection);

    // Fetched from the context and not taken from the bench's list, so that the reference reflects
    // additions and deletions as saved.
    const QList<Reservation*> tous = context.fetch<Reservation>();
    const InstantaneTableauDeBord attendu(tous, b.gites);
    // No event loop runs between the save and this reading: the page has to be up to date as soon
    // as it is asked.
    const std::vector<SejourTableauDeBord>& obtenus = page->instantane().sejours();
    // QCOMPARE leaves the test on failure, so the loop never indexes past the end of the expected
    // stays.
    QCOMPARE(obtenus.size(), attendu.sejours().size());
    for (size_t i = 0; i < obtenus.size(); ++i) {
        const SejourTableauDeBord& o = obtenus[i];
        const SejourTableauDeBord& e = attendu.sejours()[i];
        // Compares pointers at the same index, which checks the order of the stays as well as
        // their presence.
        QCOMPARE(o.reservation, e.reservation);
        QCOMPARE(o.gite, e.gite);
        QCOMPARE(o.giteID, e.giteID);
        QCOMPARE(o.source, e.source);
        QCOMPARE(o.arrivee, e.arrivee);
        QCOMPARE(o.reference, e.reference);
        QCOMPARE(o.annulee, e.annulee);
        QCOMPARE(o.compte, e.compte);
        QCOMPARE(o.paye, e.paye);
        QCOMPARE(o.masque, e.masque);
        QCOMPARE(o.reglee, e.reglee);
        QCOMPARE(o.devise, e.devise);
        QCOMPARE(o.net, e.net);
        QCOMPARE(o.reste, e.reste);
    }
    // The page's list must also follow the order of the fetch, not just hold the same stays.
    QCOMPARE(page->instantane().reservations(), tous);
    // The count of stays to check is kept by the page, so it is compared with one made over the
    // whole list.
    QCOMPARE(page->nombreAVerifier(), sejoursaverifier::sejoursAVerifier(tous).size());
    QCOMPARE(page->figures().indicateurs.size(), 4);
    QCOMPARE(valeurs(page->figures()),
             valeurs(FiguresTableauDeBord::calculer(attendu, GiteSelection::kTous, BancRevenus::kMaintenant,
                                                    sourcesreservation::nomsSources())));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here, after the
// class, for the slots to be found.
TAVRONIK_TEST_MAIN_GUILESS(TableauDeBordTest)
#include "tst_tableaudebord.moc"
