/*
 * Checks, with Qt data tables, the text shown for an amount and the number read back from typed
 * text. Each _data method declares columns that the test of the same name fetches by name and
 * type, so the two must be changed together. An empty optional means refused text, which is not
 * the same as zero. The locale test changes process-wide C library state and restores it after its
 * loop.
 */
#include "TestMain.h"

#include "stays/form/FormateurMontants.h"

#include <climits>
#include <clocale>
#include <optional>

// Table columns and QFETCH carry values through Qt's meta-type system, which these two
// declarations make the optional types known to.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<int>)

// The amount fields of the reservation form: the text they show and what
// they read from what the owner types.
class FormateurMontantsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldText_data();
    void fieldText();
    void typedAmount_data();
    void typedAmount();
    void typedAmountIgnoresTheProcessLocale();
    void typedCount_data();
    void typedCount();
};

void FormateurMontantsTest::fieldText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero shows nothing") << 0.0 << QString();
    // -0.0 == 0.0 in floating point, so the sign bit must not bring out a "-0,00".
    QTest::newRow("negative zero too") << -0.0 << QString();
    QTest::newRow("two decimals") << 12.5 << QStringLiteral("12,50");
    // Thousands are grouped with U+202F, the narrow no-break space, and the decimal mark is a
    // comma.
    QTest::newRow("thousands") << 1234.5 << QStringLiteral("1\u202F234,50");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral("1\u202F234\u202F567,89");
    QTest::newRow("negative") << -10.0 << QStringLiteral("-10,00");
    QTest::newRow("negative thousands") << -1500.0 << QStringLiteral("-1\u202F500,00");
    // Blanking looks at the amount before rounding: 0.001 is not zero, so it is formatted, and two
    // decimals give "0,00".
    QTest::newRow("below a cent") << 0.001 << QStringLiteral("0,00");
}

void FormateurMontantsTest::fieldText()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(formateurmontants::texteChampMontant(amount), text);
}

void FormateurMontantsTest::typedAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("amount");
    // An optional without a value, shared by the rows whose text must be rejected.
    const std::optional<double> refused;
    QTest::newRow("comma") << QStringLiteral("12,5") << std::optional(12.5);
    QTest::newRow("point") << QStringLiteral("12.5") << std::optional(12.5);
    // Reading does not round to cents, although the field text shows two decimals.
    QTest::newRow("three decimals kept") << QStringLiteral("500,003") << std::optional(500.003);
    QTest::newRow("narrow no-break grouping") << QStringLiteral("1\u202F234,50") << std::optional(1234.5);
    QTest::newRow("no-break grouping") << QStringLiteral("1\u00A0234,50") << std::optional(1234.5);
    QTest::newRow("space grouping") << QStringLiteral("1 234 567") << std::optional(1234567.0);
    // With both marks present, the last one is the decimal mark and the other groups thousands.
    // "1.234,50" and "1,234.50" both give 1234.5.
    QTest::newRow("point grouping, comma decimal") << QStringLiteral("1.234,50") << std::optional(1234.5);
    QTest::newRow("comma grouping, point decimal") << QStringLiteral("1,234.50") << std::optional(1234.5);
    // A number has one decimal mark at most, so a repeated point can only be grouping: 1234567.
    QTest::newRow("repeated point groups") << QStringLiteral("1.234.567") << std::optional(1234567.0);
    QTest::newRow("spaces around") << QStringLiteral("  42 ") << std::optional(42.0);
    QTest::newRow("minus") << QStringLiteral("-10") << std::optional(-10.0);
    QTest::newRow("minus sign") << QStringLiteral("\u221210,5") << std::optional(-10.5);
    QTest::newRow("plus") << QStringLiteral("+3") << std::optional(3.0);
    // One side of the decimal mark may be missing, but not both: "12," is 12, ",5" is 0.5 and ","
    // is refused.
    QTest::newRow("trailing comma") << QStringLiteral("12,") << std::optional(12.0);
    QTest::newRow("leading comma") << QStringLiteral(",5") << std::optional(0.5);
    QTest::newRow("euro after") << QStringLiteral("1 234,50 €") << std::optional(1234.5);
    QTest::newRow("money text CAD") << QStringLiteral("80,00\u00A0$CA") << std::optional(80.0);
    QTest::newRow("CHF before") << QStringLiteral("CHF 12,5") << std::optional(12.5);
    QTest::newRow("dollar before") << QStringLiteral("$12") << std::optional(12.0);
    // Blank text reads as zero, which matches the empty text shown for zero. typedCount refuses
    // empty text instead.
    QTest::newRow("empty is zero") << QString() << std::optional(0.0);
    QTest::newRow("blank is zero") << QStringLiteral("   ") << std::optional(0.0);
    QTest::newRow("just below the limit") << QStringLiteral("999999999999,99") << std::optional(999999999999.99);
    // The bound applies to the value rounded to cents: 999999999999,99 passes, while
    // 999999999999,999 rounds to 1000000000000, which is itself refused.
    QTest::newRow("rounds to the limit") << QStringLiteral("999 999 999 999,999") << refused;
    QTest::newRow("letters") << QStringLiteral("abc") << refused;
    QTest::newRow("digits and letters") << QStringLiteral("12a") << refused;
    QTest::newRow("doubled comma") << QStringLiteral("12,,5") << refused;
    // A group after a space needs three digits, so "1 2" is not read as 12.
    QTest::newRow("short group") << QStringLiteral("1 2") << refused;
    QTest::newRow("grouping after decimals") << QStringLiteral("1,234 567") << refused;
    // The exponent, "inf" and "nan" are forms that C number parsers such as strtod accept, so they
    // need rows of their own.
    QTest::newRow("exponent") << QStringLiteral("1e5") << refused;
    QTest::newRow("infinity") << QStringLiteral("inf") << refused;
    QTest::newRow("not a number") << QStringLiteral("nan") << refused;
    QTest::newRow("sign alone") << QStringLiteral("-") << refused;
    QTest::newRow("separator alone") << QStringLiteral(",") << refused;
    QTest::newRow("two signs") << QStringLiteral("--5") << refused;
    QTest::newRow("a trillion") << QStringLiteral("1000000000000") << refused;
    // 400 digits exceed the range of a double, about 1.8e308; the result must be a refusal and not
    // infinity.
    QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9')) << refused;
}

void FormateurMontantsTest::typedAmount()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, amount);
    const std::optional<double> read = formateurmontants::lireMontantSouple(typed);
    // QCOMPARE leaves the function on a mismatch, so past this line both optionals hold a value or
    // neither does, and *read can be dereferenced whenever amount has one.
    QCOMPARE(read.has_value(), amount.has_value());
    if (amount)
        QCOMPARE(*read, *amount);
}

void FormateurMontantsTest::typedAmountIgnoresTheProcessLocale()
{
    // A locale with a decimal comma in the C library changes nothing.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string behind the returned
    // pointer.
    const std::string saved = before ? before : "C";
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        // setlocale returns null and changes nothing when the system lacks that locale, which is
        // then skipped.
        if (!std::setlocale(LC_NUMERIC, name))
            continue;
        QCOMPARE(formateurmontants::lireMontantSouple(QStringLiteral("12.5")), std::optional(12.5));
        QCOMPARE(formateurmontants::lireMontantSouple(QStringLiteral("12,5")), std::optional(12.5));
        QCOMPARE(formateurmontants::texteChampMontant(1234.5), QStringLiteral("1\u202F234,50"));
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

void FormateurMontantsTest::typedCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<int>>("count");
    QTest::newRow("digits") << QStringLiteral("3") << std::optional(3);
    QTest::newRow("spaces") << QStringLiteral(" 12 ") << std::optional(12);
    QTest::newRow("negative") << QStringLiteral("-3") << std::optional(-3);
    QTest::newRow("leading zeros") << QStringLiteral("0004") << std::optional(4);
    // Counts out of range are clamped, not refused as large amounts are: 99999999999 gives INT_MAX
    // and its negative gives INT_MIN.
    QTest::newRow("beyond int") << QStringLiteral("99999999999") << std::optional(INT_MAX);
    QTest::newRow("far below int") << QStringLiteral("-99999999999") << std::optional(INT_MIN);
    QTest::newRow("decimal") << QStringLiteral("3,5") << std::optional<int>();
    QTest::newRow("letters") << QStringLiteral("deux") << std::optional<int>();
    QTest::newRow("empty") << QString() << std::optional<int>();
}

void FormateurMontantsTest::typedCount()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<int>, count);
    // Optionals are compared whole: two empty ones are equal, and an empty one never equals a
    // number.
    QCOMPARE(formateurmontants::lireEntierSaisi(typed), count);
}

TAVRONIK_TEST_MAIN_GUILESS(FormateurMontantsTest)
#include "tst_formateurmontants.moc"
