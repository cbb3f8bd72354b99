/*
 * Runs the shared text and rule functions on tables of inputs and expected results, and checks
 * related functions against each other: a date against its instant, a comparison against its sort
 * key, a cut by bytes against a cut by count. The date rows pass a Forme through texte(), which
 * picks the function to call. initTestCase() must come first, since it fixes the locale of the
 * process and requires the Paris time zone on which the expected dates rest. The payment tests
 * hold a SourcesSandbox while they read or write the list of booking sources.
 */
#include "SourcesSandbox.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "rules/CollationNoms.h"
#include "rules/DatesFrancaises.h"
#include "rules/Graphemes.h"
#include "rules/PaysHebergement.h"
#include "rules/RegleSejour.h"

#include <QFile>
#include <QLocale>

#include <clocale>

// The shared texts and rules the feature pages stand on: French dates,
// the file-browser order of names, characters as a reader sees them, the
// guest's display name and the payment rules of the reminders.
class RulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dateTexts_data();
    void dateTexts();
    void monthNames_data();
    void monthNames();
    void capitalisedWords_data();
    void capitalisedWords();
    void numericCollation_data();
    void numericCollation();
    void numericSortIsStable();
    void graphemes_data();
    void graphemes();
    void graphemeBoundaries();
    void countryLabels_data();
    void countryLabels();
    void guestDisplayName_data();
    void guestDisplayName();
    void paymentRules_data();
    void paymentRules();
    void paymentRulesOfPayingPlatform();

private:
    // Shared by all tests of the class: rows insert their own reservations and clients and work
    // only through the pointers they get back.
    TestStore m_store;
};

// Qt Test recognises this name and runs the slot once before the others; if a check in it fails,
// the test functions are not run.
void RulesTest::initTestCase()
{
    // What the owner's session may say must not show in the texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // With English and "C" as defaults, a function that took its month names from the process
    // would write "January" and fail the French rows.
    std::setlocale(LC_ALL, "C");
    // The zone has to be set before the program starts. The rows that begin from a UTC instant are
    // true for Paris only, so a wrong zone stops the run here instead of failing them one by one.
    QCOMPARE(QString::fromLocal8Bit(qgetenv("TZ")), QStringLiteral("Europe/Paris"));
}

// Names the formatting function a row is meant for, so that one table can cover them all. A new
// value needs a case in both overloads of texte(), or it ends in their fallback pattern.
enum class Forme
{
    numerique,
    numeriqueCourte,
    longue,
    moyenne,
    jourSemaineEtDate,
    jourMois,
    moisAnnee,
    dateHeureMoyenne,
    motif
};
// Test columns carry their values through Qt's metatype system, and this makes Forme known to it.
// The macro specialises a Qt template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Forme)

namespace {

// Gives a fixed instant, whose day in Paris may be the next one. The rows around midnight and the
// clock changes use it.
QDateTime utc(int annee, int mois, int jour, int heure, int minute)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute), Qt::UTC);
}

// Gives a wall-clock time in the zone of the process. Left at its default of midnight, it also
// makes dateTexts() check the row through the QDate functions.
QDateTime local(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute));
}

// Calls the QDateTime function that belongs to the form. The switch has no default, so a compiler
// that warns about unhandled enum values can point to a missing case.
QString texte(Forme forme, const QDateTime& instant)
{
    switch (forme) {
    case Forme::numerique:
        return datesfrancaises::numerique(instant);
    case Forme::numeriqueCourte:
        return datesfrancaises::numeriqueCourte(instant);
    case Forme::longue:
        return datesfrancaises::longue(instant);
    case Forme::moyenne:
        return datesfrancaises::moyenne(instant);
    case Forme::jourSemaineEtDate:
        return datesfrancaises::jourSemaineEtDate(instant);
    case Forme::jourMois:
        return datesfrancaises::jourMois(instant);
    case Forme::moisAnnee:
        return datesfrancaises::moisAnnee(instant);
    case Forme::dateHeureMoyenne:
        return datesfrancaises::dateHeureMoyenne(instant);
    // Leaves the switch for the pattern after it, which stands for any free pattern.
    case Forme::motif:
        break;
    }
    // The quotes in 'à' mark literal text, so the letter is copied and not read as a pattern
    // field.
    return datesfrancaises::formater(instant, u"EEEE d MMMM yyyy 'à' HH:mm");
}

// The same choice for a plain date. dateHeureMoyenne has no call of its own here and shares the
// fallback pattern with motif, so its result is not the medium form.
QString texte(Forme forme, const QDate& date)
{
    switch (forme) {
    case Forme::numerique:
        return datesfrancaises::numerique(date);
    case Forme::numeriqueCourte:
        return datesfrancaises::numeriqueCourte(date);
    case Forme::longue:
        return datesfrancaises::longue(date);
    case Forme::moyenne:
        return datesfrancaises::moyenne(date);
    case Forme::jourSemaineEtDate:
        return datesfrancaises::jourSemaineEtDate(date);
    case Forme::jourMois:
        return datesfrancaises::jourMois(date);
    case Forme::moisAnnee:
        return datesfrancaises::moisAnnee(date);
    case Forme::dateHeureMoyenne:
    case Forme::motif:
        break;
    }
    // A date has no time of day; HH:mm is expected to come out as 00:00, as the row for the year
    // 1500 shows.
    return datesfrancaises::formater(date, u"EEEE d MMMM yyyy 'à' HH:mm");
}

} // namespace

void RulesTest::dateTexts_data()
{
    QTest::addColumn<Forme>("forme");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("attendu");
    using F = Forme;
    QTest::newRow("dd/MM/yyyy") << F::numerique << local(2025, 3, 5, 14, 0) << "05/03/2025";
    QTest::newRow("dd/MM/yy") << F::numeriqueCourte << local(2025, 3, 5, 14, 0) << "05/03/25";
    QTest::newRow("d MMMM yyyy") << F::longue << local(2025, 7, 5) << "5 juillet 2025";
    QTest::newRow("d MMMM yyyy août") << F::longue << local(2025, 8, 1) << QStringLiteral("1 août 2025");
    QTest::newRow("d MMM yyyy janvier") << F::moyenne << local(2025, 1, 15) << "15 janv. 2025";
    QTest::newRow("d MMM yyyy février") << F::moyenne << local(2025, 2, 3) << QStringLiteral("3 févr. 2025");
    // "mai" is already short and takes no full stop, unlike "janv.", "févr." and "déc.".
    QTest::newRow("d MMM yyyy mai") << F::moyenne << local(2025, 5, 3) << "3 mai 2025";
    QTest::newRow("d MMM yyyy décembre") << F::moyenne << local(2025, 12, 24) << QStringLiteral("24 déc. 2025");
    QTest::newRow("EEEE d MMMM") << F::jourSemaineEtDate << local(2025, 7, 15) << "mardi 15 juillet";
    QTest::newRow("d MMM") << F::jourMois << local(2025, 1, 15) << "15 janv.";
    // The month standing alone with its year gets a capital, while inside a full date it stays in
    // lower case.
    QTest::newRow("LLLL yyyy capitalised") << F::moisAnnee << local(2025, 1, 15) << "Janvier 2025";
    QTest::newRow("LLLL yyyy août") << F::moisAnnee << local(2025, 8, 31) << QStringLiteral("Août 2025");
    QTest::newRow("medium date and time")
        << F::dateHeureMoyenne << local(2025, 1, 15, 14, 30) << "15 janv. 2025, 14:30";
    QTest::newRow("any pattern") << F::motif << local(2025, 7, 15, 9, 5)
                                 << QStringLiteral("mardi 15 juillet 2025 à 09:05");
    // Local time of the machine's zone (Europe/Paris), not UTC.
    QTest::newRow("new year in Paris, still 31 in UTC") << F::moyenne << utc(2025, 12, 31, 23, 30) << "1 janv. 2026";
    // 23:30 UTC is 00:30 on 1 January in Paris, so month and year both move on.
    QTest::newRow("month of the local day") << F::moisAnnee << utc(2025, 12, 31, 23, 30) << "Janvier 2026";
    // Clocks forward on 30 March 2025 at 02:00, back on 26 October at 03:00.
    QTest::newRow("spring, before the change") << F::numerique << utc(2025, 3, 30, 0, 59) << "30/03/2025";
    // Paris is two hours ahead after the change: 21:59 UTC is 23:59, and 22:00 UTC in the next row
    // is already midnight of the 31st.
    QTest::newRow("spring, last hour of the day")
        << F::motif << utc(2025, 3, 30, 21, 59) << QStringLiteral("dimanche 30 mars 2025 à 23:59");
    QTest::newRow("spring, next day at once") << F::numerique << utc(2025, 3, 30, 22, 0) << "31/03/2025";
    QTest::newRow("spring, local midnight") << F::longue << local(2025, 3, 30) << "30 mars 2025";
    // Summer time still holds at this point, so 22:00 UTC on the 25th is 00:00 on the 26th.
    QTest::newRow("autumn, first hour of the day") << F::numerique << utc(2025, 10, 25, 22, 0) << "26/10/2025";
    // 02:30 occurs twice that night, at 00:30 UTC and again at 01:30 UTC. This is the second pass,
    // one hour ahead of UTC.
    QTest::newRow("autumn, repeated hour")
        << F::motif << utc(2025, 10, 26, 1, 30) << QStringLiteral("dimanche 26 octobre 2025 à 02:30");
    // Now only one hour ahead: 22:59 UTC is 23:59, and the 27th begins at 23:00 UTC. The day
    // lasted 25 hours.
    QTest::newRow("autumn, last minute of the day") << F::numerique << utc(2025, 10, 26, 22, 59) << "26/10/2025";
    QTest::newRow("autumn, next day") << F::numerique << utc(2025, 10, 26, 23, 0) << "27/10/2025";
    // The Gregorian calendar repeats every 400 years, so 1 March 1500 falls on a Thursday like 1
    // March 1900. The Julian calendar would make it a Sunday.
    QTest::newRow("Gregorian before 1582")
        << F::motif << local(1500, 3, 1) << QStringLiteral("jeudi 1 mars 1500 à 00:00");
    // An invalid date gives an empty text, not a placeholder.
    QTest::newRow("invalid") << F::longue << QDateTime() << "";
}

// Formats the instant, then formats its bare date as well if the row is a local midnight, and
// expects the same text. dateHeureMoyenne is kept out of this second check because texte() answers
// it with the free pattern for a QDate.
void RulesTest::dateTexts()
{
    QFETCH(Forme, forme);
    QFETCH(QDateTime, instant);
    QFETCH(QString, attendu);
    QCOMPARE(texte(forme, instant), attendu);
    // A calendar date is written as it is, whatever the zone.
    if (instant.timeSpec() == Qt::LocalTime && instant.time() == QTime(0, 0) && forme != Forme::dateHeureMoyenne)
        QCOMPARE(texte(forme, instant.date()), attendu);
}

void RulesTest::monthNames_data()
{
    QTest::addColumn<int>("mois");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("moisAnnee");
    QTest::newRow("janvier") << 1 << "janvier"
                             << "Janvier 2025";
    QTest::newRow("février") << 2 << QStringLiteral("février") << QStringLiteral("Février 2025");
    QTest::newRow("août") << 8 << QStringLiteral("août") << QStringLiteral("Août 2025");
    QTest::newRow("décembre") << 12 << QStringLiteral("décembre") << QStringLiteral("Décembre 2025");
    // Months run from 1 to 12. Outside that range both functions give an empty text, so moisAnnee
    // must not return a lone year.
    QTest::newRow("0") << 0 << ""
                       << "";
    QTest::newRow("13") << 13 << ""
                        << "";
}

void RulesTest::monthNames()
{
    QFETCH(int, mois);
    QFETCH(QString, nom);
    QFETCH(QString, moisAnnee);
    QCOMPARE(datesfrancaises::nomMois(mois), nom);
    // This overload takes year and month as numbers, with no date and hence no time zone involved.
    QCOMPARE(datesfrancaises::moisAnnee(2025, mois), moisAnnee);
}

void RulesTest::capitalisedWords_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("month and year") << "mars 2025"
                                    << "Mars 2025";
    QTest::newRow("accented") << QStringLiteral("été indien") << QStringLiteral("Été Indien");
    // Only the first letter of a word changes; the others keep their case, so "mARS" becomes
    // "MARS" and not "Mars".
    QTest::newRow("rest unchanged") << "mARS"
                                    << "MARS";
    QTest::newRow("spaces kept") << " a  b"
                                 << " A  B";
    // U+10428 takes two UTF-16 code units. Raising the case of a single QChar would leave it as it
    // is, so the function has to work on whole code points.
    QTest::newRow("astral letter") << QStringLiteral("\U00010428x") << QStringLiteral("\U00010400x");
    QTest::newRow("empty") << ""
                           << "";
}

void RulesTest::capitalisedWords()
{
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(datesfrancaises::capitaliserMots(texte), attendu);
}

// Digits compare by their value, and letters first by their base letter; accent, case and Unicode
// form settle what is still equal. The texts in an expected order must all differ, because the
// pairwise check in numericCollation() asks for a strict order.
void RulesTest::numericCollation_data()
{
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QStringList>("ordre");
    QTest::newRow("accommodation menu") << QStringList{QStringLiteral("Gîte 10"), QStringLiteral("gîte 2"), "Abri", ""}
                                        << QStringList{"", "Abri", QStringLiteral("gîte 2"), QStringLiteral("Gîte 10")};
    QTest::newRow("documents") << QStringList{"Facture 10.pdf", "Facture 2.pdf"}
                               << QStringList{"Facture 2.pdf", "Facture 10.pdf"};
    QTest::newRow("runs of digits") << QStringList{"Photo 100", "photo 11", "Photo 9", "Photo 10"}
                                    << QStringList{"Photo 9", "Photo 10", "photo 11", "Photo 100"};
    // "Écurie" comes before "etable" because c precedes t; the accent would count only if the
    // letters were the same, as with "e" and "é".
    QTest::newRow("accents count after letters")
        << QStringList{"f", QStringLiteral("é"), "e", QStringLiteral("Écurie"), "etable"}
        << QStringList{"e", QStringLiteral("é"), QStringLiteral("Écurie"), "etable", "f"};
    QTest::newRow("case only: a fixed order") << QStringList{QStringLiteral("Gîte 2"), QStringLiteral("gîte 2")}
                                              << QStringList{QStringLiteral("gîte 2"), QStringLiteral("Gîte 2")};
    // The same pair as above in the other starting order: the result must not depend on the input,
    // even for names that differ by case alone.
    QTest::newRow("case only, other way") << QStringList{QStringLiteral("gîte 2"), QStringLiteral("Gîte 2")}
                                          << QStringList{QStringLiteral("gîte 2"), QStringLiteral("Gîte 2")};
    // Both texts look alike and are canonically equivalent, yet they get a fixed order, the
    // decomposed one first, so they do not compare equal.
    QTest::newRow("canonically equivalent: a fixed order")
        << QStringList{QStringLiteral("\u00e9t\u00e9"), QStringLiteral("e\u0301te\u0301")}
        << QStringList{QStringLiteral("e\u0301te\u0301"), QStringLiteral("\u00e9t\u00e9")};
    // "010" and "10" have the same value; the form with the leading zero goes first, and both
    // follow 9.
    QTest::newRow("leading zeros") << QStringList{"Lot 010", "Lot 9", "Lot 10"}
                                   << QStringList{"Lot 9", "Lot 010", "Lot 10"};
}

void RulesTest::numericCollation()
{
    QFETCH(QStringList, noms);
    QFETCH(QStringList, ordre);
    QStringList trie = noms;
    // The second argument extracts the name to sort by; here the element is the name.
    collationnoms::trierNumerique(trie, [](const QString& n) { return n; });
    QCOMPARE(trie, ordre);
    // The comparison and the key agree on every pair, and only the same
    // text compares equal.
    for (qsizetype i = 0; i < ordre.size(); ++i) {
        for (qsizetype j = 0; j < ordre.size(); ++j) {
            // Position in the expected list decides the sign: for i = 0 and j = 2 it is -1, for i
            // = j it is 0.
            const int attendu = i < j ? -1 : (i == j ? 0 : 1);
            const int c = collationnoms::comparerNumerique(ordre[i], ordre[j]);
            // Reduces the result to -1, 0 or 1, since a comparison may return any negative or
            // positive number.
            QCOMPARE((c > 0) - (c < 0), attendu);
            // Comparing the keys as plain bytes must give the same order as comparerNumerique, so
            // that sorting by key and sorting by comparison can replace each other.
            const QByteArray a = collationnoms::cleNumerique(ordre[i]);
            const QByteArray b = collationnoms::cleNumerique(ordre[j]);
            QCOMPARE((a > b) - (a < b), attendu);
        }
    }
}

// Elements with equal names must keep their starting order. The three "a" come out with ranks 1,
// 3, 4 and then the two "b" with 0, 2.
void RulesTest::numericSortIsStable()
{
    struct Element
    {
        QString nom;
        int rang;
    };
    QList<Element> liste{{"b", 0}, {"a", 1}, {"b", 2}, {"a", 3}, {"a", 4}};
    collationnoms::trierNumerique(liste, [](const Element& e) { return e.nom; });
    QList<int> rangs;
    for (const Element& e : liste)
        rangs.append(e.rang);
    // The inner parentheses keep the commas of the list from being read as separate macro
    // arguments.
    QCOMPARE(rangs, (QList<int>{1, 3, 4, 0, 2}));
}

// A row gives a text, its number of characters as a reader counts them, a limit in UTF-8 bytes and
// the longest run of whole characters within that limit.
void RulesTest::graphemes_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("octetsMax");
    QTest::addColumn<QString>("tronque");
    const QString famille = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // 18 bytes
    QTest::newRow("ascii") << "Facture.pdf" << 11 << 7 << "Facture";
    QTest::newRow("combining accent, whole")
        << QStringLiteral("e\u0301te\u0301") << 3 << 7 << QStringLiteral("e\u0301te\u0301");
    // The parts take 3, 1 and 3 bytes. Five bytes have room for the first two, 4 in all, and the
    // last one is dropped whole and not stripped of its accent.
    QTest::newRow("combining accent never split")
        << QStringLiteral("e\u0301te\u0301") << 3 << 5 << QStringLiteral("e\u0301t");
    QTest::newRow("accent alone does not fit") << QStringLiteral("e\u0301") << 1 << 2 << "";
    QTest::newRow("emoji ZWJ sequence is one") << famille + QStringLiteral(" ok") << 4 << 18 << famille;
    // The family needs 18 bytes, so at 17 nothing is left: the cut stops at the first character
    // that does not fit and does not go on to the shorter ones after it.
    QTest::newRow("emoji ZWJ sequence not cut") << famille + QStringLiteral(" ok") << 4 << 17 << "";
    // Regional indicators pair up into flags of 8 bytes each, so 12 bytes hold one flag and not
    // one and a half.
    QTest::newRow("flags") << QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E8\U0001F1ED") << 2 << 12
                           << QStringLiteral("\U0001F1EB\U0001F1F7");
    QTest::newRow("CJK, 3 bytes each") << QStringLiteral("東京都") << 3 << 8 << QStringLiteral("東京");
    QTest::newRow("CJK at the cap") << QStringLiteral("東京都") << 3 << 9 << QStringLiteral("東京都");
    // é takes 2 bytes: 127 of them make 254, and one more would make 256.
    QTest::newRow("255 bytes of é") << QString(300, QChar(0xE9)) << 300 << 255 << QString(127, QChar(0xE9));
    QTest::newRow("CRLF is one") << "a\r\nb" << 3 << 3 << "a\r\n";
    // The expected cut means that an unpaired surrogate counts for 3 bytes, as together with "a"
    // it would need 4.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("a") << 2 << 3 << QString(QChar(0xD800));
    QTest::newRow("empty") << "" << 0 << 255 << "";
    QTest::newRow("no room") << "abc" << 3 << 0 << "";
}

// Checks the count and the cut by bytes first, then uses the list of boundaries to verify the
// functions that cut by count.
void RulesTest::graphemes()
{
    QFETCH(QString, texte);
    QFETCH(int, nombre);
    QFETCH(int, octetsMax);
    QFETCH(QString, tronque);
    QCOMPARE(graphemes::nombre(texte), qsizetype(nombre));
    const QString resultat = graphemes::tronquerOctetsUtf8(texte, octetsMax);
    QCOMPARE(resultat, tronque);
    // The size is compared with that of the encoded file name, so the byte limit can be relied on
    // for names on disk.
    QCOMPARE(graphemes::octetsUtf8(resultat), qsizetype(QFile::encodeName(resultat).size()));
    QVERIFY(QFile::encodeName(resultat).size() <= octetsMax);
    // Cutting by count ends on the same boundaries.
    const QList<qsizetype> limites = graphemes::limites(texte);
    // There is one boundary more than there are characters, as the list holds both the start and
    // the end of the text.
    QCOMPARE(limites.size(), qsizetype(nombre) + 1);
    for (qsizetype n = 0; n <= nombre; ++n)
        QCOMPARE(graphemes::debut(texte, n), texte.left(limites[n]));
    // Asking for more characters than there are gives the whole text.
    QCOMPARE(graphemes::debut(texte, nombre + 5), texte);
    // The test on nombre avoids the index -1 for an empty text, for which sansDernier must return
    // an empty text too.
    QCOMPARE(graphemes::sansDernier(texte), nombre > 0 ? texte.left(limites[nombre - 1]) : QString());
}

void RulesTest::graphemeBoundaries()
{
    const QString texte = QStringLiteral("ae\u0301\U0001F1EB\U0001F1F7z");
    // Boundaries are counted in UTF-16 code units: a takes 1, e with its accent 2, the flag 4 as
    // two surrogate pairs, and z 1.
    QCOMPARE(graphemes::limites(texte), (QList<qsizetype>{0, 1, 3, 7, 8}));
    QCOMPARE(graphemes::premier(texte.mid(1)), QStringLiteral("e\u0301"));
    // Even an empty text has its starting boundary, so the list is never empty.
    QCOMPARE(graphemes::limites(QString()), QList<qsizetype>{0});
    QCOMPARE(graphemes::debut(texte, 0), QString());
    // A negative count is treated like zero.
    QCOMPARE(graphemes::debut(texte, -1), QString());
}

// The country travels as an int, which needs no metatype declaration, and countryLabels() casts it
// back to the enum.
void RulesTest::countryLabels_data()
{
    QTest::addColumn<int>("pays");
    QTest::addColumn<QString>("identifiant");
    QTest::addColumn<QString>("numeroTVA");
    QTest::addColumn<QString>("symbole");
    QTest::addColumn<QString>("taxe");
    using P = PaysHébergement;
    QTest::newRow("france") << int(P::france) << "SIRET" << QStringLiteral("N° TVA intracommunautaire")
                            << QStringLiteral("€") << QStringLiteral("Taxe de séjour");
    QTest::newRow("belgique") << int(P::belgique) << QStringLiteral("N° d'entreprise") << QStringLiteral("N° TVA")
                              << QStringLiteral("€") << QStringLiteral("Taxe de séjour");
    QTest::newRow("suisse") << int(P::suisse) << QStringLiteral("N° IDE") << QStringLiteral("N° TVA (IDE)") << "CHF"
                            << QStringLiteral("Taxe de séjour");
    QTest::newRow("luxembourg") << int(P::luxembourg) << QStringLiteral("N° RCS")
                                << QStringLiteral("N° TVA intracommunautaire") << QStringLiteral("€")
                                << QStringLiteral("Taxe de séjour");
    // The symbol for Québec is "$", whereas reglesejour::devise gives the code "CAD"; Switzerland
    // uses "CHF" for both.
    QTest::newRow("quebec") << int(P::quebec) << "NEQ" << QStringLiteral("N° TPS") << "$"
                            << QStringLiteral("Taxe sur l'hébergement");
}

void RulesTest::countryLabels()
{
    QFETCH(int, pays);
    QFETCH(QString, identifiant);
    QFETCH(QString, numeroTVA);
    QFETCH(QString, symbole);
    QFETCH(QString, taxe);
    const PaysHébergement p(static_cast<PaysHébergement::Cas>(pays));
    QCOMPARE(p.libelleIdentifiantEntreprise(), identifiant);
    QCOMPARE(p.libelleNumeroTVA(), numeroTVA);
    QCOMPARE(p.symboleMonnaie(), symbole);
    QCOMPARE(p.nomTaxeSejour(), taxe);
}

// A linked client comes before the name stored on the stay, which is used when the client's first
// and last names are blank.
void RulesTest::guestDisplayName_data()
{
    QTest::addColumn<bool>("lie");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("voyageur");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("linked guest") << true << QStringLiteral("Élise") << QStringLiteral("O'Brien") << "E. O'Brien"
                                  << QStringLiteral("Élise O'Brien");
    QTest::newRow("last name only") << true << QString() << "Roy"
                                    << "x"
                                    << "Roy";
    // The two names are joined by a space without being trimmed first: "Jean " and "Dupont" give
    // two spaces in the middle.
    QTest::newRow("inner spaces kept") << true << "Jean "
                                       << "Dupont" << QString() << "Jean  Dupont";
    // Trimming applies to the ends of the joined name and covers tabs and no-break spaces, but a
    // final line break stays.
    QTest::newRow("tabs and no-break spaces trimmed, line breaks kept")
        << true << QStringLiteral("\t\u00A0Anna") << "Roy\n"
        << QString() << "Anna Roy\n";
    // The fallback name is returned untouched, with its outer spaces, unlike a name built from the
    // client.
    QTest::newRow("blank guest: the stay's name as stored") << true << QString() << " "
                                                            << " Paul "
                                                            << " Paul ";
    QTest::newRow("blank guest, empty stay name") << true << ""
                                                  << ""
                                                  << ""
                                                  << "";
    QTest::newRow("no guest: the stay's name") << false << QString() << QString() << "Paul"
                                               << "Paul";
    // With neither a client nor a name on the stay, the fixed word "Client" is shown.
    QTest::newRow("no guest, no name") << false << QString() << QString() << QString() << "Client";
}

void RulesTest::guestDisplayName()
{
    QFETCH(bool, lie);
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, voyageur);
    QFETCH(QString, attendu);
    Reservation* r = m_store.context().insert<Reservation>();
    r->setGuestName(voyageur);
    // The client is created only for linked rows; the others check a reservation whose client was
    // never set.
    if (lie) {
        Client* c = m_store.context().insert<Client>();
        c->setFirstName(prenom);
        c->setLastName(nom);
        r->setClient(c);
    }
    QCOMPARE(reglesejour::nomAffichageClient(*r), attendu);
}

// Covers two separate questions: whether a payment is still expected, and how much is left. They
// do not always agree, so neither can be derived from the other.
void RulesTest::paymentRules_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("dateAcompte");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("incomplet");
    QTest::addColumn<double>("reste");
    QTest::newRow("unpaid") << 500.0 << false << 0.0 << false << QStringLiteral("Confirmée") << true << 500.0;
    // A deposit with a date is deducted, 500 - 150 = 350. Without a date, in the next row, the
    // full 500 stays due.
    QTest::newRow("unpaid, deposit received") << 500.0 << false << 150.0 << true << QString() << true << 350.0;
    QTest::newRow("unpaid, deposit not received") << 500.0 << false << 150.0 << false << QString() << true << 500.0;
    // Nothing is left to pay, yet the stay remains incomplete because it has not been marked as
    // paid.
    QTest::newRow("unpaid, deposit equals total: owes 0")
        << 500.0 << false << 500.0 << true << QString() << true << 0.0;
    QTest::newRow("paid, deposit received") << 500.0 << true << 150.0 << true << QString() << false << 0.0;
    QTest::newRow("paid without deposit") << 500.0 << true << 0.0 << false << QString() << false << 0.0;
    // Once the stay is marked as paid, the part still owed is the deposit that never arrived, here
    // 150 and not 500.
    QTest::newRow("paid, deposit never received: owes the deposit")
        << 500.0 << true << 150.0 << false << QString() << true << 150.0;
    // The amount owed is capped by the total: a missing deposit of 150 on a stay of 100 leaves
    // 100.
    QTest::newRow("paid, deposit above the total") << 100.0 << true << 150.0 << false << QString() << true << 100.0;
    QTest::newRow("total 0") << 0.0 << false << 0.0 << false << QString() << false << 0.0;
    QTest::newRow("negative total") << -20.0 << false << 0.0 << false << QString() << false << 0.0;
    // Cancelling stops the reminder but does not change the amount, which still reads 500.
    QTest::newRow("cancelled") << 500.0 << false << 0.0 << false << QStringLiteral("Annulée") << false << 500.0;
    QTest::newRow("cancelled in capitals")
        << 500.0 << false << 0.0 << false << QStringLiteral("ANNULÉE") << false << 500.0;
    // The expected value is the bare subtraction, so the rule must not round to cents on its own.
    QTest::newRow("unrounded") << 100.1 << false << 0.05 << true << QString() << true << 100.1 - 0.05;
}

void RulesTest::paymentRules()
{
    QFETCH(double, total);
    QFETCH(bool, paye);
    QFETCH(double, acompte);
    QFETCH(bool, dateAcompte);
    QFETCH(QString, status);
    QFETCH(bool, incomplet);
    QFETCH(double, reste);
    // Declared before the rules are called and kept until the function returns, since they look up
    // the source in the list of booking sources.
    SourcesSandbox sandbox;
    Reservation* r = m_store.context().insert<Reservation>();
    r->setTotalPrice(total);
    r->setIsPaid(paye);
    r->setMontantAcompte(acompte);
    if (dateAcompte)
        r->setDateAcompte(QDateTime(QDate(2026, 5, 2), QTime(10, 0)));
    r->setStatus(status);
    // "Direct" is not a paying platform, so the results depend on the payment fields and the
    // status alone.
    r->setSource(QStringLiteral("Direct"));
    QCOMPARE(reglesejour::reglementIncomplet(*r), incomplet);
    QCOMPARE(reglesejour::resteAPercevoir(*r), reste);
}

// A stay paid through a platform is never reported as incomplete, although its remaining amount is
// still the full total.
void RulesTest::paymentRulesOfPayingPlatform()
{
    SourcesSandbox sandbox;
    QList<customsource::CustomSource> liste = sourcesreservation::sourcesParDefaut();
    liste.append({QStringLiteral("Plateforme"), QStringLiteral("blue"), true, false});
    // The extended list has to be saved before the rules are called, or "Plateforme" would be as
    // unknown to them as "Inconnue" below.
    sourcesreservation::enregistrerSources(liste);
    Reservation* r = m_store.context().insert<Reservation>();
    r->setTotalPrice(500);
    // The second spelling differs by case and outer spaces and must still find the saved source.
    for (const QString& source : {QStringLiteral("Plateforme"), QStringLiteral(" plateforme ")}) {
        r->setSource(source);
        QVERIFY2(!reglesejour::reglementIncomplet(*r), qPrintable(source));
        QCOMPARE(reglesejour::resteAPercevoir(*r), 500.0);
    }
    // A source missing from the list, or none at all, counts as a direct booking, so the unpaid
    // 500 is reported.
    for (const QString& source : {QStringLiteral("Direct"), QStringLiteral("Inconnue"), QString()}) {
        r->setSource(source);
        QVERIFY2(reglesejour::reglementIncomplet(*r), qPrintable(source));
    }
}

TAVRONIK_TEST_MAIN_GUILESS(RulesTest)
#include "tst_rules.moc"
