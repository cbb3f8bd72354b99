/*
 * Builds example stays in a store, has the bench compute figures for a year, a mode and a
 * currency, and checks what the CSV export makes of them. The text is compared byte for byte with
 * golden files, then the panel title and the file names, then the save to disk in success and in
 * failure. The data functions hold the cases, and the test of the same name runs once for each
 * row. The bench stays in scope as long as its figures are in use.
 */
#include "BancRevenus.h"
#include "TestMain.h"

#include "platform/AtomicFile.h"
#include "reports/revenue/ExportRevenusCSV.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The revenue and payments CSV files, compared whole with golden files, their
// proposed names and their atomic write.
class RevenusCSVTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFiles_data();
    void goldenFiles();
    void fileNames_data();
    void fileNames();
    void exportFollowsTheMode();
    void write();
    void writeFailure();
};

// An absent year stands for all years, an empty currency for none asked. A streamed value must
// have exactly the type of its column, so years and modes are wrapped, as in
// std::optional<int>(2025): a bare 2025 is an int, and Qt Test stops on the mismatch. String
// literals are the exception: Qt Test turns them into QString.
void RevenusCSVTest::goldenFiles_data()
{
    QTest::addColumn<bool>("vide");
    QTest::addColumn<bool>("suisse");
    QTest::addColumn<std::optional<int>>("annee");
    QTest::addColumn<VueRevenus>("vue");
    QTest::addColumn<QString>("devise");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("revenus d'une année") << false << false << std::optional<int>(2025)
                                         << VueRevenus(VueRevenus::séjours) << QString() << "revenus_2025.csv";
    QTest::newRow("revenus de toutes les années")
        << false << false << std::optional<int>() << VueRevenus(VueRevenus::séjours) << QString()
        << "revenus_toutes_annees.csv";
    QTest::newRow("revenus en francs") << false << true << std::optional<int>(2025) << VueRevenus(VueRevenus::séjours)
                                       << "CHF"
                                       << "revenus_2025_chf.csv";
    QTest::newRow("revenus d'une période vide") << true << false << std::optional<int>(2025)
                                                << VueRevenus(VueRevenus::séjours) << QString() << "revenus_vide.csv";
    QTest::newRow("encaissements d'une année")
        << false << false << std::optional<int>(2025) << VueRevenus(VueRevenus::encaissements) << QString()
        << "encaissements_2025.csv";
    QTest::newRow("encaissements, deux monnaies")
        << false << true << std::optional<int>() << VueRevenus(VueRevenus::encaissements) << "EUR"
        << "encaissements_toutes_annees_eur.csv";
    QTest::newRow("encaissements d'une période vide")
        << true << false << std::optional<int>(2025) << VueRevenus(VueRevenus::encaissements) << QString()
        << "encaissements_vide.csv";
}

void RevenusCSVTest::goldenFiles()
{
    QFETCH(bool, vide);
    QFETCH(bool, suisse);
    QFETCH(std::optional<int>, annee);
    QFETCH(VueRevenus, vue);
    QFETCH(QString, devise);
    QFETCH(QString, fichier);
    BancRevenus b;
    if (!vide)
        b.remplirExemple(suisse);
    // An empty currency becomes nullopt, which leaves the choice to figures().
    const FiguresRevenus f = b.figures(annee, vue, devise.isEmpty() ? std::nullopt : std::optional<QString>(devise));
    const QByteArray texte = exportrevenuscsv::exportCSV(f).texte;

    QByteArray attendu;
    QString erreur;
    const QString chemin = QFINDTESTDATA(QStringLiteral("data/") + fichier);
    QVERIFY2(readWholeFile(chemin, &attendu, &erreur), qPrintable(fichier + QStringLiteral(": ") + erreur));
    // On a difference the text obtained goes to the temporary folder under the name of the golden
    // file, so that the two can be put through a diff tool. QFAIL then leaves the test.
    if (texte != attendu) {
        const QString obtenu = QDir::temp().filePath(fichier);
        writeFileAtomically(obtenu, texte);
        QFAIL(qPrintable(QStringLiteral("%1 differs; written: %2").arg(fichier, obtenu)));
    }
    // The text equals the golden file by now, so these checks bear on the golden file too: the
    // UTF-8 byte order mark first, a line end last, and no carriage return, which a checkout that
    // converts line ends would add.
    QVERIFY(texte.startsWith("\xEF\xBB\xBF"));
    QVERIFY(texte.endsWith('\n'));
    QVERIFY(!texte.contains('\r'));
}

void RevenusCSVTest::fileNames_data()
{
    QTest::addColumn<bool>("suisse");
    QTest::addColumn<std::optional<int>>("annee");
    QTest::addColumn<VueRevenus>("vue");
    QTest::addColumn<QString>("devise");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("pdf");
    const VueRevenus sejours(VueRevenus::séjours);
    const VueRevenus encaissements(VueRevenus::encaissements);
    QTest::newRow("une année") << false << std::optional<int>(2025) << sejours << QString() << "Exporter les revenus"
                               << "Revenus_2025.csv"
                               << "Revenus_2025.pdf";
    QTest::newRow("toutes les années") << false << std::optional<int>() << sejours << QString()
                                       << "Exporter les revenus"
                                       << "Revenus_Toutes_Annees.csv"
                                       << "Revenus_Toutes_Annees.pdf";
    QTest::newRow("deux monnaies") << true << std::optional<int>(2025) << sejours << "CHF"
                                   << "Exporter les revenus"
                                   << "Revenus_2025_CHF.csv"
                                   << "Revenus_2025_CHF.pdf";
    // The prefix of the CSV name follows the mode, while the PDF name keeps the prefix that the
    // test passes to nomFichier.
    QTest::newRow("encaissements") << false << std::optional<int>(2024) << encaissements << QString()
                                   << "Exporter les encaissements"
                                   << "Encaissements_2024.csv"
                                   << "Revenus_2024.pdf";
    // Two currencies and none asked: the names carry EUR, the currency figures() settled on. The
    // rows with one currency get no code.
    QTest::newRow("encaissements, deux monnaies")
        << true << std::optional<int>() << encaissements << QString() << "Exporter les encaissements"
        << "Encaissements_Toutes_Annees_EUR.csv"
        << "Revenus_Toutes_Annees_EUR.pdf";
}

void RevenusCSVTest::fileNames()
{
    QFETCH(bool, suisse);
    QFETCH(std::optional<int>, annee);
    QFETCH(VueRevenus, vue);
    QFETCH(QString, devise);
    QFETCH(QString, titre);
    QFETCH(QString, nom);
    QFETCH(QString, pdf);
    BancRevenus b;
    b.remplirExemple(suisse);
    const FiguresRevenus f = b.figures(annee, vue, devise.isEmpty() ? std::nullopt : std::optional<QString>(devise));
    const exportrevenuscsv::ExportCSV e = exportrevenuscsv::exportCSV(f);
    QCOMPARE(e.titrePanneau, titre);
    QCOMPARE(e.nomPropose, nom);
    QCOMPARE(exportrevenuscsv::nomFichier(QStringLiteral("Revenus"), f, QStringLiteral("pdf")), pdf);
}

void RevenusCSVTest::exportFollowsTheMode()
{
    BancRevenus b;
    b.remplirExemple(false);
    // Figures live no longer than their snapshot: one at a time.
    const FiguresRevenus parSejour = b.figures(2025, VueRevenus::séjours);
    // The mode held in the figures decides which text exportCSV returns, so each mode is compared
    // with its own text function.
    QCOMPARE(exportrevenuscsv::exportCSV(parSejour).texte, exportrevenuscsv::texteRevenus(parSejour));
    QCOMPARE(exportrevenuscsv::textePeriode(parSejour), QStringLiteral("2025"));
    const FiguresRevenus parEncaissement = b.figures(2025, VueRevenus::encaissements);
    QCOMPARE(exportrevenuscsv::exportCSV(parEncaissement).texte, exportrevenuscsv::texteEncaissements(parEncaissement));
}

void RevenusCSVTest::write()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Revenus_2025.csv"));
    // An older content is put there first, so the save has to replace a file and not only create
    // one.
    QVERIFY(writeFileAtomically(chemin, "ancien"));
    // Success is nullopt, a failure is a message. The escape \xBF ends before the n because n is
    // no hexadecimal digit; a text beginning with a letter from a to f would be read as part of
    // the escape.
    QCOMPARE(exportrevenuscsv::enregistrer(chemin, "\xEF\xBB\xBFnouveau\n"), std::nullopt);
    QByteArray lu;
    QVERIFY(readWholeFile(chemin, &lu));
    QCOMPARE(lu, QByteArray("\xEF\xBB\xBFnouveau\n"));
    // Nothing is left beside the file.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("Revenus_2025.csv")});
}

void RevenusCSVTest::writeFailure()
{
    QTemporaryDir dossier;
    // The folder "absent" is not created, so the file cannot be opened for writing.
    const QString chemin = dossier.filePath(QStringLiteral("absent/Revenus_2025.csv"));
    const std::optional<QString> message = exportrevenuscsv::enregistrer(chemin, "texte");
    QVERIFY(message);
    QVERIFY2(message->startsWith(QStringLiteral("Le fichier n'a pas pu être enregistré : ")), qPrintable(*message));
    // Longer than the fixed start: the message must also give a reason.
    QVERIFY(message->size() > QStringLiteral("Le fichier n'a pas pu être enregistré : ").size());
    QVERIFY(!QFile::exists(chemin));
}

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class.
TAVRONIK_TEST_MAIN_GUILESS(RevenusCSVTest)
#include "tst_revenuscsv.moc"
