/*
 * Checks the revenue figures against hand-worked numbers, then checks that a snapshot brought up
 * to date after a save equals one read whole. Most tests put a few stays in a BancRevenus, ask it
 * for the figures of a year, view, currency and accommodation, and compare totals, lists and
 * order. The last two work on a saved ObjectContext and a PageRevenus: enregistrer makes one named
 * change and saves it, and the page is then compared with a fresh reading. Those comparisons go
 * through the valeurs overloads, which flatten a snapshot or a set of figures into strings, so
 * order, object identity and exact amounts all count. The change names are shared by changements,
 * which feeds both data tables, and enregistrer, so the two must stay in step.
 */
#include "BancRevenus.h"
#include "HeuresLocales.h"
#include "TestMain.h"

#include "reports/revenue/PageRevenus.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// Every value of a snapshot, stay by stay, then the detail order and the
// payments (the stays they point at by position).
QStringList valeurs(const InstantaneRevenus& instantane)
{
    // Two snapshots can only be compared this way when both were read from the same context,
    // because stays and accommodations are written as addresses. Amounts use 17 significant
    // digits, enough to tell any two different doubles apart, so a sum made in another order may
    // show.
    QStringList v;
    const std::vector<SejourRevenu>& sejours = instantane.sejours();
    // The address identifies the stay and the guest name makes a failing comparison readable. The
    // name is read through the pointer, so a snapshot still holding a deleted reservation must not
    // be passed here.
    const auto nom = [](const SejourRevenu* s) {
        return QStringLiteral("%1@%2").arg(quintptr(s->reservation), 0, 16).arg(s->reservation->guestName());
    };
    for (const SejourRevenu& s : sejours) {
        // A null accommodation or source is written as ∅, which keeps it distinct from an empty
        // string. The first eight values go through the multi-string form of arg in a single pass;
        // the three numbers then fill %9 to %11.
        v << QStringLiteral("%1 gîte %2 %3 %4 %5 %6 %7 %8 %9/%10 %11")
                 .arg(nom(&s), QString::number(quintptr(s.gite), 16), s.giteID.isNull() ? u"∅"_qs : s.giteID,
                      s.source.isNull() ? u"∅"_qs : s.source, s.devise, QString::number(s.net, 'g', 17),
                      s.compte ? u"compte"_qs : u"-"_qs, s.arrivee.toString(Qt::ISODateWithMs))
                 .arg(s.anneeArrivee)
                 .arg(s.moisArrivee)
                 .arg(s.anneeReference ? QString::number(*s.anneeReference) : u"∅"_qs);
    }
    // The detail order is a list of positions in sejours(), written on one line so that a single
    // misplaced stay changes that line alone.
    QStringList ordre;
    for (int i : instantane.ordreDetail())
        ordre << QString::number(i);
    v << ordre.join(QLatin1Char(' '));
    // The subtraction gives the position of the stay only because each payment points into the
    // vector that sejours() returns. A payment left pointing into the vector of an older snapshot
    // would give a meaningless number here, so the position checks the link as well as the stay.
    for (const Encaissement& e : instantane.encaissements())
        v << QStringLiteral("%1 #%2 %3 %4 %5 %6/%7")
                 .arg(nom(e.sejour))
                 .arg(e.sejour - sejours.data())
                 .arg(e.date.toString(Qt::ISODateWithMs), e.type, QString::number(e.montant, 'g', 17))
                 .arg(e.annee)
                 .arg(e.mois);
    return v;
}

// Writes the address of the reservation, not of the SejourRevenu: the latter belongs to one
// snapshot and would differ between two equal ones.
QString noms(const QList<const SejourRevenu*>& sejours)
{
    QStringList n;
    for (const SejourRevenu* s : sejours)
        n << QString::number(quintptr(s->reservation), 16);
    return n.join(QLatin1Char(' '));
}

// Every figure of one state.
QStringList valeurs(const FiguresRevenus& f)
{
    // An empty list joins to an empty string and still takes its line, so the lines after it keep
    // their place. The currency symbol, the accommodation label and afficherGite are not written
    // here; currencies() and header() check them.
    QStringList v{f.devises.join(QLatin1Char(' ')), f.deviseActive, noms(f.reservationsDeLaDevise),
                  noms(f.detailReservations), noms(f.reservationsSansDates)};
    QStringList annees;
    for (int a : f.anneesDisponibles)
        annees << QString::number(a);
    v << annees.join(QLatin1Char(' '));
    for (const MoisRevenus& m : f.revenusParMois)
        v << QStringLiteral("%1 %2 %3").arg(m.label).arg(m.net, 0, 'g', 17).arg(m.count);
    for (const SourceRevenus& s : f.revenusParSource)
        v << QStringLiteral("%1 %2 %3").arg(s.source).arg(s.net, 0, 'g', 17).arg(s.count);
    v << QStringLiteral("%1 %2 %3 %4 %5 %6")
             .arg(f.nombreReservationsPeriode)
             .arg(f.totalSansDates, 0, 'g', 17)
             .arg(f.totalPeriode, 0, 'g', 17)
             .arg(f.totalToutesAnnees, 0, 'g', 17)
             .arg(f.nombreTotalPeriode)
             .arg(f.totalEncaissementsAnnee, 0, 'g', 17);
    // One line per list, even when empty: a payment that is in the full list but wrongly in or out
    // of the chosen year's list changes only the second line.
    for (const QList<const Encaissement*>* liste : {&f.encaissements, &f.encaissementsAnnee}) {
        QStringList e;
        for (const Encaissement* p : *liste)
            e << QStringLiteral("%1 %2 %3 %4")
                     .arg(quintptr(p->sejour->reservation), 0, 16)
                     .arg(p->type, p->date.toString(Qt::ISODate))
                     .arg(p->montant, 0, 'g', 17);
        v << e.join(QLatin1Char(';'));
    }
    for (const MoisEncaissements& m : f.encaissementsParMois)
        v << QStringLiteral("%1 %2 %3").arg(m.mois).arg(m.nombre).arg(m.total, 0, 'g', 17);
    return v;
}

// The states the page goes through: both modes, a year and all years, both
// currencies, every accommodation or one.
QList<EtatRevenus> etats()
{
    // Two views, two years, two currency choices and two selections make sixteen states. An empty
    // optional means all years for the year, and no choice made for the currency.
    QList<EtatRevenus> e;
    for (const VueRevenus vue : {VueRevenus::séjours, VueRevenus::encaissements})
        for (const std::optional<int> annee : {std::optional<int>(2025), std::optional<int>()})
            for (const std::optional<QString>& devise : {std::optional<QString>(), std::optional<QString>(u"CHF"_qs)})
                for (const QString& selection : {GiteSelection::kTous, u"FR"_qs})
                    e.append({selection, annee, devise, vue});
    return e;
}

// The stay of the example to change, by its place in the list given.
enum Sejour
{
    // The values are positions in BancRevenus::reservations, from janvier at 0 to mars3 at 10. The
    // example has to supply the first nine in this order, and a test that calls enregistrer has to
    // add mars2 and then mars3 right after it. Inserting a stay earlier shifts every name behind
    // it.
    janvier,
    mars,
    decembre,
    sansArrivee,
    attente,
    ancien,
    annulee,
    sansDate,
    suisse,
    mars2,
    mars3
};

// Example stays (two more arriving on 2 March) and one save of a kind.
// Returns the stays the save changed, none when it adds, deletes or touches
// an accommodation.
std::optional<QSet<Reservation*>> enregistrer(BancRevenus& b, const QString& changement)
{
    ObjectContext& context = b.store.context();
    QList<Reservation*>& r = b.reservations;
    QSet<Reservation*> changes;
    // Records the stay before handing it to the setter. A branch that changed an existing stay
    // without going through here would leave it out of the returned set, and a partial reading
    // based on that set would miss the change.
    const auto changer = [&](Sejour s) {
        changes.insert(r[s]);
        return r[s];
    };
    std::optional<QSet<Reservation*>> resultat;
    // A name that no branch knows changes nothing, yet still returns a set, an empty one, and the
    // comparison would pass without testing anything. A new kind of save therefore needs a branch
    // here, the same spelling in changements(), and an entry in the final condition if it does
    // more than change stays.
    if (changement == u"plus-tard") {
        // 2 March is also the arrival day of mars2 and mars3, so the moved stay lands among equals
        // and its place depends on how ties are settled.
        changer(janvier)->setStartDate(BancRevenus::le(2025, 3, 2));
    } else if (changement == u"plus-tard-egalite") {
        // Same target day as above, but suisse comes just before mars2 in the list while janvier
        // comes first of all, so the tie is tried from another starting place.
        changer(suisse)->setStartDate(BancRevenus::le(2025, 3, 2));
    } else if (changement == u"plus-tot") {
        changer(suisse)->setStartDate(BancRevenus::le(2024, 12, 31));
    } else if (changement == u"heure") {
        // The day stays 2 March and only the time moves, by 3600 seconds. An update that compared
        // days instead of instants would leave mars2 ahead of mars3.
        changer(mars2)->setStartDate(BancRevenus::le(2025, 3, 2).addSecs(3600));
    } else if (changement == u"sans-arrivee") {
        // A null QDateTime takes the arrival away, which moves the stay to the front of the
        // snapshot, where the stays without arrival are.
        changer(mars)->setStartDate(QDateTime());
    } else if (changement == u"sans-arrivee-reglement") {
        changer(decembre)->setStartDate(QDateTime());
    } else if (changement == u"avec-arrivee") {
        changer(sansDate)->setStartDate(BancRevenus::le(2025, 3, 2));
    } else if (changement == u"reglement") {
        changer(sansArrivee)->setDateReglement(BancRevenus::le(2024, 1, 1));
    } else if (changement == u"montant") {
        // Two stays change in one save, one by its price and the other by its tourist tax, and
        // both inputs enter the net amount.
        changer(mars)->setTotalPrice(820);
        changer(suisse)->setTaxeSejour(20);
    } else if (changement == u"annulee") {
        changer(mars)->setStatus(QStringLiteral("Annulée"));
    } else if (changement == u"payee") {
        // One stay becomes paid and the other unpaid, so payments may have to appear for the first
        // and disappear for the second in the same update.
        changer(mars)->setIsPaid(true);
        changer(janvier)->setIsPaid(false);
    } else if (changement == u"acompte") {
        // mars goes through changer twice below, but the set keeps it once. Its deposit is dated
        // 21 February, the day mars3 is settled in the snapshot test, so two payments share a date
        // and the order by arrival has to separate them.
        changer(attente)->setDateAcompte(BancRevenus::le(2024, 12, 1));
        changer(mars)->setMontantAcompte(100);
        changer(mars)->setDateAcompte(BancRevenus::le(2025, 2, 21));
    } else if (changement == u"solde") {
        // Again 21 February, this time for a balance, to meet the payment of mars3 on the same
        // day.
        changer(janvier)->setDateSolde(BancRevenus::le(2025, 2, 21));
    } else if (changement == u"hebergement") {
        // Changing the accommodation can change more than the filter: it also decides the currency
        // and how the net is worked out. The second stay ends up with a null giteID, which is
        // priced by the "default" country.
        changer(janvier)->setGiteID(QStringLiteral("CH"));
        changer(ancien)->setGiteID(QString());
    } else if (changement == u"plusieurs") {
        // Stays move both ways in one save: one later to August 2025, one earlier to November
        // 2024. A third changes only its settlement date and a fourth only its source, so their
        // places by arrival stay as they were.
        changer(janvier)->setStartDate(BancRevenus::le(2025, 8, 1));
        changer(suisse)->setStartDate(BancRevenus::le(2024, 11, 1));
        changer(sansArrivee)->setDateReglement(BancRevenus::le(2025, 12, 1));
        changer(mars3)->setSource(QStringLiteral("Abritel"));
    } else if (changement == u"note") {
        // Neither valeurs writes the notes, so the results before and after this save have to be
        // the same, although the stay is reported as changed.
        changer(janvier)->setNotes(QStringLiteral("Arrivée tardive"));
    } else if (changement == u"ajout") {
        // Not passed through changer: a new stay is not in any earlier snapshot, and this kind
        // returns no set.
        b.sejour(QStringLiteral("FR"), QDate(2025, 3, 2), 10)->setIsPaid(true);
    } else if (changement == u"suppression") {
        // The pointer is also taken out of the bench's list, so nothing there refers to the
        // deleted stay. From then on the names after mars in the enum point one place too far, so
        // they must not be used after this save.
        context.deleteObject(r[mars]);
        r.removeAt(mars);
    } else if (changement == u"hebergement-renomme") {
        b.gites.first()->setGiteID(QStringLiteral("FR2"));
    } else if (changement == u"ordre-hebergements") {
        // A new sortOrder does not move anything in the bench's own list, so the first two entries
        // are swapped by hand. The tests that compare snapshots do not rely on it: they sort the
        // fetched Settings by sortOrder.
        b.gites.first()->setSortOrder(5);
        std::swap(b.gites[0], b.gites[1]);
    }
    if (!context.save())
        return std::nullopt;
    // The hyphen in the prefix matters: "hebergement" moves stays to another accommodation and
    // must return its set, while "hebergement-renomme" touches the accommodation itself and must
    // not. For the kinds excluded here the result stays empty, and the caller skips the check of
    // apresModifications.
    if (changement != u"ajout" && changement != u"suppression" && !changement.startsWith(u"hebergement-") &&
        changement != u"ordre-hebergements")
        resultat = changes;
    return resultat;
}

const QStringList& changements()
{
    // Built once, on the first call. Each entry has to match a branch of enregistrer letter for
    // letter; the order only sets the order of the test rows.
    static const QStringList c{u"plus-tard"_qs,
                               u"plus-tard-egalite"_qs,
                               u"plus-tot"_qs,
                               u"heure"_qs,
                               u"sans-arrivee"_qs,
                               u"sans-arrivee-reglement"_qs,
                               u"avec-arrivee"_qs,
                               u"reglement"_qs,
                               u"montant"_qs,
                               u"annulee"_qs,
                               u"payee"_qs,
                               u"acompte"_qs,
                               u"solde"_qs,
                               u"hebergement"_qs,
                               u"plusieurs"_qs,
                               u"note"_qs,
                               u"ajout"_qs,
                               u"suppression"_qs,
                               u"hebergement-renomme"_qs,
                               u"ordre-hebergements"_qs};
    return c;
}

// Each kind of save, with the page in either mode.
void tableChangements()
{
    // The column names have to be the names fetched with QFETCH in both tests that use this table.
    // Twenty kinds in two modes make forty rows, such as "heure" and "heure (par encaissement)".
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("parEncaissement");
    for (const bool parEncaissement : {false, true})
        for (const QString& c : changements())
            QTest::addRow("%s%s", qPrintable(c), parEncaissement ? " (par encaissement)" : "") << c << parEncaissement;
}

} // namespace

// The figures of the revenue report: which stays count, in which currency,
// the months, the stays without dates, the sources, the years offered, and
// the payments received derived from the stays.
class RevenusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test, and first calls the slot of the same name ending
    // in _data, if there is one, to fill its rows. Renaming a test means renaming its _data slot
    // too.
    void countedStays_data();
    void countedStays();
    void accommodationFilter();
    void currencies_data();
    void currencies();
    void netAmounts_data();
    void netAmounts();
    void monthsAndUndatedStays();
    void sources();
    void detailOrder();
    void detailOrderAtAnotherMoment_data();
    void detailOrderAtAnotherMoment();
    void yearsOffered();
    void yearCheck_data();
    void yearCheck();
    void header();
    void payments_data();
    void payments();
    void paymentsOrderAndFilters();
    void snapshotOrderIsByArrival();
    void snapshotAfterASaveIsTheWholeReading_data();
    void snapshotAfterASaveIsTheWholeReading();
    void pageMadeAgainAfterAPartialReading_data();
    void pageMadeAgainAfterAPartialReading();
};

// The status rule itself is tested with the rules; here, that the figures
// apply it.
void RevenusTest::countedStays_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<bool>("compte");
    // Being paid does not work the same way for each status: it makes a cancelled stay count but
    // not a pending one. The third row also has the status in capitals, which must be recognised
    // as cancelled all the same.
    QTest::newRow("confirmée") << QStringLiteral("Confirmée") << false << true;
    QTest::newRow("en attente payée") << QStringLiteral("En attente") << true << false;
    QTest::newRow("annulée") << QStringLiteral("ANNULÉE") << false << false;
    QTest::newRow("annulée payée") << QStringLiteral("Annulée") << true << true;
}

void RevenusTest::countedStays()
{
    QFETCH(QString, status);
    QFETCH(bool, paye);
    QFETCH(bool, compte);
    BancRevenus b;
    Reservation* r = b.sejour(QStringLiteral("FR"), QDate(2025, 3, 10), 500);
    r->setStatus(status);
    r->setIsPaid(paye);
    const FiguresRevenus f = b.figures(2025);
    QCOMPARE(f.reservationsDeLaDevise.size(), compte ? 1 : 0);
    QCOMPARE(f.totalPeriode, compte ? 500.0 : 0.0);
    // Months are numbered from 0 in this list, so index 2 is March, the month of arrival.
    QCOMPARE(f.revenusParMois[2].count, compte ? 1 : 0);
}

void RevenusTest::accommodationFilter()
{
    BancRevenus b;
    b.gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
    b.sejour(QStringLiteral("FR"), QDate(2025, 3, 10), 100);
    b.sejour(QString(), QDate(2025, 3, 11), 20);
    // A stay without accommodation is priced in the currency of "default".
    UserDefaults::standard().setString(QStringLiteral("pays_default"), QStringLiteral("suisse"));
    // Done after the setting is written and before the first figures are asked for, so that no
    // country looked up earlier is used for the stay without accommodation.
    cachepays::reinitialiserCachePays();
    FiguresRevenus tous = b.figures(2025);
    QCOMPARE(tous.devises, (QStringList{QStringLiteral("EUR"), QStringLiteral("CHF")}));
    QCOMPARE(b.figures(2025, VueRevenus::séjours, QStringLiteral("CHF")).totalPeriode, 20.0);
    // Choosing one accommodation also narrows the currencies offered: the stay without
    // accommodation drops out, and CHF with it. An accommodation that no stay has, as "XX" below,
    // gives empty figures and not those of all.
    const FiguresRevenus un = b.figures(2025, VueRevenus::séjours, std::nullopt, QStringLiteral("FR"));
    QCOMPARE(un.devises, QStringList{QStringLiteral("EUR")});
    QCOMPARE(un.totalPeriode, 100.0);
    QCOMPARE(b.figures(2025, VueRevenus::séjours, std::nullopt, QStringLiteral("XX")).reservationsDeLaDevise.size(), 0);
}

void RevenusTest::currencies_data()
{
    QTest::addColumn<QStringList>("pays"); // giteID of each counted stay
    QTest::addColumn<QString>("choisie");
    QTest::addColumn<QStringList>("devises");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("symbole");
    QTest::addColumn<double>("total");
    // The stays are given as QC, CH, FR while the currencies are expected as EUR, CHF, CAD: the
    // order offered follows neither the stays nor the alphabet.
    const QStringList mixte{QStringLiteral("QC"), QStringLiteral("CH"), QStringLiteral("FR")};
    const QStringList ordre{QStringLiteral("EUR"), QStringLiteral("CHF"), QStringLiteral("CAD")};
    // With no counted stay, no currency is offered, yet EUR is still the active one, so the page
    // has a symbol to show.
    QTest::newRow("aucun séjour") << QStringList() << QString() << QStringList() << "EUR"
                                  << "€" << 0.0;
    QTest::newRow("trois monnaies, aucun choix") << mixte << QString() << ordre << "EUR"
                                                 << "€" << 114.98;
    QTest::newRow("choix offert") << mixte << QStringLiteral("CHF") << ordre << "CHF"
                                  << "CHF" << 114.98;
    QTest::newRow("choix CAD, taxes retirées") << mixte << QStringLiteral("CAD") << ordre << "CAD"
                                               << "$ CA" << 100.0;
    // A chosen currency that no counted stay uses is not kept: CAD gives way to EUR, and the total
    // is that of the French stay alone.
    QTest::newRow("choix non offert") << QStringList{QStringLiteral("FR"), QStringLiteral("CH")}
                                      << QStringLiteral("CAD")
                                      << QStringList{QStringLiteral("EUR"), QStringLiteral("CHF")} << "EUR"
                                      << "€" << 114.98;
}

void RevenusTest::currencies()
{
    QFETCH(QStringList, pays);
    QFETCH(QString, choisie);
    QFETCH(QStringList, devises);
    QFETCH(QString, active);
    QFETCH(QString, symbole);
    QFETCH(double, total);
    BancRevenus b;
    for (const QString& id : pays)
        b.sejour(id, QDate(2025, 3, 10), 114.98);
    // Pending or cancelled unpaid stays offer no currency of their own.
    b.sejour(QStringLiteral("QC"), QDate(2025, 3, 10), 50)->setStatus(QStringLiteral("En attente"));
    b.sejour(QStringLiteral("CH"), QDate(2025, 3, 10), 50)->setStatus(QStringLiteral("Annulée"));
    // The rows say "no choice" with a null string, turned here into an empty optional; any other
    // string is passed on as the choice.
    const FiguresRevenus f =
        b.figures(2025, VueRevenus::séjours, choisie.isNull() ? std::nullopt : std::optional<QString>(choisie));
    QCOMPARE(f.devises, devises);
    QCOMPARE(f.deviseActive, active);
    QCOMPARE(f.symboleDevise, symbole);
    QCOMPARE(f.plusieursDevises(), devises.size() >= 2);
    QCOMPARE(f.totalPeriode, total);
    // Holds for the row without stays too: the twelve months are there even when nothing falls in
    // them.
    QCOMPARE(f.revenusParMois.size(), 12);
}

void RevenusTest::netAmounts_data()
{
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<double>("net");
    QTest::newRow("france") << "FR"
                            << "Direct" << 512.5 << 12.5 << 500.0;
    // 10.00 less 12.50 would be −2.50; the net stops at 0.
    QTest::newRow("taxe au-delà du total") << "FR"
                                           << "Direct" << 10.0 << 12.5 << 0.0;
    // For the same 114.98, a direct stay or one without source nets 100.00 in Québec, while the
    // Airbnb one keeps the whole amount. The source therefore changes the net, not only the table
    // by source.
    QTest::newRow("québec, taxes retirées") << "QC"
                                            << "Direct" << 114.98 << 0.0 << 100.0;
    QTest::newRow("québec sans source") << "QC" << QString() << 114.98 << 0.0 << 100.0;
    QTest::newRow("québec, plateforme payante") << "QC"
                                                << "Airbnb" << 114.98 << 0.0 << 114.98;
    // The order of the two deductions shows in the result: 114.98 comes down to 100.00 first, then
    // 3.50 is taken off, which leaves 96.50. Taking the 3.50 off first would give about 96.96.
    QTest::newRow("québec, taxes et taxe de séjour") << "QC"
                                                     << "Direct" << 114.98 << 3.5 << 96.5;
}

void RevenusTest::netAmounts()
{
    QFETCH(QString, giteID);
    QFETCH(QString, source);
    QFETCH(double, total);
    QFETCH(double, taxe);
    QFETCH(double, net);
    BancRevenus b;
    Reservation* r = b.sejour(giteID, QDate(2025, 3, 10), total);
    r->setSource(source);
    r->setTaxeSejour(taxe);
    // Paid and without deposit, the stay gives one payment of its whole net, so the total received
    // must equal the net. In the row where the net is 0 there is no payment, and the total of 0
    // still agrees.
    r->setIsPaid(true);
    const FiguresRevenus f = b.figures(2025, VueRevenus::encaissements);
    QCOMPARE(f.reservationsDeLaDevise.size(), 1);
    QCOMPARE(f.reservationsDeLaDevise[0]->net, net);
    QCOMPARE(f.totalPeriode, net);
    QCOMPARE(f.totalEncaissementsAnnee, net);
}

void RevenusTest::monthsAndUndatedStays()
{
    BancRevenus b;
    // Counts entirely in December 2024, the month of its arrival.
    b.sejour(QStringLiteral("FR"), QDate(2024, 12, 31), 300, 2);
    b.sejour(QStringLiteral("FR"), QDate(2025, 1, 5), 100);
    b.sejour(QStringLiteral("FR"), QDate(2025, 1, 20), 50);
    // Without arrival, the settlement date gives this stay its year, 2025. The next one has
    // neither date, belongs to no year, and so appears only when all years are asked for.
    Reservation* sansDates = b.sejour(QStringLiteral("FR"), QDate(), 70);
    sansDates->setDateReglement(BancRevenus::le(2025, 4, 2));
    sansDates->setSource(QStringLiteral("Amis"));
    b.sejour(QStringLiteral("FR"), QDate(), 9)->setSource(QStringLiteral("Amis"));

    const FiguresRevenus f2025 = b.figures(2025);
    QCOMPARE(f2025.revenusParMois.size(), 12);
    QCOMPARE(f2025.revenusParMois[0].label, QStringLiteral("Janvier"));
    QCOMPARE(f2025.revenusParMois[7].label, QStringLiteral("Août"));
    QCOMPARE(f2025.revenusParMois[11].label, QStringLiteral("Décembre"));
    QCOMPARE(f2025.revenusParMois[0].count, 2);
    QCOMPARE(f2025.revenusParMois[0].net, 150.0);
    // The stay settled on 2 April is not put in April: the months hold only stays with an arrival,
    // and this one is counted apart.
    QCOMPARE(f2025.revenusParMois[3].count, 0);
    QCOMPARE(f2025.revenusParMois[11].count, 0);
    QCOMPARE(f2025.nombreReservationsPeriode, 2);
    QCOMPARE(f2025.reservationsSansDates.size(), 1);
    QCOMPARE(f2025.reservationsSansDates[0]->reservation, sansDates);
    QCOMPARE(f2025.totalSansDates, 70.0);
    // January gives 100 + 50 = 150 and the stay without arrival adds 70, so 220 from three stays.
    // The total for all years below also takes the 300 of 2024 and the 9 that has no year: 529.
    QCOMPARE(f2025.totalPeriode, 220.0);
    QCOMPARE(f2025.nombreTotalPeriode, 3);
    QCOMPARE(f2025.totalToutesAnnees, 529.0);
    QCOMPARE(f2025.detailReservations.size(), 3);
    QCOMPARE(f2025.revenusParSource.size(), 2);
    QCOMPARE(f2025.revenusParSource[0].source, QStringLiteral("Amis"));
    QCOMPARE(f2025.revenusParSource[0].count, 1);
    QCOMPARE(f2025.revenusParSource[0].net, 70.0);

    const FiguresRevenus f2024 = b.figures(2024);
    QCOMPARE(f2024.revenusParMois[11].count, 1);
    QCOMPARE(f2024.revenusParMois[11].net, 300.0);
    QCOMPARE(f2024.reservationsSansDates.size(), 0);
    QCOMPARE(f2024.totalPeriode, 300.0);

    // All years: each month gathers that month of every year; every stay
    // without arrival is to reschedule.
    const FiguresRevenus toutes = b.figures(std::nullopt);
    QCOMPARE(toutes.revenusParMois[0].count, 2);
    QCOMPARE(toutes.revenusParMois[11].count, 1);
    QCOMPARE(toutes.reservationsSansDates.size(), 2);
    // 70 + 9: with all years chosen, the stay without any date joins the one settled in 2025.
    QCOMPARE(toutes.totalSansDates, 79.0);
    QCOMPARE(toutes.totalPeriode, toutes.totalToutesAnnees);
    QCOMPARE(toutes.nombreTotalPeriode, 5);
    QCOMPARE(toutes.detailReservations.size(), 5);
    QCOMPARE(toutes.revenusParSource[0].count, 2);

    QCOMPARE(b.figures(2023).totalPeriode, 0.0);
}

void RevenusTest::sources()
{
    BancRevenus b;
    // Holds the same name in two spellings, and two null sources, to show what is grouped and what
    // is left out.
    const QStringList noms{QStringLiteral("airbnb"),
                           QStringLiteral("Airbnb"),
                           QStringLiteral("alpha"),
                           QStringLiteral("Zeta"),
                           QString(),
                           QString(),
                           QStringLiteral("Airbnb")};
    for (const QString& nom : noms)
        b.sejour(QStringLiteral("FR"), QDate(2025, 5, 1), 10)->setSource(nom);
    b.sejour(QStringLiteral("FR"), QDate(2024, 5, 1), 10)->setSource(QStringLiteral("Ancienne"));
    const FiguresRevenus f = b.figures(2025);
    QStringList ordre;
    for (const SourceRevenus& s : f.revenusParSource)
        ordre << s.source + QLatin1Char(':') + QString::number(s.count);
    // Sources are compared with their case, so "Airbnb" and "airbnb" stay apart, and capitals sort
    // before small letters: Zeta comes ahead of airbnb. The amounts play no part in the order.
    QCOMPARE(ordre, (QStringList{"Airbnb:2", "Zeta:1", "airbnb:1", "alpha:1"}));
    // Stays without source count in the total and the months only.
    QCOMPARE(f.totalPeriode, 70.0);
    QCOMPARE(f.revenusParMois[4].count, 7);
    // The four names of 2025 and the one of 2024; the null source makes no line here either.
    QCOMPARE(b.figures(std::nullopt).revenusParSource.size(), 5);
}

void RevenusTest::detailOrder()
{
    BancRevenus b;
    // Created out of date order, so that the expected lists can't come from the order of creation.
    // Only mars and marsBis share a day, and they keep the order in which they were made. avril
    // has no arrival and sorts by its settlement date.
    Reservation* mai = b.sejour(QStringLiteral("FR"), QDate(2025, 5, 1), 10);
    Reservation* mars = b.sejour(QStringLiteral("FR"), QDate(2025, 3, 1), 10);
    Reservation* avril = b.sejour(QStringLiteral("FR"), QDate(), 10);
    avril->setDateReglement(BancRevenus::le(2025, 4, 1));
    Reservation* sansRien = b.sejour(QStringLiteral("FR"), QDate(), 10);
    Reservation* marsBis = b.sejour(QStringLiteral("FR"), QDate(2025, 3, 1), 10);
    Reservation* decembre = b.sejour(QStringLiteral("FR"), QDate(2025, 12, 1), 10);
    const auto ordre = [](const FiguresRevenus& f) {
        QList<Reservation*> liste;
        for (const SejourRevenu* s : f.detailReservations)
            liste << s->reservation;
        return liste;
    };
    QCOMPARE(ordre(b.figures(2025)), (QList<Reservation*>{mars, marsBis, avril, mai, decembre}));
    // Without any date, the stay takes the time of the snapshot (20 August).
    QCOMPARE(ordre(b.figures(std::nullopt)), (QList<Reservation*>{mars, marsBis, avril, mai, sansRien, decembre}));
}

void RevenusTest::detailOrderAtAnotherMoment_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QStringList>("ordre");
    const QStringList avant{"sans", "sansBis", "mars", "marsBis", "avril", "mai", "decembre"};
    QTest::newRow("avant tout") << BancRevenus::le(2024, 1, 1) << avant;
    // At the very instant of a dated stay, the fetch order decides: the stays
    // without any date come first among those without arrival.
    QTest::newRow("à l'arrivée de mars") << BancRevenus::le(2025, 3, 1) << avant;
    // avril, sans and sansBis have no arrival and were created in that order. On 1 April all three
    // sort at the same instant, so avril stays ahead of the other two; at any earlier moment they
    // pass in front of it.
    QTest::newRow("au règlement d'avril")
        << BancRevenus::le(2025, 4, 1) << QStringList{"mars", "marsBis", "avril", "sans", "sansBis", "mai", "decembre"};
    QTest::newRow("en été") << BancRevenus::kMaintenant
                            << QStringList{"mars", "marsBis", "avril", "mai", "sans", "sansBis", "decembre"};
    QTest::newRow("après tout") << BancRevenus::le(2026, 1, 1)
                                << QStringList{"mars", "marsBis", "avril", "mai", "decembre", "sans", "sansBis"};
}

void RevenusTest::detailOrderAtAnotherMoment()
{
    // The stays without any date sort at the moment the page is made, also
    // when the stays were read at another one.
    QFETCH(QDateTime, moment);
    QFETCH(QStringList, ordre);
    BancRevenus b;
    const auto sejour = [&](const QString& nom, const QDate& arrivee) {
        Reservation* r = b.sejour(QStringLiteral("FR"), arrivee, 10);
        r->setGuestName(nom);
        return r;
    };
    sejour(QStringLiteral("mai"), QDate(2025, 5, 1));
    sejour(QStringLiteral("mars"), QDate(2025, 3, 1));
    sejour(QStringLiteral("avril"), QDate())->setDateReglement(BancRevenus::le(2025, 4, 1));
    sejour(QStringLiteral("sans"), QDate());
    sejour(QStringLiteral("marsBis"), QDate(2025, 3, 1));
    sejour(QStringLiteral("sansBis"), QDate());
    sejour(QStringLiteral("decembre"), QDate(2025, 12, 1));
    // All years have to be asked for, since the stays without any date belong to no single year
    // and would be missing from the list. This local noms hides the function of the same name
    // above.
    const auto noms = [](const InstantaneRevenus& instantane) {
        const FiguresRevenus f = FiguresRevenus::calculer(instantane, {GiteSelection::kTous, std::nullopt, {}, {}});
        QStringList liste;
        for (const SejourRevenu* s : f.detailReservations)
            liste << s->reservation->guestName();
        return liste;
    };
    const InstantaneRevenus lu(b.reservations, b.gites, moment);
    QCOMPARE(noms(lu), ordre);
    // One moment is before every date in the table and the other after, so the stays without date
    // have to move from the very front or the very back to reach the expected order. An order kept
    // from the first reading would show.
    for (const QDateTime& autre : {BancRevenus::le(2020, 1, 1), BancRevenus::le(2030, 1, 1)}) {
        const InstantaneRevenus ailleurs(b.reservations, b.gites, autre);
        const InstantaneRevenus repris = ailleurs.aMoment(moment);
        QCOMPARE(noms(repris), ordre);
        // Nothing is read again: the stays are the same ones.
        QCOMPARE(&repris.sejours(), &ailleurs.sejours());
    }
}

void RevenusTest::yearsOffered()
{
    BancRevenus b;
    Reservation* r = b.sejour(QStringLiteral("FR"), QDate(2025, 2, 1), 1000);
    r->setMontantAcompte(300);
    r->setDateAcompte(BancRevenus::le(2024, 11, 15));
    b.sejour(QStringLiteral("FR"), QDate(2022, 2, 1), 10);
    b.sejour(QStringLiteral("FR"), QDate(), 10)->setDateReglement(BancRevenus::le(2023, 6, 1));
    b.sejour(QStringLiteral("FR"), QDate(), 10);
    // Most recent first, and by stay only arrivals and, failing them, settlement dates count: 2024
    // is missing although a deposit was received then. The stay without any date offers no year.
    QCOMPARE(b.figures(2025).anneesDisponibles, (QList<int>{2025, 2023, 2022}));
    // By payment the only year is that of the deposit, because none of the stays is marked as paid
    // and the deposit is the only payment there is.
    QCOMPARE(b.figures(2025, VueRevenus::encaissements).anneesDisponibles, QList<int>{2024});
}

void RevenusTest::yearCheck_data()
{
    QTest::addColumn<std::optional<int>>("choisie");
    QTest::addColumn<QList<int>>("offertes");
    QTest::addColumn<std::optional<int>>("apres");
    // A year that is not offered gives way to the first one offered, here 2025. The last two rows
    // are the exceptions: "all years" is left alone, and with nothing offered the chosen year is
    // kept.
    QTest::newRow("non offerte") << std::optional<int>(2023) << QList<int>{2025, 2024} << std::optional<int>(2025);
    QTest::newRow("offerte") << std::optional<int>(2024) << QList<int>{2025, 2024} << std::optional<int>(2024);
    QTest::newRow("toutes") << std::optional<int>() << QList<int>{2025, 2024} << std::optional<int>();
    QTest::newRow("aucune offerte") << std::optional<int>(2023) << QList<int>{} << std::optional<int>(2023);
}

void RevenusTest::yearCheck()
{
    QFETCH(std::optional<int>, choisie);
    QFETCH(QList<int>, offertes);
    QFETCH(std::optional<int>, apres);
    EtatRevenus etat{GiteSelection::kTous, choisie, std::nullopt, VueRevenus::séjours};
    // The return value says whether the year was changed, and the call changes the state in place,
    // so it has to come before selectedYear is read.
    QCOMPARE(etat.ajusterAnneeChoisie(offertes), apres != choisie);
    QCOMPARE(etat.selectedYear, apres);
}

void RevenusTest::header()
{
    BancRevenus b;
    b.gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
    FiguresRevenus f = b.figures(2025);
    QCOMPARE(f.libelleHebergementActif, QStringLiteral("LE MOULIN"));
    // The accommodation of each stay is shown only when it can differ: not with a single
    // accommodation, nor when one of two is selected, as checked below.
    QVERIFY(!f.afficherGite);
    b.gite(QStringLiteral("CH"), QStringLiteral("Chalet"));
    f = b.figures(2025);
    QCOMPARE(f.libelleHebergementActif, QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(f.afficherGite);
    f = b.figures(2025, VueRevenus::séjours, std::nullopt, QStringLiteral("CH"));
    QCOMPARE(f.libelleHebergementActif, QStringLiteral("CHALET"));
    QVERIFY(!f.afficherGite);
    // The accommodation record of a stay: none when it no longer exists.
    b.sejour(QStringLiteral("FR"), QDate(2025, 1, 1), 10);
    b.sejour(QStringLiteral("ZZ"), QDate(2025, 1, 2), 10);
    f = b.figures(2025);
    QCOMPARE(f.detailReservations.size(), 2);
    QCOMPARE(f.detailReservations[0]->gite, b.gites[0]);
    // The stay of the unknown accommodation is still listed with a null gite, so code using that
    // pointer has to test it first.
    QCOMPARE(f.detailReservations[1]->gite, nullptr);
}

// One stay of net 1 000 (a total of 1 012.50 with 12.50 of tourist tax)
// arriving 10 July 2025 and leaving 17 July; its payments as
// "type montant jour/mois".
void RevenusTest::payments_data()
{
    QTest::addColumn<double>("acompte");
    QTest::addColumn<QDate>("dateAcompte");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<QDate>("dateSolde");
    QTest::addColumn<QDate>("dateReglement");
    QTest::addColumn<bool>("dates"); // arrival and departure
    QTest::addColumn<double>("taxe");
    QTest::addColumn<QStringList>("attendus");
    const QDate mars(2025, 3, 1);
    const QDate juin(2025, 6, 1);
    const QDate mai(2025, 5, 20);
    // The balance is what the deposit leaves of the net, 1000 − 300 = 700, at the balance date.
    // Unpaid, as in the next row, only the deposit remains, even with a balance date set.
    QTest::newRow("acompte et solde") << 300.0 << mars << true << juin << QDate() << true << 12.5
                                      << QStringList{"Acompte 300 1/3", "Solde 700 1/6"};
    QTest::newRow("pas encore payé") << 300.0 << mars << false << juin << QDate() << true << 12.5
                                     << QStringList{"Acompte 300 1/3"};
    // The next rows show which date a single payment takes: the balance date first, then the
    // settlement date, then the departure, 17 July.
    QTest::newRow("règlement, date du solde")
        << 0.0 << QDate() << true << juin << mai << true << 12.5 << QStringList{"Règlement 1000 1/6"};
    QTest::newRow("règlement, date de règlement")
        << 0.0 << QDate() << true << QDate() << mai << true << 12.5 << QStringList{"Règlement 1000 20/5"};
    QTest::newRow("règlement au départ") << 0.0 << QDate() << true << QDate() << QDate() << true << 12.5
                                         << QStringList{"Règlement 1000 17/7"};
    // A deposit without a date is not a payment of its own, and its 300 is not lost: the whole
    // 1000 is then given at the balance date.
    QTest::newRow("acompte sans date") << 300.0 << QDate() << true << juin << QDate() << true << 12.5
                                       << QStringList{"Règlement 1000 1/6"};
    // The deposit is capped at the net: 1200 becomes 1000, and nothing is left for a balance, paid
    // or not.
    QTest::newRow("acompte au-delà du net")
        << 1200.0 << mars << true << juin << QDate() << true << 12.5 << QStringList{"Acompte 1000 1/3"};
    QTest::newRow("acompte au-delà du net, non payé")
        << 1200.0 << mars << false << juin << QDate() << true << 12.5 << QStringList{"Acompte 1000 1/3"};
    // The tax equals the total, so the net is 0 and even the dated deposit gives no payment.
    QTest::newRow("net nul") << 300.0 << mars << true << juin << QDate() << true << 1012.5 << QStringList{};
    QTest::newRow("payé sans aucune date")
        << 0.0 << QDate() << true << QDate() << QDate() << false << 12.5 << QStringList{};
    QTest::newRow("payé sans dates de séjour")
        << 300.0 << mars << true << QDate() << mai << false << 12.5 << QStringList{"Acompte 300 1/3", "Solde 700 20/5"};
    // Neither the recorded balance amount nor its dates make a payment while the stay is unpaid.
    QTest::newRow("montant du solde seul") << 0.0 << QDate() << false << juin << mai << true << 12.5 << QStringList{};
}

void RevenusTest::payments()
{
    QFETCH(double, acompte);
    QFETCH(QDate, dateAcompte);
    QFETCH(bool, paye);
    QFETCH(QDate, dateSolde);
    QFETCH(QDate, dateReglement);
    QFETCH(bool, dates);
    QFETCH(double, taxe);
    QFETCH(QStringList, attendus);
    BancRevenus b;
    Reservation* r = b.sejour(QStringLiteral("FR"), dates ? QDate(2025, 7, 10) : QDate(), 1012.5, 7);
    r->setTaxeSejour(taxe);
    r->setMontantAcompte(acompte);
    // Set in every row to show that it is not the source of the amounts: the single payments are
    // still 1000, and a deposit that covers the net leaves no balance.
    r->setMontantSolde(700);
    r->setIsPaid(paye);
    // An invalid date in a row means the setter is not called at all, so the reservation keeps
    // whatever the bench gave it.
    if (dateAcompte.isValid())
        r->setDateAcompte(dateAcompte.startOfDay());
    if (dateSolde.isValid())
        r->setDateSolde(dateSolde.startOfDay());
    if (dateReglement.isValid())
        r->setDateReglement(dateReglement.startOfDay());
    const FiguresRevenus f = b.figures(std::nullopt, VueRevenus::encaissements);
    QStringList obtenus;
    double total = 0;
    for (const Encaissement* e : f.encaissementsAnnee) {
        QCOMPARE(e->sejour->reservation, r);
        // Without a format, arg writes a double with up to six significant digits and no trailing
        // zeros, so 300.0 becomes "300", as the rows expect.
        obtenus << QStringLiteral("%1 %2 %3/%4")
                       .arg(e->type)
                       .arg(e->montant)
                       .arg(e->date.date().day())
                       .arg(e->date.date().month());
        total += e->montant;
    }
    QCOMPARE(obtenus, attendus);
    QCOMPARE(f.totalEncaissementsAnnee, total);
    QCOMPARE(f.encaissements.size(), attendus.size());
}

void RevenusTest::paymentsOrderAndFilters()
{
    BancRevenus b;
    // Paid on the same day: in the page's order (by arrival).
    Reservation* juillet = b.sejour(QStringLiteral("FR"), QDate(2025, 7, 1), 200);
    Reservation* juin = b.sejour(QStringLiteral("FR"), QDate(2025, 6, 1), 100);
    for (Reservation* r : {juillet, juin}) {
        r->setIsPaid(true);
        r->setDateSolde(BancRevenus::le(2025, 5, 2));
    }
    // Pending and cancelled stays give the payments they record.
    Reservation* attente = b.sejour(QStringLiteral("FR"), QDate(2026, 1, 10), 500);
    attente->setStatus(QStringLiteral("En attente"));
    attente->setMontantAcompte(150);
    attente->setDateAcompte(BancRevenus::le(2025, 5, 2));
    Reservation* annulee = b.sejour(QStringLiteral("FR"), QDate(2025, 2, 10), 400);
    annulee->setStatus(QStringLiteral("Annulée"));
    annulee->setMontantAcompte(80);
    annulee->setDateAcompte(BancRevenus::le(2024, 12, 24));
    // Another currency, and another accommodation.
    Reservation* suisse = b.sejour(QStringLiteral("CH"), QDate(2025, 6, 1), 900);
    suisse->setIsPaid(true);
    Reservation* autre = b.sejour(QStringLiteral("FR2"), QDate(2025, 6, 3), 50);
    autre->setIsPaid(true);

    FiguresRevenus f = b.figures(std::nullopt, VueRevenus::encaissements, std::nullopt, QStringLiteral("FR"));
    QList<Reservation*> ordre;
    for (const Encaissement* e : f.encaissements)
        ordre << e->sejour->reservation;
    // The December 2024 deposit comes first. The other three payments all fall on 2 May 2025 and
    // follow the arrivals: June, July, then January 2026. juillet was created before juin, so
    // creation order would fail here.
    QCOMPARE(ordre, (QList<Reservation*>{annulee, juin, juillet, attente}));
    QCOMPARE(f.anneesDisponibles, (QList<int>{2025, 2024}));
    QCOMPARE(f.encaissementsParMois.size(), 12);
    QCOMPARE(f.encaissementsParMois[4].mois, QStringLiteral("Mai"));
    // 100 + 200 + 150 = 450. With all years chosen, a month gathers its payments of every year,
    // which is why December below holds the deposit of 2024, gone again once 2025 is chosen.
    QCOMPARE(f.encaissementsParMois[4].nombre, 3);
    QCOMPARE(f.encaissementsParMois[4].total, 450.0);
    QCOMPARE(f.encaissementsParMois[11].nombre, 1);

    f = b.figures(2025, VueRevenus::encaissements, std::nullopt, QStringLiteral("FR"));
    QCOMPARE(f.encaissementsAnnee.size(), 3);
    QCOMPARE(f.totalEncaissementsAnnee, 450.0);
    QCOMPARE(f.encaissementsParMois[11].nombre, 0);

    f = b.figures(2025, VueRevenus::encaissements, QStringLiteral("CHF"));
    QCOMPARE(f.encaissementsAnnee.size(), 1);
    QCOMPARE(f.encaissementsAnnee[0]->sejour->reservation, suisse);
    // No date was set on this paid stay, so it is settled in one payment, which falls in 2025 like
    // its departure.
    QCOMPARE(f.encaissementsAnnee[0]->type, QStringLiteral("Règlement"));
    QCOMPARE(f.encaissements.size(), 1);

    // The mode by stay never reads the payments.
    f = b.figures(2025, VueRevenus::séjours);
    QVERIFY(f.encaissements.isEmpty());
    QCOMPARE(f.totalEncaissementsAnnee, 0.0);
}

void RevenusTest::snapshotOrderIsByArrival()
{
    BancRevenus b;
    Reservation* tard = b.sejour(QStringLiteral("FR"), QDate(2025, 9, 1), 10);
    Reservation* sans = b.sejour(QStringLiteral("FR"), QDate(), 10);
    Reservation* tot = b.sejour(QStringLiteral("FR"), QDate(2025, 1, 1), 10);
    Reservation* totBis = b.sejour(QStringLiteral("FR"), QDate(2025, 1, 1), 10);
    // An arrival given in UTC is read in local time (on 1 March, whose UTC
    // date is another day).
    Reservation* utc = b.sejour(QStringLiteral("FR"), QDate(), 10);
    utc->setStartDate(testsupport::instantAutreDateUTC(QDate(2025, 3, 1)).toUTC());
    // Called for its effect on the bench and not for its result: b.instantane, read next, has to
    // hold the stays just made.
    b.figures(2025);
    QList<Reservation*> ordre;
    for (const SejourRevenu& s : b.instantane.sejours())
        ordre << s.reservation;
    // The stay without arrival comes first, and the two arriving on 1 January keep the order in
    // which they were made.
    QCOMPARE(ordre, (QList<Reservation*>{sans, tot, totBis, utc, tard}));
    QCOMPARE(b.instantane.sejours()[3].moisArrivee, 3);
}

void RevenusTest::snapshotAfterASaveIsTheWholeReading_data()
{
    tableChangements();
}

// After a save that changed some stays, the page reads only those again: its
// snapshot and every figure are what reading every stay gives, in both modes
// (the payments, once read, follow the save too).
void RevenusTest::snapshotAfterASaveIsTheWholeReading()
{
    QFETCH(QString, changement);
    QFETCH(bool, parEncaissement);
    BancRevenus b;
    b.remplirExemple(true);
    // This stay and the next take the places mars2 and mars3 of the enum, so they have to be added
    // in this order and right after the example.
    b.sejour(QStringLiteral("FR"), QDate(2025, 3, 2), 250)->setGuestName(QStringLiteral("Mars bis"));
    // The local name hides the enumerator mars3 in this function.
    Reservation* mars3 = b.sejour(QStringLiteral("CH"), QDate(2025, 3, 2), 350);
    mars3->setIsPaid(true);
    mars3->setDateSolde(BancRevenus::le(2025, 2, 21));
    ObjectContext& context = b.store.context();
    // Saved before anything is read, so that the change made by enregistrer is the only one in the
    // save under test.
    QVERIFY(context.save());
    // The reference: each call fetches everything anew and sorts the accommodations by sortOrder.
    // The moment is fixed, since it places the stays without any date in the detail order.
    const auto lire = [&] {
        return InstantaneRevenus(
            context.fetch<Reservation>(),
            sortedByKey(context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }),
            BancRevenus::kMaintenant);
    };
    // Also given in another order than the store's: equal arrivals keep it.
    const auto lireALEnvers = [&] {
        QList<Reservation*> tous = context.fetch<Reservation>();
        std::reverse(tous.begin(), tous.end());
        return InstantaneRevenus(
            tous, sortedByKey(context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }),
            BancRevenus::kMaintenant);
    };
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    // Opened before the change and kept open through the save. Nothing below tells it to read
    // again, so its snapshot has to follow the save by itself.
    PageRevenus page(context, selection, 2025);
    if (parEncaissement)
        page.choisirVue(VueRevenus::encaissements);
    const InstantaneRevenus avant = lire();
    const InstantaneRevenus avantALEnvers = lireALEnvers();
    if (parEncaissement) {
        // The results are dropped: the calls make these two snapshots read their payments before
        // the save, so that apresModifications has payments to carry over and not only stays. In
        // the mode by stay they are left unread, which covers the other case.
        avant.encaissements();
        avantALEnvers.encaissements();
    }

    const std::optional<QSet<Reservation*>> modifies = enregistrer(b, changement);
    const InstantaneRevenus attendu = lire();
    QCOMPARE(valeurs(page.instantane()), valeurs(attendu));
    // Empty for an addition, a deletion or a change of accommodation: a set of changed stays can't
    // describe those, and only the page is checked.
    if (modifies) {
        QCOMPARE(valeurs(avant.apresModifications(*modifies, BancRevenus::kMaintenant)), valeurs(attendu));
        QCOMPARE(valeurs(avantALEnvers.apresModifications(*modifies, BancRevenus::kMaintenant)),
                 valeurs(lireALEnvers()));
    }
    QCOMPARE(valeurs(page.figures()), valeurs(FiguresRevenus::calculer(attendu, page.etat())));
    // The page's own state is only one of those possible; the same snapshot is put through all
    // sixteen, so that an error hidden by a filter shows in another state.
    for (const EtatRevenus& etat : etats()) {
        const FiguresRevenus obtenues = FiguresRevenus::calculer(page.instantane(), etat);
        QCOMPARE(valeurs(obtenues), valeurs(FiguresRevenus::calculer(attendu, etat)));
    }
}

void RevenusTest::pageMadeAgainAfterAPartialReading_data()
{
    tableChangements();
}

// A snapshot read partly is kept for the next page only while nothing that
// any of its readings read changes: a save made with no page open, of any
// kind, shows on the next page.
void RevenusTest::pageMadeAgainAfterAPartialReading()
{
    QFETCH(QString, changement);
    QFETCH(bool, parEncaissement);
    BancRevenus b;
    b.remplirExemple(true);
    b.sejour(QStringLiteral("FR"), QDate(2025, 3, 2), 250);
    b.sejour(QStringLiteral("CH"), QDate(2025, 3, 2), 350);
    ObjectContext& context = b.store.context();
    QVERIFY(context.save());
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    // Returned by unique_ptr so that the test decides when the page is closed: what matters here
    // is whether a page is open at the time of a save.
    const auto ouvrir = [&] {
        auto page = std::make_unique<PageRevenus>(context, selection, 2025);
        if (parEncaissement)
            page->choisirVue(VueRevenus::encaissements);
        return page;
    };
    auto page = ouvrir();
    // Read partly: the arrival of one stay.
    b.reservations[mars]->setStartDate(BancRevenus::le(2025, 3, 3));
    QVERIFY(context.save());
    // Turned into strings while the page still exists, so nothing compared later depends on
    // objects that go away with it.
    const QStringList partielle = valeurs(page->figures());
    page.reset();
    // This page lives only for the comparison and is closed again by the end of the statement, so
    // no page is open for the next save. Nothing has changed in between, so it has to show the
    // same figures.
    QCOMPARE(valeurs(ouvrir()->figures()), partielle);

    // The returned set is not needed: the next page must notice every kind of save without being
    // told which stays changed.
    enregistrer(b, changement);
    page = ouvrir();
    const InstantaneRevenus attendu(
        context.fetch<Reservation>(),
        sortedByKey(context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }),
        BancRevenus::kMaintenant);
    QCOMPARE(valeurs(page->instantane()), valeurs(attendu));
    QCOMPARE(valeurs(page->figures()), valeurs(FiguresRevenus::calculer(attendu, page->etat())));
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included here, after
// the class it refers to; without it the meta-object code would not be linked.
TAVRONIK_TEST_MAIN_GUILESS(RevenusTest)
#include "tst_revenus.moc"
