// Where the main window opens: the computation against given screen areas,
// and the window itself on a laptop screen (1440 × 900), reopened where it
// was left.
#include "TestMain.h"
#include "TestStore.h"

#include "app/GeometrieFenetre.h"
#include "app/DarkSidebarNavItem.h"
#include "app/ExportButtonWithHover.h"
#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/RootView.h"
#include "app/Sidebar.h"
#include "model/GiteSelection.h"
#include "platform/UserDefaults.h"

#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

using geometriefenetre::Place;

// The data table stores std::optional<Place> in its cells, so Qt's meta-type system has to know
// it. The macro specialises a Qt template and therefore stands outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<Place>)

namespace {

// A main window over a test store, with its own preferences.
struct Banc
{
    // Declared first because the preferences file lies in this folder. Members are destroyed in
    // reverse order, so the preferences object is gone before the folder is removed.
    QTemporaryDir dossier;
    TestStore store;
    UserDefaults defaults{dossier.filePath(QStringLiteral("defaults.json"))};
    GiteSelection* selection = GiteSelection::fromDefaults(defaults, &defaults);

    // The caller owns the window. Tests declare the Banc before it, so the window is destroyed
    // first, while the store and preferences it was built with still exist. Calling this again on
    // the same Banc reopens with the preferences left by the previous window.
    std::unique_ptr<MainWindow> ouvrir()
    {
        auto fenetre = std::make_unique<MainWindow>(EnvironnementPage{store.context(), *selection, defaults});
        fenetre->show();
        if (!QTest::qWaitForWindowExposed(fenetre.get()))
            qWarning("main window not exposed");
        // The main view comes one turn after the first frame.
        QTest::qWait(50);
        return fenetre;
    }
};

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data only fills the table
// for its namesake, which then runs once per row.
class FenetrePrincipaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ouverture_data();
    void ouverture();
    void placeGardeeEnPreference();
    void ouvreDansLaZoneDisponible();
    void tientSousLaBarreDeTitreDUnPortable();
    void rouvreOuElleAEteLaissee();
    void placeHorsEcranOubliee();
};

// Each row streams its cells in the order of the columns, and ouverture() fetches them by these
// names. The expected rectangle is the window's content without its frame, so margins show up as
// an offset in x and y and a loss in height.
void FenetrePrincipaleTest::ouverture_data()
{
    QTest::addColumn<QList<QRect>>("zones");
    QTest::addColumn<QMargins>("cadre");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<std::optional<Place>>("gardee");
    QTest::addColumn<QRect>("attendu");

    const QSize min(900, 560);
    const QRect bureau(0, 0, 1600, 1000);
    // A top bar of 27 px; a title bar of 37 px and borders of 1.
    const QRect portable(0, 27, 1366, 741);
    const QMargins titre(1, 37, 1, 1);
    // A bottom panel of 40 px; a title bar of 30 px, no borders.
    const QRect ecran1440(0, 0, 1440, 860);
    const QMargins titreSeul(0, 30, 0, 0);
    const std::optional<Place> aucune;

    // Centred by halves: (1600 - 1250) / 2 = 175 and (1000 - 900) / 2 = 50.
    QTest::newRow("room for the whole size, centred") << QList<QRect>{bureau} << QMargins() << min << aucune
                                                      << QRect(175, 50, 1250, 900);
    // The frame is 1252 wide, so its left edge is at (1366 - 1252) / 2 = 57 and the content starts
    // one border further, at 58. The height is 741 less 37 and 1, that is 703.
    QTest::newRow("1366x768: the height the area leaves under the title bar")
        << QList<QRect>{portable} << titre << min << aucune << QRect(58, 27 + 37, 1250, 741 - 38);
    QTest::newRow("1440x900: the frame and the panel taken off")
        << QList<QRect>{ecran1440} << titreSeul << min << aucune << QRect(95, 30, 1250, 830);
    // The area leaves 576 - 38 = 538 px of height, under the minimum of 560. The window then
    // overflows to the right and below, while the frame's top left corner stays on the area's, at
    // (0, 24).
    QTest::newRow("smaller than the minimum: the minimum, title bar in reach")
        << QList<QRect>{QRect(0, 24, 800, 576)} << titre << min << aucune << QRect(1, 24 + 37, 900, 560);
    // The primary area is the first in the list, wherever it lies on the desktop: here it starts
    // at x = 1920.
    QTest::newRow("the primary area, not the other screen")
        << QList<QRect>{QRect(1920, 0, 1366, 768), QRect(0, 0, 1920, 1080)} << QMargins() << min << aucune
        << QRect(1920 + 58, 0, 1250, 768);
    // With no area to fit, the full size is kept and the frame's corner goes to the origin, hence
    // (1, 37).
    QTest::newRow("no screen") << QList<QRect>{} << titre << min << aucune << QRect(1, 37, 1250, 900);

    QTest::newRow("kept place on the screen") << QList<QRect>{portable} << titre << min
                                              << std::optional<Place>(Place{QRect(100, 80, 1000, 600), titre, false})
                                              << QRect(100, 80, 1000, 600);
    QTest::newRow("kept place on the second screen")
        << QList<QRect>{bureau, QRect(1600, 0, 1366, 768)} << QMargins() << min
        << std::optional<Place>(Place{QRect(1700, 10, 1200, 700), QMargins(), false}) << QRect(1700, 10, 1200, 700);
    // The only area ends at x = 1600, so a place starting at 1700 is dropped as a whole, size
    // included, and the default opening applies.
    QTest::newRow("kept place on a screen gone")
        << QList<QRect>{bureau} << QMargins() << min
        << std::optional<Place>(Place{QRect(1700, 10, 1200, 700), QMargins(), false}) << QRect(175, 50, 1250, 900);
    // The position is kept and only the height gives way: the area ends at 768, less 1 px of
    // border, and 767 - 64 = 703.
    QTest::newRow("kept place taller than the screen now")
        << QList<QRect>{portable} << titre << min
        << std::optional<Place>(Place{QRect(58, 64, 1250, 900), titre, false}) << QRect(58, 64, 1250, 703);
    // Kept without a frame at y = 30. Under a title bar of 37 px the frame would start at -7,
    // above the area's top of 27, so the default opening replaces it.
    QTest::newRow("kept place whose title bar no longer fits")
        << QList<QRect>{portable} << titre << min
        << std::optional<Place>(Place{QRect(100, 30, 1000, 600), QMargins(), false}) << QRect(58, 64, 1250, 703);
    QTest::newRow("kept place under the minimum grows to it")
        << QList<QRect>{bureau} << QMargins() << min
        << std::optional<Place>(Place{QRect(10, 10, 400, 300), QMargins(), true}) << QRect(10, 10, 900, 560);
}

// Beyond the exact rectangle, the frame must lie inside one of the areas, and any will do, since a
// kept place may be on the second screen. The check is skipped without a screen, and when the
// minimum height plus the frame exceeds the first area: 560 + 38 = 598 against 576 in the
// small-screen row.
void FenetrePrincipaleTest::ouverture()
{
    QFETCH(QList<QRect>, zones);
    QFETCH(QMargins, cadre);
    QFETCH(QSize, minimum);
    QFETCH(std::optional<Place>, gardee);
    QFETCH(QRect, attendu);
    const QRect r = geometriefenetre::ouverture(zones, cadre, minimum, gardee);
    QCOMPARE(r, attendu);
    // Whenever the minimum allows, the frame stays within the primary area.
    if (!zones.isEmpty() && minimum.height() + cadre.top() + cadre.bottom() <= zones.first().height())
        QVERIFY(std::any_of(zones.begin(), zones.end(), [&](const QRect& z) { return z.contains(r.marginsAdded(cadre)); }));
}

void FenetrePrincipaleTest::placeGardeeEnPreference()
{
    // A negative x is a valid place: a screen can stand to the left of the primary one.
    const Place place{QRect(-1200, 40, 1100, 700), QMargins(1, 37, 1, 1), true};
    QCOMPARE(geometriefenetre::depuisPreference(geometriefenetre::versPreference(place)), std::optional<Place>(place));
    // Through the preferences file and back.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("p.json"));
    {
        // This object's scope ends before the same path is opened again, so the value read back
        // does not come from an object still alive.
        UserDefaults defaults(chemin);
        defaults.setValue(geometriefenetre::kCle, geometriefenetre::versPreference(place));
    }
    UserDefaults relu(chemin);
    QCOMPARE(geometriefenetre::depuisPreference(relu.value(geometriefenetre::kCle)), std::optional<Place>(place));
    // What does not describe a place is none.
    QCOMPARE(geometriefenetre::depuisPreference(QVariant()), std::nullopt);
    QCOMPARE(geometriefenetre::depuisPreference(QStringLiteral("1250x900")), std::nullopt);
    // Starting from a valid map and replacing one entry makes that entry the sole reason for the
    // refusal: first a width of zero, then an x of 1e12, far beyond what the int coordinates of a
    // QRect can hold.
    QVariantMap vide = geometriefenetre::versPreference(place);
    vide.insert(QStringLiteral("largeur"), 0);
    QCOMPARE(geometriefenetre::depuisPreference(vide), std::nullopt);
    QVariantMap loin = geometriefenetre::versPreference(place);
    loin.insert(QStringLiteral("x"), 1e12);
    QCOMPARE(geometriefenetre::depuisPreference(loin), std::nullopt);
}

void FenetrePrincipaleTest::ouvreDansLaZoneDisponible()
{
    // The figures below hold only for this screen size, so it is checked before a window is
    // opened.
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(zone, QRect(0, 0, 1440, 900));
    Banc b;
    auto fenetre = b.ouvrir();
    // Title bar and borders included, the whole window is on the screen;
    // the full width it is drawn for, the height the screen leaves.
    QVERIFY2(zone.contains(fenetre->frameGeometry()), qPrintable(QDebug::toString(fenetre->frameGeometry())));
    QCOMPARE(fenetre->width(), 1250);
    // The frame fills the height exactly, whatever the thickness of the title bar: what the frame
    // takes is removed from the content's 900 px.
    QCOMPARE(fenetre->frameGeometry().height(), 900);
}

void FenetrePrincipaleTest::tientSousLaBarreDeTitreDUnPortable()
{
    // 1366 x 768 with a top bar of 27 px; a title bar of 37 px.
    const QRect zone(0, 27, 1366, 741);
    const QMargins cadre(1, 37, 1, 1);
    Banc b;
    auto fenetre = b.ouvrir();
    // The larger of the two minimums is taken for width and for height separately, so the
    // computation gets the size the real window can shrink to. With no kept place given, this is a
    // first opening.
    const QRect r =
        geometriefenetre::ouverture({zone}, cadre, fenetre->minimumSizeHint().expandedTo(fenetre->minimumSize()));
    QVERIFY2(zone.contains(r.marginsAdded(cadre)), qPrintable(QDebug::toString(r)));
    fenetre->setGeometry(r);
    QTest::qWait(50);
    // A layout needing more room than the computed rectangle would have made the window grow, and
    // the sizes would differ.
    QCOMPARE(fenetre->size(), r.size());
    // Every sidebar entry whole in its list, above the footer button.
    const Sidebar* sidebar = fenetre->rootView()->sidebar();
    // The viewport is the visible part of the scrolling list. An entry lying inside its rectangle
    // can be seen without scrolling.
    const QWidget* liste = sidebar->findChild<QScrollArea*>()->viewport();
    // The top of the export button, in window coordinates, is the limit that the bottom edge of an
    // entry may touch but not pass.
    const int pied = sidebar->boutonExport()->mapTo(fenetre.get(), QPoint(0, 0)).y();
    for (SidebarItem item : navigation::items()) {
        const QWidget* entree = sidebar->entree(item);
        QVERIFY2(entree->mapTo(fenetre.get(), QPoint(0, entree->height())).y() <= pied,
                 qPrintable(navigation::identifiant(item)));
        QVERIFY(liste->rect().contains(QRect(entree->mapTo(liste, QPoint(0, 0)), entree->size())));
    }
}

void FenetrePrincipaleTest::rouvreOuElleAEteLaissee()
{
    Banc b;
    {
        auto fenetre = b.ouvrir();
        // This rectangle ends at x = 1120 and y = 860, inside the 1440 × 900 screen, so reopening
        // has no reason to move or shrink it.
        fenetre->setGeometry(120, 60, 1000, 800);
        QTest::qWait(20);
        fenetre->close();
    }
    // Checked once the first window is closed and destroyed, so a place that was not saved is told
    // apart from one that was saved but not restored.
    QVERIFY(b.defaults.contains(geometriefenetre::kCle));
    auto fenetre = b.ouvrir();
    QCOMPARE(fenetre->geometry(), QRect(120, 60, 1000, 800));
}

// The kept place starts at x = 1500, past the right edge of a 1440 px screen. A width of 1250
// instead of the kept 1000 shows that the place was dropped, not just moved back into view.
void FenetrePrincipaleTest::placeHorsEcranOubliee()
{
    Banc b;
    // Left on a second screen since unplugged.
    b.defaults.setValue(geometriefenetre::kCle,
                        geometriefenetre::versPreference(Place{QRect(1500, 100, 1000, 640), QMargins(), false}));
    auto fenetre = b.ouvrir();
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(fenetre->frameGeometry()));
    QCOMPARE(fenetre->width(), 1250);
}

TAVRONIK_TEST_MAIN_GUI(FenetrePrincipaleTest)
#include "tst_fenetreprincipale.moc"
