/*
 * Checks that lists of stays updated from a save notification equal the same lists read again from
 * the store. Changement names an edit, Magasin builds the stays and applies it, and relus and
 * grilleRelue give the expected result. SejoursSuivis is driven by hand: lire first, then suivre
 * with the notification, then lire again if suivre declines. CalendarGridView follows the saves by
 * itself, so its tests change the store and compare what the grid then holds, also after a change
 * of filter or month.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "stays/CalendarGridView.h"
#include "stays/GrilleMois.h"
#include "stays/SejoursSuivis.h"

#include <optional>

namespace {

// What a save (or a rollback) does to the stays of the store.
enum class Changement {
    insertion,
    insertionExAequo,
    insertionSansDates,
    arriveeAvancee,
    arriveeExAequoAvant,
    arriveeExAequoApres,
    arriveeRetiree,
    autreCle,
    annulation,
    changementDeGite,
    suppression,
    plusieurs,
    annulationDesModifications,
    rienSurLesSejours,
};

// Eight stays in March 2025, in store order: two arrive the same day (a tie),
// one has no dates; three accommodations.
struct Magasin
{
    TestStore store;
    // In the order of the insertions below: the indexes used in changer and in the tests depend on
    // it, so a new stay belongs at the end.
    QList<Reservation*> sejours;
    Settings* gite = nullptr;
    Settings* studio = nullptr;

    Magasin()
    {
        gite = store.addGite(QStringLiteral("Le Gîte"));
        studio = store.addGite(QStringLiteral("Le Studio"), 1);
        const auto ajouter = [&](Settings* g, int arrivee, int depart) {
            sejours.append(store.addStay(g->giteID(), QDate(2025, 3, arrivee), QDate(2025, 3, depart)));
        };
        // sejours[0]. It arrives on the 10th like sejours[3], which makes the tie.
        ajouter(gite, 10, 14);
        ajouter(studio, 3, 6);
        ajouter(gite, 20, 23);
        ajouter(studio, 10, 12);
        ajouter(gite, 1, 3);
        ajouter(studio, 25, 28);
        ajouter(gite, 15, 18);
        // The eighth stay gets invalid dates, then both are cleared explicitly, so that it has
        // none whatever addStay made of them.
        sejours.append(store.addStay(gite->giteID(), QDate(), QDate()));
        sejours.last()->setStartDate({});
        sejours.last()->setEndDate({});
        // Saved here so that the next notification carries only the change under test, not the
        // creation of the stays.
        QVERIFY(store.context().save());
    }
    ObjectContext& context() { return store.context(); }

    // Makes that change, then saves it (or rolls it back).
    void changer(Changement c)
    {
        const auto jour = [](int j) { return QDate(2025, 3, j).startOfDay(); };
        switch (c) {
        case Changement::insertion:
            // No other stay arrives on the 5th: the new one belongs between the arrivals of the
            // 3rd and the 10th.
            store.addStay(studio->giteID(), QDate(2025, 3, 5), QDate(2025, 3, 9));
            break;
        case Changement::insertionExAequo:
            // A third arrival on the 10th, and the last of the three in store order: the place
            // among equals must match a full read.
            store.addStay(gite->giteID(), QDate(2025, 3, 10), QDate(2025, 3, 11));
            break;
        case Changement::insertionSansDates: {
            Reservation* r = store.addStay(studio->giteID(), QDate(), QDate());
            r->setStartDate({});
            r->setEndDate({});
            break;
        }
        case Changement::arriveeAvancee:
            // From the 25th to the 2nd: the stay goes from the last of the dated arrivals to just
            // after the one of the 1st.
            sejours[5]->setStartDate(jour(2));
            break;
        case Changement::arriveeExAequoAvant:
            // Now ties with the first stay, before it in store order.
            sejours[6]->setStartDate(jour(10));
            break;
        case Changement::arriveeExAequoApres:
            // Now ties with the stays of the 10th, after them in store order.
            sejours[1]->setStartDate(jour(10));
            break;
        case Changement::arriveeRetiree:
            // The stay arriving on the 20th loses its place among the dated ones and joins the one
            // without dates.
            sejours[2]->setStartDate({});
            break;
        case Changement::autreCle:
            // Notes count neither for the order nor for the filter: the stay is written, but the
            // list must come out unchanged.
            sejours[3]->setNotes(QStringLiteral("Arrivée tardive"));
            break;
        case Changement::annulation:
            // The stay must leave the lists filtered by visible and remain in the unfiltered one.
            sejours[0]->setStatus(QStringLiteral("Annulée"));
            break;
        case Changement::changementDeGite:
            // Takes the stay out of a grid filtered on the first accommodation, as
            // gridFollowsEachSave has it.
            sejours[4]->setGiteID(studio->giteID());
            break;
        case Changement::suppression:
            context().deleteObject(sejours[3]);
            break;
        case Changement::plusieurs:
            // One save that mixes a move from the 10th to the 26th, a stay hidden, a deletion and
            // an insertion, so that places shift while others are being worked out.
            sejours[0]->setStartDate(jour(26));
            sejours[5]->setHideFromCalendar(true);
            context().deleteObject(sejours[6]);
            store.addStay(gite->giteID(), QDate(2025, 3, 3), QDate(2025, 3, 4));
            break;
        case Changement::annulationDesModifications:
            sejours[0]->setStartDate(jour(2));
            context().deleteObject(sejours[1]);
            store.addStay(gite->giteID(), QDate(2025, 3, 3), QDate(2025, 3, 4));
            context().rollback();
            // Leaves before the save below: the rollback has undone the move, the deletion and the
            // insertion.
            return;
        case Changement::rienSurLesSejours:
            // A save does take place, but it writes an accommodation and no stay.
            gite->setGiteName(QStringLiteral("Le Grand Gîte"));
            break;
        }
        QVERIFY(context().save());
    }
};

// Shared by the tests of the list and of the grid, so that both meet the same changes.
void colonnesChangement()
{
    QTest::addColumn<Changement>("changement");
    QTest::newRow("insert") << Changement::insertion;
    QTest::newRow("insert on a tie") << Changement::insertionExAequo;
    QTest::newRow("insert without dates") << Changement::insertionSansDates;
    QTest::newRow("arrival moved earlier") << Changement::arriveeAvancee;
    QTest::newRow("arrival onto a tie, earlier in store") << Changement::arriveeExAequoAvant;
    QTest::newRow("arrival onto a tie, later in store") << Changement::arriveeExAequoApres;
    QTest::newRow("arrival removed") << Changement::arriveeRetiree;
    QTest::newRow("another key") << Changement::autreCle;
    QTest::newRow("cancelled") << Changement::annulation;
    QTest::newRow("accommodation changed") << Changement::changementDeGite;
    QTest::newRow("delete") << Changement::suppression;
    QTest::newRow("several at once") << Changement::plusieurs;
    QTest::newRow("rollback") << Changement::annulationDesModifications;
    QTest::newRow("no stay written") << Changement::rienSurLesSejours;
}

// Given both to SejoursSuivis and to sortedByKey, so that the followed list and the expected one
// sort on the same value.
qint64 arrivee(const Reservation& r)
{
    return r.startInstant();
}

// Both ways out of the list are exercised: annulation cancels a stay, plusieurs hides one.
bool visible(const Reservation& r)
{
    return !r.hideFromCalendar() && r.status() != QStringLiteral("Annulée");
}

// Every stay read again: the result the followed list must give.
QList<Reservation*> relus(ObjectContext& context, const SejoursSuivis::Filtre& filtre, bool parArrivee)
{
    // Without a filter, fetch is called with no predicate rather than with an empty one.
    const QList<Reservation*> tous =
        filtre ? context.fetch<Reservation>({.predicate = filtre}) : context.fetch<Reservation>();
    return parArrivee ? sortedByKey(tous, arrivee) : tous;
}

// The stays the grid of that month shows under that filter, read again.
QList<Reservation*> grilleRelue(ObjectContext& context, const QDate& mois,
                                const std::function<bool(const Reservation&)>& filtre)
{
    // The grid shows whole weeks, so the bounds are its first and last day, which can lie outside
    // the month.
    const QList<QDate> jours = grillemois::joursDuMois(mois);
    return context.fetch<Reservation>({.predicate = [&](const Reservation& r) {
        return grillemois::toucheLesJours(r, jours.first(), jours.last()) && (!filtre || filtre(r));
    }});
}

} // namespace

Q_DECLARE_METATYPE(Changement)

class SejoursSuivisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fixed time keeps the results the same whatever day the tests run; cleanup removes it so
    // that it does not leak into the next test.
    void init() { appclock::setNowForTesting(QDateTime(QDate(2025, 3, 12), QTime(10, 0))); }
    void cleanup() { appclock::setNowForTesting({}); }

    void followsEachSave_data();
    void followsEachSave();
    void aChangePendingWhenReadIsNotFollowed();
    void gridFollowsEachSave_data();
    void gridFollowsEachSave();
    void gridFollowsAFilterChangeThenASave();
};

void SejoursSuivisTest::followsEachSave_data()
{
    colonnesChangement();
}

void SejoursSuivisTest::followsEachSave()
{
    QFETCH(Changement, changement);
    Magasin m;
    // Sorted by arrival without a filter, sorted with one, and filtered in store order, which an
    // empty key asks for.
    const struct
    {
        SejoursSuivis::Filtre filtre;
        bool parArrivee;
    } manieres[] = {{{}, true}, {visible, true}, {visible, false}};
    for (const auto& maniere : manieres) {
        SejoursSuivis suivis(maniere.parArrivee ? SejoursSuivis::Cle(arrivee) : SejoursSuivis::Cle(), maniere.filtre);
        suivis.lire(m.context());
        // Compared before the change too, so that a later difference can only come from the
        // following.
        QCOMPARE(suivis.sejours(), relus(m.context(), maniere.filtre, maniere.parArrivee));
        std::optional<SaveNotification> sauvegarde;
        const auto connexion = QObject::connect(&m.context(), &ObjectContext::didSave,
                                                [&](const SaveNotification& s) { sauvegarde = s; });
        m.changer(changement);
        QObject::disconnect(connexion);
        // A false from suivre means the list cannot be brought up to date from that save, and the
        // caller must read again. The rollback saves nothing, so it goes straight to the reading.
        if (!sauvegarde || !suivis.suivre(m.context(), *sauvegarde))
            suivis.lire(m.context());
        QCOMPARE(suivis.sejours(), relus(m.context(), maniere.filtre, maniere.parArrivee));
    }
}

void SejoursSuivisTest::aChangePendingWhenReadIsNotFollowed()
{
    Magasin m;
    const QDateTime avant = m.sejours[0]->startDate();
    // Not saved: lire below builds the list with an arrival on the 30th that the store never
    // receives.
    m.sejours[0]->setStartDate(QDate(2025, 3, 30).startOfDay());
    SejoursSuivis suivis(arrivee);
    suivis.lire(m.context());
    // Set back before the save, which then names another stay only.
    m.sejours[0]->setStartDate(avant);
    std::optional<SaveNotification> sauvegarde;
    QObject::connect(&m.context(), &ObjectContext::didSave, [&](const SaveNotification& s) { sauvegarde = s; });
    m.sejours[3]->setNotes(QStringLiteral("Arrivée tardive"));
    QVERIFY(m.context().save());
    QVERIFY(sauvegarde);
    // The save speaks of sejours[3] only, so nothing in it says that sejours[0] went back from the
    // 30th to the 10th. Following it would leave that stay at the wrong place, hence the refusal.
    QVERIFY(!suivis.suivre(m.context(), *sauvegarde));
}

void SejoursSuivisTest::gridFollowsEachSave_data()
{
    colonnesChangement();
}

void SejoursSuivisTest::gridFollowsEachSave()
{
    QFETCH(Changement, changement);
    Magasin m;
    const QString id = m.gite->giteID();
    // The id is captured by value, so the filter stays valid wherever the grid keeps it.
    const std::function<bool(const Reservation&)> duGite = [id](const Reservation& r) { return r.giteID() == id; };
    // A month whose weeks take in part of the stays only.
    const QDate mois(2025, 2, 1);
    // 28 February 2025 is a Friday, so the last week of February runs into March: it takes in the
    // stay of the 1st to the 3rd, but the grid ends before those that arrive from the 10th on.
    for (const auto& filtre : {std::function<bool(const Reservation&)>(), duGite}) {
        // Both grids are made before the change and get no call after it: they have to notice the
        // save by themselves.
        CalendarGridView grille(m.context(), mois, filtre);
        CalendarGridView grilleMars(m.context(), QDate(2025, 3, 1), filtre);
        m.changer(changement);
        QCOMPARE(grille.reservations(), grilleRelue(m.context(), mois, filtre));
        QCOMPARE(grilleMars.reservations(), grilleRelue(m.context(), QDate(2025, 3, 1), filtre));
        // Every cell as a grid made anew shows it.
        const CalendarGridView neuve(m.context(), QDate(2025, 3, 1), filtre);
        // Checked first because the loop reads both lists up to the size of the new one.
        QCOMPARE(grilleMars.cellules().size(), neuve.cellules().size());
        for (int i = 0; i < neuve.cellules().size(); ++i)
            QCOMPARE(grilleMars.cellules()[i].contenu().reservations, neuve.cellules()[i].contenu().reservations);
    }
}

void SejoursSuivisTest::gridFollowsAFilterChangeThenASave()
{
    Magasin m;
    const QDate mars(2025, 3, 1);
    CalendarGridView grille(m.context(), mars, {});
    const QString id = m.studio->giteID();
    const std::function<bool(const Reservation&)> duStudio = [id](const Reservation& r) { return r.giteID() == id; };
    grille.setFiltre(duStudio);
    // No save has happened yet: setFiltre alone must refresh the stays.
    QCOMPARE(grille.reservations(), grilleRelue(m.context(), mars, duStudio));
    // One save brings a stay into the filter through its accommodation and moves another, already
    // in it, from the 10th to the 2nd.
    m.sejours[0]->setGiteID(id);
    m.sejours[3]->setStartDate(QDate(2025, 3, 2).startOfDay());
    QVERIFY(m.context().save());
    QCOMPARE(grille.reservations(), grilleRelue(m.context(), mars, duStudio));
    grille.setMonth(QDate(2025, 2, 1));
    // Arriving on 20 February and still leaving on 3 March, the stay touches the February grid,
    // and the next line brings it into the filter. Following with the days of March or the former
    // filter would give another list.
    m.sejours[4]->setStartDate(QDate(2025, 2, 20).startOfDay());
    m.sejours[4]->setGiteID(id);
    QVERIFY(m.context().save());
    QCOMPARE(grille.reservations(), grilleRelue(m.context(), QDate(2025, 2, 1), duStudio));
    // An empty filter must bring back the stays of the other accommodation, still for February.
    grille.setFiltre({});
    QCOMPARE(grille.reservations(), grilleRelue(m.context(), QDate(2025, 2, 1), {}));
}

// These tests build CalendarGridView objects, hence the main with a GUI.
TAVRONIK_TEST_MAIN_GUI(SejoursSuivisTest)
#include "tst_sejourssuivis.moc"
