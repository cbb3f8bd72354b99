/*
 * Checks the invoice form from its pre-filled fields to the invoice it hands over, along with the
 * functions that propose numbers and read or write amounts. Banc supplies the store,
 * accommodations and stays, and its form() builds and fills a form; the tests type into it through
 * setters and call enregistrer, and what reaches the save action collects in recues. Filling takes
 * the tourist tax, the fee and sometimes sales taxes out of a total, and building the invoice puts
 * them back, so both directions must stay in step. A clock fixed in March 2026 settles proposed
 * numbers and default dates.
 */
#include "BancFacture.h"
#include "TestMain.h"

#include "invoices/EnregistrementFacture.h"
#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureForm.h"
#include "invoices/NumerotationFacture.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/LectureMontant.h"

#include <QDir>
#include <QTemporaryDir>

#include <limits>

// QFETCH and QTEST carry column values through Qt's meta-type system, so these two types must be
// declared before factureConstruite uses them as columns.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// 2 March 2026 09:00, the clock of every test (SourcesSandbox).
const QDateTime kMaintenant = SourcesSandbox::kNow;

// Builds invoices that differ by their number, in the order given, for numbering checks that need
// no store.
QList<FactureSaisonniere> factures(const QStringList& numeros)
{
    QList<FactureSaisonniere> result;
    for (const QString& n : numeros)
        result.append(BancFacture::facture(n));
    return result;
}

// The fixture, with a form pre-filled as it comes on screen.
struct Banc : BancFacture
{
    // With no arguments this is a blank new invoice; a given invoice makes it a correction, and a
    // stay fills a new one. The form sees invoices added to the store after it was built, so the
    // Banc must outlive it.
    std::unique_ptr<NouvelleFactureForm> form(std::optional<FactureSaisonniere> existante = std::nullopt,
                                              Reservation* sejour = nullptr)
    {
        auto f =
            std::make_unique<NouvelleFactureForm>(context(), std::move(existante), sejour, sauvegarde(), *factures);
        // Filling is a separate call after construction, and it can be repeated: a second call
        // puts the starting values back, as correctionDUneFacture shows.
        f->preRemplir();
        return f;
    }
};

} // namespace

// A slot ending in _data fills the table for the slot of the same name. The tests that use a Banc
// create their own, so stores and received invoices don't leak from one row to the next.
class NouvelleFactureFormTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numeroPropose_data();
    void numeroPropose();
    void numeroDejaUtilise_data();
    void numeroDejaUtilise();
    void lectureDesMontants_data();
    void lectureDesMontants();
    void textesPreRemplis();

    void nouvelleFactureVierge();
    void depuisUnSejour_data();
    void depuisUnSejour();
    void sejourSansClientNiDates();
    void correctionDUneFacture();
    void factureEtSejourDonnes();
    void repertoireEtHebergements();

    void conditionsDEnregistrement_data();
    void conditionsDEnregistrement();
    void factureConstruite_data();
    void factureConstruite();
    void correctionGardeSesChamps();
    void enregistrementRefuse();
};

// The proposal takes the numbers that start with the current year and a hyphen, reads the rest as
// a 64-bit integer, and adds 1 to the largest. The result is padded to three digits, and with
// nothing readable it is 001.
void NouvelleFactureFormTest::numeroPropose_data()
{
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<QString>("attendu");
    const QString max = QString::number(std::numeric_limits<qint64>::max());
    QTest::newRow("empty store") << QStringList() << QStringLiteral("2026-001");
    QTest::newRow("gaps not filled, other years ignored")
        << QStringList{QStringLiteral("2026-001"), QStringLiteral("2026-007"), QStringLiteral("2025-120")}
        << QStringLiteral("2026-008");
    QTest::newRow("past 999") << QStringList{QStringLiteral("2026-999")} << QStringLiteral("2026-1000");
    // Leading zeros are not kept: 0042 reads as 42, and 43 is padded to three digits, not to the
    // four of the stored number.
    QTest::newRow("four digits") << QStringList{QStringLiteral("2026-0042")} << QStringLiteral("2026-043");
    // None of these leaves a plain integer after the prefix: letters, nothing, a suffix, another
    // prefix, a space, and a digit from outside ASCII. They are passed over instead of blocking
    // the proposal.
    QTest::newRow("other shapes") << QStringList{QStringLiteral("2026-A1"),      QStringLiteral("2026-"),
                                                 QStringLiteral("2026-001-bis"), QStringLiteral("F-2026-001"),
                                                 QStringLiteral("2026- 5"),      QStringLiteral("2026-٣")}
                                  << QStringLiteral("2026-001");
    // A sign is accepted when the rest is read, so "+5" counts as 5 and the next number is 006.
    QTest::newRow("plus sign") << QStringList{QStringLiteral("2026-+5")} << QStringLiteral("2026-006");
    QTest::newRow("prefix compared exactly") << QStringList{QStringLiteral(" 2026-050")} << QStringLiteral("2026-001");
    // The largest value is not raised to zero first: -5 + 1 = -4, and padding to three characters
    // counts the sign, hence "-04" after the hyphen.
    QTest::newRow("negative only") << QStringList{QStringLiteral("2026--5")} << QStringLiteral("2026--04");
    // Adding 1 to the largest 64-bit integer would overflow, so that number is left out and the
    // next largest, 10, decides.
    QTest::newRow("largest integer skipped")
        << QStringList{QStringLiteral("2026-") + max, QStringLiteral("2026-010")} << QStringLiteral("2026-011");
    // This is one more than a signed 64-bit integer can hold, so it can't be read and counts as no
    // number at all.
    QTest::newRow("beyond 64 bits") << QStringList{QStringLiteral("2026-9223372036854775808")}
                                    << QStringLiteral("2026-001");
    // The last value that can still be increased: adding 1 gives exactly the largest integer.
    QTest::newRow("one below the largest")
        << QStringList{QStringLiteral("2026-9223372036854775806")} << QStringLiteral("2026-") + max;
}

void NouvelleFactureFormTest::numeroPropose()
{
    QFETCH(QStringList, numeros);
    QFETCH(QString, attendu);
    QCOMPARE(numerotationfacture::prochainNumero(kMaintenant, factures(numeros)), attendu);
}

// The typed number is trimmed and compared without regard to letter case, accents included. The
// stored number is compared as it stands, so a trailing space there makes it a different number.
void NouvelleFactureFormTest::numeroDejaUtilise_data()
{
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<bool>("utilise");
    QTest::newRow("same") << QStringLiteral("2026-001") << QStringLiteral("2026-001") << true;
    QTest::newRow("other letter case") << QStringLiteral("f-2026-1") << QStringLiteral("F-2026-1") << true;
    QTest::newRow("accented letter case") << QStringLiteral("été-1") << QStringLiteral("ÉTÉ-1") << true;
    QTest::newRow("spaces around the typed number")
        << QStringLiteral("  2026-001\n") << QStringLiteral("2026-001") << true;
    QTest::newRow("stored number not trimmed") << QStringLiteral("2026-001") << QStringLiteral("2026-001 ") << false;
    // Numbers are compared as text here: 01 and 001 differ, although both would read as 1 when the
    // next number is proposed.
    QTest::newRow("another sequence writing") << QStringLiteral("2026-01") << QStringLiteral("2026-001") << false;
}

void NouvelleFactureFormTest::numeroDejaUtilise()
{
    QFETCH(QString, saisi);
    QFETCH(QString, stocke);
    QFETCH(bool, utilise);
    Banc b;
    // The invoice is stored before the form is built, and setNumero then replaces the number the
    // form proposed by itself.
    QVERIFY(b.factures->add(Banc::facture(stocke)));
    auto f = b.form();
    f->setNumero(saisi);
    QCOMPARE(f->numeroDejaUtilise(), utilise);
    // The message must follow the duplicate check exactly: present when the number is taken,
    // absent otherwise.
    QCOMPARE(f->messageNumero(),
             utilise ? std::optional(QStringLiteral("Ce numéro est déjà utilisé par une autre facture."))
                     : std::nullopt);
}

// Strict reading takes the whole text or nothing, with a comma or a point as the decimal mark.
// Spaces, currency signs and thousands separators are refused instead of skipped, so "1 200" can't
// be taken for 1. On refused rows the value column is just a filler.
void NouvelleFactureFormTest::lectureDesMontants_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<double>("valeur");
    QTest::newRow("comma") << QStringLiteral("12,50") << true << 12.5;
    QTest::newRow("point") << QStringLiteral("12.5") << true << 12.5;
    QTest::newRow("signs") << QStringLiteral("-20") << true << -20.0;
    QTest::newRow("plus") << QStringLiteral("+5") << true << 5.0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << true << 1000.0;
    QTest::newRow("trailing point") << QStringLiteral("5.") << true << 5.0;
    QTest::newRow("leading point") << QStringLiteral(",5") << true << 0.5;
    QTest::newRow("currency sign") << QStringLiteral("12,50 €") << false << 0.0;
    QTest::newRow("thousands space") << QStringLiteral("1 200") << false << 0.0;
    QTest::newRow("leading space") << QStringLiteral(" 12") << false << 0.0;
    QTest::newRow("trailing space") << QStringLiteral("12 ") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
    // Comma and point both mark decimals, so this text has two of them and is refused, not read as
    // 1200.50.
    QTest::newRow("two separators") << QStringLiteral("1,200.50") << false << 0.0;
    // Many number parsers accept infinity, NaN and hexadecimal; here they are refused because a
    // total could not be built from the first two, and the third is not how an amount is typed.
    QTest::newRow("infinity") << QStringLiteral("inf") << false << 0.0;
    QTest::newRow("not a number") << QStringLiteral("nan") << false << 0.0;
    QTest::newRow("hexadecimal") << QStringLiteral("0x10") << false << 0.0;
    // A finite number can still be too large: 1e12 is refused although a double holds it exactly.
    QTest::newRow("beyond any stay") << QStringLiteral("1e12") << false << 0.0;
    QTest::newRow("huge exponent") << QStringLiteral("1e308") << false << 0.0;
}

void NouvelleFactureFormTest::lectureDesMontants()
{
    QFETCH(QString, texte);
    QFETCH(bool, lu);
    QFETCH(double, valeur);
    const std::optional<double> m = numerotationfacture::lireMontantStrict(texte);
    QCOMPARE(m.has_value(), lu);
    if (lu)
        QCOMPARE(*m, valeur);
}

// There are two ways to write an amount. One rounds to two decimals; the other gives the shortest
// text that reads back as the same double, with at least one decimal, so 12 becomes "12.0".
void NouvelleFactureFormTest::textesPreRemplis()
{
    QCOMPARE(numerotationfacture::texteDeuxDecimales(427.6), QStringLiteral("427.60"));
    QCOMPARE(numerotationfacture::texteDeuxDecimales(0), QStringLiteral("0.00"));
    QCOMPARE(numerotationfacture::texteCourt(3.5), QStringLiteral("3.5"));
    QCOMPARE(numerotationfacture::texteCourt(12), QStringLiteral("12.0"));
    QCOMPARE(numerotationfacture::texteCourt(100000), QStringLiteral("100000.0"));
    // Rounding this to 0.3 would give a different double, so all seventeen digits are kept.
    QCOMPARE(numerotationfacture::texteCourt(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    // Whatever it writes reads back the same number.
    for (const double v : {3.5, 12.0, 1e-7, 1e20, 0.1 + 0.2})
        QCOMPARE(lecturemontant::lireNombreC(numerotationfacture::texteCourt(v)), std::optional(v));
}

void NouvelleFactureFormTest::nouvelleFactureVierge()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    // One stored invoice numbered 004 makes the form propose 005, which shows that the proposal
    // looks at the store.
    QVERIFY(b.factures->add(Banc::facture(QStringLiteral("2026-004"))));
    auto f = b.form();
    QCOMPARE(f->titre(), QStringLiteral("Nouvelle facture"));
    QCOMPARE(f->dateArrivee(), kMaintenant);
    // A blank form suggests a three-day stay from now. A stay without dates is treated otherwise:
    // see sejourSansClientNiDates.
    QCOMPARE(f->dateDepart(), kMaintenant.addDays(3));
    QCOMPARE(f->dateEmission(), kMaintenant);
    QCOMPARE(f->modePaiement(), QStringLiteral("Virement"));
    QCOMPARE(f->numero(), QStringLiteral("2026-005"));
    for (const QString& t : {f->nomVoyageur(), f->adresse(), f->emailContact(), f->montant(), f->taxeSejour(),
                             f->fraisMenage(), f->notes(), f->giteID()})
        QVERIFY(t.isEmpty());
    QVERIFY(!f->estPayee());
    QCOMPARE(f->texteDevise(), QStringLiteral("€"));
    QCOMPARE(f->libelleTaxeSejour(), QStringLiteral("Taxe de séjour"));
    QVERIFY(!f->noteQuebecVisible());

    // Number and dates are already filled in, so what still blocks saving is the accommodation and
    // then the amount. Setting them one at a time shows that each is required.
    QVERIFY(!f->peutEnregistrer());
    f->setGiteID(g->giteID());
    QVERIFY(!f->peutEnregistrer());
    f->setMontant(QStringLiteral("100"));
    QVERIFY(f->peutEnregistrer());
}

// The amount shown is what remains of the total paid: for France, 500 - 12.40 - 60 = 427.60. Sales
// taxes also come out in Québec when the owner is liable and the booking source leaves them to the
// owner. Currency and tax label depend on the country alone.
void NouvelleFactureFormTest::depuisUnSejour_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<double>("menage");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("taxeSejour");
    QTest::addColumn<QString>("fraisMenage");
    QTest::addColumn<QString>("devise");
    QTest::addColumn<QString>("libelleTaxe");
    QTest::addColumn<bool>("noteQuebec");

    const QString eur = QStringLiteral("€");
    const QString sejour = QStringLiteral("Taxe de séjour");
    const QString hebergement = QStringLiteral("Taxe sur l'hébergement");
    QTest::newRow("France") << QStringLiteral("france") << false << QStringLiteral("Direct") << 500.0 << 12.4 << 60.0
                            << QStringLiteral("427.60") << QStringLiteral("12.40") << QStringLiteral("60.00") << eur
                            << sejour << false;
    // The liable flag is set but changes nothing outside Québec: the amount stays 300 and no note
    // appears. Zero tax and zero fee leave their fields empty instead of showing 0.00.
    QTest::newRow("no fee, no tax") << QStringLiteral("belgique") << true << QStringLiteral("Direct") << 300.0 << 0.0
                                    << 0.0 << QStringLiteral("300.00") << QString() << QString() << eur << sejour
                                    << false;
    // Subtracting -20 would raise the amount to 320; the fee counts as 0 instead and its field
    // stays empty.
    QTest::newRow("negative fee taken as none")
        << QStringLiteral("luxembourg") << false << QStringLiteral("Direct") << 300.0 << 0.0 << -20.0
        << QStringLiteral("300.00") << QString() << QString() << eur << sejour << false;
    // 50 - 10 - 60 would be -20, so the amount stops at 0.00, while the tax and the fee are still
    // shown in full.
    QTest::newRow("more taken out than paid")
        << QStringLiteral("france") << false << QStringLiteral("Direct") << 50.0 << 10.0 << 60.0
        << QStringLiteral("0.00") << QStringLiteral("10.00") << QStringLiteral("60.00") << eur << sejour << false;
    QTest::newRow("Switzerland") << QStringLiteral("suisse") << false << QStringLiteral("Direct") << 200.0 << 0.0 << 0.0
                                 << QStringLiteral("200.00") << QString() << QString() << QStringLiteral("CHF")
                                 << sejour << false;
    // 114.98 divided by 1.14975 is 100.004, shown as 100.00; the figures fit Québec's combined
    // sales taxes of 14.975 %.
    QTest::newRow("Québec liable") << QStringLiteral("quebec") << true << QStringLiteral("Direct") << 114.98 << 0.0
                                   << 0.0 << QStringLiteral("100.00") << QString() << QString() << QStringLiteral("$")
                                   << hebergement << true;
    // With this source nothing is taken out of the total, so 114.98 stays, yet the Québec note is
    // still visible: it follows the country and the liable flag, not the source.
    QTest::newRow("Québec liable, paying platform")
        << QStringLiteral("quebec") << true << QStringLiteral("Airbnb") << 114.98 << 0.0 << 0.0
        << QStringLiteral("114.98") << QString() << QString() << QStringLiteral("$") << hebergement << true;
    // Without the liable flag the full price stays and the note is hidden, but the label is still
    // the Québec one.
    QTest::newRow("Québec not liable") << QStringLiteral("quebec") << false << QStringLiteral("Direct") << 114.98 << 0.0
                                       << 0.0 << QStringLiteral("114.98") << QString() << QString()
                                       << QStringLiteral("$") << hebergement << false;
}

void NouvelleFactureFormTest::depuisUnSejour()
{
    QFETCH(QString, pays);
    QFETCH(bool, assujetti);
    QFETCH(QString, source);
    QFETCH(double, total);
    QFETCH(double, taxe);
    QFETCH(double, menage);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), pays, assujetti);
    Reservation* r = b.sejour(g, total, taxe, menage);
    // These values are set before the form is built, because the form copies them from the stay
    // while it is being filled.
    r->setSource(source);
    r->setIsPaid(true);
    r->setSecurityDeposit(300);
    // The spaces and the line break are there to be trimmed: the form must show "Chèque" alone.
    r->setDepositMode(QStringLiteral(" Chèque\n"));
    // The stay's own payment method is not carried over: the form keeps its default, "Virement",
    // as checked below.
    r->setPaymentMethod(QStringLiteral("Espèces"));
    Client* c = b.context().insert<Client>();
    c->setLastName(QStringLiteral("Dupont"));
    c->setEmail(QStringLiteral("jean@example.org"));
    c->setAddress(QStringLiteral("1 rue des Lilas"));
    r->setClient(c);
    // The client's address takes precedence over the one on the stay, which must not show up in
    // the form.
    r->setEmail(QStringLiteral("ignoree@example.org"));

    auto f = b.form(std::nullopt, r);
    // QTEST compares with the column named in its second argument, so these strings must match the
    // names in depuisUnSejour_data.
    QTEST(f->montant(), "montant");
    QTEST(f->taxeSejour(), "taxeSejour");
    QTEST(f->fraisMenage(), "fraisMenage");
    QTEST(f->texteDevise(), "devise");
    QTEST(f->libelleTaxeSejour(), "libelleTaxe");
    QTEST(f->noteQuebecVisible(), "noteQuebec");
    QCOMPARE(f->titre(), QStringLiteral("Nouvelle facture"));
    QCOMPARE(f->nomVoyageur(), QStringLiteral("Jean Dupont"));
    QCOMPARE(f->emailContact(), QStringLiteral("jean@example.org"));
    QCOMPARE(f->adresse(), QStringLiteral("1 rue des Lilas"));
    QCOMPARE(f->dateArrivee(), r->startDate());
    QCOMPARE(f->dateDepart(), r->endDate());
    QVERIFY(f->estPayee());
    QCOMPARE(f->giteID(), g->giteID());
    QCOMPARE(f->depotGarantie(), 300.0);
    QCOMPARE(f->modeDepot(), QStringLiteral("Chèque"));
    QCOMPARE(f->modePaiement(), QStringLiteral("Virement"));
    QCOMPARE(f->numero(), QStringLiteral("2026-001"));
    QCOMPARE(f->dateEmission(), kMaintenant);
    // The client's details are copied as text, but no client is marked as selected in the
    // directory list.
    QVERIFY(!f->clientSelectionne());
    // A form filled from a stay can be saved at once, even on the row where the amount is 0.00.
    QVERIFY(f->peutEnregistrer());
}

void NouvelleFactureFormTest::sejourSansClientNiDates()
{
    Banc b;
    // A bare stay: no client, no dates and no accommodation. The text fields come out empty and
    // both dates fall back to the clock, the departure without the three days that a blank form
    // adds.
    Reservation* r = b.context().insert<Reservation>();
    r->setTotalPrice(80);
    auto f = b.form(std::nullopt, r);
    QCOMPARE(f->nomVoyageur(), QStringLiteral(""));
    QCOMPARE(f->emailContact(), QStringLiteral(""));
    QCOMPARE(f->adresse(), QStringLiteral(""));
    QCOMPARE(f->dateArrivee(), kMaintenant);
    QCOMPARE(f->dateDepart(), kMaintenant);
    QCOMPARE(f->giteID(), QStringLiteral(""));
    QCOMPARE(f->montant(), QStringLiteral("80.00"));
    QVERIFY(!f->peutEnregistrer()); // no accommodation
}

void NouvelleFactureFormTest::correctionDUneFacture()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Chalet"), QStringLiteral("quebec"), true);
    FactureSaisonniere stockee = Banc::facture(QStringLiteral("2025-017"), g->giteID());
    // The stored amount is the total with taxes: (100 + 3.5) x 1.14975 = 118.999, rounded to 119.
    // The form has to work back from it to 100.00.
    stockee.montant = 119;
    stockee.taxeSejour = 3.5;
    stockee.notes = QStringLiteral("Merci");
    stockee.estPayee = true;
    stockee.depotGarantie = 200;
    stockee.modeDepot = QStringLiteral("Virement");
    stockee.dateEmission = QDateTime(QDate(2025, 12, 30), QTime(11, 0));
    QVERIFY(b.factures->add(stockee));

    auto f = b.form(stockee);
    QCOMPARE(f->titre(), QStringLiteral("Modifier la facture"));
    QCOMPARE(f->numero(), QStringLiteral("2025-017"));
    QCOMPARE(f->montant(), QStringLiteral("100.00"));
    // A stored tax is shown in the short form, 3.5, while one that comes from a stay has two
    // decimals, such as 12.40.
    QCOMPARE(f->taxeSejour(), QStringLiteral("3.5"));
    QCOMPARE(f->fraisMenage(), QString());
    QCOMPARE(f->modePaiement(), QStringLiteral("Chèque"));
    QCOMPARE(f->notes(), QStringLiteral("Merci"));
    // The stored issue date is kept; correcting an invoice must not redate it to today.
    QCOMPARE(f->dateEmission(), stockee.dateEmission);
    QCOMPARE(f->depotGarantie(), 200.0);
    QCOMPARE(f->modeDepot(), QStringLiteral("Virement"));
    // Its own number raises nothing.
    QCOMPARE(f->messageNumero(), std::nullopt);

    // Saved unchanged, the same total again.
    const std::optional<FactureSaisonniere> enregistree = f->construireFacture();
    QVERIFY(enregistree);
    QCOMPARE(enregistree->montant, 119.0);
    // Comparing the whole invoice covers the fields the form doesn't show as well, id included.
    // Opening and saving without a change must not alter anything.
    QCOMPARE(*enregistree, stockee);

    // A tourist tax of 12 shows 12.0; a fee of 0 shows nothing.
    stockee.taxeSejour = 12;
    stockee.fraisMenage = 0;
    stockee.montant = 500;
    // The country is read from a preference keyed by the accommodation's id, so this moves the
    // same one to France. The liable flag stays set but no longer counts, and the amount is 500 -
    // 12 = 488.
    UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), QStringLiteral("france"));
    f = b.form(stockee);
    QCOMPARE(f->taxeSejour(), QStringLiteral("12.0"));
    QCOMPARE(f->fraisMenage(), QString());
    QCOMPARE(f->montant(), QStringLiteral("488.00"));

    // The number is its own, never proposed, even cleared.
    f->setNumero(QString());
    QCOMPARE(f->messageNumero(), std::optional(QStringLiteral("Le numéro de facture est obligatoire.")));
    // Filling again brings back the invoice's stored number, and not the next free one, 2026-001.
    f->preRemplir();
    QCOMPARE(f->numero(), QStringLiteral("2025-017"));
    f->setNumero(QString());
    QVERIFY(!f->peutEnregistrer());

    // Another invoice's number is a duplicate.
    QVERIFY(b.factures->add(Banc::facture(QStringLiteral("2026-001"))));
    // The other invoice entered the store after this form was built and is still found, so the
    // check reads the current store and not an earlier copy.
    f->setNumero(QStringLiteral("2026-001"));
    QVERIFY(f->numeroDejaUtilise());
}

// When both are given, the invoice wins. Had the stay been used, the amount would be 500 - 10 - 50
// = 440, not 90.
void NouvelleFactureFormTest::factureEtSejourDonnes()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    Reservation* r = b.sejour(g, 500, 10, 50);
    FactureSaisonniere stockee = Banc::facture(QStringLiteral("X-1"), g->giteID());
    stockee.nomVoyageur = QStringLiteral("De la facture");
    stockee.montant = 90;
    auto f = b.form(stockee, r);
    QCOMPARE(f->nomVoyageur(), QStringLiteral("De la facture"));
    QCOMPARE(f->montant(), QStringLiteral("90.00"));
    QCOMPARE(f->numero(), QStringLiteral("X-1"));
}

void NouvelleFactureFormTest::repertoireEtHebergements()
{
    Banc b;
    Settings* premier = b.gite(QStringLiteral("Premier"), QStringLiteral("france"), false, 2);
    Settings* double_ = b.gite(QStringLiteral("Doublon"), QStringLiteral("france"), false, 3);
    // Two accommodations now share an id, and invoices refer to accommodations by id, so a list
    // with both would be ambiguous. The one that comes first in the order is kept.
    double_->setGiteID(premier->giteID());
    Settings* sansId = b.gite(QStringLiteral("Sans identifiant"), QStringLiteral("france"), false, 0);
    sansId->setGiteID(QString());
    Settings* blanc = b.gite(QStringLiteral("  "), QStringLiteral("suisse"), false, 1);
    // The last argument of gite sets the order: blanc at 1, premier at 2. The entry at 0 is
    // dropped because its id is empty, and the one at 3 because its id is already taken.
    QCOMPARE(b.form()->gitesDisponibles(), (QList<Settings*>{blanc, premier}));
    // A name made of spaces counts as no name, so a replacement text is shown.
    QCOMPARE(blanc->nomAffiche(), QStringLiteral("Hébergement sans nom"));

    Client* sansPrenom = b.context().insert<Client>();
    sansPrenom->setLastName(QStringLiteral("Zola"));
    Client* complet = b.context().insert<Client>();
    complet->setFirstName(QStringLiteral("Anne"));
    complet->setLastName(QStringLiteral("Martin"));
    complet->setEmail(QStringLiteral("anne@example.org"));
    Client* vide = b.context().insert<Client>();
    vide->setFirstName(QStringLiteral(""));
    vide->setLastName(QStringLiteral("Martin"));
    auto f = b.form();
    // Sorted by last name, then first name: the empty first name comes before Anne within Martin,
    // and Zola comes last.
    QCOMPARE(f->clients(), (QList<Client*>{vide, complet, sansPrenom}));
    // An empty first name is still joined with a space, so the label starts with one. The guest
    // name of the client whose first name was not set has no such space.
    QCOMPARE(NouvelleFactureForm::libelleClient(*vide), QStringLiteral(" Martin"));

    f->setAdresse(QStringLiteral("tapée"));
    // Choosing a client replaces all the contact fields, so the typed address is wiped even though
    // this client has none to put in its place.
    f->choisirClient(sansPrenom);
    QCOMPARE(f->nomVoyageur(), QStringLiteral("Zola"));
    QCOMPARE(f->adresse(), QStringLiteral(""));
    QCOMPARE(f->emailContact(), QStringLiteral(""));
    f->choisirClient(complet);
    QCOMPARE(f->nomVoyageur(), QStringLiteral("Anne Martin"));
    QCOMPARE(f->emailContact(), QStringLiteral("anne@example.org"));
    f->setNomVoyageur(QStringLiteral("Anne M."));
    // Clearing the choice removes the selection and leaves the texts alone, including a name
    // edited by hand since.
    f->choisirClient(nullptr);
    QCOMPARE(f->nomVoyageur(), QStringLiteral("Anne M."));
    QCOMPARE(f->emailContact(), QStringLiteral("anne@example.org"));
    QVERIFY(!f->clientSelectionne());

    // Switching accommodation changes the texts, not the amounts.
    f->setGiteID(premier->giteID());
    f->setMontant(QStringLiteral("12,5"));
    QCOMPARE(f->texteDevise(), QStringLiteral("€"));
    f->setGiteID(blanc->giteID());
    QCOMPARE(f->texteDevise(), QStringLiteral("CHF"));
    // The text must stay as typed, comma included: it is neither converted to the new currency nor
    // reformatted.
    QCOMPARE(f->montant(), QStringLiteral("12,5"));
}

// Saving needs a number that is not blank and not taken, an amount that strict reading accepts,
// and an accommodation. Each refused row breaks one of these and keeps the others valid.
void NouvelleFactureFormTest::conditionsDEnregistrement_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<bool>("gite");
    QTest::addColumn<bool>("attendu");
    QTest::newRow("all good") << QStringLiteral("2026-009") << QStringLiteral("12,50") << true << true;
    QTest::newRow("point") << QStringLiteral("2026-009") << QStringLiteral("12.5") << true << true;
    // The sign is not checked: a negative amount is enough to save as long as it can be read.
    QTest::newRow("negative amount accepted") << QStringLiteral("2026-009") << QStringLiteral("-5") << true << true;
    QTest::newRow("blank number") << QStringLiteral(" \n") << QStringLiteral("12") << true << false;
    QTest::newRow("duplicate") << QStringLiteral("2026-001") << QStringLiteral("12") << true << false;
    QTest::newRow("currency sign") << QStringLiteral("2026-009") << QStringLiteral("12,50 €") << true << false;
    QTest::newRow("space") << QStringLiteral("2026-009") << QStringLiteral("1 200") << true << false;
    QTest::newRow("empty amount") << QStringLiteral("2026-009") << QString() << true << false;
    QTest::newRow("no accommodation") << QStringLiteral("2026-009") << QStringLiteral("12") << false << false;
}

void NouvelleFactureFormTest::conditionsDEnregistrement()
{
    QFETCH(QString, numero);
    QFETCH(QString, montant);
    QFETCH(bool, gite);
    QFETCH(bool, attendu);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    QVERIFY(b.factures->add(Banc::facture(QStringLiteral("2026-001"))));
    auto f = b.form();
    f->setNumero(numero);
    f->setMontant(montant);
    if (gite)
        f->setGiteID(g->giteID());
    QCOMPARE(f->peutEnregistrer(), attendu);
    // enregistrer must apply the same conditions by itself and not count on the caller having
    // checked first. On refusal the save action is not called, so recues stays empty.
    QCOMPARE(f->enregistrer(), attendu);
    QCOMPARE(b.recues.size(), attendu ? 1 : 0);
}

// The total is built from the amount of 100 that the test types in, plus tax and fee, plus sales
// taxes when liable in Québec. It is the reverse of the filling tested in depuisUnSejour.
void NouvelleFactureFormTest::factureConstruite_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<QString>("taxe");
    QTest::addColumn<QString>("menage");
    QTest::addColumn<double>("depot");
    QTest::addColumn<QString>("modeDepot");
    QTest::addColumn<double>("montant");
    QTest::addColumn<double>("taxeSejour");
    QTest::addColumn<std::optional<double>>("fraisMenage");
    QTest::addColumn<std::optional<double>>("depotGarantie");
    QTest::addColumn<std::optional<QString>>("modeDepotStocke");
    // A row value must have exactly the column's type, so the empty cases need typed optionals; a
    // bare std::nullopt would not match the column.
    const std::optional<double> aucun;
    const std::optional<QString> aucunMode;
    // The tourist tax is part of the sum that sales taxes apply to: (100 + 3.5) x 1.14975 =
    // 118.999, rounded to 119. Adding it afterwards would give 118.48.
    QTest::newRow("Québec liable") << QStringLiteral("quebec") << true << QStringLiteral("3.50") << QString() << 0.0
                                   << QString() << 119.0 << 3.5 << aucun << aucun << aucunMode;
    QTest::newRow("Québec not liable") << QStringLiteral("quebec") << false << QStringLiteral("3,50") << QString()
                                       << 0.0 << QString() << 103.5 << 3.5 << aucun << aucun << aucunMode;
    // A tax that can't be read counts as 0 and does not block saving, unlike an unreadable amount.
    // The negative fee is dropped, so the total stays at 100.
    QTest::newRow("unreadable tax, negative fee")
        << QStringLiteral("france") << true << QStringLiteral("abc") << QStringLiteral("-20") << 0.0 << QString()
        << 100.0 << 0.0 << aucun << aucun << aucunMode;
    // Tax and fee are not treated alike: a negative tax is kept and counted, 100 - 4 + 30 = 126,
    // while a negative fee is dropped.
    QTest::newRow("negative tax stays") << QStringLiteral("france") << false << QStringLiteral("-4")
                                        << QStringLiteral("30") << 0.0 << QString() << 126.0 << -4.0
                                        << std::optional(30.0) << aucun << aucunMode;
    // A mode means nothing without a deposit, so with a deposit of 0 neither is stored.
    QTest::newRow("no deposit, a mode") << QStringLiteral("france") << false << QString() << QString() << 0.0
                                        << QStringLiteral("Chèque") << 100.0 << 0.0 << aucun << aucun << aucunMode;
    // An empty mode is stored as absent, not as an empty text, while the deposit itself is kept.
    QTest::newRow("deposit without mode") << QStringLiteral("france") << false << QString() << QString() << 150.0
                                          << QString() << 100.0 << 0.0 << aucun << std::optional(150.0) << aucunMode;
    QTest::newRow("deposit and mode") << QStringLiteral("france") << false << QString() << QString() << 150.0
                                      << QStringLiteral("Chèque") << 100.0 << 0.0 << aucun << std::optional(150.0)
                                      << std::optional(QStringLiteral("Chèque"));
}

void NouvelleFactureFormTest::factureConstruite()
{
    QFETCH(QString, pays);
    QFETCH(bool, assujetti);
    QFETCH(QString, taxe);
    QFETCH(QString, menage);
    QFETCH(double, depot);
    QFETCH(QString, modeDepot);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), pays, assujetti);
    // The deposit comes from the stay only.
    Reservation* r = b.sejour(g, 0);
    r->setSecurityDeposit(depot);
    r->setDepositMode(modeDepot);
    auto f = b.form(std::nullopt, r);
    f->setMontant(QStringLiteral("100"));
    f->setTaxeSejour(taxe);
    f->setFraisMenage(menage);
    // The number and the name both get outer spaces to show the difference: the number is stored
    // trimmed, the name exactly as typed.
    f->setNumero(QStringLiteral("  2026-042 "));
    f->setNomVoyageur(QStringLiteral(" Jean "));
    QVERIFY(f->enregistrer());
    QCOMPARE(b.recues.size(), 1);
    const FactureSaisonniere& s = b.recues.first();
    QTEST(s.montant, "montant");
    QTEST(s.taxeSejour, "taxeSejour");
    QTEST(s.fraisMenage, "fraisMenage");
    QTEST(s.depotGarantie, "depotGarantie");
    QTEST(s.modeDepot, "modeDepotStocke");
    QCOMPARE(s.numero, QStringLiteral("2026-042"));
    QCOMPARE(s.nomVoyageur, QStringLiteral(" Jean "));
    QCOMPARE(s.giteID, g->giteID());
    // Although the form was filled from a stay, the new invoice holds no link to it.
    QCOMPARE(s.reservationID, QString());
    QVERIFY(s.options.isEmpty());
    QCOMPARE(s.montantAcompte, 0.0);
    QVERIFY(!s.dateAcompte);
    QVERIFY(!s.id.isNull());
    QCOMPARE(s.modePaiement, QStringLiteral("Virement"));
    // At most once.
    QVERIFY(!f->enregistrer());
    // The second call was refused before it reached the action, so a double click can't create two
    // invoices.
    QCOMPARE(b.recues.size(), 1);
}

void NouvelleFactureFormTest::correctionGardeSesChamps()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    FactureSaisonniere stockee = Banc::facture(QStringLiteral("2026-003"), g->giteID());
    // 700 is the deposit of 200 plus the balance of 500. With neither tax nor fee, the form's
    // amount equals the stored total.
    stockee.montant = 700;
    stockee.reservationID = QStringLiteral("x-tavronik://S/Reservation/p4");
    stockee.options = {OptionFacture{QUuid::createUuid(), QStringLiteral("Linge"), 30}};
    stockee.montantAcompte = 200;
    stockee.montantSolde = 500;
    stockee.dateAcompte = QDateTime(QDate(2026, 5, 1), QTime(12, 0));
    QVERIFY(b.factures->add(stockee));
    auto f = b.form(stockee);
    f->setMontant(QStringLiteral("650"));
    QVERIFY(f->enregistrer());
    const FactureSaisonniere& s = b.recues.first();
    // The same id is what makes this a correction and not a new invoice. The other fields checked
    // here can't be edited through the form and must come through from the original.
    QCOMPARE(s.id, stockee.id);
    QCOMPARE(s.options, stockee.options);
    QCOMPARE(s.reservationID, stockee.reservationID);
    QCOMPARE(s.montantAcompte, 200.0);
    // Deposit and balance stay at 200 and 500 although the total is now 650: the form does not
    // share out the difference.
    QCOMPARE(s.montantSolde, 500.0);
    QCOMPARE(s.dateAcompte, stockee.dateAcompte);
    QCOMPARE(s.montant, 650.0);
}

void NouvelleFactureFormTest::enregistrementRefuse()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"));
    auto f = b.form();
    f->setGiteID(g->giteID());
    f->setMontant(QStringLiteral("100"));

    // The action refuses: the form keeps its values and may try again.
    b.accepter = false;
    // A refusal by the action must leave the form open for another try; marking it as saved here
    // would make the second call below fail.
    QVERIFY(!f->enregistrer());
    QVERIFY(!f->estEnregistree());
    QCOMPARE(f->montant(), QStringLiteral("100"));
    b.accepter = true;
    QVERIFY(f->enregistrer());
    // The action records an invoice before it answers, so the refused attempt counts too: two
    // calls, two entries.
    QCOMPARE(b.recues.size(), 2);

    // The store refuses: "Enregistrement impossible" with the reason, nothing added.
    b.retirerDossier();
    // This goes straight to the store, without the form, using the invoice from the first attempt.
    // With its folder gone the store can't write, and the failure is reported in an alert.
    QVERIFY(!enregistrementfacture::ajouter(*b.factures, b.recues.first()));
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(!b.alertes.alertsShown[0].text.isEmpty());
    // The list in memory must be empty as well; an invoice kept there but not on disk would vanish
    // at the next start.
    QVERIFY(b.factures->factures().isEmpty());
    b.rendreDossier();
    // The same invoice goes in once the folder is back, so the failed attempt left nothing behind
    // that would block it. The alert count stays at 1 because a success shows none.
    QVERIFY(enregistrementfacture::ajouter(*b.factures, b.recues.first()));
    QCOMPARE(b.factures->factures().size(), 1);
    QCOMPARE(b.alertes.alertsShown.size(), 1);
}

// Must stay after the class, as must the moc include below, which supplies the code that Q_OBJECT
// declares.
TAVRONIK_TEST_MAIN_GUILESS(NouvelleFactureFormTest)
#include "tst_nouvellefactureform.moc"
