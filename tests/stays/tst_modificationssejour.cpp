/*
 * Checks that each setter of the stay form changes its member, marks the form modified and sets
 * off the right change handler, or none. The setters are grouped by subject and write into one
 * shared state, while what they ask of the form goes to a recorder in place of the real one. A
 * data-driven test applies one change per row to a fresh form and compares the handlers in order.
 * Two further tests cover repeated values, null texts and invalid dates.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "platform/ObjectContext.h"
#include "stays/form/ModificationsSejour.h"

#include <functional>

using modificationssejour::Gestionnaire;

// Lets the type be used in QTest columns and fetched back by QFETCH; the macro has to stand at
// global scope.
Q_DECLARE_METATYPE(modificationssejour::Gestionnaire)

namespace {

// What the setters ask of the form, in order.
class Enregistreur : public modificationssejour::Declencheur
{
public:
    void ouvrirOperation() override { ++ouvertes; }
    // A close without a matching open would make the second count overtake the first, and is
    // caught here.
    void fermerOperation() override
    {
        ++fermees;
        QVERIFY(fermees <= ouvertes);
    }
    void marquerModifie() override { ++modifications; }
    void declencher(Gestionnaire g) override
    {
        // A handler is set off inside the setter's operation, once the member holds its value.
        QVERIFY(ouvertes > fermees);
        gestionnaires.append(g);
    }

    // The difference between the two counts is the number of operations still open. One setter
    // with a handler goes from 1 opened and 0 closed, when the handler is set off, to 1 and 1 at
    // the end.
    int ouvertes = 0;
    int fermees = 0;
    int modifications = 0;
    QList<Gestionnaire> gestionnaires;
};

// The form's state and its five groups of setters over one recorder.
struct Formulaire
{
    Enregistreur d;
    etatsejour::Etat etat;
    modificationssejour::Voyageur voyageur{etat.voyageur, d};
    modificationssejour::Sejour sejour{etat.sejour, d};
    modificationssejour::Tarif tarif{etat.tarif, d};
    modificationssejour::Reglements reglements{etat.reglements, d};
    modificationssejour::Annexes annexes{etat.annexes, d};
};

using Modification = std::function<void(Formulaire&)>;

} // namespace

Q_DECLARE_METATYPE(Modification)

// Which member each setter changes, and which change handler it sets off.
class ModificationsSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before it asks for the data rows, so the client exists when the first row
    // is applied.
    void initTestCase() { m_client = m_store.context().insert<Client>(); }
    void handlers_data();
    void handlers();
    void sameValueChangesNothing();
    void textsAndDates();

private:
    TestStore m_store;
    Client* m_client = nullptr;
};

// Each row holds a function, not a result: it runs later, in the test, on a form of its own. An
// empty list states that the setter must set off nothing, which is as much a rule as a handler.
void ModificationsSejourTest::handlers_data()
{
    QTest::addColumn<Modification>("modifier");
    QTest::addColumn<QList<Gestionnaire>>("attendus");

    // Copied into the lambdas that use it, because they run after this function has returned.
    const QDateTime jour = QDate(2026, 5, 4).startOfDay();
    QTest::newRow("guest chosen") << Modification([this](Formulaire& f) { f.voyageur.setSelectedClient(m_client); })
                                  << QList<Gestionnaire>{Gestionnaire::client};
    QTest::newRow("guest name") << Modification([](Formulaire& f) { f.voyageur.setGuestName(QStringLiteral("Anne")); })
                                << QList<Gestionnaire>{};
    QTest::newRow("accommodation") << Modification([](Formulaire& f) { f.sejour.setGiteID(QStringLiteral("g")); })
                                   << QList<Gestionnaire>{Gestionnaire::gite};
    QTest::newRow("arrival") << Modification([jour](Formulaire& f) { f.sejour.setStartDate(jour); })
                             << QList<Gestionnaire>{Gestionnaire::arrivee};
    QTest::newRow("departure day") << Modification([](Formulaire& f) { f.sejour.choisirJourDepart(QDate(2026, 5, 9)); })
                                   << QList<Gestionnaire>{Gestionnaire::depart};
    QTest::newRow("adults typed") << Modification([](Formulaire& f) { f.sejour.saisirNbAdultes(QStringLiteral("4")); })
                                  << QList<Gestionnaire>{Gestionnaire::adultes};
    // Text that is not a number must not lead to a recalculation based on a count nobody entered.
    QTest::newRow("adults typed, no number")
        << Modification([](Formulaire& f) { f.sejour.saisirNbAdultes(QStringLiteral("quatre")); })
        << QList<Gestionnaire>{};
    // A negative count is not filtered out before the handler: the change is still announced.
    QTest::newRow("minors") << Modification([](Formulaire& f) { f.sejour.setNbMineurs(-1); })
                            << QList<Gestionnaire>{Gestionnaire::mineurs};
    QTest::newRow("season") << Modification([](Formulaire& f) { f.sejour.setSaison(Saison::haute); })
                            << QList<Gestionnaire>{Gestionnaire::saison};
    QTest::newRow("status") << Modification([](Formulaire& f) { f.sejour.setStatus(QStringLiteral("Annulée")); })
                            << QList<Gestionnaire>{Gestionnaire::statut};
    QTest::newRow("source") << Modification([](Formulaire& f) { f.sejour.setSource(QStringLiteral("Airbnb")); })
                            << QList<Gestionnaire>{Gestionnaire::source};
    QTest::newRow("no dates") << Modification([](Formulaire& f) { f.sejour.setHasNoDates(true); })
                              << QList<Gestionnaire>{};
    // The price is recomputed when it stops being typed, not when it starts.
    QTest::newRow("price typed by hand") << Modification([](Formulaire& f) { f.tarif.setIsPriceManual(true); })
                                         << QList<Gestionnaire>{};
    // Two calls, one handler: switching to manual is silent, switching back asks for the computed
    // price.
    QTest::newRow("price computed again") << Modification([](Formulaire& f) {
        f.tarif.setIsPriceManual(true);
        f.tarif.setIsPriceManual(false);
    }) << QList<Gestionnaire>{Gestionnaire::prixManuel};
    QTest::newRow("cleaning fee") << Modification([](Formulaire& f) { f.tarif.setFraisMenage(40); })
                                  << QList<Gestionnaire>{Gestionnaire::menage};
    QTest::newRow("tax computed again") << Modification([](Formulaire& f) {
        f.tarif.setTaxeManuelle(true);
        f.tarif.setTaxeManuelle(false);
    }) << QList<Gestionnaire>{Gestionnaire::taxeManuelle};
    // Collected by the platform, the manual box is not shown: no handler.
    QTest::newRow("tax computed again, collected") << Modification([](Formulaire& f) {
        f.tarif.setTaxeCollecteePlateforme(true);
        f.tarif.setTaxeManuelle(true);
        f.tarif.setTaxeManuelle(false);
    }) << QList<Gestionnaire>{Gestionnaire::taxeCollectee};
    // Two setters in one row also fix the order: the amount's handler comes before the one for its
    // mode.
    QTest::newRow("security deposit") << Modification([](Formulaire& f) {
        f.tarif.setDepotGarantie(300);
        f.tarif.setDepotMode(QStringLiteral("Chèque"));
    }) << QList<Gestionnaire>{Gestionnaire::depot, Gestionnaire::modeDepot};
    QTest::newRow("flags of the amounts") << Modification([](Formulaire& f) {
        f.tarif.setTotalPrice(500);
        f.tarif.setTaxeSejour(12);
        f.tarif.setMenageModifié(true);
        f.tarif.setDepotModifié(true);
    }) << QList<Gestionnaire>{};
    QTest::newRow("deposit received") << Modification([](Formulaire& f) { f.reglements.setIsAcomptePaye(true); })
                                      << QList<Gestionnaire>{Gestionnaire::acomptePaye};
    // None of these seven setters has a handler, unlike the receipt of the deposit in the row
    // above.
    QTest::newRow("payments") << Modification([jour](Formulaire& f) {
        f.reglements.setMontantAcompte(300);
        f.reglements.setIsPaid(true);
        f.reglements.setDateSolde(jour);
        f.reglements.choisirJourAcompte(QDate(2026, 5, 1));
        f.reglements.setPaymentMethod(QStringLiteral("Virement"));
        f.annexes.setNotes(QStringLiteral("Arrivée tardive"));
        f.annexes.setShowContractBanner(true);
    }) << QList<Gestionnaire>{};
}

void ModificationsSejourTest::handlers()
{
    QFETCH(Modification, modifier);
    QFETCH(QList<Gestionnaire>, attendus);
    Formulaire f;
    // Written straight into the state, so the recorder sees nothing. The day pickers then start
    // from a valid date whose time of day they can keep.
    f.etat.reglements.dateAcompte = QDate(2026, 1, 1).startOfDay();
    f.etat.sejour.endDate = QDate(2026, 1, 2).startOfDay();
    modifier(f);
    QCOMPARE(f.d.gestionnaires, attendus);
    // An operation left open would go unnoticed in the list of handlers, so the balance is checked
    // for each row.
    QCOMPARE(f.d.fermees, f.d.ouvertes);
}

// Setting a value already held must be silent, otherwise merely refreshing a field would mark the
// form modified and recompute prices.
void ModificationsSejourTest::sameValueChangesNothing()
{
    Formulaire f;
    f.voyageur.setGuestName(QStringLiteral("Anne"));
    f.sejour.setNbAdultes(3);
    f.tarif.setFraisMenage(40);
    const int modifications = f.d.modifications;
    const qsizetype gestionnaires = f.d.gestionnaires.size();
    // One mark per setter, including the guest name, which has no handler: being modified and
    // setting off a handler are separate matters.
    QCOMPARE(modifications, 3);

    f.voyageur.setGuestName(QStringLiteral("Anne"));
    f.sejour.setNbAdultes(3);
    f.tarif.setFraisMenage(40);
    f.sejour.setSaison(Saison::moyenne); // the initial season
    QCOMPARE(f.d.modifications, modifications);
    QCOMPARE(f.d.gestionnaires.size(), gestionnaires);
}

void ModificationsSejourTest::textsAndDates()
{
    Formulaire f;
    f.etat.sejour.giteID = QStringLiteral("g");
    f.sejour.setGiteID(QString());
    // The setter stores an empty string, not a null one, so the state holds one form of "no text"
    // and later comparisons stay simple.
    QVERIFY(!f.etat.sejour.giteID.isNull());
    QVERIFY(f.etat.sejour.giteID.isEmpty());
    // A null text is the empty text: no change, no handler.
    f.d.gestionnaires.clear();
    f.sejour.setGiteID(QString());
    QVERIFY(f.d.gestionnaires.isEmpty());

    const QDateTime arrivee = QDate(2026, 5, 4).startOfDay().addSecs(15 * 3600);
    f.sejour.setStartDate(arrivee);
    // An invalid date is ignored for the arrival: the value set just before must survive it.
    f.sejour.setStartDate(QDateTime());
    f.reglements.setDateSolde(QDateTime());
    QCOMPARE(f.etat.sejour.startDate, arrivee);
    QVERIFY(!f.etat.reglements.dateSolde.isValid());
    // The day picked keeps the time of day the date held.
    f.sejour.choisirJourArrivee(QDate(2026, 6, 1));
    // 15 × 3600 seconds after midnight is 15:00, so moving from 4 May to 1 June gives 1 June at
    // 15:00.
    QCOMPARE(f.etat.sejour.startDate, QDate(2026, 6, 1).startOfDay().addSecs(15 * 3600));
}

TAVRONIK_TEST_MAIN_GUILESS(ModificationsSejourTest)
#include "tst_modificationssejour.moc"
