/*
 * Checks how amounts are rounded, written in French and added up by currency. Two roundings exist
 * side by side: arrondiAuCentime sends halves away from zero, while formaterMontantDevise and
 * formaterMontant send them to the even digit, so 0.125 becomes 0.13 as a number and 0,12 as a
 * text. totalMultiDevises adds the amounts of each currency, puts the sums in the order of
 * trierDevises and writes them like formaterMontantDevise. The formatter cache and the numeric
 * locale belong to the whole process and outlive a single test.
 */
#include "TestMain.h"

#include "rules/Arrondi.h"
#include "rules/Devises.h"
#include "rules/TexteMontant.h"

#include <clocale>
#include <cmath>

// The CLDR spaces of French money texts.
#define NNBSP "\u202F"
// NNBSP separates the thousands and NBSP precedes the symbol. Both must stay string literals, not
// constants, because the compiler joins them with their neighbours: "1" NNBSP "234,50" NBSP "€" is
// one literal inside QStringLiteral.
#define NBSP "\u00A0"

using namespace arrondi;
using namespace devises;
using namespace textemontant;

class MontantsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moneyText_data();
    void moneyText();
    void moneyTextWithoutFormatterFallsBackToPoint();
    void oneFormatterPerCurrencyAndDecimals();
    void amountText_data();
    void amountText();
    void roundingToTheCent_data();
    void roundingToTheCent();
    void multiCurrencyTotal_data();
    void multiCurrencyTotal();
    void currencyOrder();
    void textsIgnoreTheProcessLocale();
};

void MontantsTest::moneyText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("zéro") << "EUR" << 2 << 0.0 << QStringLiteral("0,00" NBSP "€");
    QTest::newRow("milliers") << "EUR" << 2 << 1234.5 << QStringLiteral("1" NNBSP "234,50" NBSP "€");
    QTest::newRow("mille") << "EUR" << 2 << 1000.0 << QStringLiteral("1" NNBSP "000,00" NBSP "€");
    QTest::newRow("millions") << "EUR" << 2 << 1234567.891 << QStringLiteral("1" NNBSP "234" NNBSP "567,89" NBSP "€");
    // Half to even on the shortest decimal writing, not on the binary value:
    // 2.675 is 2.67499999… in binary, written 2.675, rounded to 2,68.
    QTest::newRow("demi pair bas") << "EUR" << 2 << 0.125 << QStringLiteral("0,12" NBSP "€");
    QTest::newRow("demi pair haut") << "EUR" << 2 << 0.135 << QStringLiteral("0,14" NBSP "€");
    QTest::newRow("écriture décimale") << "EUR" << 2 << 2.675 << QStringLiteral("2,68" NBSP "€");
    QTest::newRow("négatif") << "EUR" << 2 << -1234.5 << QStringLiteral("-1" NNBSP "234,50" NBSP "€");
    QTest::newRow("sans décimale") << "EUR" << 0 << 1234.6 << QStringLiteral("1" NNBSP "235" NBSP "€");
    QTest::newRow("sans décimale demi pair") << "EUR" << 0 << 2.5 << QStringLiteral("2" NBSP "€");
    QTest::newRow("sans décimale demi impair") << "EUR" << 0 << 3.5 << QStringLiteral("4" NBSP "€");
    QTest::newRow("dollar canadien") << "CAD" << 2 << 80.0 << QStringLiteral("80,00" NBSP "$CA");
    QTest::newRow("dollar canadien milliers") << "CAD" << 2 << 1234.5 << QStringLiteral("1" NNBSP "234,50" NBSP "$CA");
    // Halves go to the even digit without decimals too: 31.5 gives 32, and 2.5 above gives 2.
    QTest::newRow("dollar canadien sans décimale") << "CAD" << 0 << 31.5 << QStringLiteral("32" NBSP "$CA");
    QTest::newRow("franc suisse") << "CHF" << 2 << 12.5 << QStringLiteral("12,50" NBSP "CHF");
    QTest::newRow("franc suisse sans décimale") << "CHF" << 0 << 1000.0 << QStringLiteral("1" NNBSP "000" NBSP "CHF");
    QTest::newRow("autre devise") << "USD" << 2 << 5.0 << QStringLiteral("5,00" NBSP "$US");
}

void MontantsTest::moneyText()
{
    QFETCH(QString, code);
    QFETCH(int, decimales);
    QFETCH(double, montant);
    QFETCH(QString, attendu);
    QCOMPARE(formaterMontantDevise(code, decimales, montant), attendu);
}

// Without a formatter the text has a point, no thousands separator and the code as given in place
// of a symbol, but it keeps the requested number of decimals. symboleDevise is separate: it writes
// the Canadian dollar differently from the formatted amounts, and gives back the code JPY as it
// is.
void MontantsTest::moneyTextWithoutFormatterFallsBackToPoint()
{
    // ICU refuses a code that is not three letters.
    QCOMPARE(formaterMontantDevise(QStringLiteral("EURO"), 2, 1234.5), QStringLiteral("1234.50 EURO"));
    QCOMPARE(formaterMontantDevise(QStringLiteral("E"), 0, 7.0), QStringLiteral("7 E"));
    QCOMPARE(symboleDevise(QStringLiteral("EUR")), QStringLiteral("€"));
    QCOMPARE(symboleDevise(QStringLiteral("CHF")), QStringLiteral("CHF"));
    QCOMPARE(symboleDevise(QStringLiteral("CAD")), QStringLiteral("$ CA"));
    QCOMPARE(symboleDevise(QStringLiteral("JPY")), QStringLiteral("JPY"));
}

// The cache may already hold formatters from earlier tests, so only the growth is measured. GBP
// must not appear in tests that run before this one, or its formatter would exist already and the
// count would not rise.
void MontantsTest::oneFormatterPerCurrencyAndDecimals()
{
    const std::size_t avant = nombreFormateursEnCache();
    formaterMontantDevise(QStringLiteral("GBP"), 2, 1);
    formaterMontantDevise(QStringLiteral("GBP"), 2, 2);
    QCOMPARE(nombreFormateursEnCache(), avant + 1);
    formaterMontantDevise(QStringLiteral("GBP"), 0, 3);
    QCOMPARE(nombreFormateursEnCache(), avant + 2);
    // Each keeps its own decimals once both exist.
    QCOMPARE(formaterMontantDevise(QStringLiteral("GBP"), 2, 1.5), QStringLiteral("1,50" NBSP "£GB"));
    QCOMPARE(formaterMontantDevise(QStringLiteral("GBP"), 0, 1.5), QStringLiteral("2" NBSP "£GB"));
}

// Writes at most two decimals, drops the zeros at the end and never groups the thousands in these
// rows, unlike the money texts: 1234.5 gives "1234,5". Halves go to the even digit, so 0.125 gives
// "0,12".
void MontantsTest::amountText_data()
{
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("entier") << 10.0 << "10";
    QTest::newRow("entier en double") << 12.0 << "12";
    QTest::newRow("zéro") << 0.0 << "0";
    QTest::newRow("une décimale") << 3.5 << "3,5";
    QTest::newRow("taux suisse") << 3.8 << "3,8";
    QTest::newRow("sans séparateur de milliers") << 1234.56 << "1234,56";
    QTest::newRow("milliers une décimale") << 1234.5 << "1234,5";
    QTest::newRow("million") << 1000000.0 << "1000000";
    QTest::newRow("demi pair") << 0.125 << "0,12";
    QTest::newRow("TVQ") << 9.975 << "9,98";
    QTest::newRow("négatif") << -2.5 << "-2,5";
}

void MontantsTest::amountText()
{
    QFETCH(double, montant);
    QFETCH(QString, attendu);
    QCOMPARE(formaterMontant(montant), attendu);
}

// Halves go away from zero on both sides. The value is multiplied by 100 before rounding, so the
// product decides and not the decimal writing: 8.325 falls just under 832.5 and gives 8.32, while
// 2.675 reaches 267.5 and gives 2.68.
void MontantsTest::roundingToTheCent_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<double>("attendu");
    QTest::newRow("demi vers le haut") << 0.125 << 0.13;
    QTest::newRow("demi négatif loin de zéro") << -0.125 << -0.13;
    // 1.005 × 100 is 100.49999999999999: rounding works on the double as computed.
    QTest::newRow("1.005") << 1.005 << 1.0;
    QTest::newRow("8.325") << 8.325 << 8.32;
    QTest::newRow("2.675") << 2.675 << 2.68;
    QTest::newRow("un demi-centime") << 0.005 << 0.01;
    QTest::newRow("déjà au centime") << 98.18 << 98.18;
    QTest::newRow("entier") << 10.0 << 10.0;
    QTest::newRow("quotient") << 108 / 1.1 << 98.18;
}

void MontantsTest::roundingToTheCent()
{
    QFETCH(double, valeur);
    QFETCH(double, attendu);
    QCOMPARE(arrondiAuCentime(valeur), attendu);
}

// Amounts are grouped by currency whatever their order in the list: 10 and 2.5 in CHF become 12,50
// after the euros, although CHF comes first. An empty list gives zero euros, not an empty text.
void MontantsTest::multiCurrencyTotal_data()
{
    QTest::addColumn<QList<MontantDevise>>("montants");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("vide") << QList<MontantDevise>{} << QStringLiteral("0,00" NBSP "€");
    QTest::newRow("deux devises") << QList<MontantDevise>{{"CHF", 10}, {"EUR", 5}, {"CHF", 2.5}}
                                  << QStringLiteral("5,00" NBSP "€ · 12,50" NBSP "CHF");
    // A currency whose amounts cancel out stays in the text with 0,00.
    QTest::newRow("somme nulle écrite") << QList<MontantDevise>{{"CAD", 20}, {"CAD", -20}, {"EUR", 1250}}
                                        << QStringLiteral("1" NNBSP "250,00" NBSP "€ · 0,00" NBSP "$CA");
    QTest::newRow("autres devises après") << QList<MontantDevise>{{"USD", 1}, {"CAD", 2}, {"EUR", 3}}
                                          << QStringLiteral("3,00" NBSP "€ · 2,00" NBSP "$CA · 1,00" NBSP "$US");
    // Negative zero must not be written with a minus sign.
    QTest::newRow("moins zéro") << QList<MontantDevise>{{"EUR", -0.0}} << QStringLiteral("0,00" NBSP "€");
}

void MontantsTest::multiCurrencyTotal()
{
    QFETCH(QList<MontantDevise>, montants);
    QFETCH(QString, attendu);
    QCOMPARE(totalMultiDevises(montants), attendu);
}

// EUR, CHF and CAD come first in that order, then the other codes alphabetically; this is why CAD
// precedes AUD. A code is not before itself, as a sorting predicate requires.
void MontantsTest::currencyOrder()
{
    QStringList codes = {"USD", "CAD", "AUD", "EUR", "CHF"};
    trierDevises(codes);
    QCOMPARE(codes, (QStringList{"EUR", "CHF", "CAD", "AUD", "USD"}));
    QVERIFY(ordreDevises("EUR", "CHF"));
    QVERIFY(!ordreDevises("CHF", "EUR"));
    QVERIFY(!ordreDevises("EUR", "EUR"));
    QVERIFY(ordreDevises("CAD", "AUD"));
    QVERIFY(ordreDevises("AUD", "USD"));
}

void MontantsTest::textsIgnoreTheProcessLocale()
{
    // The application takes LC_NUMERIC from the environment: a French one
    // must not turn the fallback's decimal point into a comma.
    const char* ancienne = std::setlocale(LC_NUMERIC, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    const QByteArray sauvegarde = ancienne ? QByteArray(ancienne) : QByteArray("C");
    // German is tried only when French is not installed. A failed setlocale changes nothing, so
    // the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no locale with a decimal comma is installed");
    const QString repli = formaterMontantDevise(QStringLiteral("EURO"), 2, 1234.5);
    const QString texte = formaterMontant(3.5);
    // The locale is restored before the checks, because a failing QCOMPARE leaves the function at
    // once and the following tests would run with a decimal comma.
    std::setlocale(LC_NUMERIC, sauvegarde.constData());
    QCOMPARE(repli, QStringLiteral("1234.50 EURO"));
    QCOMPARE(texte, QStringLiteral("3,5"));
}

TAVRONIK_TEST_MAIN_GUILESS(MontantsTest)
#include "tst_montants.moc"
