/*
 * Checks the sheet models that create and rename a booking source against the stored list behind
 * them. init builds a fresh sandbox before each test and each data row and cleanup drops it, so a
 * source created in one run cannot show up in the next. A test fills the public fields of a form,
 * compares the texts and flags derived from them, then calls creer or renommer. The two differ in
 * their effect: creer stores the new list, while renommer just returns the accepted name.
 */
#include "SourcesSandbox.h"
#include "TestMain.h"

#include "model/NewSourceForm.h"
#include "model/RenameSourceForm.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <memory>

class SourceFormsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newSourceStartsWithTheFirstFreeColour();
    void newSourceName_data();
    void newSourceName();
    void explanationsFollowTheBoxes();
    void createdSourceIsTrimmedAndLast();
    void staleCacheStillFindsTheDuplicate();
    void renameName_data();
    void renameName();

private:
    std::unique_ptr<SourcesSandbox> m_sandbox;
    // Borrowed from m_sandbox, which owns it; valid from init until cleanup.
    UserDefaults* m_defaults = nullptr;
};

void SourceFormsTest::init()
{
    m_sandbox = std::make_unique<SourcesSandbox>();
    m_defaults = &m_sandbox->defaults();
}

void SourceFormsTest::cleanup()
{
    m_sandbox.reset();
}

void SourceFormsTest::newSourceStartsWithTheFirstFreeColour()
{
    NewSourceForm form;
    QCOMPARE(form.name, QString());
    // The default sources already use blue, pink and purple, among others; orange is the first key
    // left over.
    QCOMPARE(form.colorKey, QStringLiteral("orange"));
    QVERIFY(form.versementPlateforme);
    QVERIFY(!form.collecteTaxeSejour);
    QCOMPARE(form.texteApercu(), QStringLiteral("Source"));
    QCOMPARE(form.couleurApercu(), Palette::colourForKey(QStringLiteral("orange")));
    QVERIFY(!form.peutAjouter());
    // A key the palette lacks previews as gray instead of failing.
    form.colorKey = QStringLiteral("absent");
    QCOMPARE(form.couleurApercu(), Palette::colourForKey(QStringLiteral("gray")));
}

void SourceFormsTest::newSourceName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("peutAjouter");
    QTest::addColumn<QString>("apercu");
    // Duplicates are found on the trimmed name ignoring case, while the preview keeps the capitals
    // as typed.
    QTest::newRow("existing in lower case") << "airbnb" << true << false << "airbnb";
    QTest::newRow("existing with spaces") << "  GreenGo\n" << true << false << "GreenGo";
    // A blank name is no duplicate, yet it cannot be added; the preview falls back to the
    // placeholder.
    QTest::newRow("blank") << "   " << false << false << "Source";
    QTest::newRow("new") << " Gîtes de France " << false << true << "Gîtes de France";
    // Case is folded but accents are not, so ö keeps this name apart from the default Wonderbox.
    QTest::newRow("accents count") << "Wönderbox" << false << true << "Wönderbox";
}

void SourceFormsTest::newSourceName()
{
    QFETCH(QString, name);
    QFETCH(bool, existe);
    QFETCH(bool, peutAjouter);
    QFETCH(QString, apercu);
    NewSourceForm form;
    form.name = name;
    QCOMPARE(form.nomExisteDeja(), existe);
    QCOMPARE(form.peutAjouter(), peutAjouter);
    QCOMPARE(form.texteApercu(), apercu);
    if (!peutAjouter) {
        // A refusal must leave the list key unwritten, not store the defaults in passing.
        QCOMPARE(form.creer(), std::nullopt);
        QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
    }
}

void SourceFormsTest::explanationsFollowTheBoxes()
{
    NewSourceForm form;
    QCOMPARE(form.explicationVersement(),
             QStringLiteral("Le montant de la réservation se saisit à la main, commission déduite. Le ménage, déjà "
                            "compris dans le versement, n'est pas détaillé."));
    QCOMPARE(form.explicationCollecte(),
             QStringLiteral("Vous facturez la taxe de séjour au voyageur et la reversez à la commune."));
    // Both boxes are flipped away from their initial state, so each text is seen in its two forms.
    form.versementPlateforme = false;
    form.collecteTaxeSejour = true;
    QCOMPARE(form.explicationVersement(), QStringLiteral("Réservation directe : le tarif est calculé d'après votre "
                                                         "grille, et les frais de ménage sont détaillés."));
    QCOMPARE(form.explicationCollecte(),
             QStringLiteral("La taxe de séjour est ramenée à zéro sur les réservations de cette source."));
}

void SourceFormsTest::createdSourceIsTrimmedAndLast()
{
    NewSourceForm form;
    form.name = QStringLiteral("  Booking \t");
    form.collecteTaxeSejour = true;
    QCOMPARE(form.creer(), QStringLiteral("Booking"));
    const QList<customsource::CustomSource> list = sourcesreservation::chargerSources();
    // Storage was empty, so the first creation stores the four defaults plus the new one: 4 + 1 =
    // 5.
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.last(),
             (customsource::CustomSource{QStringLiteral("Booking"), QStringLiteral("orange"), true, true}));
    // The next sheet starts on the next free colour.
    QCOMPARE(NewSourceForm().colorKey, QStringLiteral("teal"));
}

void SourceFormsTest::staleCacheStillFindsTheDuplicate()
{
    NewSourceForm form;
    form.name = QStringLiteral("Booking");
    QVERIFY(form.peutAjouter());
    // Another computer added it meanwhile; the cache has not seen it yet.
    QList<customsource::CustomSource> other = sourcesreservation::sourcesParDefaut();
    // Capitals differ from the typed name, so the later refusal also depends on ignoring case.
    other.append({QStringLiteral("BOOKING"), QStringLiteral("red"), true, true});
    // Written straight to the defaults: going through enregistrerSources would refresh the cache
    // and hide the case tested here.
    m_defaults->setData(sourcesreservation::kCleSourcesList, customsource::encoderSources(other));
    QVERIFY(form.peutAjouter());
    // creer reads the storage again before it adds. Trusting the cached answer above would store
    // the same name twice and overwrite the other computer's list.
    QCOMPARE(form.creer(), std::nullopt);
    QCOMPARE(sourcesreservation::chargerSources(), other);
}

void SourceFormsTest::renameName_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("utilise");
    QTest::addColumn<bool>("peutRenommer");
    QTest::newRow("unchanged") << "Airbnb"
                               << "Airbnb" << false << false;
    QTest::newRow("unchanged once trimmed") << "Airbnb"
                                            << " Airbnb " << false << false;
    // The source being renamed does not count as a duplicate of itself, so changing its capitals
    // is allowed.
    QTest::newRow("capitals only") << "Airbnb"
                                   << "AIRBNB" << false << true;
    QTest::newRow("another source's name") << "Airbnb"
                                           << "greengo" << true << false;
    QTest::newRow("blank") << "Airbnb"
                           << " \n"
                           << false << false;
    QTest::newRow("new name") << "Airbnb"
                              << "Airbnb Luxe " << false << true;
}

void SourceFormsTest::renameName()
{
    QFETCH(QString, oldName);
    QFETCH(QString, name);
    QFETCH(bool, utilise);
    QFETCH(bool, peutRenommer);
    RenameSourceForm form(oldName);
    QCOMPARE(form.name, oldName);
    form.name = name;
    QCOMPARE(form.nomDejaUtilise(), utilise);
    QCOMPARE(form.peutRenommer(), peutRenommer);
    // The message turns into an error for a taken name alone; a blank or unchanged name is refused
    // without one.
    QCOMPARE(form.messageEstErreur(), utilise);
    QCOMPARE(form.message(), utilise ? QStringLiteral("Ce nom est déjà utilisé.")
                                     : QStringLiteral("Les réservations existantes seront mises à jour avec le "
                                                      "nouveau nom."));
    // The accepted name comes back trimmed: "Airbnb Luxe " gives "Airbnb Luxe".
    QCOMPARE(form.renommer(), peutRenommer ? std::optional<QString>(name.trimmed()) : std::nullopt);
    // The sheet stores nothing itself.
    QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
}

TAVRONIK_TEST_MAIN_GUILESS(SourceFormsTest)
#include "tst_sourceforms.moc"
