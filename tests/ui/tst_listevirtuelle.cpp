/*
 * Counts how often a list set up by listevirtuelle::configurer paints its rows around a
 * WindowDeactivate and WindowActivate pair. A delegate on the list adds one for each row it
 * paints; the test shows the window, lets painting settle, notes the count, sends both events and
 * sees whether the count has grown. The data rows pair a differing inactive text colour with a
 * repaint, and an unchanged palette with none.
 */
#include "TestMain.h"
#include "ui/ListeVirtuelle.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

class DelegueCompteur : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // paint() is const, so the count has to be mutable to grow there.
    mutable int peintures = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++peintures;
        painter->drawText(option.rect, index.data().toString());
    }
};

} // namespace

class ListeVirtuelleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void activationChangeRepaintsOnlyWhenColoursDiffer_data();
    void activationChangeRepaintsOnlyWhenColoursDiffer();
};

void ListeVirtuelleTest::activationChangeRepaintsOnlyWhenColoursDiffer_data()
{
    QTest::addColumn<bool>("couleursInactivesDifferentes");
    QTest::addColumn<bool>("repeinte");
    QTest::newRow("same colours: left as drawn") << false << false;
    QTest::newRow("other colours when inactive: repainted") << true << true;
}

// A dialog opening over the window deactivates it, and the list behind it
// is not drawn again for nothing; a palette whose inactive colours differ
// still shows them.
void ListeVirtuelleTest::activationChangeRepaintsOnlyWhenColoursDiffer()
{
    QFETCH(bool, couleursInactivesDifferentes);
    QFETCH(bool, repeinte);

    QWidget fenetre;
    fenetre.resize(300, 300);
    auto* liste = new QListView(&fenetre);
    liste->resize(300, 300);
    QStringListModel modele(QStringList{QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")});
    liste->setModel(&modele);
    auto* delegue = new DelegueCompteur(liste);
    liste->setItemDelegate(delegue);
    listevirtuelle::configurer(*liste);
    if (couleursInactivesDifferentes) {
        QPalette p = liste->palette();
        p.setColor(QPalette::Inactive, QPalette::Text, Qt::red);
        liste->setPalette(p);
    }
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(delegue->peintures > 0);
    // Paints still queued from the first showing must land before the count is noted, or they
    // would pass for repaints.
    QTest::qWait(50);

    const int avant = delegue->peintures;
    // Sent straight to the window, so the outcome does not hang on the desktop really moving the
    // focus.
    QEvent desactivation(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&fenetre, &desactivation);
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&fenetre, &activation);
    QTest::qWait(50);
    QCoreApplication::processEvents();
    QCOMPARE(delegue->peintures > avant, repeinte);
}

TAVRONIK_TEST_MAIN_GUI(ListeVirtuelleTest)
#include "tst_listevirtuelle.moc"
