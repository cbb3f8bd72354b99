/*
 * Tests the stay form's row layouts, its price row and its picker. The width arithmetic is checked
 * through static functions fed by data tables, with results rounded by a shared helper, so no
 * widget takes part. The layout tests then put blocks of known size in a parent that is not shown,
 * call setGeometry by hand and compare the rectangles. The picker tests show the real widget where
 * keys, clicks or the popup matter, and let the event loop run before they read the value
 * reported.
 */
#include "TestMain.h"

#include "stays/form/LigneTarif.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/RangeeProportionnelle.h"
#include "stays/form/RangeeRepartie.h"
#include "stays/form/RangeeRetour.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QWidget>

namespace {

// A widget of a fixed ideal size, as tall at every width.
class Bloc : public QWidget
{
public:
    Bloc(int largeur, int hauteur, QWidget* parent) : QWidget(parent), m_taille(largeur, hauteur) {}
    QSize sizeHint() const override { return m_taille; }
    // A zero minimum lets a row squeeze the block below its ideal width, as when 100 becomes 94 in
    // the distributed row.
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    QSize m_taille;
};

// Rounds to thousandths, because comparing two lists of doubles is exact, element by element. A
// third such as 66.6666… becomes 66.667, the same double as the literal in the tables.
QList<double> arrondis(const QList<double>& valeurs)
{
    QList<double> r;
    for (const double v : valeurs)
        r.append(std::round(v * 1000) / 1000);
    return r;
}

} // namespace

// The form's rows: their width functions on worked examples,
// how they place real widgets, and the sober picker.
class RangeesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table for the
    // slot of the same name, which then runs once per row. The two names must stay in step.
    void proportionalWidths_data();
    void proportionalWidths();
    void proportionalWidthsWithMinimums_data();
    void proportionalWidthsWithMinimums();
    void proportionalRowPlacesTopAlignedFullHeight();
    void proportionalRowIdealSize();
    void distribution_data();
    void distribution();
    void distributedRowAlignsBottoms();
    void distributedRowSkipsHiddenWidgets();
    void wrappingRowGoesToTheNextLine();
    void priceRowLetsTheBoxesRunOver();
    void soberPickerLooks();
    void soberPickerListsItsEntries();
    void soberPickerListTakesItsFont();
    void soberPickerOpensAndReportsAfterClosing();
};

void RangeesTest::proportionalWidths_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("parts");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<double>("espacement");
    QTest::addColumn<QList<double>>("attendu");
    // The gap comes off first: 380 − 80 = 300, shared 2:1 into 200 and 100.
    QTest::newRow("2:1, 80, 380") << 2 << QList<double>{2, 1} << 380.0 << 80.0 << QList<double>{200, 100};
    // Two parts cannot describe three widgets, so the parts are dropped and the shares are equal:
    // (324 − 2 × 12) / 3 = 100.
    QTest::newRow("trois vues, deux parts")
        << 3 << QList<double>{2, 1} << 324.0 << 12.0 << QList<double>{100, 100, 100};
    // Four gaps leave 648 − 48 = 600 for parts that add up to 6, so one part is worth 100.
    QTest::newRow("client") << 5 << QList<double>{1.1, 1.1, 0.75, 1.25, 1.8} << 648.0 << 12.0
                            << QList<double>{110, 110, 75, 125, 180};
    // One gap of 80 is already wider than the row; the widths stop at 0 instead of turning
    // negative.
    QTest::newRow("plus de place") << 2 << QList<double>{1, 1} << 50.0 << 80.0 << QList<double>{0, 0};
    // Parts that add up to 0 must give zero widths, not the result of a division by zero.
    QTest::newRow("parts nulles") << 2 << QList<double>{0, 0} << 300.0 << 0.0 << QList<double>{0, 0};
    QTest::newRow("aucune vue") << 0 << QList<double>{1} << 300.0 << 12.0 << QList<double>{};
}

void RangeesTest::proportionalWidths()
{
    QFETCH(int, n);
    QFETCH(QList<double>, parts);
    QFETCH(double, largeur);
    QFETCH(double, espacement);
    QFETCH(QList<double>, attendu);
    QCOMPARE(arrondis(RangéeProportionnelle::largeurs(n, parts, largeur, espacement)), attendu);
}

void RangeesTest::proportionalWidthsWithMinimums_data()
{
    QTest::addColumn<QList<double>>("parts");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<QList<double>>("minimums");
    QTest::addColumn<QList<double>>("attendu");
    QTest::newRow("aucun minimum") << QList<double>{2, 1} << 324.0 << QList<double>{0, 0}
                                   << QList<double>{208, 104};
    // The plain share of 208 already exceeds the minimum of 150, so the minimum changes nothing.
    QTest::newRow("minimum déjà atteint") << QList<double>{2, 1} << 324.0 << QList<double>{150, 0}
                                          << QList<double>{208, 104};
    // The 400 left after the gaps would split into 100, 100 and 200. The first is held at 200, and
    // the other 200 is shared 1:2 among the rest.
    QTest::newRow("le premier tenu, les autres se partagent le reste")
        << QList<double>{1, 1, 2} << 424.0 << QList<double>{200, 0, 0} << QList<double>{200, 66.667, 133.333};
    // Holding the first at 200 drops the second to 66.667, below its own 100. It has to be held in
    // turn, so one pass over the minimums is not enough; the third gets the last 100.
    QTest::newRow("un second tombe sous son minimum")
        << QList<double>{1, 1, 2} << 424.0 << QList<double>{200, 100, 0} << QList<double>{200, 100, 100};
    // 1030 − 48 = 982 would give the first 180.03, so it is held at 280. The other 702 are shared
    // over 4.9 parts, about 143.27 each, hence 1.1 × 143.27 = 157.592 for the second.
    QTest::newRow("client à la largeur par défaut")
        << QList<double>{1.1, 1.1, 0.75, 1.25, 1.8} << 1030.0 << QList<double>{280, 0, 0, 0, 0}
        << QList<double>{280, 157.592, 107.449, 179.082, 257.878};
    // A minimum of 400 cannot fit in 324 − 12 = 312. The minimums are then ignored altogether and
    // the plain 2:1 split applies.
    QTest::newRow("minimums trop larges : les proportions")
        << QList<double>{2, 1} << 324.0 << QList<double>{400, 0} << QList<double>{208, 104};
}

void RangeesTest::proportionalWidthsWithMinimums()
{
    QFETCH(QList<double>, parts);
    QFETCH(double, largeur);
    QFETCH(QList<double>, minimums);
    QFETCH(QList<double>, attendu);
    // The gap is 12 in all these rows, so n widgets share the width less 12 × (n − 1).
    QCOMPARE(arrondis(RangéeProportionnelle::largeurs(parts.size(), parts, largeur, 12, minimums)), attendu);
}

void RangeesTest::proportionalRowPlacesTopAlignedFullHeight()
{
    QWidget parent;
    auto* rangee = new RangéeProportionnelle({2, 1}, 80, &parent);
    auto* a = new Bloc(10, 40, &parent);
    auto* b = new Bloc(10, 60, &parent);
    rangee->addWidget(a);
    rangee->addWidget(b);
    // The row is as tall as its tallest widget, and both blocks are stretched to that height
    // below, although the first one asks for only 40.
    QCOMPARE(rangee->heightForWidth(380), 60);
    rangee->setGeometry(QRect(0, 0, 380, 60));
    QCOMPARE(a->geometry(), QRect(0, 0, 200, 60));
    QCOMPARE(b->geometry(), QRect(280, 0, 100, 60));

    // A hidden widget takes neither a share nor a gap.
    b->hide();
    // The same rectangle is set again to have the remaining widget placed anew. With no gap to
    // take off, it gets all 380.
    rangee->setGeometry(QRect(0, 0, 380, 60));
    QCOMPARE(a->geometry(), QRect(0, 0, 380, 60));
}

void RangeesTest::proportionalRowIdealSize()
{
    QWidget parent;
    auto* rangee = new RangéeProportionnelle({1, 1}, 0, &parent);
    // The ideal width is 1000 whatever the row holds, even nothing; only the height comes from the
    // widgets.
    QCOMPARE(rangee->sizeHint(), QSize(1000, 0));
    rangee->addWidget(new Bloc(10, 30, &parent));
    rangee->addWidget(new Bloc(10, 70, &parent));
    QCOMPARE(rangee->sizeHint(), QSize(1000, 70));
    // Narrowed, it asks for no width of its own.
    QCOMPARE(rangee->minimumSize().width(), 0);
}

void RangeesTest::distribution_data()
{
    QTest::addColumn<QList<double>>("ideales");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<QList<double>>("largeurs");
    QTest::addColumn<double>("ecart");
    const QList<double> trois{100, 50, 50};
    // The ideal widths add up to 200, so the 100 left over goes into the two gaps and the widgets
    // keep their size.
    QTest::newRow("300: écarts de 50") << trois << 300.0 << trois << 50.0;
    // At the least gap of 12 only 212 − 24 = 188 remain for 200, so every width is multiplied by
    // 0.94.
    QTest::newRow("212: facteur 0,94") << trois << 212.0 << QList<double>{94, 47, 47} << 12.0;
    // The two gaps alone need 24, more than the whole row: the widths fall to 0 while the gap
    // stays at 12.
    QTest::newRow("20: tout à 0") << trois << 20.0 << QList<double>{0, 0, 0} << 12.0;
    QTest::newRow("juste assez") << trois << 224.0 << trois << 12.0;
    // A single widget has no gap to receive the spare 200; it keeps its width and the gap is
    // reported as 0.
    QTest::newRow("une vue") << QList<double>{100} << 300.0 << QList<double>{100} << 0.0;
    QTest::newRow("aucune vue") << QList<double>{} << 300.0 << QList<double>{} << 0.0;
    QTest::newRow("plus de place") << QList<double>{0.5, 0} << 5.0 << QList<double>{0, 0} << 12.0;
    // A sum below 1 counts as 1: 0.25 left times 0.25.
    QTest::newRow("somme sous 1") << QList<double>{0.25, 0.25} << 12.25 << QList<double>{0.063, 0.063} << 12.0;
}

void RangeesTest::distribution()
{
    QFETCH(QList<double>, ideales);
    QFETCH(double, largeur);
    QFETCH(QList<double>, largeurs);
    QFETCH(double, ecart);
    const RangéeRépartie::Repartition r = RangéeRépartie::repartition(ideales, largeur, 12);
    QCOMPARE(arrondis(r.largeurs), largeurs);
    QCOMPARE(std::round(r.ecart * 1000) / 1000, ecart);
}

void RangeesTest::distributedRowAlignsBottoms()
{
    QWidget parent;
    auto* rangee = new RangéeRépartie(12, &parent);
    auto* a = new Bloc(100, 40, &parent);
    auto* b = new Bloc(50, 60, &parent);
    auto* c = new Bloc(50, 60, &parent);
    rangee->addWidget(a);
    rangee->addWidget(b);
    rangee->addWidget(c);
    QCOMPARE(rangee->sizeHint(), QSize(224, 60));
    QCOMPARE(rangee->heightForWidth(300), 60);
    rangee->setGeometry(QRect(0, 0, 300, 60));
    // Blocks keep their own height here and share a bottom edge, so the one of 40 starts at 60 −
    // 40 = 20.
    QCOMPARE(a->geometry(), QRect(0, 20, 100, 40));
    QCOMPARE(b->geometry(), QRect(150, 0, 50, 60));
    // The last one ends at the right edge.
    QCOMPARE(c->geometry(), QRect(250, 0, 50, 60));
    rangee->setGeometry(QRect(0, 0, 212, 60));
    // Too narrow for 224, the row shrinks widths by 0.94 but leaves heights alone: 94 + 12 = 106,
    // then 106 + 47 + 12 = 165, and 165 + 47 reaches 212 exactly.
    QCOMPARE(a->geometry(), QRect(0, 20, 94, 40));
    QCOMPARE(b->geometry(), QRect(106, 0, 47, 60));
    QCOMPARE(c->geometry(), QRect(165, 0, 47, 60));
}

void RangeesTest::distributedRowSkipsHiddenWidgets()
{
    QWidget parent;
    auto* rangee = new RangéeRépartie(12, &parent);
    QCOMPARE(rangee->sizeHint(), QSize(0, 0));
    auto* a = new Bloc(100, 20, &parent);
    auto* b = new Bloc(50, 20, &parent);
    rangee->addWidget(a);
    rangee->addWidget(b);
    b->hide();
    // With one widget visible there is no gap to spread: it stays at the left with its ideal
    // width, and the ideal size below counts neither the hidden width nor a gap.
    rangee->setGeometry(QRect(0, 0, 300, 20));
    QCOMPARE(a->geometry(), QRect(0, 0, 100, 20));
    QCOMPARE(rangee->sizeHint(), QSize(100, 20));
}

void RangeesTest::wrappingRowGoesToTheNextLine()
{
    QWidget parent;
    // The first number is the gap between neighbours on a line, the second the gap between lines.
    auto* rangee = new RangeeRetour(24, 6, &parent);
    auto* a = new Bloc(200, 20, &parent);
    auto* b = new Bloc(100, 20, &parent);
    rangee->addWidget(a);
    rangee->addWidget(b);
    QCOMPARE(rangee->sizeHint(), QSize(324, 20));
    QCOMPARE(rangee->heightForWidth(324), 20);
    rangee->setGeometry(QRect(0, 0, 324, 20));
    QCOMPARE(b->geometry(), QRect(224, 0, 100, 20));
    // One less than 200 + 24 + 100 is enough to wrap, and the height becomes 20 + 6 + 20 = 46.
    QCOMPARE(rangee->heightForWidth(323), 46);
    rangee->setGeometry(QRect(0, 0, 250, 46));
    QCOMPARE(a->geometry(), QRect(0, 0, 200, 20));
    QCOMPARE(b->geometry(), QRect(0, 26, 100, 20));
}

void RangeesTest::priceRowLetsTheBoxesRunOver()
{
    QWidget parent;
    auto* saison = new Bloc(100, 40, &parent);
    auto* montant = new Bloc(100, 40, &parent);
    auto* mode = new Bloc(50, 30, &parent);
    auto* cases = new Bloc(500, 20, mode);
    auto* menage = new Bloc(110, 44, &parent);
    // The boxes are children of the price mode column, yet the row also receives them directly,
    // since their ideal width decides how far that column may extend.
    auto* ligne = new LigneTarif(saison, montant, mode, cases, menage, &parent);
    // 1012 wide: two thirds of 932 = 621 for the left part, which leaves
    // 621 − 372 − 25 = 224 for the price mode.
    ligne->setGeometry(QRect(0, 0, 1012, 44));
    QCOMPARE(saison->geometry(), QRect(0, 0, 170, 40));
    QCOMPARE(montant->geometry().topLeft(), QPoint(186, 0));
    // The column starts at 397 and may reach 902 − 12 = 890 at most. That gives 493, just short of
    // the 500 wanted, and the fee does not move.
    QCOMPARE(mode->geometry().topLeft(), QPoint(397, 2));
    // The boxes need 500: the column runs up to 12 before the cleaning fee.
    QCOMPARE(mode->geometry().width(), 1012 - 110 - 12 - 397);
    QCOMPARE(menage->geometry(), QRect(902, 0, 110, 44));
    QCOMPARE(ligne->heightForWidth(1012), 44);
    // Boxes that fit keep their width within the column's share.
    auto* court = new Bloc(50, 20, mode);
    delete cases;
    // Built without a parent, this second row belongs to the test, which deletes it at the end.
    auto* ligne2 = new LigneTarif(saison, montant, mode, court, menage);
    ligne2->setGeometry(QRect(0, 0, 1012, 44));
    QCOMPARE(mode->geometry().width(), 224);
    delete ligne2;
}

void RangeesTest::soberPickerLooks()
{
    const ApparenceMenuSobre actif = apparenceMenuSobre(true);
    QCOMPARE(actif.fond, QColor(Qt::white));
    QCOMPARE(actif.texte, QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    QCOMPARE(actif.chevron, QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    const ApparenceMenuSobre inactif = apparenceMenuSobre(false);
    QCOMPARE(inactif.fond, QColor::fromRgbF(0.97f, 0.97f, 0.97f));
    QCOMPARE(inactif.texte, QColor::fromRgbF(0.55f, 0.55f, 0.55f));
    QCOMPARE(inactif.chevron, QColor::fromRgbF(0.65f, 0.65f, 0.65f));
    QCOMPARE(inactif.bordure, actif.bordure);

    MenuSobre menu;
    menu.definirEntrees({{QStringLiteral("Basse saison"), 1}, MenuSobre::separateur(), {QStringLiteral("Autre…"), 2}});
    // The displayed text is independent of the entries: it need not match any of them, and the
    // picker must still be wide enough for it.
    menu.setTexte(QStringLiteral("Un texte qu'aucune entrée ne porte"));
    QVERIFY(menu.sizeHint().height() >= MenuSobre::kHauteurMinimum);
    QVERIFY(menu.sizeHint().width() > QFontMetrics(menu.font()).horizontalAdvance(menu.texte()));
    // Selection goes by value but yields a row number. The divider takes row 1, so the value 2
    // sits at row 2.
    menu.selectionnerValeur(2);
    QCOMPARE(menu.currentIndex(), 2);
    // A value that no entry carries clears the selection rather than keeping the previous one.
    menu.selectionnerValeur(7);
    QCOMPARE(menu.currentIndex(), -1);
}

void RangeesTest::soberPickerListsItsEntries()
{
    MenuSobre menu;
    menu.setTexte(QStringLiteral("Basse"));
    const QString longue = QStringLiteral("Une entrée bien plus longue que le texte affiché");
    menu.definirEntrees({{QStringLiteral("Basse"), 1}, MenuSobre::separateur(), {longue, 2}});
    QCOMPARE(menu.count(), 3);
    QCOMPARE(menu.itemText(0), QStringLiteral("Basse"));
    QCOMPARE(menu.itemText(2), longue);
    // The divider is drawn as one and cannot be chosen.
    const QModelIndex diviseur = menu.model()->index(1, 0);
    QCOMPARE(diviseur.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    QVERIFY(!(diviseur.flags() & Qt::ItemIsEnabled));
    QVERIFY(!(diviseur.flags() & Qt::ItemIsSelectable));
    QVERIFY(menu.model()->index(2, 0).flags() & Qt::ItemIsEnabled);

    // The keyboard steps over the divider on the closed picker.
    menu.selectionnerValeur(1);
    menu.resize(menu.sizeHint());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The spy starts after the selection made in code, so it counts just the choice made with the
    // keyboard.
    QSignalSpy choix(&menu, &MenuSobre::valeurChoisie);
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.currentIndex(), 2);
    QTRY_COMPARE(choix.size(), 1);
    QCOMPARE(choix.first().first().toInt(), 2);

    // New entries replace the list; the entry of the same value stays ticked.
    menu.definirEntrees({{QStringLiteral("Haute"), 3}, {longue, 2}});
    QCOMPARE(menu.count(), 2);
    QCOMPARE(menu.itemText(0), QStringLiteral("Haute"));
    // The value 2 moved from row 2 to row 1: the selection follows the value, not the row.
    QCOMPARE(menu.currentIndex(), 1);

    // Sized by the text alone, the picker leaves out the longest entry.
    const int selonEntrees = menu.sizeHint().width();
    QCOMPARE(selonEntrees, menu.largeurPourTexte(longue));
    menu.setTailleSelonEntrees(false);
    QCOMPARE(menu.sizeHint().width(), menu.largeurPourTexte(menu.texte()));
    menu.setTailleSelonEntrees(true);
    QCOMPARE(menu.sizeHint().width(), selonEntrees);
}

void RangeesTest::soberPickerListTakesItsFont()
{
    MenuSobre menu;
    menu.definirEntrees(MenuSobre::entreesNommees({QStringLiteral("Confirmée"), QStringLiteral("Annulée")}));
    menu.setTexte(QStringLiteral("Confirmée"));
    QFont grande = menu.font();
    grande.setPointSizeF(grande.pointSizeF() + 5);
    menu.setFont(grande);
    menu.resize(menu.sizeHint());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Its list, made when it first opens, shows the picker's font of that moment.
    menu.showPopup();
    QTRY_VERIFY(menu.view()->isVisible());
    // The popup is a window of its own, and Qt does not by default hand a widget's font on to
    // another window, so the picker has to pass it.
    QCOMPARE(menu.view()->window()->font(), grande);
    menu.hidePopup();
    // Once made, it follows the picker's font.
    QFont petite = grande;
    // Three points below the starting size, so neither the default font nor the first popup font
    // could pass this check by chance.
    petite.setPointSizeF(grande.pointSizeF() - 8);
    menu.setFont(petite);
    QCOMPARE(menu.view()->window()->font(), petite);
}

void RangeesTest::soberPickerOpensAndReportsAfterClosing()
{
    MenuSobre menu;
    menu.definirEntrees({{QStringLiteral("Confirmée"), QStringLiteral("Confirmée")},
                         {QStringLiteral("Annulée"), QStringLiteral("Annulée")}});
    menu.setTexte(QStringLiteral("Confirmée"));
    menu.resize(menu.sizeHint());
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy choix(&menu, &MenuSobre::valeurChoisie);
    // A click on the drawn label opens the list.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.rect().center());
    QTRY_VERIFY(menu.view()->isVisible());
    menu.hidePopup();
    // Takes a row number, not a value: row 1 reports the text of the second entry.
    menu.choisir(1);
    // Reported once the combo box is done, not from inside its signal.
    QCOMPARE(choix.size(), 0);
    QTRY_COMPARE(choix.size(), 1);
    QCOMPARE(choix.first().first().toString(), QStringLiteral("Annulée"));

    menu.setEnabled(false);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.rect().center());
    // Nothing signals that a list has not opened, so the test gives it a moment to appear before
    // checking.
    QTest::qWait(50);
    QVERIFY(!menu.view()->isVisible());
}

// Widgets need a QApplication, hence the GUI form of main. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
TAVRONIK_TEST_MAIN_GUI(RangeesTest)
#include "tst_rangees.moc"
