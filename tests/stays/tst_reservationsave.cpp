/*
 * Drives the reservation form inside a sandbox and checks three things after a save: the returned
 * result, the alerts recorded by the sandbox, and the stays and guests left in the store. A
 * typical test opens a form with namedForm, changes it through its modifier objects, calls
 * enregistrer or one of its variants, then reads back the stay. Answers to questions, store
 * failures and the accommodation's country are put in place before the save that meets them. Tests
 * share only the sandbox and its one accommodation, which are rebuilt for each data row, so counts
 * of stays and guests start at zero.
 */
#include "FormSandbox.h"
#include "RawSql.h"
#include "TestMain.h"

#include "model/Client.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using Champ = NewReservationForm::ChampMontant;

namespace {
// QCOMPARE on strings is exact, so expected amounts need this no-break space between number and
// currency; an ordinary space would look the same in the output and still fail.
const QString nbsp = QStringLiteral("\u00A0");

} // namespace

// The save of the reservation form: its refusals in order, the overlap
// question, what is written on the stay and on its guest, repeated saves and
// a store that refuses.
class ReservationSaveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test recognises these two slots by name and runs them around each test function, and
    // around each row when a matching _data slot supplies rows.
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void refusalAmountsInTheCountrysCurrency_data();
    void refusalAmountsInTheCountrysCurrency();
    void overlapAsksBeforeSaving_data();
    void overlapAsksBeforeSaving();
    void everyAttributeIsWritten();
    void storedStayRoundTrips();
    void optionalAttributes_data();
    void optionalAttributes();
    void emptyAccommodationIdTakesTheFirstAtTheSave();
    void newGuestNames_data();
    void newGuestNames();
    void sameFormSavedTwiceMakesOneStayAndOneGuest();
    void storedStaySavedTwiceMakesOneGuest();
    void guestFoundByEmailInAnotherCase();
    void pickedGuestKeepsItsNamesAndGetsTheAddress();
    void typedValueIsCommittedBeforeTheChecks();
    void storeRefusalRollsBack();
    void stayOrGuestDeletedWhileTheFormIsOpen();
    void contractAndInvoiceHooks();
    void iCalendarFileIsWrittenOrTheFailureShown();

private:
    // Returns a form on a new stay whose only change from the defaults is the guest name, so the
    // check for a blank name is already passed.
    std::unique_ptr<NewReservationForm> namedForm(const QString& name = QStringLiteral("Jean Dupont"));

    std::unique_ptr<FormSandbox> m_box;
    // Belongs to the current sandbox: init sets it again for each row, and it must not be used
    // once m_box is reset.
    Settings* m_gite = nullptr;
};

void ReservationSaveTest::init()
{
    m_box = std::make_unique<FormSandbox>();
    m_gite = m_box->addGite(QStringLiteral("Les Tilleuls"));
    m_gite->setTaxeSejourMode(QString());
    // Without this save the accommodation would still be a pending change, and the hasChanges
    // check in refusals would fail for a reason unrelated to the form. A failure here also makes
    // Qt Test skip the test function.
    QVERIFY(m_box->context().save());
}

void ReservationSaveTest::cleanup()
{
    // Forms are locals of the test functions, so they are destroyed before the sandbox they work
    // on, even when a check fails and returns early.
    m_box.reset();
}

std::unique_ptr<NewReservationForm> ReservationSaveTest::namedForm(const QString& name)
{
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(name);
    return form;
}

// An empty title marks a row that must save; refusals derives its expected result from that. The
// cas column selects the setup, and the message is compared only for refused rows.
void ReservationSaveTest::refusals_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QString e = nbsp + QStringLiteral("€");
    // Name, dates, deposit and payment are all wrong here, yet only the name is reported: the
    // checks stop at the first failure, and the name comes first.
    QTest::newRow("blank name, everything else wrong too")
        << QStringLiteral("tout faux") << QStringLiteral("Nom manquant")
        << QStringLiteral("Veuillez renseigner le nom du voyageur.");
    QTest::newRow("departure on the arrival")
        << QStringLiteral("même instant") << QStringLiteral("Dates incohérentes")
        << QStringLiteral("La date de départ doit être postérieure à la date d'arrivée.");
    QTest::newRow("same dates without dates mode") << QStringLiteral("sans dates") << QString() << QString();
    // The deposit of 300 leaves part of the 1000 as a balance, so marking the stay paid while the
    // deposit is not received contradicts itself.
    QTest::newRow("balance paid, deposit awaited")
        << QStringLiteral("solde avant acompte") << QStringLiteral("Règlements incohérents")
        << QStringLiteral("Le solde est noté payé mais l'acompte de 300,00") + e +
               QStringLiteral(" n'est pas reçu. Cochez l'acompte comme payé, ou décochez le solde.");
    // A deposit of 300 on a price of 300 leaves no balance, so the paid mark is accepted even
    // though the deposit box is not ticked.
    QTest::newRow("deposit equal to the grand total") << QStringLiteral("acompte = total") << QString() << QString();
    // Together with the next row this brackets the tolerance: 0.003 over the price of 500 passes,
    // 0.01 over is refused.
    QTest::newRow("deposit within the margin") << QStringLiteral("500.003") << QString() << QString();
    QTest::newRow("deposit above the stay")
        << QStringLiteral("500.01") << QStringLiteral("Acompte trop élevé")
        << QStringLiteral("L'acompte (500,01") + e + QStringLiteral(") dépasse le montant du séjour (500,00") + e +
               QStringLiteral("). Corrigez l'un ou l'autre avant d'enregistrer.");
    // A price of -10 gives a ceiling of 0, not -10: the message shows 0,00 and a deposit of one
    // cent already exceeds it.
    QTest::newRow("negative price") << QStringLiteral("prix négatif") << QStringLiteral("Acompte trop élevé")
                                    << QStringLiteral("L'acompte (0,01") + e +
                                           QStringLiteral(") dépasse le montant du séjour (0,00") + e +
                                           QStringLiteral("). Corrigez l'un ou l'autre avant d'enregistrer.");
}

void ReservationSaveTest::refusals()
{
    QFETCH(QString, cas);
    QFETCH(QString, title);
    QFETCH(QString, message);
    auto form = namedForm(QStringLiteral("  Jean Dupont"));
    // Manual pricing is switched on before the price is set, here and in later tests, because in
    // automatic mode the form computes the price itself, as typedValueIsCommittedBeforeTheChecks
    // shows with the cleaning fee.
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(1000);
    if (cas == QStringLiteral("tout faux")) {
        // A name made of spaces, a line break and a tab counts as blank.
        form->modifierVoyageur().setGuestName(QStringLiteral(" \n\t "));
        form->modifierSejour().setEndDate(form->sejour().startDate);
        form->modifierReglements().setMontantAcompte(5000);
        form->modifierReglements().setIsPaid(true);
    }
    // Both rows reach the same state, a cancelled stay ending at its start, and differ only in the
    // dates mode. A cancelled status therefore does not exempt a stay from the date check, while
    // leaving dates out does.
    if (cas == QStringLiteral("même instant") || cas == QStringLiteral("sans dates")) {
        form->modifierSejour().setStatus(QStringLiteral("Annulée"));
        form->modifierSejour().setEndDate(form->sejour().startDate);
        if (cas == QStringLiteral("sans dates"))
            form->basculerSansDates();
    }
    if (cas == QStringLiteral("solde avant acompte") || cas == QStringLiteral("acompte = total")) {
        form->modifierReglements().setMontantAcompte(300);
        form->modifierReglements().setIsPaid(true);
        if (cas == QStringLiteral("acompte = total"))
            form->modifierTarif().setTotalPrice(300);
    }
    // The prefix selects both rows with a deposit just above 500. With the tax of 20 counted in,
    // the ceiling would be 520 and 500.01 would pass.
    if (cas.startsWith(QStringLiteral("500."))) {
        // The tourist tax does not raise the ceiling.
        form->modifierTarif().setTotalPrice(500);
        form->cliquerTaxeManuelle(true);
        form->appliquerTaxeCalculee(20);
        form->modifierReglements().setMontantAcompte(cas == QStringLiteral("500.003") ? 500.003 : 500.01);
    }
    if (cas == QStringLiteral("prix négatif")) {
        form->modifierTarif().setTotalPrice(-10);
        form->modifierReglements().setMontantAcompte(0.01);
    }
    // The spy is attached after the setup and before the save, so it counts only closing requests
    // from that save.
    QSignalSpy closing(form.get(), &NewReservationForm::fermetureDemandee);

    const bool saved = form->enregistrer(true);
    QCOMPARE(saved, title.isEmpty());
    QCOMPARE(closing.count(), saved ? 1 : 0);
    QCOMPARE(m_box->context().count<Reservation>(), saved ? 1 : 0);
    // Holds on both paths: a successful save leaves nothing pending, and a refusal must not have
    // inserted or altered an object before giving up.
    QVERIFY(!m_box->context().hasChanges());
    if (saved) {
        QVERIFY(m_box->alerts.alertsShown.isEmpty());
        const Reservation* r = form->reservationCréée();
        QVERIFY(r);
        // The name is stored exactly as typed, leading spaces included; trimming matters only when
        // the guest's names are derived from it.
        QCOMPARE(r->guestName(), QStringLiteral("  Jean Dupont"));
        // The form still holds two equal dates, but the stay gets none, and it is hidden from the
        // calendar without the test asking for that.
        if (cas == QStringLiteral("sans dates")) {
            QVERIFY(!r->startDate().isValid());
            QVERIFY(!r->endDate().isValid());
            QVERIFY(r->hideFromCalendar());
        }
        return;
    }
    // Exactly one alert, even in the row with several errors, so the user is told of one problem
    // per attempt.
    QCOMPARE(m_box->alerts.alertsShown.size(), 1);
    const AlertRequest& a = m_box->alerts.alertsShown.first();
    QCOMPARE(a.title, title);
    QCOMPARE(a.text, message);
    QCOMPARE(a.style, AlertRequest::Style::Warning);
    QCOMPARE(a.buttons.size(), 1);
    QCOMPARE(a.buttons.first().title, QStringLiteral("OK"));
    QVERIFY(!form->reservationCréée());
}

void ReservationSaveTest::refusalAmountsInTheCountrysCurrency_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QString>("amount");
    QTest::newRow("Suisse") << QStringLiteral("suisse") << QStringLiteral("300,00") + nbsp + QStringLiteral("CHF");
    QTest::newRow("Québec") << QStringLiteral("quebec") << QStringLiteral("300,00") + nbsp + QStringLiteral("$CA");
    QTest::newRow("Belgique") << QStringLiteral("belgique") << QStringLiteral("300,00") + nbsp + QStringLiteral("€");
}

void ReservationSaveTest::refusalAmountsInTheCountrysCurrency()
{
    QFETCH(QString, pays);
    QFETCH(QString, amount);
    // The country is stored per accommodation, under a key that ends in its id, and is set before
    // the form opens. Each row then tries a deposit of 300 on a price of 200, which is refused
    // with both amounts in that country's currency.
    UserDefaults::standard().setString(QStringLiteral("pays_") + m_gite->giteID(), pays);
    auto form = namedForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(200);
    form->modifierReglements().setMontantAcompte(300);
    QVERIFY(!form->enregistrer(true));
    // The part of the amount after the no-break space is its currency: "300,00 CHF" yields "CHF",
    // which is reused for the price of 200,00. One column thus covers both amounts in the message.
    QCOMPARE(m_box->alerts.alertsShown.first().text,
             QStringLiteral("L'acompte (") + amount + QStringLiteral(") dépasse le montant du séjour (200,00") + nbsp +
                 amount.section(nbsp, 1) + QStringLiteral("). Corrigez l'un ou l'autre avant d'enregistrer."));
}

// The choice is the index of the button in the alert, and -1 stands for closing it without
// choosing. Only index 1 may save, so a dismissed question counts as a refusal.
void ReservationSaveTest::overlapAsksBeforeSaving_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Modifier les dates") << 0 << false;
    QTest::newRow("closed without a choice") << -1 << false;
    QTest::newRow("Enregistrer quand même") << 1 << true;
}

void ReservationSaveTest::overlapAsksBeforeSaving()
{
    QFETCH(int, choice);
    QFETCH(bool, saved);
    // These nights meet the default dates of a new form. The stay is saved before the form opens,
    // so the conflict is already listed when the form is read below.
    Reservation* other = m_box->store.addStay(m_gite->giteID(), QDate(2026, 3, 1), QDate(2026, 3, 4));
    other->setGuestName(QStringLiteral("Voyageur A"));
    QVERIFY(m_box->context().save());
    auto form = namedForm();
    QCOMPARE(form->annexes().conflits.size(), 1);
    // The answer has to be queued before the save, because the question is asked and answered
    // within that call.
    m_box->alerts.choices = {choice};
    QCOMPARE(form->enregistrer(true), saved);
    QCOMPARE(m_box->context().count<Reservation>(), saved ? 2 : 1);
    QCOMPARE(m_box->alerts.alertsShown.size(), 1);
    const AlertRequest& a = m_box->alerts.alertsShown.first();
    QCOMPARE(a.title, QStringLiteral("Ces dates sont déjà réservées"));
    QCOMPARE(a.text, QStringLiteral("« Les Tilleuls » est déjà occupé sur tout ou partie de cette période :\n\n"
                                    "• Voyageur A : du 01/03/26 au 04/03/26 (Confirmée)\n\n"
                                    "Enregistrer malgré tout créerait une double réservation."));
    QCOMPARE(a.buttons.size(), 2);
    QCOMPARE(a.buttons[0].title, QStringLiteral("Modifier les dates"));
    // The default button leads back to the dates, so accepting the alert by habit does not create
    // a double booking.
    QCOMPARE(a.buttons[0].role, AlertRequest::Role::Default);
    QCOMPARE(a.buttons[1].title, QStringLiteral("Enregistrer quand même"));

    // A cancelled stay asks nothing.
    other->setStatus(QStringLiteral("Annulée"));
    QVERIFY(m_box->context().save());
    auto second = namedForm(QStringLiteral("B"));
    // Arriving on 1 March falls inside the cancelled stay of 1 to 4 March, so an empty conflict
    // list shows that cancelled stays are left out. In the row that saved, it also shows that two
    // stays which merely touch do not conflict.
    second->modifierSejour().choisirJourArrivee(QDate(2026, 3, 1)); // touches the stay saved above, if any
    QVERIFY(second->annexes().conflits.isEmpty());
    QVERIFY(second->enregistrer(false));
    // Still the one alert from the first form: the second save asked nothing.
    QCOMPARE(m_box->alerts.alertsShown.size(), 1);
}

void ReservationSaveTest::everyAttributeIsWritten()
{
    // Country and tax liability are set before the form opens, so that the grand total below
    // carries both sales taxes.
    UserDefaults::standard().setString(QStringLiteral("pays_") + m_gite->giteID(), QStringLiteral("quebec"));
    FormSandbox::setAssujetti(m_gite);
    auto form = namedForm(QStringLiteral("Marie Curie"));
    form->modifierSejour().choisirJourArrivee(QDate(2026, 7, 1));
    form->modifierSejour().choisirJourDepart(QDate(2026, 7, 5));
    form->modifierVoyageur().setPhone(QStringLiteral("514 555 0000"));
    form->modifierVoyageur().setEmail(QStringLiteral("marie@exemple.ca"));
    form->modifierVoyageur().setAdresseClient(QStringLiteral("1 rue Principale"));
    form->modifierSejour().setStatus(QStringLiteral("En attente"));
    // Deliberately above the largest signed 16-bit number; the stay is expected to hold 32767
    // instead of a wrapped or negative count.
    form->modifierSejour().saisirNbAdultes(QStringLiteral("40000"));
    form->modifierSejour().setNbMineurs(3);
    form->modifierSejour().setSaison(Saison::haute);
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(1000);
    form->cliquerTaxeManuelle(true);
    form->appliquerTaxeCalculee(35);
    form->modifierTarif().setDepotGarantie(250);
    form->modifierTarif().setDepotMode(QStringLiteral("Virement"));
    form->modifierReglements().setMontantAcompte(300);
    form->modifierReglements().setIsAcomptePaye(true);
    form->modifierReglements().choisirJourAcompte(QDate(2026, 4, 1));
    form->modifierReglements().choisirJourSolde(QDate(2026, 6, 30));
    form->choisirModeReglement(QStringLiteral("Chèque"));
    form->modifierAnnexes().setNotes(QStringLiteral("Arrivée tardive"));
    form->modifierSejour().setHideFromCalendar(true);
    QVERIFY(form->enregistrer(true));
    // The form goes before the store is reopened, so that nothing is left working on the objects
    // of the earlier session. The accommodation id is copied for the same reason: the comparison
    // below then needs no object from before.
    form.reset();
    const QString giteID = m_gite->giteID();

    // Reading after a reopen checks what reached the file, not values that were merely still in
    // memory.
    m_box->store.reopen();
    const QList<Reservation*> stays = m_box->context().fetch<Reservation>();
    QCOMPARE(stays.size(), 1);
    const Reservation* r = stays.first();
    QCOMPARE(r->guestName(), QStringLiteral("Marie Curie"));
    QCOMPARE(r->giteID(), giteID);
    QCOMPARE(r->startDate(), FormSandbox::day(2026, 7, 1));
    QCOMPARE(r->endDate(), FormSandbox::day(2026, 7, 5));
    QCOMPARE(r->status(), QStringLiteral("En attente"));
    // Never set by this test, like the cleaning fee of 40 below: defaults of the form must be
    // written too.
    QCOMPARE(r->source(), QStringLiteral("Direct"));
    QCOMPARE(r->phone(), QStringLiteral("514 555 0000"));
    QCOMPARE(r->email(), QStringLiteral("marie@exemple.ca"));
    // Both taxes apply to the price plus the tourist tax, 1000 + 35 = 1035. At 5 % that gives
    // 51.75 and at 9.975 % it gives 103.24, so the total is 1035 + 51.75 + 103.24 = 1189.99.
    QCOMPARE(r->totalPrice(), 1189.99); // with TPS 51.75 and TVQ 103.24
    QCOMPARE(r->taxeSejour(), 35.0);
    QVERIFY(r->taxeSejourManuelle());
    QVERIFY(!r->taxeCollecteePlateforme());
    QCOMPARE(r->nbAdultes(), 32767);
    QCOMPARE(r->nbMineurs(), 3);
    QCOMPARE(r->cleaningFee(), 40.0);
    QCOMPARE(r->securityDeposit(), 250.0);
    QCOMPARE(r->depositMode(), QStringLiteral("Virement"));
    QCOMPARE(r->saison(), QStringLiteral("haute"));
    QVERIFY(r->isPriceManual());
    QVERIFY(!r->isPaid());
    QCOMPARE(r->notes(), QStringLiteral("Arrivée tardive"));
    QCOMPARE(r->paymentMethod(), QStringLiteral("Chèque"));
    QVERIFY(r->hideFromCalendar()); // not confirmed: kept
    // The deposit is paid but the balance is not, so there is no settlement date yet; the balance
    // date above it in the form is only the day it is due.
    QVERIFY(!r->dateReglement().isValid());
    QCOMPARE(r->montantAcompte(), 300.0);
    QCOMPARE(r->dateAcompte().date(), QDate(2026, 4, 1));
    // The balance is taken from the grand total with taxes: 1189.99 - 300 = 889.99.
    QCOMPARE(r->montantSolde(), 889.99);
    QCOMPARE(r->dateSolde().date(), QDate(2026, 6, 30));
    QVERIFY(r->client());
    QCOMPARE(r->client()->firstName(), QStringLiteral("Marie"));
    QCOMPARE(r->client()->lastName(), QStringLiteral("Curie"));
    QCOMPARE(r->client()->phone(), QStringLiteral("514 555 0000"));
    QCOMPARE(r->client()->email(), QStringLiteral("marie@exemple.ca"));
    QCOMPARE(r->client()->address(), QStringLiteral("1 rue Principale"));
    // The guest is linked through the relation alone; the separate id stays null.
    QVERIFY(r->clientID().isNull());
    QVERIFY(!r->contractGeneratedAt().isValid());
}

// Guards against drift: only the grand total is stored with the taxes included, so reopening must
// undo them exactly or each save would change the price.
void ReservationSaveTest::storedStayRoundTrips()
{
    UserDefaults::standard().setString(QStringLiteral("pays_") + m_gite->giteID(), QStringLiteral("quebec"));
    FormSandbox::setAssujetti(m_gite);
    auto form = namedForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(1000);
    form->cliquerTaxeManuelle(true);
    form->appliquerTaxeCalculee(35);
    QVERIFY(form->enregistrer(true));
    Reservation* r = form->reservationCréée();
    QCOMPARE(r->totalPrice(), 1189.99);

    // Opened again, the form takes the price before taxes back, and saving
    // it unchanged writes the same grand total.
    auto edit = m_box->openForm(r);
    // Lets work queued by opening a stored stay run before the fields are read.
    m_box->runPending();
    // Dividing 1189.99 by 1.14975 gives about 1034.9989, or 999.9989 once the tourist tax of 35 is
    // removed. The expected 1000.0 is therefore reached only with rounding to the cent.
    QCOMPARE(edit->tarif().totalPrice, 1000.0);
    QCOMPARE(edit->tarif().taxeSejour, 35.0);
    QVERIFY(edit->enregistrer(true));
    QCOMPARE(r->totalPrice(), 1189.99);
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    QCOMPARE(m_box->context().count<Client>(), 1);
}

void ReservationSaveTest::optionalAttributes_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("no security deposit, a mode") << QStringLiteral("dépôt 0");
    QTest::newRow("deposit, mode not given") << QStringLiteral("non précisé");
    QTest::newRow("confirmed and hidden") << QStringLiteral("confirmée cachée");
    QTest::newRow("balance unpaid") << QStringLiteral("solde dû");
    QTest::newRow("paid by the deposit") << QStringLiteral("payé par l'acompte");
    QTest::newRow("deposit box ticked without deposit") << QStringLiteral("case sans acompte");
    QTest::newRow("paid") << QStringLiteral("payé");
}

// The base case is a price of 300, a security deposit of 200 and a deposit mode; each row changes
// one aspect, and the checks below apply to all rows with the exceptions written into their
// expected values.
void ReservationSaveTest::optionalAttributes()
{
    QFETCH(QString, cas);
    auto form = namedForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(300);
    form->modifierTarif().setDepotGarantie(cas == QStringLiteral("dépôt 0") ? 0 : 200);
    form->modifierTarif().setDepotMode(cas == QStringLiteral("non précisé") ? QStringLiteral("Non précisé")
                                                                            : QStringLiteral("Espèces"));
    if (cas == QStringLiteral("confirmée cachée"))
        form->modifierSejour().setHideFromCalendar(true);
    // The deposit covers the whole price, so the balance is 0 and gets no date.
    if (cas == QStringLiteral("payé par l'acompte")) {
        form->modifierReglements().setMontantAcompte(300);
        form->modifierReglements().setIsAcomptePaye(true);
    }
    // A ticked box with no amount behind it must not produce a deposit date.
    if (cas == QStringLiteral("case sans acompte"))
        form->modifierReglements().setIsAcomptePaye(true);
    if (cas == QStringLiteral("payé"))
        form->modifierReglements().setIsPaid(true);
    QVERIFY(form->enregistrer(true));
    const Reservation* r = form->reservationCréée();
    // A mode is kept only when there is a security deposit and a mode was really given; otherwise
    // the attribute is null, not an empty or placeholder text.
    const bool mode = cas != QStringLiteral("dépôt 0") && cas != QStringLiteral("non précisé");
    QCOMPARE(r->depositMode().isNull(), !mode);
    // Holds for the hidden row too, since a confirmed stay loses the flag on saving. The pending
    // stay in everyAttributeIsWritten keeps it.
    QVERIFY(!r->hideFromCalendar());
    QCOMPARE(r->dateSolde().isValid(), cas != QStringLiteral("payé par l'acompte"));
    // QCOMPARE is tolerant on doubles only in proportion to their size, so the 0.0 must be exact.
    // The row marked paid still keeps 300 as its balance.
    QCOMPARE(r->montantSolde(), cas == QStringLiteral("payé par l'acompte") ? 0.0 : 300.0);
    QCOMPARE(r->dateAcompte().isValid(), cas == QStringLiteral("payé par l'acompte"));
    QCOMPARE(r->dateReglement().isValid(), cas == QStringLiteral("payé"));
    // With no day chosen, the balance date falls back to the sandbox's fixed clock, paid or not.
    if (r->dateSolde().isValid())
        QCOMPARE(r->dateSolde(), SourcesSandbox::kNow);
}

void ReservationSaveTest::emptyAccommodationIdTakesTheFirstAtTheSave()
{
    // A separate sandbox without any accommodation. It is declared before the form, so it is
    // destroyed after it.
    FormSandbox empty;
    auto form = empty.openForm();
    form->modifierVoyageur().setGuestName(QStringLiteral("Sans hébergement"));
    QCOMPARE(form->sejour().giteID, QString());
    QVERIFY(form->enregistrer(false));
    QCOMPARE(form->reservationCréée()->giteID(), QString());
    // Needed besides the comparison above, because QString treats a null and an empty string as
    // equal; the stay must hold an empty id, not a null one.
    QVERIFY(!form->reservationCréée()->giteID().isNull());

    Settings* g = empty.addGite(QStringLiteral("Arrivé entre-temps"));
    // The accommodation is looked up at each save, not fixed when the form opens. The second save
    // moves the same stay to the new accommodation, so the count stays at 1.
    QVERIFY(form->enregistrer(false));
    QCOMPARE(form->reservationCréée()->giteID(), g->giteID());
    QCOMPARE(empty.context().count<Reservation>(), 1);
}

// The name is split once, at the first space after the first word, and the rest is kept as typed:
// "Jean  Dupont" gives "Jean" and " Dupont". Without a second word, the whole text goes to the
// last name, outer spaces included.
void ReservationSaveTest::newGuestNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("lastName");
    QTest::newRow("two words after two spaces")
        << QStringLiteral("  Jean Dupont") << QStringLiteral("Jean") << QStringLiteral("Dupont");
    QTest::newRow("one word") << QStringLiteral("Dupont") << QString() << QStringLiteral("Dupont");
    QTest::newRow("one word after spaces") << QStringLiteral("  Dupont") << QString() << QStringLiteral("  Dupont");
    QTest::newRow("a trailing space") << QStringLiteral("Dupont ") << QString() << QStringLiteral("Dupont ");
    QTest::newRow("three words") << QStringLiteral("Jean de la Fontaine") << QStringLiteral("Jean")
                                 << QStringLiteral("de la Fontaine");
    QTest::newRow("two spaces inside") << QStringLiteral("Jean  Dupont") << QStringLiteral("Jean")
                                       << QStringLiteral(" Dupont");
    QTest::newRow("a no-break space is no separator")
        << QStringLiteral("Jean\u00A0Dupont") << QString() << QStringLiteral("Jean\u00A0Dupont");
}

void ReservationSaveTest::newGuestNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, firstName);
    QFETCH(QString, lastName);
    auto form = namedForm(typed);
    QVERIFY(form->enregistrer(true));
    const Reservation* r = form->reservationCréée();
    QCOMPARE(r->guestName(), typed);
    QVERIFY(r->client());
    QCOMPARE(r->client()->firstName(), firstName);
    // A missing first name is stored as an empty string, which the comparison above cannot tell
    // from null.
    QVERIFY(!r->client()->firstName().isNull());
    QCOMPARE(r->client()->lastName(), lastName);
    // Creating a guest does not select it in the form, unlike finding an existing one by email.
    QVERIFY(!form->voyageur().selectedClient);
}

void ReservationSaveTest::sameFormSavedTwiceMakesOneStayAndOneGuest()
{
    auto form = namedForm(QStringLiteral("Jean Dupont"));
    // This variant saves and leaves the form open, which is what makes a second save of the same
    // form possible.
    QVERIFY(form->enregistrerPuisGenererContrat());
    Reservation* premier = form->reservationCréée();
    QVERIFY(premier);
    // The form goes on presenting itself as a new reservation even though its stay now exists.
    QCOMPARE(textessejour::titre(form->valeursTextes()), QStringLiteral("Nouvelle réservation"));
    form->modifierVoyageur().setGuestName(QStringLiteral("Jean Durand"));
    form->modifierVoyageur().setPhone(QStringLiteral("0600"));
    // The stay itself is no conflict of its own.
    QVERIFY(form->annexes().conflits.isEmpty());
    QVERIFY(form->enregistrer(true));
    QCOMPARE(form->reservationCréée(), premier);
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    QCOMPARE(m_box->context().count<Client>(), 1);
    QCOMPARE(premier->guestName(), QStringLiteral("Jean Durand"));
    // The guest was created by this form, so a corrected name and phone reach it too. A guest that
    // existed before keeps its own, as the two tests on known guests show.
    QCOMPARE(premier->client()->lastName(), QStringLiteral("Durand"));
    QCOMPARE(premier->client()->phone(), QStringLiteral("0600"));
    QVERIFY(m_box->alerts.alertsShown.isEmpty());
}

void ReservationSaveTest::storedStaySavedTwiceMakesOneGuest()
{
    // The stay starts without a linked guest; the first save creates one and the second must find
    // it again.
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 3));
    r->setSaison(QStringLiteral("moyenne"));
    QVERIFY(m_box->context().save());
    auto form = m_box->openForm(r);
    m_box->runPending();
    QVERIFY(form->enregistrerPuisFacturer());
    QVERIFY(form->enregistrer(true));
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    QCOMPARE(m_box->context().count<Client>(), 1);
    // Stays null because the form was opened on an existing stay and created none.
    QVERIFY(!form->reservationCréée());
    QCOMPARE(r->client()->lastName(), QStringLiteral("Voyageur"));
}

void ReservationSaveTest::guestFoundByEmailInAnotherCase()
{
    Client* c = m_box->context().insert<Client>();
    c->setFirstName(QStringLiteral("Élodie"));
    c->setLastName(QStringLiteral("Martin"));
    c->setPhone(QStringLiteral("0102030405"));
    c->setEmail(QStringLiteral("ÉLODIE.Martin@Exemple.fr"));
    QVERIFY(m_box->context().save());

    auto form = namedForm(QStringLiteral("E. Martin"));
    // The match ignores outer spaces and letter case, also for É and é, so a comparison that folds
    // only ASCII letters would miss this guest and create a duplicate.
    form->modifierVoyageur().setEmail(QStringLiteral("  élodie.martin@exemple.FR "));
    form->modifierVoyageur().setPhone(QStringLiteral("0999"));
    form->modifierVoyageur().setAdresseClient(QStringLiteral(" 5 place du Marché "));
    QVERIFY(form->enregistrer(false));
    const Reservation* r = form->reservationCréée();
    QCOMPARE(r->client(), c);
    QCOMPARE(m_box->context().count<Client>(), 1);
    // The stay keeps what was typed; the guest only gets the address.
    QCOMPARE(r->guestName(), QStringLiteral("E. Martin"));
    QCOMPARE(r->email(), QStringLiteral("  élodie.martin@exemple.FR "));
    QCOMPARE(c->firstName(), QStringLiteral("Élodie"));
    QCOMPARE(c->phone(), QStringLiteral("0102030405"));
    // The address is trimmed before it reaches the guest, whereas the email on the stay keeps its
    // spaces.
    QCOMPARE(c->address(), QStringLiteral("5 place du Marché"));
    // The form is linked now and shows that guest's details.
    QCOMPARE(form->voyageur().selectedClient, c);
    QCOMPARE(form->voyageur().guestName, QStringLiteral("Élodie Martin"));
    QCOMPARE(form->voyageur().phone, QStringLiteral("0102030405"));
    QCOMPARE(form->voyageur().email, QStringLiteral("ÉLODIE.Martin@Exemple.fr"));
    QCOMPARE(form->voyageur().adresseClient, QStringLiteral("5 place du Marché"));

    // Another address that is not the guest's, accents aside, creates a guest.
    auto other = namedForm(QStringLiteral("Elodie Martin"));
    // Moves the second stay away from the default dates taken by the first one; otherwise the save
    // would ask the overlap question.
    other->modifierSejour().choisirJourArrivee(QDate(2026, 4, 1));
    other->modifierVoyageur().setEmail(QStringLiteral("elodie.martin@exemple.fr"));
    QVERIFY(other->enregistrer(false));
    QCOMPARE(m_box->context().count<Client>(), 2);
}

void ReservationSaveTest::pickedGuestKeepsItsNamesAndGetsTheAddress()
{
    Client* c = m_box->context().insert<Client>();
    c->setLastName(QStringLiteral("Zola"));
    c->setAddress(QStringLiteral("Paris"));
    QVERIFY(m_box->context().save());
    auto form = m_box->openForm();
    // The guest is picked before the name and address are typed, so the typed values are the ones
    // present at the save.
    form->modifierVoyageur().setSelectedClient(c);
    form->modifierVoyageur().setGuestName(QStringLiteral("Émile Zola"));
    form->modifierVoyageur().setAdresseClient(QStringLiteral("   "));
    QVERIFY(form->enregistrer(true));
    QCOMPARE(form->reservationCréée()->client(), c);
    QCOMPARE(form->reservationCréée()->guestName(), QStringLiteral("Émile Zola"));
    QCOMPARE(c->lastName(), QStringLiteral("Zola"));
    QVERIFY(c->firstName().isNull());
    // An address of spaces only clears the stored "Paris" to null; a picked guest's address
    // follows the form even when it is blank.
    QVERIFY(c->address().isNull());
}

void ReservationSaveTest::typedValueIsCommittedBeforeTheChecks()
{
    auto form = namedForm();
    // The cleaning fee being typed: committed, the price and tax recomputed.
    form->commencerSaisie(Champ::menage);
    form->modifierTexteSaisi(Champ::menage, QStringLiteral("60"));
    QVERIFY(form->enregistrer(false));
    QCOMPARE(form->reservationCréée()->cleaningFee(), 60.0);
    // The total already contains the 60 just typed: the price is recomputed before the stay is
    // written.
    QCOMPARE(form->reservationCréée()->totalPrice(), 140.0);
    // Committing the text does not end the entry, so the user can go on typing; the test has to
    // end it explicitly.
    QVERIFY(form->saisies().focus(Champ::menage));
    form->terminerSaisie(Champ::menage);

    // The deposit being typed above the price is lowered, not refused.
    form->commencerSaisie(Champ::acompte);
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("500"));
    QVERIFY(form->enregistrer(false));
    // Typed as 500 against a price of 140, the deposit is capped at 140 and acompteRamene's flag
    // tells the user so.
    QCOMPARE(form->reservationCréée()->montantAcompte(), 140.0);
    QVERIFY(form->reglements().acompteRamené);
    QVERIFY(m_box->alerts.alertsShown.isEmpty());

    // A deposit committed before the price was lowered is refused.
    form->terminerSaisie(Champ::acompte);
    // No entry is open any more, so nothing lowers the deposit: 140 against a new price of 100 is
    // refused.
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(100);
    QVERIFY(!form->enregistrer(false));
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Acompte trop élevé")});
}

void ReservationSaveTest::storeRefusalRollsBack()
{
    Client* c = m_box->context().insert<Client>();
    c->setEmail(QStringLiteral("connu@exemple.fr"));
    QVERIFY(m_box->context().save());
    // The trigger makes SQLite abort any insert of a stay with a known text, a failure that
    // appears only once the save is writing. ABORT undoes the statement but leaves the transaction
    // open, so the rollback remains the caller's task.
    testsupport::rawSql(m_box->store.path(), {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Reservation "
                                                             "BEGIN SELECT RAISE(ABORT, 'disque plein'); END")});
    auto form = namedForm();
    QSignalSpy closing(form.get(), &NewReservationForm::fermetureDemandee);
    QVERIFY(!form->enregistrer(true));
    QCOMPARE(closing.count(), 0);
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Enregistrement impossible")});
    QVERIFY(m_box->alerts.alertsShown.first().text.contains(QStringLiteral("disque plein")));
    QVERIFY(!m_box->context().hasChanges());
    QCOMPARE(m_box->context().count<Reservation>(), 0);
    // Only the guest stored beforehand: the one made for the refused stay must go with it.
    QCOMPARE(m_box->context().count<Client>(), 1);
    // Must be null again, or the retry would try to update a stay that was never stored.
    QVERIFY(!form->reservationCréée());

    // Once the store accepts again, one stay and one new guest.
    testsupport::rawSql(m_box->store.path(), {QStringLiteral("DROP TRIGGER refuse")});
    // The email now matches the stored guest apart from case, so the retry links that guest and
    // the count stays at 1.
    form->modifierVoyageur().setEmail(QStringLiteral("CONNU@exemple.fr"));
    QVERIFY(form->enregistrer(true));
    QCOMPARE(closing.count(), 1);
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    QCOMPARE(m_box->context().count<Client>(), 1);
    QCOMPARE(form->reservationCréée()->client(), c);
}

void ReservationSaveTest::stayOrGuestDeletedWhileTheFormIsOpen()
{
    Client* c = m_box->context().insert<Client>();
    c->setLastName(QStringLiteral("Parti"));
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 3));
    r->setClient(c);
    QVERIFY(m_box->context().save());
    auto form = m_box->openForm(r);
    m_box->runPending();
    QCOMPARE(form->voyageur().selectedClient, c);

    // The guest goes from the directory: the save makes a new one.
    m_box->context().deleteObject(c);
    QVERIFY(m_box->context().save());
    QVERIFY(form->enregistrer(false));
    QVERIFY(r->client());
    // The deleted guest's pointer serves only as an address to compare; the object is not read
    // again.
    QVERIFY(r->client() != c);
    // The name can only come from the form, which had taken it from the guest on opening.
    QCOMPARE(r->client()->lastName(), QStringLiteral("Parti"));
    QCOMPARE(m_box->context().count<Client>(), 1);

    // The stay goes: the save says so rather than saving nothing.
    m_box->context().deleteObject(r);
    QVERIFY(m_box->context().save());
    // A deleted stay is not recreated from the form's contents; the save fails with its own
    // message.
    QVERIFY(!form->enregistrer(true));
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Enregistrement impossible")});
    QCOMPARE(m_box->alerts.alertsShown.first().text, QStringLiteral("Cette réservation a été supprimée entre-temps."));
    QCOMPARE(m_box->context().count<Reservation>(), 0);
}

void ReservationSaveTest::contractAndInvoiceHooks()
{
    // A refused save must stop the chain, so no contract is requested for a stay that does not
    // exist.
    auto refused = namedForm(QStringLiteral(" "));
    QSignalSpy contract(refused.get(), &NewReservationForm::contratDemande);
    QVERIFY(!refused->enregistrerPuisGenererContrat());
    QCOMPARE(contract.count(), 0);
    QCOMPARE(m_box->context().count<Reservation>(), 0);

    auto form = namedForm();
    QSignalSpy invoice(form.get(), &NewReservationForm::factureDemandee);
    QSignalSpy contrat(form.get(), &NewReservationForm::contratDemande);
    QSignalSpy closing(form.get(), &NewReservationForm::fermetureDemandee);
    QVERIFY(form->enregistrerPuisFacturer());
    QCOMPARE(invoice.count(), 1);
    Reservation* stay = form->annexes().reservationPourFacture;
    QCOMPARE(stay, form->reservationCréée());
    // The first argument of the first emission: the listener receives the very stay the form holds
    // for its invoice.
    QCOMPARE(invoice.first().first().value<Reservation*>(), stay);
    // Closing the invoice clears the held stay but does not forget which stay the form saved, so
    // the next save updates it and holds it again.
    form->fermerFacture();
    QVERIFY(!form->annexes().reservationPourFacture);
    QVERIFY(form->enregistrerPuisFacturer());
    QCOMPARE(form->annexes().reservationPourFacture, stay);
    QVERIFY(form->enregistrerPuisGenererContrat());
    QCOMPARE(contrat.count(), 1);
    QCOMPARE(contrat.first().first().value<Reservation*>(), stay);
    // Three saves and no closing request: both variants keep the form open, and only annuler below
    // closes it.
    QCOMPARE(closing.count(), 0);
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    form->annuler();
    QCOMPARE(closing.count(), 1);
}

void ReservationSaveTest::iCalendarFileIsWrittenOrTheFailureShown()
{
    auto form = namedForm();
    const QString path = testsupport::temporaryHome() + QStringLiteral("/Reservation_Jean_Dupont.ics");
    QVERIFY(form->enregistrerFichierICal(path, QStringLiteral("BEGIN:VCALENDAR\nSUMMARY:Réservation\nEND:VCALENDAR")));
    QFile f(path);
    // Opened without the Text flag, so the bytes are compared as written: line feeds unchanged and
    // accents in UTF-8.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("BEGIN:VCALENDAR\nSUMMARY:Réservation\nEND:VCALENDAR"));
    // An empty path fails silently; the single alert at the end comes from the unreachable path
    // alone.
    QVERIFY(!form->enregistrerFichierICal(QString(), QStringLiteral("x")));

    // Neither directory exists, and the export is not expected to create them.
    const QString impossible = testsupport::temporaryHome() + QStringLiteral("/absent/dossier/x.ics");
    QVERIFY(!form->enregistrerFichierICal(impossible, QStringLiteral("x")));
    // Shown once the current event is over.
    QVERIFY(m_box->alerts.alertsShown.isEmpty());
    m_box->runPending();
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Export impossible")});
    QVERIFY(!m_box->alerts.alertsShown.first().text.isEmpty());
    QVERIFY(!QFileInfo::exists(impossible));
}

// Q_OBJECT is used in a .cpp file, so the moc output must be included here, after the class;
// without it the meta-object would be undefined and the program would not link.
TAVRONIK_TEST_MAIN_GUILESS(ReservationSaveTest)
#include "tst_reservationsave.moc"
