/*
 * Drives the reservation form without a window and checks the rules that tie its fields together:
 * dates, season, source, counts, typed amounts, boxes and stored stays. A test opens a form from
 * FormSandbox, changes it through the modifier groups or the click and typing methods, then reads
 * back values, texts and display conditions. Handlers act at once, except for the recalculations
 * held back after a stored stay is opened, which resume when runPending() plays the delayed call.
 * By default a stay is 1 night at 80 plus 40 of cleaning, with 1.50 of tourist tax per adult and
 * night.
 */
#include "FormSandbox.h"
#include "TestMain.h"

#include "model/Client.h"
#include "model/NewSourceForm.h"
#include "model/SourcesReservation.h"
#include "stays/form/AffichageSejour.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using Champ = NewReservationForm::ChampMontant;

// The reservation form driven as the owner drives it: a new stay and a stored
// one, the handlers that follow each change, the price, the taxes, the
// deposit and the overlap test.
class ReservationFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Run around each row of the _data tables as well, so a changed price, a stored stay or a
    // waiting call does not reach the next row.
    void init();
    void cleanup();

    void newStayStartsFromTheAccommodationDefaults();
    void newStayAccommodation_data();
    void newStayAccommodation();
    void storedStayIsCopiedWhileRecalculationsWait();
    void storedStayLoad_data();
    void storedStayLoad();
    void statusHandlerRunsOnceTheStayIsCopied_data();
    void statusHandlerRunsOnceTheStayIsCopied();
    void linkedGuestShowsTheDirectoryDetails();
    void storedOfferedStayShowsPaidAfterTheHold();

    void priceFollowsDatesSeasonAndManualMode();
    void arrivalMovesTheDeparture();
    void countsAreBoundedAtOnce();
    void cleaningFeeFieldRecomputesOnCommit();
    void cleaningFeeEqualToTheDefaultIsNoEdit();
    void securityDepositFollowsTheAccommodationUntilEdited();
    void payingPlatformAndBack();
    void otherSourceOpensTheSheetAndCreatedSourceIsChosen();
    void offeredStaySwitch();
    void touristTaxBoxes();
    void quebecTaxesAndGrandTotal();
    void stillToPay_data();
    void stillToPay();
    void depositIsCappedAtTheStayAmount();
    void untickingTheDepositWithdrawsTheBalance();
    void overlap_data();
    void overlap();
    void overlapsFollowTheStoreBetweenOpenings();
    void deletedAccommodationUsesTheFirstForPricesButItsOwnIdForOverlaps();
    void noDatesModeOnlyForCancelledStays();
    void otherPaymentModeAsksAfterTheMenuCloses();
    void amountFieldCommitsOnReturnFocusOutNotEscape();
    void oneChangedSignalPerOperation();

private:
    // Has to outlive the forms, which work on its context. They are locals of the tests and so are
    // destroyed before cleanup() resets it.
    std::unique_ptr<FormSandbox> m_box;
    // Comes from m_box and is set again with it in init(). Tests change it directly; an open form
    // picks up a new price only at its next recalculation.
    Settings* m_gite = nullptr;
};

// The blanks around the deposit mode show whether the form trims it: the tests expect plain
// "Empreinte bancaire".
void ReservationFormTest::init()
{
    m_box = std::make_unique<FormSandbox>();
    m_gite = m_box->addGite(QStringLiteral("Les Tilleuls"));
    m_gite->setSecurityDeposit(300);
    m_gite->setDepositDefaultMode(QStringLiteral("  Empreinte bancaire \n"));
    QVERIFY(m_box->context().save());
}

void ReservationFormTest::cleanup()
{
    m_box.reset();
}

// Checks the two stages of an opening. makeForm() gives the initial values only, without
// accommodation or price; apparition() then chooses the accommodation and applies its price, fee,
// tax and deposit. The forms that openForm() returns have both stages behind them.
void ReservationFormTest::newStayStartsFromTheAccommodationDefaults()
{
    auto form = m_box->makeForm();
    // Before the form is shown: the initial values only.
    QCOMPARE(form->sejour().startDate, FormSandbox::day(2026, 3, 2));
    QCOMPARE(form->sejour().startDatePrecedente, FormSandbox::day(2026, 3, 2));
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 3, 3));
    QCOMPARE(form->reglements().dateAcompte, SourcesSandbox::kNow);
    QCOMPARE(form->reglements().dateSolde, SourcesSandbox::kNow);
    QCOMPARE(form->reglements().dateReglement, SourcesSandbox::kNow);
    QCOMPARE(form->sejour().nbAdultes, 2);
    QCOMPARE(form->sejour().nbMineurs, 0);
    QCOMPARE(form->sejour().status, QStringLiteral("Confirmée"));
    QCOMPARE(form->sejour().source, QStringLiteral("Direct"));
    QCOMPARE(form->sejour().previousSource, QStringLiteral("Direct"));
    QCOMPARE(form->sejour().saison, Saison::moyenne);
    QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Non renseigné"));
    QCOMPARE(form->tarif().depotMode, QStringLiteral("Non précisé"));
    QCOMPARE(form->sejour().giteID, QString());
    QCOMPARE(form->tarif().totalPrice, 0.0);
    // An empty ménageAuto means that no fee has been taken from an accommodation yet, which is not
    // the same as a fee of 0.
    QVERIFY(!form->tarif().ménageAuto);
    QCOMPARE(textessejour::titre(form->valeursTextes()), QStringLiteral("Nouvelle réservation"));

    form->apparition();
    QCOMPARE(form->sejour().giteID, m_gite->giteID());
    QCOMPARE(form->valeursCalculs().nuits, 1);
    QCOMPARE(form->tarif().fraisMenage, 40.0);
    QCOMPARE(form->tarif().ménageAuto, std::optional(40.0));
    QVERIFY(!form->tarif().menageModifié);
    // 80 for the night plus 40 of cleaning. The tourist tax is kept apart and joins only in
    // total(): 120 + 3 = 123.
    QCOMPARE(form->tarif().totalPrice, 120.0);
    QCOMPARE(form->tarif().taxeSejour, 3.0); // 2 adults × 1 night × 1.50
    QVERIFY(!form->tarif().taxeCollecteePlateforme);
    QCOMPARE(form->tarif().depotGarantie, 300.0);
    QCOMPARE(form->tarif().depotMode, QStringLiteral("Empreinte bancaire"));
    QVERIFY(!form->tarif().depotModifié);
    QVERIFY(!form->annexes().chargementEnCours);
    QVERIFY(form->annexes().conflits.isEmpty());
    QCOMPARE(form->montantsSejour().total(), 123.0);
    // A new stay has no hold. Nothing was delayed, so its handlers recompute from the first change
    // on.
    QVERIFY(m_box->pending.isEmpty());
}

// A saved selection that matches no accommodation ends at the first one, just like the value for
// all of them and a value that was not saved.
void ReservationFormTest::newStayAccommodation_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("expected"); // index among [Les Tilleuls (0), Le Moulin (1)]; -1 none
    QTest::newRow("all accommodations") << QStringLiteral("__all__") << 0;
    QTest::newRow("nothing saved") << QString() << 0;
    // The identifier is known only once the accommodation exists, so the test body replaces this
    // word with the real one.
    QTest::newRow("the selected one") << QStringLiteral("moulin") << 1;
    QTest::newRow("a deleted one") << QStringLiteral("B0RRED") << 0;
}

void ReservationFormTest::newStayAccommodation()
{
    QFETCH(QString, selection);
    QFETCH(int, expected);
    Settings* moulin = m_box->addGite(QStringLiteral("Le Moulin"), 3);
    // The price tells which accommodation was used: 80 + 40 = 120 for Les Tilleuls, 100 + 0 = 100
    // for Le Moulin.
    m_gite->setSortOrder(1);
    moulin->setMidSeasonPrice(100);
    moulin->setCleaningFee(0);
    QVERIFY(m_box->context().save());
    // A null selection writes nothing at all, so the form meets settings without a saved choice
    // and not an empty one.
    if (selection == QStringLiteral("moulin"))
        FormSandbox::selectGite(moulin->giteID());
    else if (!selection.isNull())
        FormSandbox::selectGite(selection);

    auto form = m_box->openForm();
    const Settings* attendu = expected == 0 ? m_gite : moulin;
    QCOMPARE(form->sejour().giteID, attendu->giteID());
    QCOMPARE(form->giteSelectionne(), attendu);
    QCOMPARE(form->tarif().totalPrice, expected == 0 ? 120.0 : 100.0);
    QVERIFY(affichagesejour::choixHebergementVisible(form->gites().size()));
    QVERIFY(!affichagesejour::entreeSelectionnerHebergementVisible(form->sejour()));
}

// Opening a stored stay copies its values and holds back recalculations for 300 ms; otherwise the
// changes made by the copy itself could replace the stored amounts with those of the grid. The
// sandbox collects the delayed call in pending, so the test decides when the hold ends.
void ReservationFormTest::storedStayIsCopiedWhileRecalculationsWait()
{
    FormSandbox::setAssujetti(m_gite);
    UserDefaults::standard().setString(QStringLiteral("pays_") + m_gite->giteID(), QStringLiteral("quebec"));
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 8));
    r->setSaison(QStringLiteral("haute"));
    // The stored price includes the sales taxes: 1000 + 5 % (50.00) + 9.975 % (99.75) = 1149.75.
    // The form takes them out and shows 1000, and total() adds them again.
    r->setTotalPrice(1149.75);
    r->setCleaningFee(60);
    // A stored 0 is a value of its own. The form keeps it and does not take the 300 of the
    // accommodation.
    r->setSecurityDeposit(0);
    QVERIFY(m_box->context().save());

    auto form = m_box->openForm(r);
    QCOMPARE(textessejour::titre(form->valeursTextes()), QStringLiteral("Modifier la réservation"));
    QVERIFY(form->annexes().chargementEnCours);
    QCOMPARE(m_box->pending.size(), 1);
    QCOMPARE(m_box->pending.first().first, 300);
    QCOMPARE(form->tarif().totalPrice, 1000.0);
    QCOMPARE(form->sejour().saison, Saison::haute);
    QCOMPARE(form->tarif().fraisMenage, 60.0);
    // The stored fee and deposit count as edited, so later changes do not put the accommodation's
    // defaults over them.
    QVERIFY(form->tarif().menageModifié);
    QVERIFY(form->tarif().depotModifié);
    QCOMPARE(form->tarif().depotGarantie, 0.0);
    QCOMPARE(form->sejour().startDatePrecedente, FormSandbox::day(2026, 7, 1));
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 7, 8));
    QCOMPARE(form->montantsSejour().total(), 1149.75);

    // Within the hold, nothing is recomputed: not the price, not the tax.
    form->modifierSejour().setSaison(Saison::moyenne);
    form->modifierSejour().choisirJourDepart(QDate(2026, 7, 10));
    QCOMPARE(form->tarif().totalPrice, 1000.0);
    QCOMPARE(form->tarif().taxeSejour, 0.0);

    m_box->runPending();
    QVERIFY(!form->annexes().chargementEnCours);
    // Ending the hold recomputes nothing by itself.
    QCOMPARE(form->tarif().totalPrice, 1000.0);
    form->modifierSejour().choisirJourDepart(QDate(2026, 7, 9));
    // 1 to 9 July is 8 nights: 640 + 60 = 700. The 80 a night is the mid-season price, so the
    // season chosen during the hold was kept even though nothing was computed for it then.
    QCOMPARE(form->tarif().totalPrice, 8 * 80.0 + 60);
    // 3.5 % of the 640 for the nights is 22.40; with the 60 of cleaning included it would be
    // 24.50.
    QCOMPARE(form->tarif().taxeSejour, 3.5 / 100 * 640); // Québec lodging tax, cleaning left out
}

void ReservationFormTest::storedStayLoad_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("no season") << QStringLiteral("sans saison");
    QTest::newRow("deposit without date") << QStringLiteral("acompte sans date");
    QTest::newRow("date without deposit") << QStringLiteral("date sans acompte");
    QTest::newRow("deposit received") << QStringLiteral("acompte reçu");
    QTest::newRow("no arrival") << QStringLiteral("sans arrivée");
    QTest::newRow("deposit mode with spaces") << QStringLiteral("mode espacé");
    QTest::newRow("empty deposit mode") << QStringLiteral("mode vide");
    QTest::newRow("paying platform") << QStringLiteral("plateforme");
    QTest::newRow("nothing stored") << QStringLiteral("vide");
}

// The rows share one stay of 4 nights with 500 stored and alter it by name before the save. The
// grid would give 4 × 80 + 40 = 360, so a recalculation during the opening would show at once.
void ReservationFormTest::storedStayLoad()
{
    QFETCH(QString, cas);
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 10), QDate(2026, 5, 14));
    r->setSaison(QStringLiteral("moyenne"));
    r->setTotalPrice(500);
    r->setCleaningFee(40);
    r->setSecurityDeposit(200);
    r->setDepositMode(QStringLiteral("Espèces"));
    if (cas == QStringLiteral("sans saison"))
        r->setSaison(QString());
    if (cas == QStringLiteral("acompte sans date"))
        r->setMontantAcompte(200);
    if (cas == QStringLiteral("date sans acompte"))
        r->setDateAcompte(FormSandbox::day(2026, 4, 1));
    if (cas == QStringLiteral("acompte reçu")) {
        r->setMontantAcompte(200);
        r->setDateAcompte(FormSandbox::day(2026, 4, 1));
    }
    if (cas == QStringLiteral("sans arrivée"))
        r->setStartDate(QDateTime());
    if (cas == QStringLiteral("mode espacé"))
        r->setDepositMode(QStringLiteral(" Virement \n"));
    if (cas == QStringLiteral("mode vide"))
        r->setDepositMode(QStringLiteral("  "));
    if (cas == QStringLiteral("plateforme")) {
        r->setSource(QStringLiteral("Airbnb"));
        r->setIsPriceManual(true);
        r->setTaxeCollecteePlateforme(true);
    }
    if (cas == QStringLiteral("vide")) {
        // Sets each attribute to null, then gives the accommodation back, so the form has to find
        // a fallback for everything else.
        for (int a = 0; a < Reservation::Attr::Count; ++a)
            r->setValue(a, QVariant());
        r->setGiteID(m_gite->giteID());
    }
    QVERIFY(m_box->context().save());

    auto form = m_box->openForm(r);
    // The hold is ended first, so the checks see what remains once recalculations are allowed
    // again.
    m_box->runPending();

    // A stay without a season cannot be priced again from the grid, so its stored price is treated
    // as typed by hand. That also covers the blank stay; the platform row stores the manual flag
    // itself.
    QCOMPARE(form->tarif().isPriceManual, cas == QStringLiteral("sans saison") || cas == QStringLiteral("plateforme") ||
                                              cas == QStringLiteral("vide"));
    // The deposit counts as received only when an amount and a date are both stored; either one
    // alone leaves the box unticked.
    QCOMPARE(form->reglements().isAcomptePaye, cas == QStringLiteral("acompte reçu"));
    // A missing arrival is enough for the mode without dates, even when the departure is stored.
    QCOMPARE(form->sejour().hasNoDates, cas == QStringLiteral("sans arrivée") || cas == QStringLiteral("vide"));
    // Blanks around the stored mode are removed, and what is empty after that becomes "Non
    // précisé".
    const QString mode = cas == QStringLiteral("mode espacé") ? QStringLiteral("Virement")
                         : cas == QStringLiteral("mode vide") || cas == QStringLiteral("vide")
                             ? QStringLiteral("Non précisé")
                             : QStringLiteral("Espèces");
    QCOMPARE(form->tarif().depotMode, mode);
    // A blank stay gets the texts of a new one but not its counts: 0 adults, where a new stay has
    // 2. The guest name has to be empty and not null, and missing dates become the sandbox's
    // current time.
    if (cas == QStringLiteral("vide")) {
        QCOMPARE(form->voyageur().guestName, QString());
        QVERIFY(!form->voyageur().guestName.isNull());
        QCOMPARE(form->sejour().status, QStringLiteral("Confirmée"));
        QCOMPARE(form->sejour().source, QStringLiteral("Direct"));
        QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Non renseigné"));
        QCOMPARE(form->sejour().startDate, SourcesSandbox::kNow);
        QCOMPARE(form->reglements().dateAcompte, SourcesSandbox::kNow);
        QCOMPARE(form->sejour().nbAdultes, 0);
        QCOMPARE(form->tarif().totalPrice, 0.0);
        // The amounts checked below were cleared in this row.
        return;
    }
    // The stored amounts stay as they were, whatever the current grid says.
    QCOMPARE(form->tarif().totalPrice, 500.0);
    QCOMPARE(form->tarif().fraisMenage, 40.0);
    QCOMPARE(form->tarif().depotGarantie, 200.0);
    // Choosing Airbnb in an open form sets the cleaning fee to 0, see payingPlatformAndBack().
    // Loading a stay stored with that source does not, as the 40 just checked shows.
    if (cas == QStringLiteral("plateforme")) {
        QCOMPARE(form->sejour().source, QStringLiteral("Airbnb"));
        QCOMPARE(form->sejour().previousSource, QStringLiteral("Airbnb"));
        QVERIFY(form->tarif().taxeCollecteePlateforme);
    }
    if (cas == QStringLiteral("sans saison")) {
        // Marked as typed by hand: a change of dates leaves it.
        form->modifierSejour().choisirJourDepart(QDate(2026, 5, 20));
        // From the grid, 10 nights would have given 10 × 80 + 40 = 840.
        QCOMPARE(form->tarif().totalPrice, 500.0);
        QVERIFY(!affichagesejour::choixSaisonActif(form->tarif()));
    }
    if (cas == QStringLiteral("sans arrivée")) {
        // Without dates the nights are 0, although the stay still has its stored departure.
        QCOMPARE(form->valeursCalculs().nuits, 0);
        QCOMPARE(textessejour::resumeSejour(form->valeursTextes()), QStringLiteral("Les Tilleuls · sans dates"));
        QVERIFY(!affichagesejour::boutonExporterICalVisible(form->sejour()));
    }
}

void ReservationFormTest::statusHandlerRunsOnceTheStayIsCopied_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("en attente") << QStringLiteral("En attente") << true;
    QTest::newRow("terminée") << QStringLiteral("Terminée") << true;
    QTest::newRow("confirmée: no change, no handler") << QStringLiteral("Confirmée") << false;
    QTest::newRow("annulée keeps its mode") << QStringLiteral("Annulée") << false;
}

// A form starts on "Confirmée". Copying another status is a change and runs the status handler,
// which ends the mode without dates unless the status is "Annulée". Copying "Confirmée" changes
// nothing, so the stay's flags remain. runPending() is not called: this handler does not wait for
// the end of the hold.
void ReservationFormTest::statusHandlerRunsOnceTheStayIsCopied()
{
    QFETCH(QString, status);
    QFETCH(bool, cleared);
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 10), QDate(2026, 5, 14), status);
    // No arrival and hidden from the calendar: the two marks that basculerSansDates() sets on a
    // cancelled stay.
    r->setStartDate(QDateTime());
    r->setHideFromCalendar(true);
    QVERIFY(m_box->context().save());
    auto form = m_box->openForm(r);
    QCOMPARE(form->sejour().hasNoDates, !cleared);
    QCOMPARE(form->sejour().hideFromCalendar, !cleared);
}

// The linked client's details replace the texts stored with the stay, empty ones included: the
// phone becomes empty because the client has none, and 0600000000 is not kept as a fallback.
void ReservationFormTest::linkedGuestShowsTheDirectoryDetails()
{
    Client* c = m_box->context().insert<Client>();
    c->setFirstName(QStringLiteral("Élodie"));
    c->setLastName(QStringLiteral("Martin"));
    c->setEmail(QStringLiteral("elodie@exemple.fr"));
    c->setAddress(QStringLiteral("3 rue des Lilas"));
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 10), QDate(2026, 5, 14));
    r->setGuestName(QStringLiteral("E. Martin"));
    r->setPhone(QStringLiteral("0600000000"));
    r->setEmail(QStringLiteral("ancienne@exemple.fr"));
    r->setClient(c);
    QVERIFY(m_box->context().save());

    auto form = m_box->openForm(r);
    QCOMPARE(form->voyageur().selectedClient, c);
    QCOMPARE(form->voyageur().guestName, QStringLiteral("Élodie Martin"));
    QCOMPARE(form->voyageur().phone, QString()); // the guest has none
    QCOMPARE(form->voyageur().email, QStringLiteral("elodie@exemple.fr"));
    QCOMPARE(form->voyageur().adresseClient, QStringLiteral("3 rue des Lilas"));
    QCOMPARE(clientsejour::texteChoixRepertoire(form->voyageur().selectedClient), QStringLiteral("Élodie Martin"));

    // Unlinking keeps the texts; retyping the name keeps the link.
    form->modifierVoyageur().setGuestName(QStringLiteral("Élodie M."));
    QCOMPARE(form->voyageur().selectedClient, c);
    // Only the link goes. The name typed just before stays, and the directory choice shows its
    // invitation again.
    form->modifierVoyageur().setSelectedClient(nullptr);
    QCOMPARE(form->voyageur().guestName, QStringLiteral("Élodie M."));
    QCOMPARE(clientsejour::texteChoixRepertoire(form->voyageur().selectedClient),
             QStringLiteral("— Sélectionner dans le répertoire —"));
}

// The stay counts as offered through its values: manual price, manual tax and no amount set.
// During the hold isPaid is still false; it follows once the hold ends.
void ReservationFormTest::storedOfferedStayShowsPaidAfterTheHold()
{
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 10), QDate(2026, 5, 14));
    r->setIsPriceManual(true);
    r->setTaxeSejourManuelle(true);
    r->setSaison(QStringLiteral("moyenne"));
    QVERIFY(m_box->context().save());

    // The real timer of the application this time.
    NewReservationForm form(m_box->context(), r);
    QElapsedTimer chrono;
    chrono.start();
    form.apparition();
    QVERIFY(form.annexes().chargementEnCours);
    QVERIFY(!form.reglements().isPaid);
    QTest::qWait(50);
    // On a slow machine the wait of 50 ms may last beyond the hold itself, so this check is made
    // only while the clock leaves no doubt.
    if (chrono.elapsed() < 250)
        QVERIFY(form.annexes().chargementEnCours);
    QTRY_VERIFY_WITH_TIMEOUT(!form.annexes().chargementEnCours, 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY(chrono.elapsed() >= 280);
    QVERIFY(form.estSejourOffert());
    QVERIFY(form.reglements().isPaid);
}

void ReservationFormTest::priceFollowsDatesSeasonAndManualMode()
{
    m_gite->setMidSeasonWeekPrice(450);
    m_gite->setCleaningFee(50);
    auto form = m_box->openForm();
    form->modifierSejour().choisirJourArrivee(QDate(2026, 6, 1));
    form->modifierSejour().choisirJourDepart(QDate(2026, 6, 18)); // 17 nights: 2 weeks + 3 nights
    QCOMPARE(form->valeursCalculs().nuits, 17);
    // Whole weeks go at the week price and the nights left over at the nightly price: 900 + 240 +
    // 50 = 1190.
    QCOMPARE(form->tarif().totalPrice, 2 * 450 + 3 * 80.0 + 50);
    QCOMPARE(form->tarif().taxeSejour, 2 * 17 * 1.5);

    // A season without prices keeps the last price.
    form->modifierSejour().setSaison(Saison::haute);
    QCOMPARE(form->tarif().totalPrice, 1190.0);
    m_gite->setHighSeasonPrice(100);
    // A new price in the accommodation does not recompute an open form, and choosing the season it
    // already has is no change. The detour through another season makes the handler run: 17 × 100
    // + 50 = 1750, as the mid-season week price does not count for the high season.
    form->modifierSejour().setSaison(Saison::basse);
    form->modifierSejour().setSaison(Saison::haute);
    QCOMPARE(form->tarif().totalPrice, 17 * 100 + 50.0);

    // A price typed by hand holds against season, accommodation and dates…
    form->cliquerMontantManuel(true);
    form->commencerSaisie(Champ::montant);
    form->modifierTexteSaisi(Champ::montant, QStringLiteral("999"));
    form->terminerSaisie(Champ::montant);
    QCOMPARE(form->tarif().totalPrice, 999.0);
    QVERIFY(!affichagesejour::choixSaisonActif(form->tarif()));
    form->modifierSejour().choisirJourDepart(QDate(2026, 6, 20));
    QCOMPARE(form->tarif().totalPrice, 999.0);
    // …while the tax follows the departure.
    QCOMPARE(form->tarif().taxeSejour, 2 * 19 * 1.5);

    // Leaving the manual mode gives the grid price back.
    form->cliquerMontantManuel(false);
    // The grid is applied to the dates as they are now: 19 nights give 1950, not the 1750 shown
    // before the manual mode.
    QCOMPARE(form->tarif().totalPrice, 19 * 100 + 50.0);

    // No night: the price stays, and the tax is not recomputed by the price.
    form->modifierSejour().choisirJourDepart(QDate(2026, 6, 1));
    QCOMPARE(form->valeursCalculs().nuits, 0);
    // The last price is kept; it does not fall to the 50 of cleaning alone.
    QCOMPARE(form->tarif().totalPrice, 19 * 100 + 50.0);
}

// Moving the arrival carries the departure along by the number of nights the stay had, with one
// night as the minimum. Whoever sets both dates therefore has to set the arrival first, or the
// chosen departure moves away again.
void ReservationFormTest::arrivalMovesTheDeparture()
{
    auto form = m_box->openForm();
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 10));
    // The form opened with 1 night, 2 to 3 March, and that night is kept.
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 8, 11));
    form->modifierSejour().choisirJourDepart(QDate(2026, 8, 17));
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 12));
    // 10 to 17 August was 7 nights, so an arrival on the 12th leads to the 19th.
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 8, 19));
    QCOMPARE(form->valeursCalculs().nuits, 7);
    // The departure alone changes the nights and never moves the arrival.
    form->modifierSejour().choisirJourDepart(QDate(2026, 8, 20));
    QCOMPARE(form->sejour().startDate, FormSandbox::day(2026, 8, 12));
    QCOMPARE(form->valeursCalculs().nuits, 8);
    // Moving back keeps the nights too.
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 2));
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 8, 10));
    // A departure on the arrival day is not corrected by itself…
    form->modifierSejour().choisirJourDepart(QDate(2026, 8, 2));
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 8, 2));
    QCOMPARE(textessejour::resumeSejour(form->valeursTextes()),
             QStringLiteral("Les Tilleuls · 2 août → 2 août 2026 · 0 nuit"));
    // …but moving the arrival then puts it one day after.
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 5));
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 8, 6));
    QCOMPARE(textessejour::resumeSejour(form->valeursTextes()),
             QStringLiteral("Les Tilleuls · 5 août → 6 août 2026 · 1 nuit"));
    // Across the change to winter time the nights stay whole days.
    form->modifierSejour().choisirJourArrivee(QDate(2026, 10, 20));
    // French clocks go back on 25 October 2026, so 24 to 31 October is 7 calendar days but 169
    // hours. Both the shift and the count of nights have to work on days.
    form->modifierSejour().choisirJourDepart(QDate(2026, 10, 27));
    form->modifierSejour().choisirJourArrivee(QDate(2026, 10, 24));
    QCOMPARE(form->sejour().endDate, FormSandbox::day(2026, 10, 31));
    QCOMPARE(form->valeursCalculs().nuits, 7);
}

// The limits apply in the setters themselves, so no later step, such as the tax, sees a count out
// of range: -3 adults become 0 and the tax is 0 at once.
void ReservationFormTest::countsAreBoundedAtOnce()
{
    m_gite->setMaxCapacity(4);
    auto form = m_box->openForm();
    form->modifierSejour().setNbAdultes(-3);
    QCOMPARE(form->sejour().nbAdultes, 0);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
    // A number far too large ends at the upper limit. A text that is no number, as in the next
    // entry, is ignored and leaves the count as it was.
    form->modifierSejour().saisirNbAdultes(QStringLiteral("99999999999"));
    QCOMPARE(form->sejour().nbAdultes, 32767);
    form->modifierSejour().saisirNbAdultes(QStringLiteral("trois"));
    QCOMPARE(form->sejour().nbAdultes, 32767);
    form->modifierSejour().saisirNbAdultes(QStringLiteral("3"));
    form->modifierSejour().saisirNbMineurs(QStringLiteral("-1"));
    QCOMPARE(form->sejour().nbMineurs, 0);
    QCOMPARE(textessejour::avertissementCapacite(form->valeursTextes()), std::nullopt);
    form->modifierSejour().saisirNbMineurs(QStringLiteral("1"));
    // 3 adults and 1 minor fill the 4 places exactly, which gives no warning yet; it starts with
    // the fifth person.
    QCOMPARE(calculssejour::occupants(form->valeursCalculs()), 4);
    QCOMPARE(textessejour::avertissementCapacite(form->valeursTextes()), std::nullopt);
    form->modifierSejour().setNbMineurs(2);
    QCOMPARE(textessejour::avertissementCapacite(form->valeursTextes()),
             std::optional(QStringLiteral("5 occupants déclarés pour une capacité de 4.")));
    QCOMPARE(form->tarif().taxeSejour, 3 * 1.5); // minors are exempt in France
    // A capacity of 0 means that no limit is known. The text reads the accommodation when it is
    // asked for, so the form needs no change of its own.
    m_gite->setMaxCapacity(0);
    QCOMPARE(textessejour::avertissementCapacite(form->valeursTextes()), std::nullopt);
}

// A text being typed belongs to the entry alone; fee and price move only when it is committed.
// validerSaisie() commits and keeps the focus, terminerSaisie() commits and leaves the field.
void ReservationFormTest::cleaningFeeFieldRecomputesOnCommit()
{
    auto form = m_box->openForm();
    QCOMPARE(form->texteChamp(Champ::menage), QStringLiteral("40,00"));
    form->commencerSaisie(Champ::menage);
    QVERIFY(form->saisies().focus(Champ::menage));
    form->modifierTexteSaisi(Champ::menage, QStringLiteral("55"));
    QCOMPARE(form->texteChamp(Champ::menage), QStringLiteral("55"));
    QCOMPARE(form->tarif().fraisMenage, 40.0);
    QCOMPARE(form->tarif().totalPrice, 120.0);
    form->validerSaisie(Champ::menage);
    QCOMPARE(form->tarif().fraisMenage, 55.0);
    // 80 + 55 = 135. After the commit the field shows the amount again in its own format, with two
    // decimals.
    QCOMPARE(form->tarif().totalPrice, 135.0);
    QCOMPARE(form->texteChamp(Champ::menage), QStringLiteral("55,00"));
    QVERIFY(form->tarif().menageModifié);
    QVERIFY(form->saisies().focus(Champ::menage));

    // Focus out commits too.
    form->modifierTexteSaisi(Champ::menage, QStringLiteral("20"));
    form->terminerSaisie(Champ::menage);
    QVERIFY(!form->saisies().focus(Champ::menage));
    // 80 + 20 = 100.
    QCOMPARE(form->tarif().totalPrice, 100.0);

    // A text that reads as nothing is not taken.
    form->commencerSaisie(Champ::menage);
    form->modifierTexteSaisi(Champ::menage, QStringLiteral("vingt"));
    form->terminerSaisie(Champ::menage);
    // The last good amount stays, and the field returns to its text instead of keeping the
    // unreadable word.
    QCOMPARE(form->tarif().fraisMenage, 20.0);
    QCOMPARE(form->texteChamp(Champ::menage), QStringLiteral("20,00"));

    // The typed fee survives a change of accommodation.
    Settings* autre = m_box->addGite(QStringLiteral("Le Moulin"), 5);
    // Le Moulin brings its own fee, but menageModifié is set, so the typed 20 stays: 80 + 20 =
    // 100.
    form->modifierSejour().setGiteID(autre->giteID());
    QCOMPARE(form->tarif().fraisMenage, 20.0);
    QCOMPARE(form->tarif().totalPrice, 100.0);
}

// Typing the amount that is already the default sets no edit mark, so the fee goes on following
// the accommodation. The change of accommodation at the end proves it.
void ReservationFormTest::cleaningFeeEqualToTheDefaultIsNoEdit()
{
    auto form = m_box->openForm();
    form->commencerSaisie(Champ::menage);
    form->modifierTexteSaisi(Champ::menage, QStringLiteral("40,00"));
    form->terminerSaisie(Champ::menage);
    QVERIFY(!form->tarif().menageModifié);
    Settings* autre = m_box->addGite(QStringLiteral("Le Moulin"), 5);
    // The price becomes 80 + 0 = 80. Used as it stands, the negative fee would have lowered it to
    // 65.
    autre->setCleaningFee(-15); // taken as 0
    form->modifierSejour().setGiteID(autre->giteID());
    QCOMPARE(form->tarif().fraisMenage, 0.0);
    QCOMPARE(form->tarif().totalPrice, 80.0);
}

// Amount and mode of the deposit follow each change of accommodation until the owner edits one of
// them; both then stay as they are.
void ReservationFormTest::securityDepositFollowsTheAccommodationUntilEdited()
{
    Settings* sans = m_box->addGite(QStringLiteral("Sans dépôt"), 5);
    Settings* especes = m_box->addGite(QStringLiteral("Espèces"), 6);
    especes->setSecurityDeposit(150);
    especes->setDepositDefaultMode(QStringLiteral(" Espèces "));
    auto form = m_box->openForm();
    QCOMPARE(textessejour::noteDepot(form->valeursTextes()), std::optional(textessejour::kNoteDepot));
    // An accommodation without a deposit clears amount and mode together, and the note about the
    // deposit disappears with them.
    form->modifierSejour().setGiteID(sans->giteID());
    QCOMPARE(form->tarif().depotGarantie, 0.0);
    QCOMPARE(form->tarif().depotMode, QStringLiteral("Non précisé"));
    QCOMPARE(textessejour::noteDepot(form->valeursTextes()), std::nullopt);
    form->modifierSejour().setGiteID(especes->giteID());
    QCOMPARE(form->tarif().depotMode, QStringLiteral("Espèces"));
    // Typing exactly the default is no edit.
    form->commencerSaisie(Champ::depot);
    form->modifierTexteSaisi(Champ::depot, QStringLiteral("150"));
    form->terminerSaisie(Champ::depot);
    QVERIFY(!form->tarif().depotModifié);
    // Choosing another mode is.
    form->modifierTarif().setDepotMode(QStringLiteral("Virement"));
    // One mark covers both values. Changing the mode alone also fixes the amount, so the 150 stays
    // below instead of becoming the 300 of Les Tilleuls.
    QVERIFY(form->tarif().depotModifié);
    form->modifierSejour().setGiteID(m_gite->giteID());
    QCOMPARE(form->tarif().depotGarantie, 150.0);
    QCOMPARE(form->tarif().depotMode, QStringLiteral("Virement"));
}

// With a paying platform the owner enters the amount paid out. The price therefore becomes manual,
// the cleaning fee goes to 0 and is marked as edited so that the default does not come back, and
// the tourist tax is 0 because the platform collects it. Returning to "Direct" undoes all of this.
void ReservationFormTest::payingPlatformAndBack()
{
    auto form = m_box->openForm();
    form->modifierSejour().setSource(QStringLiteral("Airbnb"));
    QVERIFY(form->versementPlateforme());
    QVERIFY(form->tarif().isPriceManual);
    QCOMPARE(form->tarif().fraisMenage, 0.0);
    QVERIFY(form->tarif().menageModifié);
    QVERIFY(form->tarif().taxeCollecteePlateforme);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
    QCOMPARE(form->sejour().previousSource, QStringLiteral("Airbnb"));
    QVERIFY(!affichagesejour::champActif(Champ::menage, form->tarif(), form->estSejourOffert(),
                                         form->versementPlateforme()));
    QVERIFY(!affichagesejour::caseInviteVisible(form->versementPlateforme()));
    QVERIFY(!affichagesejour::boutonsDirectVisibles(form->sejour()));
    QVERIFY(!affichagesejour::caseTaxeManuelleVisible(form->tarif()));

    // The payout typed by hand, then back to a direct stay.
    form->commencerSaisie(Champ::montant);
    form->modifierTexteSaisi(Champ::montant, QStringLiteral("310"));
    form->validerSaisie(Champ::montant);
    QCOMPARE(form->tarif().totalPrice, 310.0);
    // The payout of 310 is not carried over to the direct stay: the grid gives 80 + 40 = 120 and
    // the tax is computed again, 2 × 1.50 = 3.
    form->modifierSejour().setSource(QStringLiteral("Direct"));
    QVERIFY(!form->tarif().isPriceManual);
    QVERIFY(!form->tarif().menageModifié);
    QCOMPARE(form->tarif().fraisMenage, 40.0);
    QCOMPARE(form->tarif().totalPrice, 120.0);
    QVERIFY(!form->tarif().taxeCollecteePlateforme);
    QCOMPARE(form->tarif().taxeSejour, 3.0);
    QVERIFY(affichagesejour::boutonsDirectVisibles(form->sejour()));

    // A source that differs from "Direct" by its case hides the direct buttons.
    form->modifierSejour().setSource(QStringLiteral("direct"));
    QVERIFY(!affichagesejour::boutonsDirectVisibles(form->sejour()));
    // A stored name without a record: the known platform names decide the tax.
    form->modifierSejour().setSource(QStringLiteral("Booking.com"));
    // Whether a source pays the owner out and whether it collects the tax are two separate
    // answers: here no to the first and yes to the second.
    QVERIFY(!form->versementPlateforme());
    QVERIFY(form->tarif().taxeCollecteePlateforme);
}

// otherSourceTag is an entry of the list and not a source. Choosing it leaves the stay on
// "Direct", changes no amount and asks for the sheet exactly once.
void ReservationFormTest::otherSourceOpensTheSheetAndCreatedSourceIsChosen()
{
    auto form = m_box->openForm();
    QSignalSpy sheet(form.get(), &NewReservationForm::nouvelleSourceDemandee);
    form->modifierSejour().setSource(NewReservationForm::otherSourceTag);
    QCOMPARE(form->sejour().source, QStringLiteral("Direct"));
    QVERIFY(form->annexes().showNewSource);
    QCOMPARE(sheet.count(), 1);
    QCOMPARE(form->tarif().totalPrice, 120.0);

    NewSourceForm nouvelle;
    nouvelle.name = QStringLiteral("Gîtes de France");
    const std::optional<QString> creee = nouvelle.creer();
    QVERIFY(creee);
    // sourceCreee() chooses the new name and has the same effects as a choice from the list,
    // including those of a paying platform checked below. Closing the sheet is a separate step
    // after it.
    form->sourceCreee(*creee);
    form->fermerNouvelleSource();
    QVERIFY(!form->annexes().showNewSource);
    QCOMPARE(form->annexes().customSourcesVersion, 1);
    QCOMPARE(form->sejour().source, QStringLiteral("Gîtes de France"));
    QVERIFY(form->nomsSourcesProposes().contains(QStringLiteral("Gîtes de France")));
    // A new source is a paying platform by default.
    QVERIFY(form->tarif().isPriceManual);
    QCOMPARE(form->tarif().fraisMenage, 0.0);
    // The new name is not among the known platforms, so the tax is not taken as collected.
    QVERIFY(!form->tarif().taxeCollecteePlateforme);
    QCOMPARE(form->aideTarif().texte,
             QStringLiteral("Réservation Gîtes de France : saisissez le montant qui vous est reversé, commission "
                            "déduite. Le ménage y est déjà compris et n'est pas détaillé sur vos documents."));
}

// In an offered stay the price and the tax are manual and the amounts are 0. The switch brings the
// form there and back, and typing an amount leaves that state without the switch.
void ReservationFormTest::offeredStaySwitch()
{
    auto form = m_box->openForm();
    form->modifierReglements().setMontantAcompte(50);
    form->modifierReglements().setIsAcomptePaye(true);
    form->basculerSejourOffert();
    QVERIFY(form->estSejourOffert());
    QCOMPARE(form->tarif().totalPrice, 0.0);
    QCOMPARE(form->tarif().fraisMenage, 0.0);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
    QCOMPARE(form->reglements().montantAcompte, 0.0);
    QVERIFY(!form->reglements().isAcomptePaye);
    QCOMPARE(form->tarif().depotGarantie, 0.0);
    QVERIFY(form->reglements().isPaid);
    QVERIFY(!affichagesejour::montantEditable(form->tarif(), form->estSejourOffert()));
    // The manual mode is on underneath, but the box shows unticked and disabled, so the offer does
    // not look like a negotiated price.
    QVERIFY(!affichagesejour::caseMontantManuelCochee(form->tarif(), form->estSejourOffert()));
    QVERIFY(!affichagesejour::caseMontantManuelActive(form->estSejourOffert()));
    QVERIFY(!affichagesejour::caseTaxeManuelleCochee(form->tarif(), form->estSejourOffert()));
    QVERIFY(
        !affichagesejour::champActif(Champ::taxe, form->tarif(), form->estSejourOffert(), form->versementPlateforme()));
    QCOMPARE(textessejour::infoBulleMontant(form->valeursTextes()),
             QStringLiteral("Séjour offert : décochez « Invité » pour revenir au tarif."));
    QCOMPARE(form->explicationTaxeSejour().texte,
             QStringLiteral("Séjour offert : pas de taxe de séjour (hébergement à titre gratuit)."));
    QCOMPARE(textessejour::ligneResteARegler(form->valeursTextes()).libellé, QStringLiteral("Soldé"));
    // Clicking the disabled manual box does nothing.
    form->cliquerMontantManuel(false);
    // Had the click been taken, leaving the manual mode would have brought back the grid price and
    // ended the offer.
    QVERIFY(form->estSejourOffert());

    form->basculerSejourOffert();
    QVERIFY(!form->estSejourOffert());
    QVERIFY(!form->tarif().isPriceManual);
    QVERIFY(!form->tarif().taxeManuelle);
    QVERIFY(!form->reglements().isPaid);
    // Fee, price, tax and deposit are again those of a freshly opened form, 40, 120, 3 and 300, so
    // no 0 of the offer is left in them.
    QCOMPARE(form->tarif().fraisMenage, 40.0);
    QCOMPARE(form->tarif().totalPrice, 120.0);
    QCOMPARE(form->tarif().taxeSejour, 3.0);
    QCOMPARE(form->tarif().depotGarantie, 300.0);
    QCOMPARE(form->tarif().depotMode, QStringLiteral("Empreinte bancaire"));

    // Typing an amount ends the offer by itself: the negotiated mode, tax still manual.
    form->basculerSejourOffert();
    form->commencerSaisie(Champ::menage);
    form->modifierTexteSaisi(Champ::menage, QStringLiteral("10"));
    form->terminerSaisie(Champ::menage);
    // One amount other than 0 is enough to end the offer. The manual marks remain, so the price
    // does not jump back to the 120 of the grid.
    QVERIFY(!form->estSejourOffert());
    QVERIFY(form->tarif().isPriceManual);
    QVERIFY(form->tarif().taxeManuelle);
    QVERIFY(affichagesejour::montantEditable(form->tarif(), form->estSejourOffert()));
}

// Three rules in order of strength: a tax collected by the platform is 0, otherwise a typed tax
// holds, otherwise it is computed from adults and nights.
void ReservationFormTest::touristTaxBoxes()
{
    auto form = m_box->openForm();
    form->cliquerTaxeManuelle(true);
    form->commencerSaisie(Champ::taxe);
    form->modifierTexteSaisi(Champ::taxe, QStringLiteral("7,25"));
    form->terminerSaisie(Champ::taxe);
    QCOMPARE(form->tarif().taxeSejour, 7.25);
    // Nothing recomputes a typed tax.
    form->modifierSejour().setNbAdultes(4);
    // Computed, 4 adults would have given 4 × 1.50 = 6.
    QCOMPARE(form->tarif().taxeSejour, 7.25);

    // The platform collects it: 0 whatever was typed, the manual box hidden.
    form->modifierTarif().setTaxeCollecteePlateforme(true);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
    QVERIFY(!affichagesejour::caseTaxeManuelleVisible(form->tarif()));
    QVERIFY(
        !affichagesejour::champActif(Champ::taxe, form->tarif(), form->estSejourOffert(), form->versementPlateforme()));
    // Off again with the manual box still on: 0 stays as the typed amount.
    form->modifierTarif().setTaxeCollecteePlateforme(false);
    QVERIFY(form->tarif().taxeManuelle);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
    // Unticking the manual box brings the computation back.
    form->cliquerTaxeManuelle(false);
    // The computation takes the 4 adults of now and not the 2 present when the manual mode began.
    QCOMPARE(form->tarif().taxeSejour, 4 * 1.5);

    // A per-person tax with no adult gives no computation and 0.
    form->modifierSejour().setNbAdultes(0);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
}

// Both sales taxes are taken on price and lodging tax together: 5 % of 1035 is 51.75 and 9.975 %
// of 1035 is 103.241…, rounded to 103.24. The total is 1035 + 51.75 + 103.24 = 1189.99.
void ReservationFormTest::quebecTaxesAndGrandTotal()
{
    UserDefaults::standard().setString(QStringLiteral("pays_") + m_gite->giteID(), QStringLiteral("quebec"));
    FormSandbox::setAssujetti(m_gite);
    auto form = m_box->openForm();
    form->cliquerMontantManuel(true);
    form->commencerSaisie(Champ::montant);
    // The space that groups the thousands is accepted and read as 1000.
    form->modifierTexteSaisi(Champ::montant, QStringLiteral("1 000"));
    form->validerSaisie(Champ::montant);
    form->cliquerTaxeManuelle(true);
    // The manual tax is already on, so the 35 holds and no later computation replaces it.
    form->appliquerTaxeCalculee(35);
    QCOMPARE(form->tarif().totalPrice, 1000.0);
    const TaxesQuebec taxes = form->montantsSejour().taxesQuebec;
    QCOMPARE(taxes.tps, 51.75);
    QCOMPARE(taxes.tvq, 103.24);
    QCOMPARE(form->montantsSejour().total(), 1189.99);
    QCOMPARE(form->symboleDeviseGite(), QStringLiteral("$"));
    QCOMPARE(form->codeDevise(), QStringLiteral("CAD"));

    // A paying platform carries no sales taxes.
    form->modifierSejour().setSource(QStringLiteral("Wonderbox"));
    // Tax and price are set again because the change of source acts on the amounts. The total then
    // rests on known values: 1000 + 35.
    form->appliquerTaxeCalculee(35);
    form->modifierTarif().setTotalPrice(1000);
    QCOMPARE(form->montantsSejour().taxesQuebec.tps, 0.0);
    QCOMPARE(form->montantsSejour().total(), 1035.0);
}

// Each mark takes off its own share of the 1000: the deposit 300, the balance 700. A balance
// marked as paid does not imply that the deposit came in.
void ReservationFormTest::stillToPay_data()
{
    QTest::addColumn<bool>("depositReceived");
    QTest::addColumn<bool>("balancePaid");
    QTest::addColumn<double>("remaining");
    QTest::newRow("both received") << true << true << 0.0;
    QTest::newRow("balance marked, deposit awaited") << false << true << 300.0;
    QTest::newRow("deposit received") << true << false << 700.0;
    QTest::newRow("nothing marked") << false << false << 1000.0;
}

void ReservationFormTest::stillToPay()
{
    QFETCH(bool, depositReceived);
    QFETCH(bool, balancePaid);
    QFETCH(double, remaining);
    // Without a tax mode there is no tourist tax, so total() is exactly the 1000 set below.
    m_gite->setTaxeSejourMode(QString());
    auto form = m_box->openForm();
    // The manual mode comes first, so that a recalculation cannot put the grid price over the
    // 1000.
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(1000);
    form->modifierReglements().setMontantAcompte(300);
    form->modifierReglements().setIsAcomptePaye(depositReceived);
    form->modifierReglements().setIsPaid(balancePaid);
    QCOMPARE(form->montantsSejour().total(), 1000.0);
    QCOMPARE(form->montantsSejour().resteARegler(), remaining);
}

// The limit applies when the typed deposit is committed. It is the price alone, 420, without the 3
// of tourist tax. acompteRamené records that the entry was cut, and the notice is shown from it.
void ReservationFormTest::depositIsCappedAtTheStayAmount()
{
    auto form = m_box->openForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(420);
    form->commencerSaisie(Champ::acompte);
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("500"));
    form->validerSaisie(Champ::acompte);
    QCOMPARE(form->reglements().montantAcompte, 420.0);
    QVERIFY(form->reglements().acompteRamené);
    QCOMPARE(textessejour::noticeAcompteRamene(form->valeursTextes()),
             std::optional(QStringLiteral("L'acompte ne peut pas dépasser le montant du séjour (420,00\u00A0€) : il a "
                                          "été ramené à ce montant.")));
    QCOMPARE(form->texteChamp(Champ::acompte), QStringLiteral("420,00"));
    // A later change of the price alone leaves the notice as it is.
    form->modifierTarif().setTotalPrice(800);
    QVERIFY(form->reglements().acompteRamené);
    // 300 is below the new limit of 800. A commit that cuts nothing clears the mark and the
    // notice.
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("300"));
    form->terminerSaisie(Champ::acompte);
    QCOMPARE(form->reglements().montantAcompte, 300.0);
    QVERIFY(!form->reglements().acompteRamené);
    QCOMPARE(textessejour::noticeAcompteRamene(form->valeursTextes()), std::nullopt);

    // A negative price caps at 0.
    form->modifierTarif().setTotalPrice(-10);
    // With a price of -10 the limit stops at 0, so the typed 50 becomes 0 and not a negative
    // deposit.
    form->commencerSaisie(Champ::acompte);
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("50"));
    form->terminerSaisie(Champ::acompte);
    QCOMPARE(form->reglements().montantAcompte, 0.0);
    QCOMPARE(*textessejour::noticeAcompteRamene(form->valeursTextes()),
             QStringLiteral("L'acompte ne peut pas dépasser le montant du séjour (0,00\u00A0€) : il a été ramené à ce "
                            "montant."));
    // With no deposit there is nothing to mark as received, so the box is disabled.
    QVERIFY(!affichagesejour::caseAcompteActive(form->reglements()));
}

// Withdrawing a received deposit also withdraws the balance, since the stay is no longer fully
// paid. The link works in this direction only and needs a deposit above 0.
void ReservationFormTest::untickingTheDepositWithdrawsTheBalance()
{
    auto form = m_box->openForm();
    form->modifierReglements().setMontantAcompte(50);
    form->modifierReglements().setIsAcomptePaye(true);
    form->modifierReglements().setIsPaid(true);
    form->modifierReglements().setIsAcomptePaye(true);
    form->modifierReglements().setIsAcomptePaye(false);
    QVERIFY(!form->reglements().isPaid);
    // Ticking the deposit never ticks the balance.
    form->modifierReglements().setIsAcomptePaye(true);
    QVERIFY(!form->reglements().isPaid);
    // Without a deposit the box changes nothing.
    form->modifierReglements().setIsPaid(true);
    // With the amount at 0 the next line has no deposit to withdraw, so the balance stays paid.
    form->modifierReglements().setMontantAcompte(0);
    form->modifierReglements().setIsAcomptePaye(false);
    QVERIFY(form->reglements().isPaid);
}

// The other stay runs from 10 to 15 August. A departure and an arrival may share a day, so 5 to 10
// and 15 to 20 are free, while 14 to 16 shares the night of the 14th. The last column is the
// expected number of conflicts.
void ReservationFormTest::overlap_data()
{
    QTest::addColumn<QDate>("arrival");
    QTest::addColumn<QDate>("departure");
    QTest::addColumn<QString>("formStatus");
    QTest::addColumn<QString>("otherStatus");
    QTest::addColumn<int>("conflicts");
    QTest::newRow("touching dates") << QDate(2026, 8, 15) << QDate(2026, 8, 20) << QStringLiteral("Confirmée")
                                    << QStringLiteral("Confirmée") << 0;
    QTest::newRow("ending on its arrival")
        << QDate(2026, 8, 5) << QDate(2026, 8, 10) << QStringLiteral("Confirmée") << QStringLiteral("Confirmée") << 0;
    QTest::newRow("overlapping") << QDate(2026, 8, 14) << QDate(2026, 8, 16) << QStringLiteral("Confirmée")
                                 << QStringLiteral("Confirmée") << 1;
    // A stay still waiting and one already finished hold their dates like confirmed ones.
    QTest::newRow("inside") << QDate(2026, 8, 11) << QDate(2026, 8, 12) << QStringLiteral("En attente")
                            << QStringLiteral("Terminée") << 1;
    QTest::newRow("form cancelled") << QDate(2026, 8, 14) << QDate(2026, 8, 16) << QStringLiteral("Annulée")
                                    << QStringLiteral("Confirmée") << 0;
    QTest::newRow("other cancelled") << QDate(2026, 8, 14) << QDate(2026, 8, 16) << QStringLiteral("Confirmée")
                                     << QStringLiteral("Annulée") << 0;
    // The status is compared letter for letter: only "Annulée" frees the dates. Another spelling,
    // or no status at all, still occupies them.
    QTest::newRow("other cancelled in lower case")
        << QDate(2026, 8, 14) << QDate(2026, 8, 16) << QStringLiteral("Confirmée") << QStringLiteral("annulée") << 1;
    QTest::newRow("other without status")
        << QDate(2026, 8, 14) << QDate(2026, 8, 16) << QStringLiteral("Confirmée") << QString() << 1;
}

void ReservationFormTest::overlap()
{
    QFETCH(QDate, arrival);
    QFETCH(QDate, departure);
    QFETCH(QString, formStatus);
    QFETCH(QString, otherStatus);
    QFETCH(int, conflicts);
    Reservation* other = m_box->store.addStay(m_gite->giteID(), QDate(2026, 8, 10), QDate(2026, 8, 15));
    other->setStatus(otherStatus);
    // Another accommodation's stay on the same dates never counts.
    Settings* ailleurs = m_box->addGite(QStringLiteral("Ailleurs"), 9);
    m_box->store.addStay(ailleurs->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 30));
    QVERIFY(m_box->context().save());

    auto form = m_box->openForm();
    // The arrival goes first because it moves the departure. The status goes last, so the list of
    // conflicts also has to follow a change of status: the cancelled row has one until then.
    form->modifierSejour().choisirJourArrivee(arrival);
    form->modifierSejour().choisirJourDepart(departure);
    form->modifierSejour().setStatus(formStatus);
    QCOMPARE(form->annexes().conflits.size(), conflicts);
    if (conflicts == 1) {
        QCOMPARE(textessejour::titreAvertissementChevauchement(form->valeursTextes()),
                 std::optional(QStringLiteral("Ces dates chevauchent une réservation existante :")));
        // A stay without a status shows a dash in the list.
        const QString statut = otherStatus.isNull() ? QStringLiteral("—") : otherStatus;
        QCOMPARE(form->texteConflits(), QStringLiteral("• Voyageur : du 10/08/26 au 15/08/26 (") + statut + ')');
    } else {
        QCOMPARE(textessejour::titreAvertissementChevauchement(form->valeursTextes()), std::nullopt);
        QCOMPARE(form->texteConflits(), QString());
    }

    // Editing that very stay never lists it.
    auto edit = m_box->openForm(other);
    // The store holds this stay with the very dates of the form, so it would conflict with itself
    // if the search did not leave it out.
    QVERIFY(edit->annexes().conflits.isEmpty());
}

// Each check opens a form of its own, a temporary that lives to the end of the statement. The
// lists are compared by pointer, so a conflict has to be the very object of the store and not an
// equal copy.
void ReservationFormTest::overlapsFollowTheStoreBetweenOpenings()
{
    Settings* ailleurs = m_box->addGite(QStringLiteral("Ailleurs"), 9);
    Reservation* edite = m_box->store.addStay(m_gite->giteID(), QDate(2026, 8, 10), QDate(2026, 8, 15));
    QVERIFY(m_box->context().save());
    QVERIFY(m_box->openForm(edite)->annexes().conflits.isEmpty());

    // A stay saved, moved away, moved back, then removed between two
    // openings: each new form sees the store as it is then.
    Reservation* autre = m_box->store.addStay(m_gite->giteID(), QDate(2026, 8, 11), QDate(2026, 8, 12));
    // 11 to 12 August lies inside the edited stay, 10 to 15 August, so the conflict appears with
    // this save.
    QVERIFY(m_box->context().save());
    QCOMPARE(m_box->openForm(edite)->annexes().conflits, QList<Reservation*>{autre});
    autre->setGiteID(ailleurs->giteID());
    QVERIFY(m_box->context().save());
    QVERIFY(m_box->openForm(edite)->annexes().conflits.isEmpty());
    autre->setGiteID(m_gite->giteID());
    QVERIFY(m_box->context().save());
    QCOMPARE(m_box->openForm(edite)->annexes().conflits, QList<Reservation*>{autre});
    // autre must not be used after this line; the checks that follow only need the edited stay.
    m_box->context().deleteObject(autre);
    QVERIFY(m_box->context().save());
    QVERIFY(m_box->openForm(edite)->annexes().conflits.isEmpty());
}

// No accommodation has the identifier SUPPRIME. For prices the form uses the first accommodation
// instead, but it searches conflicts under the stay's own identifier; otherwise the stays left
// under the same one would be missed.
void ReservationFormTest::deletedAccommodationUsesTheFirstForPricesButItsOwnIdForOverlaps()
{
    Settings* second = m_box->addGite(QStringLiteral("Second"), 4);
    // A price other than 80 would show in the total if the form took this accommodation instead of
    // the first.
    second->setMidSeasonPrice(200);
    Reservation* orphan = m_box->store.addStay(QStringLiteral("SUPPRIME"), QDate(2026, 8, 10), QDate(2026, 8, 15));
    orphan->setGuestName(QString());
    orphan->setStatus(QString());
    Reservation* a = m_box->store.addStay(QStringLiteral("SUPPRIME"), QDate(2026, 8, 1), QDate(2026, 8, 12));
    Reservation* b = m_box->store.addStay(QStringLiteral("SUPPRIME"), QDate(2026, 8, 13), QDate(2026, 8, 14));
    Q_UNUSED(a);
    Q_UNUSED(b);
    QVERIFY(m_box->context().save());
    Reservation* stay = m_box->store.addStay(QStringLiteral("SUPPRIME"), QDate(2026, 9, 1), QDate(2026, 9, 3));
    // The season is needed: without one the stored price would count as typed by hand, and the
    // changes of dates below would leave it alone.
    stay->setSaison(QStringLiteral("moyenne"));
    QVERIFY(m_box->context().save());

    auto form = m_box->openForm(stay);
    // The price would not follow the new dates while the hold lasts, so it is ended first.
    m_box->runPending();
    QCOMPARE(form->sejour().giteID, QStringLiteral("SUPPRIME"));
    QCOMPARE(form->giteSelectionne(), m_gite);
    QCOMPARE(affichagesejour::texteChoixHebergement(form->gites(), form->sejour().giteID),
             QStringLiteral("— Sélectionner —"));
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 9));
    // The arrival alone had moved the stay of 2 nights to 9 to 11 August. Up to the 20th it meets
    // all three others: 10 to 15, 1 to 12 and 13 to 14 August.
    form->modifierSejour().choisirJourDepart(QDate(2026, 8, 20));
    // The stored stay had no cleaning fee: 11 nights of the first accommodation.
    QCOMPARE(form->tarif().totalPrice, 11 * 80.0);
    QCOMPARE(form->annexes().conflits.size(), 3);
    QCOMPARE(*textessejour::titreAvertissementChevauchement(form->valeursTextes()),
             QStringLiteral("Ces dates chevauchent 3 réservations existantes :"));
    QVERIFY(form->texteConflits().contains(QStringLiteral("• Sans nom : du 10/08/26 au 15/08/26 (—)")));
    // Three entries joined by two line breaks, with none after the last.
    QCOMPARE(form->texteConflits().count(QLatin1Char('\n')), 2);
}

// The mode sets the dates aside without erasing them: the nights count as 0 and the help asks for
// dates, while startDate keeps its value and serves again when the mode ends. The switch shows
// only for a cancelled stay.
void ReservationFormTest::noDatesModeOnlyForCancelledStays()
{
    auto form = m_box->openForm();
    QVERIFY(!affichagesejour::boutonSansDatesVisible(form->sejour()));
    form->modifierSejour().setStatus(QStringLiteral("Annulée"));
    QVERIFY(affichagesejour::boutonSansDatesVisible(form->sejour()));
    QCOMPARE(textessejour::texteBoutonSansDates(form->valeursTextes()),
             QStringLiteral("Effacer les dates (à reprogrammer)"));
    const QDateTime arrivee = form->sejour().startDate;
    form->basculerSansDates();
    QVERIFY(form->sejour().hasNoDates);
    QVERIFY(form->sejour().hideFromCalendar);
    QCOMPARE(textessejour::texteBoutonSansDates(form->valeursTextes()), QStringLiteral("Rétablir les dates"));
    QCOMPARE(form->valeursCalculs().nuits, 0);
    QCOMPARE(form->aideTarif().texte, QStringLiteral("Renseignez les dates du séjour pour calculer le tarif."));
    // Turning it off leaves the calendar flag.
    form->basculerSansDates();
    // The two flags go on together but not off together: the switch gives the dates back and
    // leaves the stay hidden, whereas a change to another status clears both.
    QVERIFY(!form->sejour().hasNoDates);
    QVERIFY(form->sejour().hideFromCalendar);
    form->basculerSansDates();
    // Any other status ends the mode, with the dates it held.
    form->modifierSejour().setStatus(QStringLiteral("Confirmée"));
    QVERIFY(!form->sejour().hasNoDates);
    QVERIFY(!form->sejour().hideFromCalendar);
    QCOMPARE(form->sejour().startDate, arrivee);
    QVERIFY(!affichagesejour::boutonSansDatesVisible(form->sejour()));
}

// The entry for another mode only schedules the question, with a delay of 0, so the prompt opens
// after the menu has given control back. Until then the former mode stays in place.
void ReservationFormTest::otherPaymentModeAsksAfterTheMenuCloses()
{
    auto form = m_box->openForm();
    form->choisirModeReglement(QStringLiteral("Virement"));
    QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Virement"));

    // The answer is used without its blanks, and the new mode joins the proposed ones.
    m_box->alerts.answers = {QStringLiteral("  Lydia \n")};
    form->choisirModeReglement(NewReservationForm::autreModeTag);
    QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Virement"));
    QVERIFY(m_box->alerts.promptsShown.isEmpty());
    QCOMPARE(m_box->pending.size(), 1);
    QCOMPARE(m_box->pending.first().first, 0);
    m_box->runPending();
    QCOMPARE(m_box->alerts.promptsShown.size(), 1);
    QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Lydia"));
    QCOMPARE(form->annexes().versionModes, 1);
    QVERIFY(form->modesReglementProposes().contains(QStringLiteral("Lydia")));

    // Cancelled: nothing changes.
    form->choisirModeReglement(NewReservationForm::autreModeTag);
    // The only queued answer is used up, so the prompt comes back without one. Mode and
    // versionModes stay as they were.
    m_box->runPending();
    QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Lydia"));
    QCOMPARE(form->annexes().versionModes, 1);
    // Known in another case: the listed name as written.
    m_box->alerts.answers = {QStringLiteral("carte bancaire")};
    form->choisirModeReglement(NewReservationForm::autreModeTag);
    // The answer is matched without regard to case, so the payment takes the listed spelling and
    // not the text as typed.
    m_box->runPending();
    QCOMPARE(form->reglements().paymentMethod, QStringLiteral("Carte bancaire"));
}

// Typed text reaches the amount through Return, through leaving the field or through focusing
// another one. Escape drops the text instead.
void ReservationFormTest::amountFieldCommitsOnReturnFocusOutNotEscape()
{
    auto form = m_box->openForm();
    // A field holding 0 shows nothing.
    QCOMPARE(form->texteChamp(Champ::acompte), QString());
    form->commencerSaisie(Champ::acompte);
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("12,5"));
    form->annulerSaisie(Champ::acompte);
    QCOMPARE(form->reglements().montantAcompte, 0.0);
    QCOMPARE(form->texteChamp(Champ::acompte), QString());
    // Escape does not leave the field. The entry is still open, so a new text can be typed without
    // commencerSaisie().
    QVERIFY(form->saisies().enSaisie(Champ::acompte));
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("12,5"));
    // Focusing another field ends this one first.
    form->commencerSaisie(Champ::depot);
    // commencerSaisie() on the deposit commits and closes the entry still open elsewhere, so an
    // amount is not lost when the owner goes straight to another field.
    QCOMPARE(form->reglements().montantAcompte, 12.5);
    QVERIFY(!form->saisies().focus(Champ::acompte));
    QVERIFY(!form->saisies().enSaisie(Champ::acompte));
    QVERIFY(form->saisies().enSaisie(Champ::depot));

    // The price field takes nothing while the price comes from the grid.
    form->commencerSaisie(Champ::montant);
    form->modifierTexteSaisi(Champ::montant, QStringLiteral("5"));
    form->terminerSaisie(Champ::montant);
    // The typed 5 is dropped: outside the manual mode the price is the grid's 80 + 40, shown as
    // read-only text.
    QCOMPARE(form->tarif().totalPrice, 120.0);
    QCOMPARE(affichagesejour::texteMontantLectureSeule(form->tarif(), form->codeDevise()),
             QStringLiteral("120,00\u00A0€"));
}

// One operation may change several values, but listeners hear of it once and so do not redraw
// between the new price and the new tax. An operation that changes nothing stays silent.
void ReservationFormTest::oneChangedSignalPerOperation()
{
    auto form = m_box->openForm();
    // Built after openForm(), so the signals of the opening itself are not counted.
    QSignalSpy changed(form.get(), &NewReservationForm::changed);
    form->modifierSejour().choisirJourDepart(QDate(2026, 3, 9)); // price, tax and overlaps follow
    QCOMPARE(changed.count(), 1);
    // 2 to 9 March is 7 nights: 560 + 40 = 600, already in place when the signal has been counted.
    QCOMPARE(form->tarif().totalPrice, 7 * 80.0 + 40);
    form->modifierSejour().choisirJourDepart(QDate(2026, 3, 9));
    QCOMPARE(changed.count(), 1); // the same value changes nothing
    form->modifierVoyageur().setGuestName(QStringLiteral("A"));
    QCOMPARE(changed.count(), 2);
    // A save of the store makes the lists read again.
    m_box->addGite(QStringLiteral("Nouveau"), 8);
    // No method of the form is called here: it hears of the new accommodation through the store.
    // That gives one more signal, from 2 to 3, and the choice of accommodation is visible with two
    // to choose from.
    QVERIFY(m_box->context().save());
    QCOMPARE(changed.count(), 3);
    QVERIFY(affichagesejour::choixHebergementVisible(form->gites().size()));
}

TAVRONIK_TEST_MAIN_GUILESS(ReservationFormTest)
#include "tst_reservationform.moc"
