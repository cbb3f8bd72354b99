/*
 * Checks how the label is derived from the stored accommodations and the current selection. Each
 * row of label_data() gives the accommodations, the selection and the expected text; label() saves
 * them as Settings objects, reopens the store and computes the label from what it fetches back.
 * Names therefore reach the function as the store returns them, and the test insists that null and
 * empty are still told apart.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Settings.h"

namespace {
// An accommodation of a test table: its name and giteID; a null text is an
// absent one.
struct Gite
{
    QString nom;
    QString id;
};
} // namespace

Q_DECLARE_METATYPE(QList<Gite>)

class LibelleHebergementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void label_data();
    void label();
};

void LibelleHebergementTest::label_data()
{
    QTest::addColumn<QList<Gite>>("gites");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("attendu");

    const QString tous = libellehebergementactif::kTousLesHebergements;
    const QString all = GiteSelection::kTous;
    const QList<Gite> trois{{QStringLiteral("Le Gîte"), QStringLiteral("A")},
                            {QStringLiteral("Studio"), QStringLiteral("B")},
                            {QStringLiteral("Chalet"), QStringLiteral("C")}};

    // Selecting all gives the general text while there are several accommodations; a lone one is
    // shown by its own name instead, in capitals.
    QTest::newRow("all with three") << trois << all << tous;
    QTest::newRow("all with one") << QList<Gite>{{QStringLiteral("Le Gîte"), QStringLiteral("A")}} << all
                                  << QStringLiteral("LE GÎTE");
    QTest::newRow("one selected") << trois << QStringLiteral("B") << QStringLiteral("STUDIO");
    // Capitals are the one change made to a name: the two leading spaces and the trailing tab
    // stay.
    QTest::newRow("name kept untrimmed") << QList<Gite>{{QStringLiteral("  Le Gîte\t"), QStringLiteral("A")},
                                                        {QStringLiteral("Studio"), QStringLiteral("B")}}
                                         << QStringLiteral("A") << QStringLiteral("  LE GÎTE\t");
    QTest::newRow("unknown id") << trois << QStringLiteral("Z") << tous;
    QTest::newRow("absent name") << QList<Gite>{{QString(), QStringLiteral("A")}} << QStringLiteral("A") << tous;
    QTest::newRow("absent name, alone under all") << QList<Gite>{{QString(), QStringLiteral("A")}} << all << tous;
    // Unlike a null name, which falls back to the general text, an empty one is returned as it is.
    QTest::newRow("empty name is a name")
        << QList<Gite>{{QStringLiteral(""), QStringLiteral("A")}} << QStringLiteral("A") << QStringLiteral("");
    QTest::newRow("empty store") << QList<Gite>{} << all << tous;
    // When two accommodations match, neither name is picked and the general text is the result.
    QTest::newRow("two with the selected id")
        << QList<Gite>{{QStringLiteral("Un"), QStringLiteral("A")}, {QStringLiteral("Deux"), QStringLiteral("A")}}
        << QStringLiteral("A") << tous;
    // A null id and a null selection are equal as QStrings, so a plain comparison would give UN
    // here.
    QTest::newRow("no id never matches an empty selection")
        << QList<Gite>{{QStringLiteral("Un"), QString()}} << QString() << tous;
    QTest::newRow("no id, alone under all")
        << QList<Gite>{{QStringLiteral("Un"), QString()}} << all << QStringLiteral("UN");
    // ß grows into SS, so a label can be longer than the name it comes from.
    QTest::newRow("full case mapping") << QList<Gite>{{QStringLiteral("Straße ŀ œuf"), QStringLiteral("A")}}
                                       << QStringLiteral("A") << QStringLiteral("STRASSE Ŀ ŒUF");
}

void LibelleHebergementTest::label()
{
    QFETCH(QList<Gite>, gites);
    QFETCH(QString, selection);
    QFETCH(QString, attendu);

    TestStore store;
    QList<Settings*> settings;
    for (const Gite& g : gites) {
        Settings* s = store.context().insert<Settings>();
        s->setGiteName(g.nom);
        s->setGiteID(g.id);
        settings.append(s);
    }
    QVERIFY(store.context().save());
    store.reopen();
    settings = store.context().fetch<Settings>();
    QCOMPARE(settings.size(), gites.size());
    // Comparing the names themselves would not do: QString treats null and empty as equal, and the
    // inputs of "absent name" and "empty name is a name" differ in nothing else.
    for (qsizetype i = 0; i < gites.size(); ++i)
        QCOMPARE(settings.at(i)->giteName().isNull(), gites.at(i).nom.isNull());

    const QString libelle = libellehebergementactif::libelleHebergementActif(settings, selection);
    QCOMPARE(libelle, attendu);
}

TAVRONIK_TEST_MAIN_GUILESS(LibelleHebergementTest)
#include "tst_libellehebergement.moc"
