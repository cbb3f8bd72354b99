/*
 * Checks the list of payment modes, made of fixed ones and the user's own. The own modes are kept
 * as a single text, one mode per line, under kCleModesPerso in the standard user defaults; the
 * tests set or read that raw text around the calls, so they pin the stored format as well as the
 * results. Those defaults are shared by the whole process, so init() has to clear them before each
 * test. The prompt tests queue their answers in a RecordingAlertPresenter and then look at what it
 * was asked to show.
 */
#include "RecordingAlertPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/ModesReglement.h"
#include "platform/UserDefaults.h"

#include <QSignalSpy>

using namespace modesreglement;

namespace {
// The order counts: it is the order in which the modes are offered, with the user's own after
// them.
const QStringList kParDefaut{QStringLiteral("Non renseigné"), QStringLiteral("Carte bancaire"),
                             QStringLiteral("Virement"),      QStringLiteral("Espèces"),
                             QStringLiteral("Chèque"),        QStringLiteral("PayPal")};

// Reads the raw text, not the parsed list, which would hide the line breaks and spaces that were
// saved.
std::optional<QString> stocke()
{
    return UserDefaults::standard().string(kCleModesPerso);
}
} // namespace

class ModesReglementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testsupport::clearStandardDefaults(); }
    void nothingStored();
    void storedText_data();
    void storedText();
    void offeredModes_data();
    void offeredModes();
    void adding_data();
    void adding();
    void removing();
    void prompt();
    void promptCancelledOrBlank();
};

void ModesReglementTest::nothingStored()
{
    QCOMPARE(modesReglementPerso(), QStringList());
    QCOMPARE(modesReglementDisponibles(), kParDefaut);
    QCOMPARE(modesReglementParDefaut(), kParDefaut);
}

void ModesReglementTest::storedText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("modes");
    // Each line is trimmed, then dropped if nothing remains: the four pieces "Wero", "", "  Lydia
    // " and "" leave two modes.
    QTest::newRow("blank line and trailing spaces") << "Wero\n\n  Lydia  \n" << QStringList{"Wero", "Lydia"};
    QTest::newRow("tabs and no-break spaces") << QStringLiteral("\tWero\u00A0\n \t \n") << QStringList{"Wero"};
    // Lines end at \n alone, and trimming spares \r, which QString::trimmed() would remove.
    // "Wero\r" is thus a mode distinct from "Wero".
    QTest::newRow("carriage return kept") << "Wero\r\nLydia" << QStringList{"Wero\r", "Lydia"};
    QTest::newRow("empty text") << "" << QStringList();
}

void ModesReglementTest::storedText()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, modes);
    UserDefaults::standard().setString(kCleModesPerso, stored);
    QCOMPARE(modesReglementPerso(), modes);
}

void ModesReglementTest::offeredModes_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("expected");
    const QStringList base = kParDefaut + QStringList{"Wero"};
    QTest::newRow("none") << QString() << base;
    QTest::newRow("a fixed mode") << "Virement" << base;
    QTest::newRow("an own mode") << "Wero" << base;
    // A current mode that is no longer in the list is added at the end, so the value in use can
    // still be offered.
    QTest::newRow("removed since") << "Lydia" << base + QStringList{"Lydia"};
    // This comparison is exact, unlike the one made when adding: "virement" is not found and
    // becomes an eighth entry beside "Virement".
    QTest::newRow("capitals differ") << "virement" << base + QStringList{"virement"};
}

void ModesReglementTest::offeredModes()
{
    QFETCH(QString, current);
    QFETCH(QStringList, expected);
    UserDefaults::standard().setString(kCleModesPerso, QStringLiteral("Wero"));
    QCOMPARE(modesReglementDisponibles(current), expected);
}

void ModesReglementTest::adding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("result"); // invalid: no value
    QTest::addColumn<QString>("stored");  // after "Wero" was there
    QTest::newRow("new") << " Lydia\t" << QVariant(QStringLiteral("Lydia")) << "Wero\nLydia";
    // A line break inside the name would be read back as two modes, so it becomes a space; the one
    // at the end is trimmed away.
    QTest::newRow("two lines") << "Chèques\nvacances\n"
                               << QVariant(QStringLiteral("Chèques vacances"))
                               << QStringLiteral("Wero\nChèques vacances");
    // A name that differs from a known mode by case alone gives back the known spelling and stores
    // nothing.
    QTest::newRow("fixed mode in lower case") << "virement" << QVariant(QStringLiteral("Virement")) << "Wero";
    QTest::newRow("own mode in capitals") << "WERO" << QVariant(QStringLiteral("Wero")) << "Wero";
    QTest::newRow("accents count") << "Especes" << QVariant(QStringLiteral("Especes")) << "Wero\nEspeces";
    QTest::newRow("spaces only") << "  \n " << QVariant() << "Wero";
}

void ModesReglementTest::adding()
{
    QFETCH(QString, text);
    QFETCH(QVariant, result);
    QFETCH(QString, stored);
    UserDefaults::standard().setString(kCleModesPerso, QStringLiteral("Wero"));
    const std::optional<QString> added = ajouterModeReglement(text);
    QCOMPARE(added.has_value(), result.isValid());
    // The optional is read only if it holds a value, but the stored text is compared in both
    // cases: a blank name must leave it as it was.
    if (added)
        QCOMPARE(*added, result.toString());
    QCOMPARE(stocke(), stored);
}

void ModesReglementTest::removing()
{
    UserDefaults::standard().setString(kCleModesPerso, QStringLiteral("Wero\nLydia\nWero "));
    QSignalSpy changed(&UserDefaults::standard(), &UserDefaults::changed);
    // Removing a fixed mode takes nothing away, yet the text is still rewritten: one change is
    // signalled and the space after the second "Wero" disappears.
    supprimerModeReglement(QStringLiteral("Virement"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stocke(), QStringLiteral("Wero\nLydia\nWero"));
    // Removal respects case, so "wero" leaves both "Wero" lines in place.
    supprimerModeReglement(QStringLiteral("wero"));
    QCOMPARE(stocke(), QStringLiteral("Wero\nLydia\nWero"));
    // Duplicates go together: one call removes both lines.
    supprimerModeReglement(QStringLiteral("Wero"));
    QCOMPARE(stocke(), QStringLiteral("Lydia"));
    supprimerModeReglement(QStringLiteral("Lydia"));
    // After the last removal the key holds an empty text; an optional without a value would not
    // compare equal to it.
    QCOMPARE(stocke(), QString(QStringLiteral("")));
    QCOMPARE(modesReglementPerso(), QStringList());
}

void ModesReglementTest::prompt()
{
    RecordingAlertPresenter presenter;
    presenter.answers = {QStringLiteral("  Virement instantané ")};
    QCOMPARE(demanderNouveauModeReglement(), QStringLiteral("Virement instantané"));
    QCOMPARE(presenter.promptsShown.size(), 1);
    // The reference points into the presenter's list, so it is used up before the next prompt adds
    // to that list.
    const PromptRequest& shown = presenter.promptsShown.first();
    QCOMPARE(shown.title, QStringLiteral("Nouveau mode de règlement"));
    QCOMPARE(shown.text, QStringLiteral("Par exemple : Chèques-vacances, Wero, Lydia, Virement instantané…"));
    QCOMPARE(shown.placeholder, QStringLiteral("Nom du mode de règlement"));
    QCOMPARE(shown.initialText, QString());
    QCOMPARE(shown.acceptTitle, QStringLiteral("Ajouter"));
    QCOMPARE(shown.cancelTitle, QStringLiteral("Annuler"));
    QCOMPARE(stocke(), QStringLiteral("Virement instantané"));

    // The typed name goes through the same matching as a direct addition: the fixed spelling comes
    // back and the stored text does not change.
    presenter.answers = {QStringLiteral("paypal")};
    QCOMPARE(demanderNouveauModeReglement(), QStringLiteral("PayPal"));
    QCOMPARE(stocke(), QStringLiteral("Virement instantané"));
}

void ModesReglementTest::promptCancelledOrBlank()
{
    RecordingAlertPresenter presenter;
    // The first answer is a cancelled prompt, the second a blank name. Both give no value, and the
    // blank one is not asked again: two calls, two prompts.
    presenter.answers = {std::nullopt, QStringLiteral("  ")};
    QCOMPARE(demanderNouveauModeReglement(), std::nullopt);
    QCOMPARE(demanderNouveauModeReglement(), std::nullopt);
    QCOMPARE(presenter.promptsShown.size(), 2);
    QVERIFY(!UserDefaults::standard().contains(kCleModesPerso));
}

TAVRONIK_TEST_MAIN_GUILESS(ModesReglementTest)
#include "tst_modesreglement.moc"
