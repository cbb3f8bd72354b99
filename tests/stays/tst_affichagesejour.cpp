/*
 * Checks what the reservation form displays by calling the free functions of affichagesejour with
 * plain structures and comparing their answers, so no widget is needed. Most tests come in pairs:
 * a method ending in _data fills a table, and the method of the same name runs once for each row.
 * Column names and types must match the QFETCH lines, since that link is only resolved when the
 * test runs. tarif() builds the price flags shared by the two field and box tests, while
 * accommodationPicker and moneyTexts work without a table.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Settings.h"
#include "stays/form/AffichageSejour.h"

using saisiemontantssejour::Champ;

// Champ is used as a data column, which Qt Test stores in a QVariant, so the type has to be known
// to the meta-type system. The declaration must stay at global scope and before the first
// addColumn<Champ>.
Q_DECLARE_METATYPE(saisiemontantssejour::Champ)

namespace {

// The no-break space expected between an amount and its currency. It has a name because it looks
// like an ordinary space in a literal, and a plain space would make the comparisons fail.
const QString nbsp = QStringLiteral("\u00A0");

// Sets only the three flags and leaves the other members, such as totalPrice, at their defaults.
// All three parameters are bool, so swapped arguments would still compile; callers pass them in
// the order of the table columns.
etatsejour::Tarif tarif(bool prixManuel, bool taxeManuelle, bool taxeCollectee)
{
    etatsejour::Tarif t;
    t.isPriceManual = prixManuel;
    t.taxeManuelle = taxeManuelle;
    t.taxeCollecteePlateforme = taxeCollectee;
    return t;
}

} // namespace

// What the reservation form shows, ticks and enables, from the stay's values alone.
class AffichageSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountFields_data();
    void amountFields();
    void priceAndTaxBoxes_data();
    void priceAndTaxBoxes();
    void depositAndBalance_data();
    void depositAndBalance();
    void stayButtons_data();
    void stayButtons();
    void accommodationPicker();
    void moneyTexts();
};

// Each row names a field, the circumstances of the stay and whether the field may be edited. Price
// and tax follow their own manual flag, but a free stay closes both even though its two flags are
// set.
void AffichageSejourTest::amountFields_data()
{
    QTest::addColumn<Champ>("champ");
    QTest::addColumn<bool>("prixManuel");
    QTest::addColumn<bool>("taxeManuelle");
    QTest::addColumn<bool>("taxeCollectee");
    QTest::addColumn<bool>("offert");
    QTest::addColumn<bool>("versementPlateforme");
    QTest::addColumn<bool>("actif");

    QTest::newRow("price computed") << Champ::montant << false << false << false << false << false << false;
    QTest::newRow("price typed") << Champ::montant << true << false << false << false << false << true;
    QTest::newRow("price of a free stay") << Champ::montant << true << true << false << true << false << false;
    QTest::newRow("cleaning fee, direct") << Champ::menage << false << false << false << false << false << true;
    QTest::newRow("cleaning fee within a payout") << Champ::menage << true << false << false << false << true << false;
    QTest::newRow("tax computed") << Champ::taxe << false << false << false << false << false << false;
    QTest::newRow("tax typed") << Champ::taxe << false << true << false << false << false << true;
    // Collection by the platform outweighs the manual flag: with taxeManuelle true in both, the
    // row above expects true and this one false.
    QTest::newRow("tax typed, collected by the platform")
        << Champ::taxe << false << true << true << false << false << false;
    QTest::newRow("tax of a free stay") << Champ::taxe << true << true << false << true << false << false;
    // With every flag set, the deposit still stays editable, so neither a free stay nor a payout
    // may lock this field.
    QTest::newRow("deposit of a free stay payout") << Champ::acompte << true << true << true << true << true << true;
    QTest::newRow("security deposit of a free stay") << Champ::depot << true << true << false << true << false << true;
}

void AffichageSejourTest::amountFields()
{
    QFETCH(Champ, champ);
    QFETCH(bool, prixManuel);
    QFETCH(bool, taxeManuelle);
    QFETCH(bool, taxeCollectee);
    QFETCH(bool, offert);
    QFETCH(bool, versementPlateforme);
    QFETCH(bool, actif);
    QCOMPARE(
        affichagesejour::champActif(champ, tarif(prixManuel, taxeManuelle, taxeCollectee), offert, versementPlateforme),
        actif);
}

// The five expected answers travel as one list and are compared by position. A new answer has to
// be added at the same index in each row and in the list built by priceAndTaxBoxes().
void AffichageSejourTest::priceAndTaxBoxes_data()
{
    QTest::addColumn<bool>("prixManuel");
    QTest::addColumn<bool>("taxeManuelle");
    QTest::addColumn<bool>("taxeCollectee");
    QTest::addColumn<bool>("offert");
    // Season picker enabled, price box ticked, price editable, tax box shown, tax box ticked.
    QTest::addColumn<QList<bool>>("attendu");

    QTest::newRow("everything computed") << false << false << false << false
                                         << QList<bool>{true, false, false, true, false};
    // One flag changes three answers together: the season picker closes, the box is ticked and the
    // price opens for typing. The two tax answers stay as in the computed row.
    QTest::newRow("price typed") << true << false << false << false << QList<bool>{false, true, true, true, false};
    QTest::newRow("tax typed") << false << true << false << false << QList<bool>{true, false, false, true, true};
    // Hidden and ticked are separate answers: the tax box disappears, yet it still reports the
    // manual flag as ticked.
    QTest::newRow("tax collected by the platform")
        << false << true << true << false << QList<bool>{true, false, false, false, true};
    // A free stay holds both boxes' values but shows them unticked.
    QTest::newRow("free stay") << true << true << false << true << QList<bool>{false, false, false, true, false};
}

void AffichageSejourTest::priceAndTaxBoxes()
{
    QFETCH(bool, prixManuel);
    QFETCH(bool, taxeManuelle);
    QFETCH(bool, taxeCollectee);
    QFETCH(bool, offert);
    QFETCH(QList<bool>, attendu);
    const etatsejour::Tarif t = tarif(prixManuel, taxeManuelle, taxeCollectee);
    // The order here has to follow the comment above the attendu column. All entries are bool, so
    // a swap would only show up as a wrong comparison.
    const QList<bool> vu{affichagesejour::choixSaisonActif(t), affichagesejour::caseMontantManuelCochee(t, offert),
                         affichagesejour::montantEditable(t, offert), affichagesejour::caseTaxeManuelleVisible(t),
                         affichagesejour::caseTaxeManuelleCochee(t, offert)};
    QCOMPARE(vu, attendu);
    // Only a free stay locks both boxes, so that it is undone with its own box.
    QCOMPARE(affichagesejour::caseMontantManuelActive(offert), !offert);
    QCOMPARE(affichagesejour::caseTaxeManuelleActive(offert), !offert);
}

// The deposit box needs an amount: 0 leaves it closed, 300 opens it. The balance box is open when
// no deposit is awaited, when the deposit has been received, or when the balance is already marked
// paid.
void AffichageSejourTest::depositAndBalance_data()
{
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("acomptePaye");
    QTest::addColumn<bool>("soldePaye");
    QTest::addColumn<bool>("caseAcompte");
    QTest::addColumn<bool>("caseSolde");

    QTest::newRow("no deposit") << 0.0 << false << false << false << true;
    QTest::newRow("deposit awaited") << 300.0 << false << false << true << false;
    // One already marked paid can still be unticked.
    QTest::newRow("deposit awaited, balance marked paid") << 300.0 << false << true << true << true;
    QTest::newRow("deposit received") << 300.0 << true << false << true << true;
}

void AffichageSejourTest::depositAndBalance()
{
    QFETCH(double, acompte);
    QFETCH(bool, acomptePaye);
    QFETCH(bool, soldePaye);
    QFETCH(bool, caseAcompte);
    QFETCH(bool, caseSolde);
    // The deposit and the two paid flags are written to both structures, because caseSoldeActive()
    // takes both. Values that disagreed would describe a stay that no row stands for.
    etatsejour::Reglements r;
    r.montantAcompte = acompte;
    r.isAcomptePaye = acomptePaye;
    r.isPaid = soldePaye;
    montantssejour::Montants m;
    // Larger than the highest deposit in the table, so a balance remains: 1000 less 300 leaves
    // 700.
    m.prix = 1000;
    m.acompte = acompte;
    m.acomptePaye = acomptePaye;
    m.soldePaye = soldePaye;
    QCOMPARE(affichagesejour::caseAcompteActive(r), caseAcompte);
    QCOMPARE(affichagesejour::caseSoldeActive(m, r), caseSolde);
}

void AffichageSejourTest::stayButtons_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("sansDates");
    QTest::addColumn<bool>("boutonSansDates");
    QTest::addColumn<bool>("boutonICal");
    QTest::addColumn<bool>("boutonsDirect");

    QTest::newRow("confirmed, direct") << QStringLiteral("Confirmée") << QStringLiteral("Direct") << false << false
                                       << true << true;
    // The cancelled status alone brings up the first button, although the stay still has its
    // dates. The other two answers are the same as for the confirmed stay.
    QTest::newRow("cancelled") << QStringLiteral("Annulée") << QStringLiteral("Direct") << false << true << true
                               << true;
    // Without dates the iCal button goes away, while the first button remains. The direct buttons
    // are hidden here because the source is another one.
    QTest::newRow("cancelled without dates")
        << QStringLiteral("Annulée") << QStringLiteral("Airbnb") << true << true << false << false;
    // The source is compared with its exact case, so "direct" does not count as "Direct" and the
    // direct buttons stay hidden.
    QTest::newRow("direct, other case") << QStringLiteral("En attente") << QStringLiteral("direct") << false << false
                                        << true << false;
}

void AffichageSejourTest::stayButtons()
{
    QFETCH(QString, status);
    QFETCH(QString, source);
    QFETCH(bool, sansDates);
    QFETCH(bool, boutonSansDates);
    QFETCH(bool, boutonICal);
    QFETCH(bool, boutonsDirect);
    etatsejour::Sejour s;
    s.status = status;
    s.source = source;
    s.hasNoDates = sansDates;
    QCOMPARE(affichagesejour::boutonSansDatesVisible(s), boutonSansDates);
    QCOMPARE(affichagesejour::boutonExporterICalVisible(s), boutonICal);
    QCOMPARE(affichagesejour::boutonsDirectVisibles(s), boutonsDirect);
}

void AffichageSejourTest::accommodationPicker()
{
    TestStore store;
    Settings* tilleuls = store.addGite(QStringLiteral("Les Tilleuls"), 0);
    // A name made only of spaces counts as no name, which is why the picker is expected to show a
    // replacement text for this one.
    Settings* sansNom = store.addGite(QStringLiteral("  "), 1);
    const QList<Settings*> gites{tilleuls, sansNom};

    // A choice makes sense from two accommodations on: a count of 1 hides the picker, 2 shows it.
    QVERIFY(!affichagesejour::choixHebergementVisible(1));
    QVERIFY(affichagesejour::choixHebergementVisible(2));
    QCOMPARE(affichagesejour::texteChoixHebergement(gites, sansNom->giteID()), QStringLiteral("Hébergement sans nom"));
    QCOMPARE(affichagesejour::texteChoixHebergement(gites, QStringLiteral("ailleurs")),
             QStringLiteral("— Sélectionner —"));
    // An accommodation without identifier is never the chosen one, not even for an empty giteID.
    tilleuls->setGiteID(QString());
    // Qt treats a null and an empty QString as equal, so a bare comparison of identifiers would
    // match Les Tilleuls here and show its name instead of the prompt.
    QCOMPARE(affichagesejour::texteChoixHebergement(gites, QStringLiteral("")), QStringLiteral("— Sélectionner —"));

    // A new stay has no accommodation yet, so the entry that asks for one is offered; it goes away
    // once giteID is set.
    etatsejour::Sejour s;
    QVERIFY(affichagesejour::entreeSelectionnerHebergementVisible(s));
    s.giteID = sansNom->giteID();
    QVERIFY(!affichagesejour::entreeSelectionnerHebergementVisible(s));
}

void AffichageSejourTest::moneyTexts()
{
    etatsejour::Tarif t;
    t.totalPrice = 1234.5;
    // The text has a decimal comma, two decimals and a narrow no-break space (U+202F) between
    // thousands, which differs from the space before the currency. CHF stays a code, whereas EUR
    // and CAD below become symbols.
    QCOMPARE(affichagesejour::texteMontantLectureSeule(t, QStringLiteral("CHF")),
             QStringLiteral("1\u202F234,50") + nbsp + QStringLiteral("CHF"));
    // The balance is the total less the deposit, never below 0.
    montantssejour::Montants m;
    m.prix = 1000;
    m.taxeSejour = 35;
    m.acompte = 300;
    // The total includes the tourist tax: 1000 + 35 - 300 = 735.
    QCOMPARE(affichagesejour::texteSolde(m, QStringLiteral("EUR")),
             QStringLiteral("735,00") + nbsp + QStringLiteral("€"));
    m.acompte = 2000;
    // 1035 - 2000 would be -965, and the text shows 0,00 instead.
    QCOMPARE(affichagesejour::texteSolde(m, QStringLiteral("CAD")),
             QStringLiteral("0,00") + nbsp + QStringLiteral("$CA"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it; without that include its meta-object would be missing at link time.
TAVRONIK_TEST_MAIN_GUILESS(AffichageSejourTest)
#include "tst_affichagesejour.moc"
