/*
 * Checks, mostly row by row, the functions that turn user text and amounts into short names, CSV
 * cells and file names. Qt Test runs a _data slot before the slot it is named after: the first
 * declares typed columns and named rows, the second runs once per row, fetches the columns by name
 * and compares a call's result with them. accommodationFilePrefix has no table and needs a store
 * to hold its Settings object. The last pair checks properties of a capped name instead of a
 * literal result.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Settings.h"
#include "rules/NomFichier.h"
#include "rules/Textes.h"

using namespace nomfichier;
using namespace textes;

class TextesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortName_data();
    void shortName();
    void csvCell_data();
    void csvCell();
    void csvAmount_data();
    void csvAmount();
    void fileNameSlug_data();
    void fileNameSlug();
    void accommodationFilePrefix();
    void guestFileName_data();
    void guestFileName();
    void fileNameIsCappedOnAGraphemeBoundary_data();
    void fileNameIsCappedOnAGraphemeBoundary();
};

void TextesTest::shortName_data()
{
    // The name and type of a column must match the QFETCH of the check slot, or the fetch fails at
    // run time. Plain literals in the rows become QString, read as UTF-8.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("court");
    QTest::newRow("prénom nom") << QStringLiteral("Prénom Nom") << "Nom";
    // The last word wins and a hyphen does not split it, so "Deux-Noms" stays whole.
    QTest::newRow("espaces partout") << QStringLiteral("  Prénom   Deux-Noms  ") << "Deux-Noms";
    QTest::newRow("un mot") << "Solo"
                            << "Solo";
    QTest::newRow("vide") << ""
                          << "";
    // With no word to take, the input comes back unchanged instead of empty.
    QTest::newRow("espaces seuls gardés") << "   "
                                          << "   ";
    QTest::newRow("tabulation") << "Jean\tDupont"
                                << "Dupont";
    QTest::newRow("espace insécable") << QStringLiteral("Marie\u00A0Curie") << "Curie";
    // A line feed between two words does not separate them, so the whole text counts as one word;
    // at the ends, as in the next row, it is stripped.
    QTest::newRow("saut de ligne intérieur") << "Jean\nDupont"
                                             << "Jean\nDupont";
    QTest::newRow("sauts de ligne autour") << " \n Jean Dupont \n"
                                           << "Dupont";
}

void TextesTest::shortName()
{
    QFETCH(QString, nom);
    QFETCH(QString, court);
    QCOMPARE(nomCourt(nom), court);
}

void TextesTest::csvCell_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("cellule");
    QTest::newRow("simple") << "Dupont"
                            << "Dupont";
    // A decimal comma needs no quotes, because the separator is the semicolon.
    QTest::newRow("montant") << "12,50"
                             << "12,50";
    QTest::newRow("vide") << ""
                          << "";
    // A leading =, -, +, @ or tab gets an apostrophe in front, so that a spreadsheet shows text
    // and does not evaluate a formula.
    QTest::newRow("formule") << "=SUM(A1)"
                             << "'=SUM(A1)";
    QTest::newRow("moins") << "-5"
                           << "'-5";
    QTest::newRow("plus") << "+33 6 12"
                          << "'+33 6 12";
    QTest::newRow("arobase") << "@cmd"
                             << "'@cmd";
    QTest::newRow("tabulation") << "\t=1+1"
                                << "'\t=1+1";
    QTest::newRow("égal au milieu") << "a=b"
                                    << "a=b";
    QTest::newRow("saut de ligne") << "ligne 1\nligne 2"
                                   << "ligne 1 ligne 2";
    // Carriage return and line feed are replaced one for one, hence two spaces here; a cell thus
    // stays on one line.
    QTest::newRow("retour chariot") << "a\r\nb"
                                    << "a  b";
    QTest::newRow("saut de ligne devant une formule") << "\n=1"
                                                      << " =1";
    QTest::newRow("point-virgule") << "a;b"
                                   << "\"a;b\"";
    QTest::newRow("guillemets") << "il a dit \"oui\""
                                << "\"il a dit \"\"oui\"\"\"";
    QTest::newRow("point-virgule et guillemets") << "x; \"a\" et \"b\""
                                                 << "\"x; \"\"a\"\" et \"\"b\"\"\"";
    // The apostrophe is added before the quoting: =A;B becomes '=A;B, then the semicolon makes the
    // whole cell, apostrophe included, go between quotes.
    QTest::newRow("apostrophe avant les guillemets") << "=A;B"
                                                     << "\"'=A;B\"";
}

void TextesTest::csvCell()
{
    QFETCH(QString, valeur);
    QFETCH(QString, cellule);
    QCOMPARE(celluleCSV(valeur), cellule);
}

void TextesTest::csvAmount_data()
{
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("cellule");
    QTest::newRow("deux décimales") << 12.5 << "12,50";
    QTest::newRow("arrondi à zéro") << 0.004 << "0,00";
    QTest::newRow("sans séparateur de milliers") << 1234567.891 << "1234567,89";
    // 0.125 is exact in binary, so this is a true tie between 0,12 and 0,13, and it goes to the
    // even digit.
    QTest::newRow("arrondi sur la valeur binaire") << 0.125 << "0,12";
    QTest::newRow("zéro") << 0.0 << "0,00";
}

void TextesTest::csvAmount()
{
    QFETCH(double, montant);
    QFETCH(QString, cellule);
    QCOMPARE(montantCSV(montant), cellule);
}

void TextesTest::fileNameSlug_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("slug");
    QTest::newRow("guillemets français") << QStringLiteral("Gîte « Les Tilleuls »") << "Gite-Les-Tilleuls";
    QTest::newRow("apostrophe") << QStringLiteral("L'Étable") << "L-Etable";
    QTest::newRow("espaces autour") << "  Chalet des Neiges  "
                                    << "Chalet-des-Neiges";
    // A run of separators, hyphens included, gives a single hyphen.
    QTest::newRow("suite de séparateurs") << QStringLiteral("Ça   va -- bien") << "Ca-va-bien";
    QTest::newRow("chiffres") << QStringLiteral("Studio n°12") << "Studio-n-12";
    // Œ and ß have no Unicode decomposition into a base letter and an accent, so they are kept as
    // letters.
    QTest::newRow("lettres sans forme accentuée") << QStringLiteral("Œuvre & Straße") << QStringLiteral("Œuvre-Straße");
    // The stroke of Ł is not a combining accent and stays, while ó and ź lose theirs.
    QTest::newRow("lettre barrée gardée") << QStringLiteral("Łódź") << QStringLiteral("Łodz");
    QTest::newRow("tilde") << QStringLiteral("Ñandú") << "Nandu";
    QTest::newRow("accent décomposé") << QStringLiteral("Ge\u0301rard") << "Gerard";
    QTest::newRow("autre écriture") << QStringLiteral("Maison 北京") << QStringLiteral("Maison-北京");
    QTest::newRow("casse gardée") << "MAS du Sud"
                                  << "MAS-du-Sud";
    // No hyphen is left at either end, so text made only of separators gives an empty slug;
    // callers must expect that.
    QTest::newRow("ponctuation seule") << "!!! ??? ..."
                                       << "";
    QTest::newRow("blanc") << " \n\t "
                           << "";
    QTest::newRow("vide") << ""
                          << "";
    // QCOMPARE holds a null QString equal to an empty one, so this row only requires that null
    // input gives no text.
    QTest::newRow("absent") << QString() << "";
}

void TextesTest::fileNameSlug()
{
    QFETCH(QString, texte);
    QFETCH(QString, slug);
    QCOMPARE(slugNomFichier(texte), slug);
}

void TextesTest::accommodationFilePrefix()
{
    TestStore store;
    Settings* gite = store.context().insert<Settings>();
    QCOMPARE(prefixeFichierGite(gite), QString());
    gite->setGiteName(QStringLiteral(" Gîte du Lac "));
    QCOMPARE(prefixeFichierGite(gite), QStringLiteral("Gite-du-Lac_"));
    gite->setGiteName(QStringLiteral("   "));
    QCOMPARE(prefixeFichierGite(gite), QString());
    // The name is not blank but its slug is empty, so the underscore must depend on the slug;
    // otherwise the prefix would be a lone "_".
    gite->setGiteName(QStringLiteral("« »"));
    QCOMPARE(prefixeFichierGite(gite), QString());
    QCOMPARE(prefixeFichierGite(nullptr), QString());
}

void TextesTest::guestFileName_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("nom");
    // Unlike the slug, each character that is neither letter nor digit gives its own underscore,
    // with no merging and no trimming.
    QTest::newRow("accents et tiret") << QStringLiteral("Équipe Été-2026") << "Equipe_Ete_2026";
    QTest::newRow("séparateurs doublés") << QStringLiteral("Dupont, Jean") << "Dupont__Jean";
    QTest::newRow("espaces autour gardés") << " Anna "
                                           << "_Anna_";
    QTest::newRow("chemin et points") << "../../etc/passwd"
                                      << "______etc_passwd";
    // The emoji takes two UTF-16 units but counts as one character: one underscore for the space,
    // one for the emoji.
    QTest::newRow("emoji hors du plan de base") << QStringLiteral("Zoé 🏖") << "Zoe__";
    QTest::newRow("lettres sans forme accentuée") << QStringLiteral("Straße Œ") << QStringLiteral("Straße_Œ");
    QTest::newRow("exposant") << QStringLiteral("m²") << "m_";
    QTest::newRow("vide") << ""
                          << "";
}

void TextesTest::guestFileName()
{
    QFETCH(QString, texte);
    QFETCH(QString, nom);
    QCOMPARE(nomFichierVoyageur(texte), nom);
}

void TextesTest::fileNameIsCappedOnAGraphemeBoundary_data()
{
    QTest::addColumn<QString>("partie");
    QTest::addColumn<QString>("grapheme"); // the part is made of this, repeated
    const auto repete = [](const QString& g, int n) { return g.repeated(n); };
    QTest::newRow("short name kept") << QStringLiteral("Anna") << QString();
    // The prefix takes 19 bytes and the suffix 4, which leaves 232 of the 255 for the part: 232
    // letters here, or 77 CJK characters of 3 bytes (231) in the next row.
    QTest::newRow("5000 latin letters") << repete(QStringLiteral("a"), 5000) << QStringLiteral("a");
    QTest::newRow("100 CJK characters") << repete(QStringLiteral("漢"), 100) << QStringLiteral("漢");
    QTest::newRow("outside the basic plane")
        << repete(QString::fromUcs4(U"\U00020000"), 100) << QString::fromUcs4(U"\U00020000");
    QTest::newRow("letter and combining accent") << repete(QStringLiteral("e\u0301"), 200) << QStringLiteral("e\u0301");
}

void TextesTest::fileNameIsCappedOnAGraphemeBoundary()
{
    QFETCH(QString, partie);
    QFETCH(QString, grapheme);
    const QString prefixe = QStringLiteral("Facture_2026-07-01_");
    const QString suffixe = QStringLiteral(".pdf");
    const QString nom = nomFichierBorne(prefixe, partie, suffixe);
    // The limit counts UTF-8 bytes, not QString units, which are fewer for accented or CJK text.
    QVERIFY(nom.toUtf8().size() <= 255);
    QVERIFY(nom.startsWith(prefixe));
    QVERIFY(nom.endsWith(suffixe));
    const QString garde = nom.mid(prefixe.size(), nom.size() - prefixe.size() - suffixe.size());
    if (grapheme.isEmpty()) {
        QCOMPARE(garde, partie);
        return;
    }
    QVERIFY(partie.startsWith(garde));
    // Sizes are in UTF-16 units. For "e" with its accent or a surrogate pair the grapheme is 2
    // units long, so a remainder of 1 would mean a cut inside it.
    QCOMPARE(garde.size() % grapheme.size(), 0);
    // As long as fits: one more grapheme would pass the limit.
    QVERIFY((nom + grapheme).toUtf8().size() > 255);
}

TAVRONIK_TEST_MAIN_GUILESS(TextesTest)
#include "tst_textes.moc"
