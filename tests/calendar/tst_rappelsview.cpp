/*
 * Opens the real reminders window on a throwaway store and checks the rows, buttons and texts a
 * user would meet. The tests freeze the clock, save stays through the store's context, show the
 * window, then click or save again and read the rows back from it. Two things outlive a test, the
 * clock override and the stay opener, so both are put back after each one. Nothing refreshes the
 * window by hand: it follows the saves of the context it was given, which is why changes go
 * through save() before the rows are read.
 */
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/FenetreRappelsView.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "ui/BoutonPied.h"
#include "ui/OuvertureSejour.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Relative dates in the expected texts hang on this day: ten days earlier is 28 February, since
// 2026 is not a leap year, and two days later is 12 March.
const QDateTime kMaintenant(QDate(2026, 3, 10), QTime(14, 0));

// Adds a three-night stay arriving the given number of days from the frozen date, negative for the
// past. It stays unpaid because nothing marks it paid, and it reaches the window only once the
// caller saves the context.
Reservation* impaye(TestStore& store, const QString& giteID, int jours, const QString& nom)
{
    Reservation* r = store.addStay(giteID, kMaintenant.date().addDays(jours), kMaintenant.date().addDays(jours + 3));
    r->setGuestName(nom);
    r->setTotalPrice(420);
    return r;
}

// Searches the row's whole widget tree by object name and gives null when no button has it;
// callers use the result at once, so a renamed button ends the test abruptly.
BoutonPied* bouton(QWidget* rangee, const char* nom)
{
    return rangee->findChild<BoutonPied*>(QLatin1String(nom));
}

} // namespace

class RappelsViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so the window already reads the frozen time when it is built.
    void init() { appclock::setNowForTesting(kMaintenant); }
    // Runs after each test, even one stopped by a failed check. The opener must go because a test
    // may install one that refers to its own local lists.
    void cleanup()
    {
        appclock::setNowForTesting({});
        ouverturesejour::ouvreur().retirer();
    }
    void rowsAndTheirButtons();
    void allClearWithoutRows();
    void actionsOfARow();
    void failedSaveShowsTheRowAgain();
    void longListBuildsItsRowsAsItScrolls();
    void rowsShowTheTextsOfTheLastSave_data();
    void rowsShowTheTextsOfTheLastSave();
};

void RappelsViewTest::rowsAndTheirButtons()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Mas"));
    // The past stay is listed before tomorrow's, so Bernard is row 0 and Anne row 1 in the checks
    // below.
    Reservation* sansAdresse = impaye(store, g->giteID(), -10, QStringLiteral("Bernard"));
    Reservation* avecAdresse = impaye(store, g->giteID(), 1, QStringLiteral("Anne"));
    avecAdresse->setEmail(QStringLiteral("anne@exemple.fr"));
    QVERIFY(store.context().save());

    FenetreRappelsView fenetre(store.context());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(fenetre.width(), FenetreRappelsView::kLargeur);
    QVERIFY(fenetre.zoneRangees()->isVisible());
    QVERIFY(!fenetre.messageAJour()->isVisible());
    const int hauteurListe = fenetre.zoneRangees()->parentWidget()->height();
    QVERIFY(hauteurListe >= 120 && hauteurListe <= 380);

    const QList<QWidget*> rangees = fenetre.rangees();
    QCOMPARE(rangees.size(), 2);
    // The space before the euro sign is a no-break one; an ordinary space would make the
    // comparison fail.
    QCOMPARE(rangees[0]->findChild<QLabel*>(QStringLiteral("montant-rappel"))->text(), QStringLiteral("420,00\u00a0€"));
    QCOMPARE(rangees[0]->findChild<QWidget*>(QStringLiteral("detail-rappel"))->accessibleName(),
             QStringLiteral("Le Mas · séjour passé (arrivée le 28 févr.)"));
    BoutonPied* relancerSans = bouton(rangees[0], "rappel-relancer");
    // Bernard was given no address, so his button is disabled and its tooltip gives the reason.
    QVERIFY(!relancerSans->isEnabled());
    QCOMPARE(relancerSans->toolTip(), QStringLiteral("Aucune adresse e-mail pour ce client."));
    BoutonPied* relancerAvec = bouton(rangees[1], "rappel-relancer");
    QVERIFY(relancerAvec->isEnabled());
    QCOMPARE(relancerAvec->toolTip(), QStringLiteral("Préparer un e-mail de rappel au client."));
    // In a dialog a button with autoDefault can take the Return key when it has the focus. The row
    // buttons refuse it, which leaves Return to the close button.
    for (const char* nom : {"rappel-marquer-paye", "rappel-ouvrir", "rappel-relancer"}) {
        QVERIFY(!bouton(rangees[1], nom)->principal());
        QVERIFY(!bouton(rangees[1], nom)->autoDefault());
    }
    QVERIFY(fenetre.boutonFermer()->principal());
    QVERIFY(fenetre.boutonFermer()->isDefault());

    // Many rows scroll inside at most 380 points.
    for (int i = 0; i < 12; ++i)
        impaye(store, g->giteID(), -i, QStringLiteral("Voyageur %1").arg(i));
    // The open window follows this save before it returns: the two first rows and the twelve new
    // ones are there on the next line, with no wait.
    QVERIFY(store.context().save());
    QCOMPARE(fenetre.rangees().size(), 14);
    // isVisible() only says that the row and its parents are not hidden; a row scrolled out of
    // sight still counts.
    QVERIFY(fenetre.rangees().last()->isVisible());
    QCOMPARE(fenetre.zoneRangees()->parentWidget()->height(), 380);
    Q_UNUSED(sansAdresse);
}

void RappelsViewTest::allClearWithoutRows()
{
    TestStore store;
    FenetreRappelsView fenetre(store.context());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(fenetre.rangees().isEmpty());
    QVERIFY(!fenetre.zoneRangees()->isVisible());
    QVERIFY(fenetre.messageAJour()->isVisible());
    QVERIFY(fenetre.messageAJour()->findChild<QLabel*>());
    bool trouve = false;
    // The message may hold several labels, so one with the exact sentence is enough.
    for (QLabel* l : fenetre.messageAJour()->findChildren<QLabel*>())
        trouve = trouve || l->text() == QStringLiteral("Tout est à jour : aucun règlement en attente.");
    QVERIFY(trouve);
    QSignalSpy fin(&fenetre, &QDialog::finished);
    // Return goes to the window itself, not to a button, and has to reach the default one; the
    // dialog must then finish exactly once.
    QTest::keyClick(&fenetre, Qt::Key_Return);
    QCOMPARE(fin.size(), 1);
    QVERIFY(!fenetre.isVisible());
}

void RappelsViewTest::actionsOfARow()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Mas"));
    Reservation* premier = impaye(store, g->giteID(), 0, QStringLiteral("Anne"));
    Reservation* second = impaye(store, g->giteID(), 1, QStringLiteral("Bernard"));
    QVERIFY(store.context().save());
    QList<Reservation*> ouverts;
    QList<QWidget*> parents;
    // Stands in for opening the stay: it records which stay was asked for and which window was
    // given as parent.
    ouverturesejour::ouvreur().installer([&](Reservation& r, QWidget* parent) {
        ouverts.append(&r);
        parents.append(parent);
    });

    FenetreRappelsView fenetre(store.context());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(bouton(fenetre.rangees()[1], "rappel-ouvrir"), Qt::LeftButton);
    QCOMPARE(ouverts, QList<Reservation*>{second});
    QCOMPARE(parents.first(), &fenetre);

    QTest::mouseClick(bouton(fenetre.rangees()[0], "rappel-marquer-paye"), Qt::LeftButton);
    QVERIFY(premier->isPaid());
    // The payment date comes from the frozen clock, so it can be compared exactly.
    QCOMPARE(premier->dateReglement(), kMaintenant);
    QCOMPARE(fenetre.rangees().size(), 1);
    // The row that was clicked goes once the click is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Row 0 is now Bernard, since Anne's row left the list with the first payment.
    QTest::mouseClick(bouton(fenetre.rangees()[0], "rappel-marquer-paye"), Qt::LeftButton);
    QVERIFY(second->isPaid());
    QVERIFY(fenetre.rangees().isEmpty());
    // Once the last row has folded up.
    QVERIFY(!fenetre.messageAJour()->isVisible());
    // The message comes after an animation, so this waits with the event loop running, whereas the
    // line before checks that it is not shown early.
    QTRY_VERIFY(fenetre.messageAJour()->isVisible());
    QVERIFY(!fenetre.zoneRangees()->isVisible());
    QTest::mouseClick(fenetre.boutonFermer(), Qt::LeftButton);
    QVERIFY(!fenetre.isVisible());
}

void RappelsViewTest::failedSaveShowsTheRowAgain()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Mas"));
    Reservation* r = impaye(store, g->giteID(), 0, QStringLiteral("Anne"));
    QVERIFY(store.context().save());
    // Set after the first save, so the stay itself is stored and only the later update that marks
    // it paid is refused.
    testsupport::refuserEcriture(store.path(), QStringLiteral("UPDATE ON Reservation"));
    // Must exist before the click, so that the failure's alert is recorded here and can be read.
    RecordingAlertPresenter alertes;
    FenetreRappelsView fenetre(store.context());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(bouton(fenetre.rangees()[0], "rappel-marquer-paye"), Qt::LeftButton);
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Enregistrement impossible"));
    QCOMPARE(fenetre.rangees().size(), 1);
    // The refused payment is undone in memory too, so the stay and its row agree again.
    QVERIFY(!r->isPaid());
    QVERIFY(fenetre.zoneRangees()->isVisible());
}

TAVRONIK_TEST_MAIN_GUI(RappelsViewTest)
void RappelsViewTest::longListBuildsItsRowsAsItScrolls()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Mas"));
    // Arrivals run from yesterday back to 300 days ago, one a day, so no two lines share a date.
    for (int i = 0; i < 300; ++i)
        impaye(store, g->giteID(), -1 - i, QStringLiteral("Voyageur %1").arg(i));
    QVERIFY(store.context().save());

    FenetreRappelsView fenetre(store.context());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(fenetre.etat().lignes().size(), 300);
    // The state holds 300 lines at once, but only a first batch of widgets is built; its size is
    // kept to see it grow.
    const qsizetype premieres = fenetre.rangees().size();
    QVERIFY(premieres >= 20 && premieres < 300);
    QCOMPARE(fenetre.zoneRangees()->parentWidget()->height(), 380);
    // The scroll bar spans every line from the start, built or not.
    QScrollBar* barre = fenetre.zoneRangees()->verticalScrollBar();
    // One height serves for each row, so row i is expected at i times this height, row 5 at five
    // heights.
    const int hauteurRangee = fenetre.rangees().first()->height();
    // A scroll bar's maximum plus the visible height is the height of the whole content.
    QVERIFY(barre->maximum() + fenetre.zoneRangees()->viewport()->height() >= 300 * hauteurRangee);

    // Each row is in its line's place, whatever was scrolled to.
    auto verifierOrdre = [&] {
        const QList<QWidget*> rangees = fenetre.rangees();
        for (qsizetype i = 0; i < rangees.size(); ++i) {
            if (rangees[i]->findChild<QWidget*>(QStringLiteral("detail-rappel"))->accessibleName() !=
                    QStringLiteral("Le Mas · ") + FenetreRappels::libelleArrivee(*fenetre.etat().lignes()[i].sejour) ||
                rangees[i]->y() != int(i) * hauteurRangee)
                return false;
        }
        return true;
    };
    QVERIFY(verifierOrdre());
    // Moving the bar builds rows within the call: halfway gives more than the first batch but not
    // yet the whole list.
    barre->setValue(barre->maximum() / 2);
    QVERIFY(fenetre.rangees().size() > premieres);
    QVERIFY(fenetre.rangees().size() < 300);
    barre->setValue(barre->maximum());
    QCOMPARE(fenetre.rangees().size(), 300);
    // Waits, because rows just built may get their final position only when the layout next runs.
    QTRY_VERIFY(verifierOrdre());
    QCOMPARE(barre->maximum() + fenetre.zoneRangees()->viewport()->height(), 300 * hauteurRangee);

    // A line paid keeps the rows built so far.
    RecordingAlertPresenter alertes;
    QTest::mouseClick(bouton(fenetre.rangees()[0], "rappel-marquer-paye"), Qt::LeftButton);
    // The state loses the line at once and the row may follow later. Ending at 299 rows shows that
    // the list did not fall back to its first batch.
    QCOMPARE(fenetre.etat().lignes().size(), 299);
    QTRY_COMPARE(fenetre.rangees().size(), 299);
}

void RappelsViewTest::rowsShowTheTextsOfTheLastSave_data()
{
    // The first column picks the change made in the test; the others are the texts expected
    // afterwards, row by row from the top.
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("montants");
    const QString passe = QStringLiteral("Le Mas · séjour passé (arrivée le 28 févr.)");
    const QString demain = QStringLiteral("Le Mas · arrivée demain");
    const QString du = QStringLiteral("420,00\u00a0€");
    QTest::newRow("a listed stay moved") << "deplacer"
                                         << QStringList{QStringLiteral("Le Mas · arrivée aujourd'hui"), demain}
                                         << QStringList{du, du};
    QTest::newRow("a listed stay's price")
        << "prix" << QStringList{passe, demain} << QStringList{QStringLiteral("100,00\u00a0€"), du};
    // No stay changes here, only the accommodation's name, and both rows must still follow.
    QTest::newRow("an accommodation renamed")
        << "gite"
        << QStringList{QStringLiteral("La Bergerie · séjour passé (arrivée le 28 févr.)"),
                       QStringLiteral("La Bergerie · arrivée demain")}
        << QStringList{du, du};
    QTest::newRow("a stay outside the list moved") << "ailleurs" << QStringList{passe, demain} << QStringList{du, du};
    // The stay arrives two days after 10 March, so it takes the third row with a plain date.
    QTest::newRow("a stay entering the list")
        << "entrer" << QStringList{passe, demain, QStringLiteral("Le Mas · arrivée le 12 mars")}
        << QStringList{du, du, du};
}

// The rows built keep their widgets only while their texts hold.
void RappelsViewTest::rowsShowTheTextsOfTheLastSave()
{
    QFETCH(QString, changement);
    QFETCH(QStringList, details);
    QFETCH(QStringList, montants);
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Mas"));
    Reservation* passe = impaye(store, g->giteID(), -10, QStringLiteral("Bernard"));
    impaye(store, g->giteID(), 1, QStringLiteral("Anne"));
    // Paid, so it is outside the list at first; two of the cases work on it.
    Reservation* paye = impaye(store, g->giteID(), 20, QStringLiteral("Claire"));
    paye->setIsPaid(true);
    QVERIFY(store.context().save());

    FenetreRappelsView fenetre(store.context());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(fenetre.rangees().size(), 2);

    if (changement == QLatin1String("deplacer")) {
        passe->setStartDate(QDateTime(kMaintenant.date(), QTime(16, 0)));
        // The end moves too: the old one, 3 March, would fall before the new arrival on 10 March.
        passe->setEndDate(QDateTime(kMaintenant.date().addDays(3), QTime(10, 0)));
    } else if (changement == QLatin1String("prix")) {
        passe->setTotalPrice(100);
    } else if (changement == QLatin1String("gite")) {
        g->setGiteName(QStringLiteral("La Bergerie"));
    } else if (changement == QLatin1String("ailleurs")) {
        paye->setStartDate(paye->startDate().addDays(2));
    } else {
        paye->setIsPaid(false);
        paye->setStartDate(QDateTime(kMaintenant.date().addDays(2), QTime(16, 0)));
    }
    QVERIFY(store.context().save());
    // Rows replaced by the save are deleted here, before the new ones are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList lus;
    QStringList dus;
    for (QWidget* r : fenetre.rangees()) {
        lus.append(r->findChild<QWidget*>(QStringLiteral("detail-rappel"))->accessibleName());
        dus.append(r->findChild<QLabel*>(QStringLiteral("montant-rappel"))->text());
    }
    QCOMPARE(lus, details);
    QCOMPARE(dus, montants);
    QStringList attendus;
    // The state is compared apart from the widgets, so a row left with an old text cannot hide
    // behind a correct state, nor the reverse.
    for (const LigneRappel& l : fenetre.etat().lignes())
        attendus.append(l.detail);
    QCOMPARE(attendus, details);
}

#include "tst_rappelsview.moc"
