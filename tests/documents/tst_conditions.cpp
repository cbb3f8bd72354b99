/*
 * Checks which text wins for the general conditions and for the cancellation terms: the built-in
 * one, or a custom one once trimmed. The shared conditions come from the customConditions key of
 * the standard defaults, the cancellation terms from the accommodation itself. Blank text counts
 * as no text throughout, and the defaults are cleared before each test so that no key leaks into
 * the next.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "documents/ConditionsContrat.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

// The conditions a contract prints when the accommodation has none of its own.
class ConditionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too, which the "absent" row needs to find no key.
    void init() { testsupport::clearStandardDefaults(); }

    void conditionsIntegrees();
    void conditionsCommunesVides_data();
    void conditionsCommunesVides();
    void conditionsCommunesRognees();
    void annulation();
    void conditionsDeLHebergement();
};

void ConditionsTest::conditionsIntegrees()
{
    const QString texte = conditionscontrat::conditionsGeneralesIntegrees();
    // Counts UTF-8 bytes, not characters: a bullet takes three bytes and an accented letter two,
    // so any change of wording or accent is likely to show here.
    QCOMPARE(texte.toUtf8().size(), 440);
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    // Seven pieces mean six line breaks and none at the end, since a trailing one would add an
    // empty eighth piece that fails the bullet check.
    QCOMPARE(lignes.size(), 7);
    for (const QString& ligne : lignes)
        QVERIFY(ligne.startsWith(QStringLiteral("• ")));
    QCOMPARE(lignes.first(), QStringLiteral("• Les draps et le linge de toilette sont fournis."));
    QCOMPARE(lignes.last(), QStringLiteral("• La capacité maximale d'accueil doit être respectée."));
    QCOMPARE(conditionscontrat::annulationIntegree(),
             QStringLiteral("Pour toute annulation au moins 14 jours avant votre séjour il vous sera remboursé 70 % de "
                            "votre réservation, entre 14 et 7 jours 50 %, en dessous de 7 jours aucun remboursement "
                            "ne sera effectué."));
}

// Three ways of having no shared conditions: no key at all, a key with an empty value, and a key
// holding only spaces, tabs and line breaks.
void ConditionsTest::conditionsCommunesVides_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("texte");
    QTest::newRow("absent") << false << QString();
    QTest::newRow("vide") << true << QString();
    QTest::newRow("blanc") << true << QStringLiteral("  \n\t\n ");
}

void ConditionsTest::conditionsCommunesVides()
{
    QFETCH(bool, present);
    QFETCH(QString, texte);
    // The "absent" row writes nothing, so a missing key is tested apart from an empty value.
    if (present)
        UserDefaults::standard().setString(QStringLiteral("customConditions"), texte);
    QCOMPARE(conditionscontrat::conditionsParDefaut(), conditionscontrat::conditionsGeneralesIntegrees());
}

void ConditionsTest::conditionsCommunesRognees()
{
    // Blanks surround the text and one line break sits inside it: the two leading spaces and the
    // final spaces and line break must go, the break between the two bullets must stay.
    UserDefaults::standard().setString(QStringLiteral("customConditions"),
                                       QStringLiteral("  • Pas de fête\n• Pas d'animaux  \n"));
    QCOMPARE(conditionscontrat::conditionsParDefaut(), QStringLiteral("• Pas de fête\n• Pas d'animaux"));
    // Read afresh at each call.
    UserDefaults::standard().remove(QStringLiteral("customConditions"));
    QCOMPARE(conditionscontrat::conditionsParDefaut(), conditionscontrat::conditionsGeneralesIntegrees());
}

void ConditionsTest::annulation()
{
    // With no accommodation at all, the built-in terms are returned.
    QCOMPARE(conditionscontrat::annulationParDefaut(nullptr), conditionscontrat::annulationIntegree());
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    QCOMPARE(conditionscontrat::annulationParDefaut(g), conditionscontrat::annulationIntegree());
    // A policy of blanks falls back to the built-in terms, just like one never set.
    g->setCancellationPolicy(QStringLiteral(" \n "));
    QCOMPARE(conditionscontrat::annulationParDefaut(g), conditionscontrat::annulationIntegree());
    // A real policy replaces the built-in terms entirely and comes back without its outer blanks.
    g->setCancellationPolicy(QStringLiteral("  Aucun remboursement.\n"));
    QCOMPARE(conditionscontrat::annulationParDefaut(g), QStringLiteral("Aucun remboursement."));
}

// The answer is no for a null accommodation, for conditions never set and for blank ones; a single
// visible word among spaces is enough for yes.
void ConditionsTest::conditionsDeLHebergement()
{
    QVERIFY(!conditionscontrat::conditionsHebergementRenseignees(nullptr));
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    QVERIFY(!conditionscontrat::conditionsHebergementRenseignees(g));
    g->setTermsAndConditions(QStringLiteral("\t \n"));
    QVERIFY(!conditionscontrat::conditionsHebergementRenseignees(g));
    g->setTermsAndConditions(QStringLiteral(" Ma condition "));
    QVERIFY(conditionscontrat::conditionsHebergementRenseignees(g));
}

TAVRONIK_TEST_MAIN_GUILESS(ConditionsTest)
#include "tst_conditions.moc"
