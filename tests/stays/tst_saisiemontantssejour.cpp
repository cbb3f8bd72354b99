/*
 * Plays sequences of calls on Saisies, the typing state behind the amount fields, and checks what
 * each sequence leaves. For the table of states, jouer replays a list of steps on a fresh object,
 * then the test reads back the text to show, whether an entry is open and whether typed text still
 * waits to be taken. The other tests call Saisies directly, to pin what its methods return, that
 * one field never touches another, and that typing and focus are kept apart.
 */
#include "TestMain.h"

#include "stays/form/SaisieMontantsSejour.h"

using saisiemontantssejour::Champ;
using saisiemontantssejour::Saisies;

// Lets QTest hold a Champ in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(saisiemontantssejour::Champ)

namespace {

// Plays the owner's steps in one field: "tape:<text>", "commence", "annule",
// "prend", "termine".
void jouer(Saisies& s, Champ champ, const QStringList& etapes)
{
    for (const QString& etape : etapes) {
        // What follows the five characters of "tape:" is typed as it stands, so "tape:" alone
        // types an empty text, which is not the same as typing nothing.
        if (etape.startsWith(QStringLiteral("tape:")))
            s.modifierTexte(champ, etape.mid(5));
        else if (etape == QStringLiteral("commence"))
            s.commencer(champ);
        else if (etape == QStringLiteral("annule"))
            s.annuler(champ);
        else if (etape == QStringLiteral("prend"))
            s.prendreTexte(champ);
        else if (etape == QStringLiteral("termine"))
            s.terminer(champ);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + etape));
    }
}

} // namespace

// What the owner types in the reservation form's amount fields, without a form.
class SaisieMontantsSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void etatApresEtapes_data();
    void etatApresEtapes();
    void texteUneSeuleFoisPris();
    void champsIndependants_data();
    void champsIndependants();
    void focus_data();
    void focus();
};

void SaisieMontantsSejourTest::etatApresEtapes_data()
{
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QString>("texte"); // shown with the value 1234.5
    QTest::addColumn<bool>("enSaisie");
    QTest::addColumn<bool>("enAttente");

    // 1234.5 as a field at rest shows it: a narrow no-break space between thousands, a decimal
    // comma, two decimals. The rows that expect it are those where no typed text is waiting.
    const QString valeur = QStringLiteral("1\u202F234,50");
    QTest::newRow("untouched") << QStringList{} << valeur << false << false;
    QTest::newRow("focused, nothing typed") << QStringList{"commence"} << valeur << true << false;
    QTest::newRow("typed") << QStringList{"tape:12,"} << QStringLiteral("12,") << true << true;
    // An emptied field counts as typed text: it must stay empty and not fall back to the value.
    QTest::newRow("typed empty") << QStringList{"tape:"} << QString() << true << true;
    QTest::newRow("typed twice") << QStringList{"tape:1", "tape:15"} << QStringLiteral("15") << true << true;
    QTest::newRow("dropped") << QStringList{"tape:abc", "annule"} << valeur << true << false;
    // Taking the text leaves the entry open. The value is back on show, still 1234.5 because the
    // test passes that number whatever was typed.
    QTest::newRow("committed") << QStringList{"tape:80", "prend"} << valeur << true << false;
    QTest::newRow("typed again after commit")
        << QStringList{"tape:80", "prend", "tape:9"} << QStringLiteral("9") << true << true;
    // Ending closes the entry and drops the 80 still waiting; the next row checks that it does not
    // come back when the entry reopens.
    QTest::newRow("ended") << QStringList{"tape:80", "termine"} << valeur << false << false;
    QTest::newRow("ended then focused") << QStringList{"tape:80", "termine", "commence"} << valeur << true << false;
}

void SaisieMontantsSejourTest::etatApresEtapes()
{
    QFETCH(QStringList, etapes);
    QFETCH(QString, texte);
    QFETCH(bool, enSaisie);
    QFETCH(bool, enAttente);

    Saisies s;
    jouer(s, Champ::menage, etapes);
    QCOMPARE(s.texte(Champ::menage, 1234.5), texte);
    QCOMPARE(s.enSaisie(Champ::menage), enSaisie);
    QCOMPARE(s.texteEnAttente(Champ::menage), enAttente);
}

void SaisieMontantsSejourTest::texteUneSeuleFoisPris()
{
    Saisies s;
    QCOMPARE(s.prendreTexte(Champ::taxe), std::nullopt);
    QVERIFY(!s.annuler(Champ::taxe));
    // The result tells whether this call opened the entry, so a second call in a row gives false.
    QVERIFY(s.commencer(Champ::taxe));
    QVERIFY(!s.commencer(Champ::taxe));
    s.modifierTexte(Champ::taxe, QStringLiteral("3,5"));
    QCOMPARE(s.prendreTexte(Champ::taxe), std::optional<QString>(QStringLiteral("3,5")));
    // Taking removes the text, so two commits in a row cannot apply the same typing twice.
    QCOMPARE(s.prendreTexte(Champ::taxe), std::nullopt);
    s.modifierTexte(Champ::taxe, QStringLiteral("4"));
    QVERIFY(s.annuler(Champ::taxe));
    QVERIFY(!s.annuler(Champ::taxe));
    // Cancelling drops the text but does not close the entry.
    QVERIFY(s.enSaisie(Champ::taxe));
}

void SaisieMontantsSejourTest::champsIndependants_data()
{
    QTest::addColumn<Champ>("champ");
    QTest::newRow("price") << Champ::montant;
    QTest::newRow("cleaning fee") << Champ::menage;
    QTest::newRow("tourist tax") << Champ::taxe;
    QTest::newRow("deposit") << Champ::acompte;
    QTest::newRow("security deposit") << Champ::depot;
}

void SaisieMontantsSejourTest::champsIndependants()
{
    QFETCH(Champ, champ);
    Saisies s;
    // The field gets both a typed text and a focus, so that any state shared between fields would
    // show in one of the checks below.
    s.modifierTexte(champ, QStringLiteral("7"));
    s.definirFocus(champ, true);
    for (std::size_t i = 0; i < saisiemontantssejour::kNombreChamps; ++i) {
        const Champ autre = Champ(i);
        if (autre == champ)
            continue;
        QVERIFY(!s.enSaisie(autre));
        QVERIFY(!s.texteEnAttente(autre));
        QVERIFY(!s.focus(autre));
        // Nothing was typed there, so the 12 passed in is what gets formatted.
        QCOMPARE(s.texte(autre, 12), QStringLiteral("12,00"));
    }
    QCOMPARE(s.texte(champ, 12), QStringLiteral("7"));
}

void SaisieMontantsSejourTest::focus_data()
{
    QTest::addColumn<Champ>("champ");
    QTest::addColumn<bool>("aUnFocus");
    QTest::newRow("price") << Champ::montant << true;
    QTest::newRow("cleaning fee") << Champ::menage << true;
    // No focus is kept for this field nor for the security deposit: asking for it must change
    // nothing.
    QTest::newRow("tourist tax") << Champ::taxe << false;
    QTest::newRow("deposit") << Champ::acompte << true;
    QTest::newRow("security deposit") << Champ::depot << false;
}

void SaisieMontantsSejourTest::focus()
{
    QFETCH(Champ, champ);
    QFETCH(bool, aUnFocus);
    Saisies s;
    // The result tells whether the focus changed, hence false for a field that did not have it,
    // and false again when it is set twice.
    QVERIFY(!s.definirFocus(champ, false));
    QCOMPARE(s.definirFocus(champ, true), aUnFocus);
    QCOMPARE(s.focus(champ), aUnFocus);
    QVERIFY(!s.definirFocus(champ, true));
    // The typing and the focus are apart: ending the one keeps the other.
    s.modifierTexte(champ, QStringLiteral("5"));
    s.terminer(champ);
    QCOMPARE(s.focus(champ), aUnFocus);
    QCOMPARE(s.definirFocus(champ, false), aUnFocus);
    QVERIFY(!s.focus(champ));
}

TAVRONIK_TEST_MAIN_GUILESS(SaisieMontantsSejourTest)
#include "tst_saisiemontantssejour.moc"
