#include "ConsoleCapture.h"
#include "RecordingDesktopFiles.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "accommodations/HébergementsView.h"
#include "accommodations/cards/CartesIdentite.h"
#include "app/BanniereFiltre.h"
#include "app/DarkSidebarNavItem.h"
#include "app/DeclencheurRappels.h"
#include "app/EtatSplash.h"
#include "app/ExportArrivees.h"
#include "app/ExportButtonWithHover.h"
#include "app/FiltreHebergement.h"
#include "app/HelpView.h"
#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/PagePlaceholder.h"
#include "app/Pages.h"
#include "app/RootView.h"
#include "app/SelecteurHebergement.h"
#include "app/Sidebar.h"
#include "app/SplashView.h"
#include "calendar/FenetreRappelsView.h"
#include "calendar/SejoursAVerifier.h"
#include "documents/DocumentCategory.h"
#include "documents/DocumentsView.h"
#include "invoices/FacturesView.h"
#include "invoices/PageFactures.h"
#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/AppActivation.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "reports/TaxeSejourView.h"
#include "reports/VueTaxeSéjour.h"
#include "reports/dashboard/DashboardView.h"
#include "reports/dashboard/LignesSejoursView.h"
#include "reports/revenue/RevenusView.h"
#include "settings/ModesReglementSection.h"
#include "settings/SettingsView.h"
#include "stays/ClientsListModel.h"
#include "stays/CalendarGridView.h"
#include "stays/ClientsView.h"
#include "stays/PageReservations.h"
#include "stays/ReservationsListModel.h"
#include "stays/ReservationsView.h"
#include "ui/BoutonPied.h"
#include "ui/Colors.h"
#include "ui/FormattedLabel.h"
#include "ui/OuvertureHebergement.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A main view over a test store, with its own user defaults.
struct Fenetre
{
    // Comes first because the defaults below take their file path from it, and because members are
    // destroyed in reverse order: the folder is removed only after the defaults that use it are
    // gone.
    QTemporaryDir dossier;
    TestStore store;
    UserDefaults defaults{dossier.filePath(QStringLiteral("defaults.json"))};
    // Filled in by the constructor, so it is valid before a test body starts. The page
    // environments dereference it, so it must not be null when a view is made.
    GiteSelection* selection = nullptr;
    // Empty until ouvrir() is called. Being declared after the store and the defaults, it is
    // destroyed before them, so the view does not outlive the objects it was given.
    std::unique_ptr<RootView> root;
    // Neither this nor the panel presenter is handed to the view: constructing them is enough for
    // the export tests to find here what the view asked of the desktop and of the save panel. They
    // therefore have to exist before the export button is clicked.
    RecordingDesktopFiles bureau;
    RecordingPanelPresenter panneaux;

    // The defaults file is new at this point. A test that wants the view to start on one
    // accommodation calls setSelectedID() between this and ouvrir().
    Fenetre() { selection = GiteSelection::fromDefaults(defaults, &defaults); }

    // The view is built here and not with the fixture, so whatever a test saved or selected
    // beforehand is what the view finds as it starts. A second call would replace the view and
    // leave the reference returned by the first one dangling.
    RootView& ouvrir()
    {
        root = std::make_unique<RootView>(EnvironnementPage{store.context(), *selection, defaults});
        root->resize(1250, 900);
        root->show();
        // Only a warning, because QVERIFY leaves the calling function with a plain return and so
        // cannot be used in one that returns a reference. The test goes on and its own checks
        // decide.
        if (!QTest::qWaitForWindowExposed(root.get()))
            qWarning("main view not exposed");
        return *root;
    }
    // Goes through the view's sidebar, so ouvrir() has to come first.
    DarkSidebarNavItem* entree(SidebarItem item) { return root->sidebar()->entree(item); }
    // One accommodation with a stay in March of that year and of the year before.
    Settings* gitePourDeuxAnnees(int annee)
    {
        // Nothing is saved here: the caller saves before it opens the view. For 2026 the stays run
        // from 1 to 5 March 2026 and from 1 to 5 March 2025, so a page limited to its default year
        // shows one of them and a page on all years shows two. The accommodation is returned so
        // that the caller can add further stays to it.
        Settings* gite = store.addGite(QStringLiteral("Le Gîte"));
        store.addStay(gite->giteID(), QDate(annee, 3, 1), QDate(annee, 3, 5));
        store.addStay(gite->giteID(), QDate(annee - 1, 3, 1), QDate(annee - 1, 3, 5));
        return gite;
    }
};

// Counts its paints.
class VueComptee : public QWidget
{
public:
    using QWidget::QWidget;
    // Zero means that the widget was never asked to draw, which is how the splash test tells that
    // the overlay hid it entirely.
    int peintures = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The count goes up on each paint event, so a test can only rely on zero or more than
        // zero, not on an exact number of frames. The red fill makes a corner pixel change as soon
        // as the widget shows through the overlay.
        ++peintures;
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

QString lire(const QString& path)
{
    // A file that cannot be opened reads as an empty string. A check that some text is absent
    // would then pass too, so the export test first checks how the file begins.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The rows of a list that are not section headers.
template <class Modele> int lignes(const Modele& modele)
{
    // A template because the reservations list and the guests list have different model classes,
    // both offering rowCount() and estEntete(). With two headers and three guests the result is 3,
    // so the tests do not depend on how the rows are grouped.
    int n = 0;
    for (int i = 0; i < modele.rowCount(); ++i)
        n += modele.estEntete(i) ? 0 : 1;
    return n;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills the table for the slot of the same name, which then runs once per row.
// A test that is not declared among these slots is not run.
class ShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void navigationTable();
    void clicksThroughEverySidebarEntry();
    void sidebarLayout();
    void everythingFitsAtTheMinimumSize();
    void sidebarTightensInALowWindow_data();
    void sidebarTightensInALowWindow();
    void hoverFillFollowsThePointer();
    void selectorMenuListsEveryAccommodation();
    void selectorNamesTheActiveAccommodation_data();
    void selectorNamesTheActiveAccommodation();
    void savedSelectionOfAGoneAccommodationIsReset();
    void deletingTheSelectedAccommodationSelectsAll();
    void bannerRule_data();
    void bannerRule();
    void bannerStandsAboveFilteredPagesOnly();
    void exportHandsTheFilteredStays();
    void exportSavesOverAnExistingFileAndReveals();
    void cancelledExportWritesNothing();
    void remindersGateOpensOncePerDay();
    void remindersOnShowAndOnReturn();
    void remindersFromTheDashboardRecordNothing();
    void splashTimings();
    void splashClickRemovesItAfterTheFade();
    void splashAloneIsPaintedUntilItFades();
    void remindersOpenAfterTheFirstFrameUnderTheSplash_data();
    void remindersOpenAfterTheFirstFrameUnderTheSplash();
    void mainViewAfterTheFirstFrameIsTheSameView();
    void dashboardAtStartCountsTheStaysToCheck_data();
    void dashboardAtStartCountsTheStaysToCheck();
    void ownerCardOpensOnItsAccommodation();
    void keptPageComesBackAtItsTop_data();
    void keptPageComesBackAtItsTop();
    void keptPagesAreNotToldOfDialogs();
    void reservationsPageStartsOverAndCatchesUp();
    void clientsPageStartsOverAndCatchesUp();
    void dashboardStartsOverAndCatchesUp();
    void revenuePageStartsOverAndCatchesUp();
    void touristTaxPageStartsOverAndCatchesUp();
    void invoicesPageStartsOverAndCatchesUp();
    void documentsPageStartsOverAndCatchesUp();
    void settingsPageStartsOver();
    void accommodationsPageCommitsTypingWhenLeft();
    void staysByArrivalFollowEachSave_data();
    void staysByArrivalFollowEachSave();
};

void ShellTest::cleanup()
{
    // Qt Test calls this after each test and after each data row, also when one has failed, so a
    // pinned date does not reach the next test. The kept-page tests count on it: they take the
    // year from the running clock and expect the pages to open on that year.
    appclock::setNowForTesting({});
}

void ShellTest::navigationTable()
{
    QStringList groupes;
    QStringList titres;
    QList<SidebarItem> ordre;
    // Title and outline name are joined by a bar, so that a single comparison covers both of them
    // and the order of the entries through all the groups.
    for (const NavGroup& g : navigation::groupes()) {
        groupes.append(g.title);
        for (const NavEntry& e : g.entries) {
            titres.append(e.title + QLatin1Char('|') + e.outline);
            ordre.append(e.item);
        }
    }
    QCOMPARE(groupes, (QStringList{QStringLiteral("TAVROAGE"), QStringLiteral("GESTION"), QStringLiteral("ARCHIVAGE"),
                                   QStringLiteral("CONFIGURATION")}));
    QCOMPARE(titres, (QStringList{
                         QStringLiteral("Tableau de bord|square.grid.2x2"),
                         QStringLiteral("Hébergements|house"),
                         QStringLiteral("Réservations|list.bullet.rectangle"),
                         QStringLiteral("Clients|person.2"),
                         QStringLiteral("Revenus|eurosign.circle"),
                         QStringLiteral("Taxe de séjour|building.columns"),
                         QStringLiteral("Factures|doc.text"),
                         QStringLiteral("Documents|folder"),
                         QStringLiteral("Paramètres|gearshape"),
                         QStringLiteral("Aide|questionmark.circle"),
                     }));
    // The grouped table and the flat list must hold the same number of entries. Other tests walk
    // through items() and would otherwise pass over an entry that the sidebar shows.
    QCOMPARE(ordre.size(), navigation::items().size());
}

void ShellTest::clicksThroughEverySidebarEntry()
{
    Fenetre f;
    RootView& root = f.ouvrir();
    // Nothing has been clicked yet: the dashboard is the page the view opens on.
    QCOMPARE(root.selection(), std::optional<SidebarItem>(SidebarItem::dashboard));
    QVERIFY(f.entree(SidebarItem::dashboard)->isSelected());

    QList<SidebarItem> visites;
    for (const NavGroup& g : navigation::groupes()) {
        for (const NavEntry& e : g.entries) {
            QTest::mouseClick(f.entree(e.item), Qt::LeftButton);
            visites.append(e.item);
            QCOMPARE(root.selection(), std::optional<SidebarItem>(e.item));
            // All the entries are looked at after each click, not just the one clicked, so an
            // earlier entry left highlighted is caught as well.
            for (SidebarItem autre : navigation::items())
                QCOMPARE(f.entree(autre)->isSelected(), autre == e.item);
            QWidget* page = root.pageCourante();
            QVERIFY(page);
            QVERIFY(page->isVisible());
            // The object name is built from the identifier of the entry. Other tests rely on it to
            // tell which page is up without knowing its class.
            QCOMPARE(page->objectName(), QStringLiteral("page-") + navigation::identifiant(e.item));
            // Three cases: the help page has its own check, an entry for which fabriquePage()
            // gives nothing must show a placeholder, and an entry with a real page needs no more
            // than the checks above.
            if (e.item == SidebarItem::help) {
                QVERIFY(qobject_cast<HelpView*>(page));
            } else if (!pages::fabriquePage(e.item)) {
                // Entries whose page is not built yet show its title.
                auto* vide = qobject_cast<PagePlaceholder*>(page);
                QVERIFY(vide);
                QCOMPARE(vide->title(), e.title);
            }

            SelecteurHebergement* selecteur = root.selecteur();
            // The settings page is the only one that disables the accommodation selector, and the
            // tooltip explaining it must go away again with the next page.
            if (e.item == SidebarItem::settings) {
                QVERIFY(!selecteur->isEnabled());
                QCOMPARE(selecteur->toolTip(), SelecteurHebergement::kAideDesactive);
                // A click does not open it.
                QTest::mouseClick(selecteur, Qt::LeftButton);
                // Both outcomes are accepted: the menu was never created, or it exists from an
                // earlier use and is hidden.
                QVERIFY(!selecteur->findChild<QMenu*>() || !selecteur->findChild<QMenu*>()->isVisible());
            } else {
                QVERIFY(selecteur->isEnabled());
                QVERIFY(selecteur->toolTip().isEmpty());
            }
        }
    }
    // The same ten entries as in the navigation table. The count makes sure that the loops above
    // really visited them.
    QCOMPARE(visites.size(), 10);
    // Leaving the settings page enables the selector again.
    QTest::mouseClick(f.entree(SidebarItem::hebergements), Qt::LeftButton);
    QVERIFY(root.selecteur()->isEnabled());
}

void ShellTest::sidebarLayout()
{
    Fenetre f;
    RootView& root = f.ouvrir();
    QCOMPARE(root.sidebar()->width(), 235);
    QCOMPARE(root.sidebar()->height(), root.height());
    // findChildren() returns the labels in the order of the object tree, not by their place on
    // screen. This comparison therefore depends on the order in which the sidebar creates them,
    // and any label added inside the sidebar, at whatever depth, shows up here.
    QStringList textes;
    for (const QLabel* l : root.sidebar()->findChildren<QLabel*>())
        textes.append(l->text());
    QCOMPARE(textes,
             (QStringList{QStringLiteral("TAVRO"), QStringLiteral("NIK"), QStringLiteral("TAVROAGE"),
                          QStringLiteral("GESTION"), QStringLiteral("ARCHIVAGE"), QStringLiteral("CONFIGURATION")}));
    // From the top: logo, selector, entries; the export button at the foot.
    const QPoint selecteur = root.selecteur()->mapTo(&root, QPoint(0, 0));
    // All positions are mapped to the main view, since widgets with different parents cannot be
    // compared by their own coordinates.
    const QPoint premier = f.entree(SidebarItem::dashboard)->mapTo(&root, QPoint(0, 0));
    const QPoint dernier = f.entree(SidebarItem::help)->mapTo(&root, QPoint(0, 0));
    ExportButtonWithHover* bouton = root.sidebar()->boutonExport();
    const QPoint pied = bouton->mapTo(&root, QPoint(0, 0));
    QCOMPARE(selecteur.x(), 16);
    QCOMPARE(premier.x(), 12);
    // The entries leave 12 pixels on each side of the 235 pixel column, hence 211.
    QCOMPARE(f.entree(SidebarItem::dashboard)->width(), 235 - 24);
    QVERIFY(selecteur.y() < premier.y() && premier.y() < dernier.y() && dernier.y() < pied.y());
    // The lower edge of the button stays 16 pixels above the lower edge of the view: in a view 900
    // high it ends at 884.
    QCOMPARE(pied.y() + bouton->height(), root.height() - 16);
    QCOMPARE(bouton->text(), QStringLiteral("Exporter les arrivées (.ics)"));
}

void ShellTest::everythingFitsAtTheMinimumSize()
{
    Fenetre f;
    RootView& root = f.ouvrir();
    // The size is asked of the view itself, so the test keeps to whatever minimum the layouts work
    // out instead of a fixed figure.
    root.resize(root.minimumSizeHint());
    QTest::qWait(50);
    // Every sidebar entry above the footer button.
    const QWidget* dernier = f.entree(SidebarItem::help);
    // Mapping a point at the entry's own height gives its lower edge, which may touch the top of
    // the button but not pass it.
    const int basDernier = dernier->mapTo(&root, QPoint(0, dernier->height())).y();
    QVERIFY(basDernier <= root.sidebar()->boutonExport()->mapTo(&root, QPoint(0, 0)).y());
    // The geometry alone would not tell that a parent cuts the entry off. The visible region is
    // clipped by the parents, so it has the full height only when the entry is shown whole.
    QVERIFY(dernier->visibleRegion().boundingRect().height() == dernier->height());
    // The page headers: the accommodation label stops before the search field.
    for (SidebarItem item : {SidebarItem::clients, SidebarItem::reservations}) {
        QTest::mouseClick(f.entree(item), Qt::LeftButton);
        QWidget* page = root.pageCourante();
        QTest::qWait(20);
        QLabel* libelle = nullptr;
        for (QLabel* l : page->findChildren<QLabel*>()) {
            // No accommodation is selected here, so the header shows the wording for all of them,
            // in capitals. Hidden labels with the same word are left out.
            if (l->text().contains(QStringLiteral("HÉBERGEMENTS")) && l->isVisible())
                libelle = l;
        }
        QVERIFY(libelle);
        const int finLibelle = libelle->mapTo(page, QPoint(libelle->width(), 0)).x();
        for (QLineEdit* champ : page->findChildren<QLineEdit*>()) {
            // Only the fields of the header matter. With the label's top at 20, a field at 55 is
            // checked, while one at 61 is more than 40 pixels lower and is skipped, as are hidden
            // fields.
            if (!champ->isVisible() ||
                champ->mapTo(page, QPoint(0, 0)).y() > libelle->mapTo(page, QPoint(0, 0)).y() + 40)
                continue;
            // The field's parent is measured, not the field, because it is the parent's left edge
            // that the label would run into. A label ending at 400 needs that edge at 400 or
            // further right.
            QVERIFY2(finLibelle <= champ->parentWidget()->mapTo(page, QPoint(0, 0)).x(),
                     qPrintable(navigation::identifiant(item)));
        }
    }
}

void ShellTest::sidebarTightensInALowWindow_data()
{
    // The last column tells whether the sidebar is expected to keep the spacing it was drawn with
    // (true) or a tighter one (false).
    QTest::addColumn<QString>("nomGite");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<bool>("commeDessinee");

    // Left empty, which the test reads as: add no accommodation and keep all of them selected.
    const QString court;
    const QString deuxLignes = QStringLiteral("Le Grand Chalet des Quatre Saisons au bord du lac");
    // 0: the minimum height.
    QTest::newRow("all, at the minimum") << court << 0 << false;
    // The view gets what is left of 703 once the 19 pixels that the test counts for the menu bar
    // are taken off, so 684. That is still too low for the drawn spacing.
    QTest::newRow("all, under a 1366x768 title bar") << court << 703 - 19 << false;
    QTest::newRow("all, at the default size") << court << 900 << true;
    QTest::newRow("long name on two lines, at the minimum") << deuxLignes << 0 << false;
    QTest::newRow("long name on two lines, at the default size") << deuxLignes << 900 << true;
}

void ShellTest::sidebarTightensInALowWindow()
{
    QFETCH(QString, nomGite);
    QFETCH(int, hauteur);
    QFETCH(bool, commeDessinee);
    Fenetre f;
    if (!nomGite.isEmpty()) {
        // Added, saved and selected before the view opens, so that the two-line name already
        // counts in the minimum height measured below.
        Settings* gite = f.store.addGite(nomGite, 0);
        QVERIFY(f.store.context().save());
        f.selection->setSelectedID(gite->giteID());
    }
    RootView& root = f.ouvrir();
    QTest::qWait(20);
    Sidebar* sidebar = root.sidebar();
    // On a 1366 x 768 screen the main window, its menu bar included, fits
    // under the desktop's panel and the window's title bar.
    QVERIFY2(root.minimumSizeHint().height() + 19 <= 680, qPrintable(QString::number(root.minimumSizeHint().height())));
    // Zero stands for the minimum of this very view, read after its name is in place. A long name
    // on two lines can thus have a higher minimum than the short one.
    root.resize(1250, hauteur > 0 ? hauteur : root.minimumSizeHint().height());
    QTest::qWait(50);
    QCOMPARE(sidebar->height(), root.height());
    // The spacing in use is compared as a whole with the drawn one: the tight rows need only
    // differ from it, and no exact tight value is laid down here.
    QCOMPARE(sidebar->espacements() == Sidebar::kDessines, commeDessinee);
    // Every entry whole, above the footer button.
    const int pied = root.sidebar()->boutonExport()->mapTo(&root, QPoint(0, 0)).y();
    for (SidebarItem item : navigation::items()) {
        const QWidget* entree = f.entree(item);
        QVERIFY2(entree->mapTo(&root, QPoint(0, entree->height())).y() <= pied, qPrintable(navigation::identifiant(item)));
        QCOMPARE(entree->visibleRegion().boundingRect().height(), entree->height());
        // A floor for the height of an entry, so that the column cannot be made to fit by
        // squashing the entries until they are hard to read or to click.
        QVERIFY(entree->height() >= 24);
    }
    // Back to the full height: spaced as drawn again.
    root.resize(1250, 900);
    QTest::qWait(50);
    // The tightening has to be undone by the same view when it grows, not just be right for the
    // height it opened with.
    QVERIFY(sidebar->espacements() == Sidebar::kDessines);
    QCOMPARE(f.entree(SidebarItem::dashboard)->height(), f.entree(SidebarItem::dashboard)->sizeHint().height());
}

void ShellTest::hoverFillFollowsThePointer()
{
    Fenetre f;
    f.ouvrir();
    DarkSidebarNavItem* item = f.entree(SidebarItem::clients);
    // The enter and leave events are sent by hand and handled within sendEvent(). The result does
    // not depend on where the real pointer is and needs no waiting.
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(item, &entree);
    QVERIFY(item->isHovered());
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(item, &sortie);
    QVERIFY(!item->isHovered());
}

void ShellTest::selectorMenuListsEveryAccommodation()
{
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"), 0);
    // A name made of spaces alone must be treated as no name, and the menu then shows a substitute
    // instead of an empty row.
    Settings* vide = f.store.addGite(QStringLiteral("   "), 1);
    Settings* esperluette = f.store.addGite(QStringLiteral("Gîte & Spa"), 2);
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();

    // The menu is built without being shown, so its actions can be read and triggered without a
    // popup holding up the test.
    QMenu* menu = root.selecteur()->construireMenu();
    const QList<QAction*> actions = menu->actions();
    // One action for all the accommodations, a separator, then the three accommodations by sort
    // order. Indexes 2 to 4 below are therefore sort orders 0 to 2.
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[0]->text(), QStringLiteral("Tous les hébergements"));
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), QStringLiteral("Le Gîte"));
    QCOMPARE(actions[3]->text(), QStringLiteral("Hébergement sans nom"));
    // "&" is shown, not taken as a shortcut mark.
    QCOMPARE(actions[4]->text(), QStringLiteral("Gîte && Spa"));
    QCOMPARE(actions[0]->icon().pixmap(14).toImage().pixelColor(7, 7).alpha() > 0 ||
                 !actions[0]->icon().pixmap(14).toImage().isNull(),
             true);

    // One choice must reach three places at once: the shared selection, the saved defaults and the
    // name on the selector, where the ampersand is single again.
    actions[4]->trigger();
    QCOMPARE(f.selection->selectedID(), esperluette->giteID());
    QCOMPARE(f.defaults.string(GiteSelection::kCleDefaults), esperluette->giteID());
    QCOMPARE(root.selecteur()->nomAffiche(), QStringLiteral("Gîte & Spa"));

    // The check mark follows the selection.
    const auto coche = [](QAction* a) {
        // The mark is part of the icon, so it is looked for in the pixels: one of them with an
        // alpha above 100 is enough, and fainter ones do not count. An empty image has no pixel to
        // go through and reads as not checked.
        const QImage image = a->icon().pixmap(14).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 100)
                    return true;
        return false;
    };
    // A new menu is built after each change, since the marks are read from a menu made for the
    // selection of that moment.
    const QList<QAction*> apres = root.selecteur()->construireMenu()->actions();
    QVERIFY(!coche(apres[0]));
    QVERIFY(!coche(apres[2]));
    QVERIFY(coche(apres[4]));
    apres[0]->trigger();
    QCOMPARE(f.selection->selectedID(), GiteSelection::kTous);
    QVERIFY(coche(root.selecteur()->construireMenu()->actions()[0]));
    Q_UNUSED(gite);
    Q_UNUSED(vide);
}

void ShellTest::selectorNamesTheActiveAccommodation_data()
{
    // The second column chooses the identifier that is passed: the accommodation's own, or the one
    // that stands for all.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("selectionnee");
    QTest::addColumn<QString>("affiche");
    QTest::newRow("all") << "Le Gîte" << false << "Tous les hébergements";
    // Spaces around a name are dropped for display, and a name with nothing left gives the
    // substitute in the next row.
    QTest::newRow("one") << "  Le Gîte " << true << "Le Gîte";
    QTest::newRow("blank name") << "" << true << "Hébergement sans nom";
    QTest::newRow("markup shown as typed") << "<b>Gîte</b>" << true << "<b>Gîte</b>";
}

void ShellTest::selectorNamesTheActiveAccommodation()
{
    QFETCH(QString, nom);
    QFETCH(bool, selectionnee);
    QFETCH(QString, affiche);
    TestStore store;
    Settings* g = store.addGite(nom);
    QVERIFY(store.context().save());
    const QList<Settings*> gites{g};
    // The rule is called directly with a list of one accommodation, so no window is needed. The
    // check after it is the same for every row: its outcome does not depend on the name.
    QCOMPARE(filtrehebergement::nomGiteActif(gites, selectionnee ? g->giteID() : GiteSelection::kTous), affiche);
    // An identifier that names nothing reads as all.
    QCOMPARE(filtrehebergement::nomGiteActif(gites, QStringLiteral("AUTRE")), QStringLiteral("Tous les hébergements"));
}

void ShellTest::savedSelectionOfAGoneAccommodationIsReset()
{
    Fenetre f;
    Settings* g = f.store.addGite(QStringLiteral("Le Gîte"));
    QVERIFY(f.store.context().save());
    // Lowering the case makes an identifier that looks close but matches nothing, so the saved
    // choice counts as gone. This needs an identifier with at least one capital letter in it.
    f.selection->setSelectedID(g->giteID().toLower()); // letter case counts
    RootView& root = f.ouvrir();
    QCOMPARE(f.selection->selectedID(), GiteSelection::kTous);
    // The reset is written back to the defaults too; otherwise the dead identifier would be read
    // again at the next start.
    QCOMPARE(f.defaults.string(GiteSelection::kCleDefaults), GiteSelection::kTous);
    QCOMPARE(root.selecteur()->nomAffiche(), QStringLiteral("Tous les hébergements"));
}

void ShellTest::deletingTheSelectedAccommodationSelectsAll()
{
    Fenetre f;
    Settings* a = f.store.addGite(QStringLiteral("A"));
    Settings* b = f.store.addGite(QStringLiteral("B"), 1);
    QVERIFY(f.store.context().save());
    // The second accommodation is selected before opening and must survive the opening, which
    // shows that the reset comes from the deletion and not from the start.
    f.selection->setSelectedID(b->giteID());
    RootView& root = f.ouvrir();
    QCOMPARE(f.selection->selectedID(), b->giteID());
    QCOMPARE(root.selecteur()->nomAffiche(), QStringLiteral("B"));

    // Selected by hand, to an id that matches nothing: untouched while the
    // number of accommodations stays the same.
    f.store.context().deleteObject(b);
    // The selection is read straight after the save with no turn of the event loop between them,
    // so the view has to react within the save. The pointer to the deleted accommodation is not
    // used again from here on.
    QVERIFY(f.store.context().save());
    QCOMPARE(f.selection->selectedID(), GiteSelection::kTous);
    QCOMPARE(f.defaults.string(GiteSelection::kCleDefaults), GiteSelection::kTous);
    Q_UNUSED(a);
}

void ShellTest::bannerRule_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("giteDesSejours");
    QTest::addColumn<QStringList>("statuts");
    QTest::addColumn<bool>("banniere");
    // The banner needs two things: at least one stay in the store, and none of them for the
    // selected accommodation. With no stay at all there is nothing the filter could be hiding, so
    // it stays away.
    QTest::newRow("no stay at all") << "B" << QStringList{} << QStringList{} << false;
    QTest::newRow("stays elsewhere") << "B" << QStringList{"A", "A"} << QStringList{"Confirmée", "Terminée"} << true;
    QTest::newRow("own stay") << "B" << QStringList{"A", "B"} << QStringList{"Confirmée", "Confirmée"} << false;
    // A cancelled stay still counts as a stay of the accommodation, so the page is not reported as
    // empty.
    QTest::newRow("only cancelled own stay") << "B" << QStringList{"B"} << QStringList{"Annulée"} << false;
    QTest::newRow("all selected") << "__all__" << QStringList{"A"} << QStringList{"Confirmée"} << false;
    // A stay that belongs to no accommodation is a stay elsewhere for the one selected, so the
    // banner is due.
    QTest::newRow("stays without accommodation") << "B" << QStringList{""} << QStringList{"Confirmée"} << true;
    // Identifiers are compared letter by letter: the stay of "B" is not a stay of "b".
    QTest::newRow("case counts") << "b" << QStringList{"B"} << QStringList{"Confirmée"} << true;
}

void ShellTest::bannerRule()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, giteDesSejours);
    QFETCH(QStringList, statuts);
    TestStore store;
    QList<Reservation*> sejours;
    // The two lists run in parallel, so each row of the table needs as many statuses as
    // accommodations. The stays fall on successive nights: 1 to 2 July, then 2 to 3 July.
    for (int i = 0; i < giteDesSejours.size(); ++i)
        sejours.append(store.addStay(giteDesSejours[i], QDate(2026, 7, 1 + i), QDate(2026, 7, 2 + i), statuts[i]));
    // QTEST compares the result with the named column of the current row, which is why that column
    // is not fetched above.
    QTEST(filtrehebergement::filtreSansReservation(selection, sejours), "banniere");
}

void ShellTest::bannerStandsAboveFilteredPagesOnly()
{
    Fenetre f;
    Settings* a = f.store.addGite(QStringLiteral("A"));
    // The asterisks check that a name is not read as formatting: they must come out in the message
    // and in its bold part just as they were typed.
    Settings* b = f.store.addGite(QStringLiteral("Gîte *vide*"), 1);
    f.store.addStay(a->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 4));
    QVERIFY(f.store.context().save());
    // The other accommodation has the only stay, so the banner is due throughout the loop below,
    // and whether it shows then depends on the page alone.
    f.selection->setSelectedID(b->giteID());
    RootView& root = f.ouvrir();
    BanniereFiltre* banniere = root.banniere();

    for (SidebarItem item : navigation::items()) {
        root.selectionner(item);
        // Both directions are checked: the banner appears on the pages that allow it and is hidden
        // again on those that do not.
        QCOMPARE(banniere->isVisible(), navigation::banniereAutorisee(item));
    }
    root.selectionner(SidebarItem::reservations);
    QCOMPARE(banniere->message()->text(),
             QStringLiteral("Aucune réservation pour Gîte *vide* : la page est filtrée sur cet hébergement."));
    QCOMPARE(banniere->message()->textesEnGras(), QStringList{QStringLiteral("Gîte *vide*")});
    // The banner sits above the page, across the whole column.
    QVERIFY(banniere->mapTo(&root, QPoint(0, 0)).y() < root.pageCourante()->mapTo(&root, QPoint(0, 0)).y());

    // The button does more than hide the banner: it puts the selection back to all the
    // accommodations, and the banner goes because its reason is gone.
    QTest::mouseClick(banniere->bouton(), Qt::LeftButton);
    QCOMPARE(f.selection->selectedID(), GiteSelection::kTous);
    QVERIFY(!banniere->isVisible());

    // A stay added for the selected accommodation removes the banner too.
    f.selection->setSelectedID(b->giteID());
    // The second accommodation still has no stay, so selecting it again brings the banner back at
    // once. That is the state the new stay has to end.
    QVERIFY(banniere->isVisible());
    f.store.addStay(b->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 4));
    QVERIFY(f.store.context().save());
    QVERIFY(!banniere->isVisible());
}

void ShellTest::exportHandsTheFilteredStays()
{
    TestStore store;
    Settings* a = store.addGite(QStringLiteral("A"));
    Settings* b = store.addGite(QStringLiteral("B"), 1);
    Reservation* r1 = store.addStay(a->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 3));
    Reservation* r2 = store.addStay(b->giteID(), QDate(2026, 7, 2), QDate(2026, 7, 4), QStringLiteral("Annulée"));
    Reservation* r3 = store.addStay(QString(), QDate(2026, 7, 3), QDate(2026, 7, 5));
    Reservation* r4 = store.addStay(a->giteID(), QDate(2026, 1, 1), QDate(2026, 1, 2), QStringLiteral("Annulée"));
    // The two results that follow must keep this order. For the first accommodation that gives r4
    // before r1, although r4 was added last.
    const QList<Reservation*> tous{r4, r1, r2, r3};
    // Cancelled stays and the stay without accommodation are handed over as well: this step
    // filters by accommodation and leaves the status alone.
    QCOMPARE(filtrehebergement::sejoursAExporter(tous, GiteSelection::kTous), tous);
    QCOMPARE(filtrehebergement::sejoursAExporter(tous, a->giteID()), (QList<Reservation*>{r4, r1}));
    // The stay without accommodation is in neither of the filtered lists; it is exported only when
    // all the accommodations are selected.
    QCOMPARE(filtrehebergement::sejoursAExporter(tous, b->giteID()), QList<Reservation*>{r2});
}

void ShellTest::exportSavesOverAnExistingFileAndReveals()
{
    Fenetre f;
    Settings* a = f.store.addGite(QStringLiteral("Le Gîte"));
    Settings* b = f.store.addGite(QStringLiteral("Le Studio"), 1);
    // The later arrival is added first, so a file written in the order of the store would put the
    // two guests the wrong way round and fail the check on order.
    Reservation* tard = f.store.addStay(a->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 5));
    tard->setGuestName(QStringLiteral("Tard"));
    Reservation* tot = f.store.addStay(a->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 5));
    tot->setGuestName(QStringLiteral("Tôt"));
    f.store.addStay(b->giteID(), QDate(2026, 7, 10), QDate(2026, 7, 12))->setGuestName(QStringLiteral("Studio"));
    QVERIFY(f.store.context().save());
    f.selection->setSelectedID(a->giteID());
    RootView& root = f.ouvrir();

    // Connected before the click, because the signal and the request for a panel are both expected
    // by the time the click returns.
    QSignalSpy ouvert(&root, &RootView::panneauExportOuvert);
    QTest::mouseClick(root.sidebar()->boutonExport(), Qt::LeftButton);
    QCOMPARE(ouvert.count(), 1);
    QCOMPARE(f.panneaux.saveRequests.size(), 1);
    // Points into the presenter's list, so it is read in full before the panel is answered.
    const SavePanelRequest& panneau = f.panneaux.saveRequests.first();
    QCOMPARE(panneau.title, QStringLiteral("Exporter le calendrier des arrivées"));
    QCOMPARE(panneau.proposedName, QStringLiteral("Arrivees_Tavronik.ics"));
    QCOMPARE(panels::nameFilters(panneau.allowedTypes), QStringList{QStringLiteral("Calendrier iCalendar (*.ics)")});

    QTemporaryDir cible;
    const QString destination = cible.filePath(QStringLiteral("Arrivees_Tavronik.ics"));
    {
        // The inner block closes the old file, and so flushes it to disk, before the export writes
        // to the same path. The old text lets the test tell a replaced file from one that was
        // added to.
        QFile ancien(destination);
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien contenu, plus long que rien du tout");
    }
    // The request waits in the presenter until this answer arrives, so the saving takes place here
    // and not at the click.
    QVERIFY(f.panneaux.answerSave(destination));
    const QString texte = lire(destination);
    QVERIFY(texte.startsWith(QStringLiteral("BEGIN:VCALENDAR\n")));
    QVERIFY(!texte.contains(QStringLiteral("ancien")));
    // The selected accommodation's stays only, by arrival.
    QVERIFY(texte.indexOf(QStringLiteral("Arrivée : Tôt")) < texte.indexOf(QStringLiteral("Arrivée : Tard")));
    QVERIFY(!texte.contains(QStringLiteral("Studio")));
    // The signal carries the path of the file made when the panel opened. It must still exist now,
    // and the saved file must have the same content.
    QCOMPARE(texte, lire(ouvert.first().first().toString()));
    QCOMPARE(f.bureau.revealed, QStringList{destination});
}

void ShellTest::cancelledExportWritesNothing()
{
    Fenetre f;
    RootView& root = f.ouvrir();
    QTest::mouseClick(root.sidebar()->boutonExport(), Qt::LeftButton);
    QTemporaryDir cible;
    // An answer without a path stands for closing the panel with Cancel.
    QVERIFY(f.panneaux.answerSave(std::nullopt));
    QVERIFY(QDir(cible.path()).isEmpty());
    QVERIFY(f.bureau.revealed.isEmpty());

    // A copy that cannot be written tells the console and reveals nothing.
    ConsoleCapture capture;
    // The source is a file that was never created, so the copy has to fail. The capture is set up
    // just before, so the single line expected below comes from this call.
    QVERIFY(!exportarrivees::enregistrerCalendrierArrivees(cible.filePath(QStringLiteral("absent.ics")),
                                                           cible.filePath(QStringLiteral("copie.ics"))));
    QCOMPARE(capture.output.size(), 1);
    QVERIFY(capture.output.first().startsWith(QStringLiteral("Erreur lors de la sauvegarde du fichier .ics : ")));
    QVERIFY(!QFile::exists(cible.filePath(QStringLiteral("copie.ics"))));
}

void ShellTest::remindersGateOpensOncePerDay()
{
    QTemporaryDir dossier;
    UserDefaults defaults(dossier.filePath(QStringLiteral("d.json")));
    TestStore store;
    Reservation* du = store.addStay(QStringLiteral("G"), QDate(2026, 3, 11), QDate(2026, 3, 14));
    // Captured by reference in the condition below: changing this list changes what the next check
    // finds, without making a new trigger.
    QList<Reservation*> aVerifier{du};
    QList<QList<Reservation*>> demandes;
    // Takes the place of the real rules and notes which stays it is handed, so the test can tell
    // that the list reaches it as it was passed.
    DeclencheurRappels declencheur(defaults, [&](const QList<Reservation*>& tous) {
        demandes.append(tous);
        return aVerifier;
    });

    const QDateTime lundi(QDate(2026, 3, 9), QTime(8, 0));
    appclock::setNowForTesting(lundi);
    // The first argument tells whether the reminders are already on screen. The result tells
    // whether they are to be opened now, and only a true result leaves a date in the defaults.
    QVERIFY(declencheur.verifier(false, {du}));
    QCOMPARE(defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(lundi));
    QCOMPARE(demandes.size(), 1);
    QCOMPARE(demandes.first(), QList<Reservation*>{du});

    // Later the same day: no sheet, the date stays.
    appclock::setNowForTesting(lundi.addSecs(10 * 3600));
    // Ten hours after 08:00 is 18:00 on the same 9 March. The calendar day counts, not the time
    // elapsed, and the recorded hour stays at 08:00.
    QVERIFY(!declencheur.verifier(false, {du}));
    QCOMPARE(defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(lundi));

    // The next day, the sheet may open again; not while it is shown.
    appclock::setNowForTesting(lundi.addDays(1));
    // The day has changed, but the sheet is still up. The date is left alone, so the new day is
    // not used up by a check that opened nothing.
    QVERIFY(!declencheur.verifier(true, {du}));
    QCOMPARE(defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(lundi));
    // Nothing to check: nothing recorded.
    aVerifier.clear();
    // Likewise when there is nothing to check: the day stays available, and a stay that needs
    // attention later on the same day still opens the sheet, as the next check shows.
    QVERIFY(!declencheur.verifier(false, {du}));
    QCOMPARE(defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(lundi));
    aVerifier = {du};
    QVERIFY(declencheur.verifier(false, {du}));
    QCOMPARE(defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(lundi.addDays(1)));

    // A value that is not a date counts as absent.
    defaults.setString(sejoursaverifier::kCleAfficheLe, QStringLiteral("hier"));
    // The day was already used by the check above, so only an unreadable value can let this one
    // through. A proper date then takes the place of the text.
    QVERIFY(declencheur.verifier(false, {du}));
    QVERIFY(defaults.date(sejoursaverifier::kCleAfficheLe));

    // By default the stays are those of the reminders' rules: a stay with
    // nothing to collect needs no check, an unpaid one does.
    DeclencheurRappels parDefaut(defaults);
    // Removed so that the once-a-day rule cannot be what stops the next check. The clock is still
    // on 10 March, the day before the stay begins.
    defaults.remove(sejoursaverifier::kCleAfficheLe);
    QVERIFY(!parDefaut.verifier(false, {du}));
    QVERIFY(!defaults.contains(sejoursaverifier::kCleAfficheLe));
    // Giving the same stay a price with nothing paid is all that changes between the refusal and
    // the opening.
    du->setTotalPrice(300);
    QVERIFY(parDefaut.verifier(false, {du}));
    QVERIFY(defaults.contains(sejoursaverifier::kCleAfficheLe));
}

void ShellTest::remindersOnShowAndOnReturn()
{
    Fenetre f;
    Settings* g = f.store.addGite(QStringLiteral("Le Gîte"));
    Reservation* r = f.store.addStay(g->giteID(), QDate(2026, 3, 10), QDate(2026, 3, 12));
    QVERIFY(f.store.context().save());
    const QDateTime jour(QDate(2026, 3, 9), QTime(9, 0));
    appclock::setNowForTesting(jour);
    int appels = 0;
    // Built here instead of through ouvrir(), which shows the view at once: the condition has to
    // be replaced before the first check runs.
    f.root = std::make_unique<RootView>(EnvironnementPage{f.store.context(), *f.selection, f.defaults});
    // Returns every stay it is given, so only the day and the open window can hold the reminders
    // back. The counter tells whether a check got as far as asking for the stays.
    f.root->declencheurRappels().setCondition([&](const QList<Reservation*>& tous) {
        ++appels;
        return tous;
    });
    QVERIFY(!f.defaults.contains(sejoursaverifier::kCleAfficheLe));
    f.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.root.get()));
    // After the first frame of the window.
    QTRY_COMPARE(appels, 1);
    QCOMPARE(f.defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(jour));
    QVERIFY(f.root->afficherRappels());
    QPointer<FenetreRappelsView> fenetre = f.root->fenetreRappels();
    QVERIFY(fenetre);
    QVERIFY(fenetre->isVisible());
    QCOMPARE(fenetre->etat().lignes().size(), 0); // the condition of the test, not the window's own rules

    // While it is shown, a return neither reopens it nor writes the date.
    appclock::setNowForTesting(jour.addDays(1));
    // It is already the next day for the clock, so the window on screen is the only thing that
    // stops this check, and it does so before the condition is asked.
    AppActivation::instance().notifyBecameActive();
    QCOMPARE(appels, 1);
    QCOMPARE(f.root->fenetreRappels(), fenetre.data());
    QCOMPARE(f.defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(jour));
    // The clock goes back to the first day, so that the return after the window is closed falls on
    // the day already recorded.
    appclock::setNowForTesting(jour);
    QTest::mouseClick(fenetre->boutonFermer(), Qt::LeftButton);
    QVERIFY(!f.root->afficherRappels());
    // The window is deleted a little after it closes, hence the wait on a guarded pointer.
    QTRY_VERIFY(!fenetre);

    AppActivation::instance().notifyBecameActive();
    QCOMPARE(appels, 1); // same day: stopped before asking for the stays
    QVERIFY(!f.root->fenetreRappels());
    appclock::setNowForTesting(jour.addDays(1));
    // A new day and no window on screen: the condition is asked a second time, the new date is
    // recorded and a new window opens.
    AppActivation::instance().notifyBecameActive();
    QCOMPARE(appels, 2);
    QCOMPARE(f.defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(jour.addDays(1)));
    QVERIFY(f.root->fenetreRappels());
    QTest::mouseClick(f.root->fenetreRappels()->boutonFermer(), Qt::LeftButton);
    Q_UNUSED(r);
}

void ShellTest::remindersFromTheDashboardRecordNothing()
{
    Fenetre f;
    Settings* g = f.store.addGite(QStringLiteral("Le Gîte"));
    Reservation* r = f.store.addStay(g->giteID(), QDate(2026, 3, 10), QDate(2026, 3, 12));
    // An unpaid amount on a stay that starts the next day makes it one to check, so the window has
    // one line to show.
    r->setTotalPrice(450);
    QVERIFY(f.store.context().save());
    appclock::setNowForTesting(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
    // Opened once today already: not automatically again.
    f.defaults.setDate(sejoursaverifier::kCleAfficheLe, QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    f.ouvrir();
    QVERIFY(!f.root->fenetreRappels());
    // What a press on the dashboard's button leads to. It opens the window although the day has
    // been used already.
    f.root->afficherFenetreRappels();
    FenetreRappelsView* fenetre = f.root->fenetreRappels();
    QVERIFY(fenetre);
    QCOMPARE(fenetre->etat().lignes().size(), 1);
    QCOMPARE(fenetre->etat().lignes().first().sejour, r);
    // The clock says 09:00 and the recorded date 08:00, so a write by the manual opening would
    // show here.
    QCOMPARE(f.defaults.date(sejoursaverifier::kCleAfficheLe),
             std::optional<QDateTime>(QDateTime(QDate(2026, 3, 9), QTime(8, 0))));
    // A second press brings the same window forward.
    f.root->afficherFenetreRappels();
    QCOMPARE(f.root->fenetreRappels(), fenetre);
    fenetre->reject();
    QVERIFY(!f.root->afficherRappels());
}

void ShellTest::splashTimings()
{
    QTemporaryDir dossier;
    UserDefaults defaults(dossier.filePath(QStringLiteral("d.json")));
    EtatSplash premier(defaults);
    // The defaults are new and hold no note of an earlier launch, so the slow version is chosen:
    // 1500 ms to appear and 3000 ms before hiding, against 500 and 1900 below.
    QVERIFY(premier.premierLancement());
    QCOMPARE(premier.dureeApparitionMs(), 1500);
    QCOMPARE(premier.delaiMasquageMs(), 3000);
    QCOMPARE(premier.scale(), 0.75);
    QCOMPARE(premier.contentOpacity(), 0.0);
    // Constructing the state writes nothing. The note that the splash was seen is left by
    // demarrer(), so a splash that is never started does not count as seen.
    QVERIFY(!defaults.contains(QStringLiteral("splashDejaVu")));
    premier.demarrer();
    QCOMPARE(premier.scale(), 1.0);
    QCOMPARE(premier.contentOpacity(), 1.0);
    QVERIFY(defaults.boolean(QStringLiteral("splashDejaVu")));
    // Read once: this overlay keeps playing the slow version.
    QVERIFY(premier.premierLancement());

    // A second state on the same defaults stands for the next launch and finds the note left by
    // the first.
    EtatSplash suivant(defaults);
    QVERIFY(!suivant.premierLancement());
    QCOMPARE(suivant.dureeApparitionMs(), 500);
    QCOMPARE(suivant.delaiMasquageMs(), 1900);
    QCOMPARE(EtatSplash::kDureeDisparitionMs, 800);

    // The first call starts the hiding and returns true; the later ones return false, so a caller
    // can start the fade just once. The opacity is the value aimed at and reads 0 immediately.
    QVERIFY(suivant.masquer());
    QCOMPARE(suivant.splashOpacity(), 0.0);
    QVERIFY(!suivant.masquer()); // a second click during the fade-out
    suivant.terminer();
    // True after terminer(), so this does not tell that the splash is still playing. Hiding is
    // refused from then on as well.
    QVERIFY(suivant.isActive());
    QVERIFY(!suivant.masquer());
}

void ShellTest::splashClickRemovesItAfterTheFade()
{
    QTemporaryDir dossier;
    UserDefaults defaults(dossier.filePath(QStringLiteral("d.json")));
    QWidget fenetre;
    fenetre.resize(600, 400);
    // Created before the splash, and therefore stacked below it: among siblings, the one created
    // last lies on top.
    auto* dessous = new QPushButton(QStringLiteral("page"), &fenetre);
    QPointer<SplashView> splash = new SplashView(defaults, &fenetre);
    QSignalSpy termine(splash.data(), &SplashView::termine);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(splash->geometry(), fenetre.rect());
    QVERIFY(defaults.boolean(QStringLiteral("splashDejaVu")));

    // Well before the 3000 ms after which a first launch hides by itself, so it is the click that
    // ends the splash, even while it is still growing in.
    QTest::qWait(200);
    QTest::mouseClick(splash.data(), Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseClick(splash.data(), Qt::LeftButton, {}, QPoint(300, 200));
    // The state gives the target of the fade at once, while the widget needs 800 ms to get there.
    // The splash must therefore still exist after the 600 ms wait and be gone within the second
    // that follows.
    QCOMPARE(splash->etat().splashOpacity(), 0.0);
    QTest::qWait(600);
    QVERIFY(splash);
    QTRY_VERIFY_WITH_TIMEOUT(!splash, 1000);
    // Two clicks, one ending: the second must not start another fade or send the signal twice.
    QCOMPARE(termine.count(), 1);
    // The main view under it was there all along.
    QVERIFY(dessous->isVisible());
}

void ShellTest::splashAloneIsPaintedUntilItFades()
{
    QTemporaryDir dossier;
    UserDefaults defaults(dossier.filePath(QStringLiteral("d.json")));
    QWidget fenetre;
    fenetre.resize(600, 400);
    auto* dessous = new VueComptee(&fenetre);
    // As large as the window, so that a gap in the overlay at any point would have it painted.
    dessous->setGeometry(fenetre.rect());
    auto* splash = new SplashView(defaults, &fenetre);
    // Set up before the window shows, because the first frame may be painted while the test waits
    // for the exposure.
    QSignalSpy image(splash, &SplashView::premiereImage);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_COMPARE(image.count(), 1);
    // Its first frame is its background, edge to edge; the view under it
    // would be painted over.
    const QImage ecran = fenetre.grab().toImage();
    const QColor fond = colors::toQColor(Palette::windowBackground());
    // The four corners of a 600 by 400 window, whose last pixel is at 599, 399, and a point near
    // the top edge. Comparing the names leaves the alpha channel out.
    for (const QPoint& p : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 399), QPoint(599, 399), QPoint(300, 10)})
        QCOMPARE(ecran.pixelColor(p).name(), fond.name());
    // The grab above has the window painted once more, and still the view below must not be drawn:
    // an opaque widget on top spares what it covers.
    QCOMPARE(dessous->peintures, 0);
    QTest::qWait(100); // growing in
    QCOMPARE(dessous->peintures, 0);
    // More frames have been painted during the growth, but the signal belongs to the first one
    // alone.
    QCOMPARE(image.count(), 1);
    // Once it fades, the view shows through.
    splash->hideSplash();
    QTRY_VERIFY(dessous->peintures > 0);
    QTRY_VERIFY(fenetre.grab().toImage().pixelColor(QPoint(0, 0)) != fond);
}

void ShellTest::remindersOpenAfterTheFirstFrameUnderTheSplash_data()
{
    // The main view can be built by the window after its first frame, or earlier because someone
    // asks for it. The reminders must open in both cases.
    QTest::addColumn<bool>("vueDemandee");
    QTest::newRow("main view built after the first frame") << false;
    QTest::newRow("main view asked for before the window shows") << true;
}

void ShellTest::remindersOpenAfterTheFirstFrameUnderTheSplash()
{
    QFETCH(bool, vueDemandee);
    Fenetre f;
    Settings* g = f.store.addGite(QStringLiteral("Le Gîte"));
    Reservation* r = f.store.addStay(g->giteID(), QDate(2026, 3, 10), QDate(2026, 3, 12));
    r->setTotalPrice(450); // unpaid: to be checked
    QVERIFY(f.store.context().save());
    const QDateTime jour(QDate(2026, 3, 9), QTime(9, 0));
    appclock::setNowForTesting(jour);
    MainWindow fenetre(EnvironnementPage{f.store.context(), *f.selection, f.defaults});
    // Calling rootView() before the window is shown is enough to have the view built.
    if (vueDemandee)
        QVERIFY(fenetre.rootView());
    QVERIFY(fenetre.splash());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // The main view is under the overlay, unpainted: the window's first
    // frame still opens the window, long before the overlay fades.
    QTRY_VERIFY_WITH_TIMEOUT(fenetre.findChild<FenetreRappelsView*>(), 2000);
    // The defaults are new, so the overlay stays for 3000 ms. Finding the reminders within 2000 ms
    // with the overlay still at full opacity shows that they did not wait for it.
    QVERIFY(fenetre.splash());
    QCOMPARE(fenetre.splash()->etat().splashOpacity(), 1.0);
    FenetreRappelsView* rappels = fenetre.rootView()->fenetreRappels();
    QVERIFY(rappels);
    QVERIFY(rappels->isVisible());
    QCOMPARE(rappels->etat().lignes().size(), 1);
    QCOMPARE(f.defaults.date(sejoursaverifier::kCleAfficheLe), std::optional<QDateTime>(jour));
    // Closed by hand so that no dialog is left open over the window when both go out of scope.
    rappels->reject();
}

namespace {

// Every widget of a view as the owner meets it: kind, name, place, shown or
// not, text.
QStringList arbre(const QWidget* vue)
{
    // One line per widget in the order of the object tree. Two views give equal lists only if
    // their widgets were also created in the same order.
    QStringList lignes;
    for (const QWidget* w : vue->findChildren<QWidget*>()) {
        QString texte;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texte = label->text();
        else if (const auto* bouton = qobject_cast<const QAbstractButton*>(w))
            texte = bouton->text();
        // Relative to the view, so that two windows at different places on the screen can be
        // compared.
        const QRect r(w->mapTo(vue, QPoint(0, 0)), w->size());
        // The text is filled in last: arg() replaces the lowest marker left, so a label that
        // itself holds something like %1 is not filled in by a later value.
        lignes << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8")
                      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(w->isVisible())
                      .arg(texte);
    }
    return lignes;
}

} // namespace

void ShellTest::mainViewAfterTheFirstFrameIsTheSameView()
{
    Fenetre f;
    Settings* g = f.store.addGite(QStringLiteral("Le Gîte"));
    f.store.addStay(g->giteID(), QDate(2026, 3, 10), QDate(2026, 3, 12));
    QVERIFY(f.store.context().save());
    appclock::setNowForTesting(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
    // Both windows share the same store, selection and defaults, so a difference between them can
    // only come from when the view was built.
    const EnvironnementPage environnement{f.store.context(), *f.selection, f.defaults};

    // As it was: built with the window.
    MainWindow avant(environnement);
    // Asking for the view here builds it before the window shows. This window is the reference for
    // the comparisons below.
    QVERIFY(avant.rootView());
    avant.show();
    QVERIFY(QTest::qWaitForWindowExposed(&avant));
    QTRY_VERIFY(avant.isActiveWindow());

    MainWindow apres(environnement);
    SplashView* splash = apres.splash();
    QVERIFY(splash);
    // Both values start out wrong on purpose: if the signal never came, the checks after it would
    // fail instead of passing by chance.
    bool vueALaPremiereImage = true;
    double echelleALaPremiereImage = 0;
    connect(splash, &SplashView::premiereImage, this, [&] {
        vueALaPremiereImage = apres.findChild<RootView*>() != nullptr;
        echelleALaPremiereImage = splash->etat().scale();
    });
    apres.show();
    QVERIFY(QTest::qWaitForWindowExposed(&apres));
    QTRY_VERIFY(apres.findChild<RootView*>());
    // The first frame is the overlay alone, still before it grows: the
    // view comes right after it, and then the overlay plays as before.
    QVERIFY(!vueALaPremiereImage);
    QCOMPARE(echelleALaPremiereImage, 0.75);
    // The scale of the state is the target of the growth, so it reads 1 as soon as the overlay has
    // started, whatever is on the screen.
    QCOMPARE(splash->etat().scale(), 1.0);
    QTRY_VERIFY(apres.isActiveWindow());

    RootView* vue = apres.rootView();
    QCOMPARE(vue, apres.findChild<RootView*>());
    QCOMPARE(vue->selection(), avant.rootView()->selection());
    QCOMPARE(vue->pageCourante()->objectName(), avant.rootView()->pageCourante()->objectName());
    QCOMPARE(vue->geometry(), avant.rootView()->geometry());
    // Once the layouts have settled (the pages lay out again on posted events).
    QTRY_COMPARE(arbre(vue), arbre(avant.rootView()));
    // Pixel by pixel, after the comparison of the widget trees, which gives a far more readable
    // message when the two views differ.
    QCOMPARE(vue->grab().toImage(), avant.rootView()->grab().toImage());
    // The focus where the window's activation put it, and the same Tab chain.
    QVERIFY(apres.focusWidget());
    QCOMPARE(apres.focusWidget()->objectName(), avant.focusWidget()->objectName());
    // The focus widget of the application belongs to the active window, which is still the second
    // one here. This first list thus holds the chain of the second window and the other list that
    // of the first; as they are only compared with each other, the order does not matter.
    QStringList chaineAvant;
    QStringList chaineApres;
    for (int i = 0; i < 12; ++i) {
        // The name is noted before each Tab, so the first of the twelve is where the activation
        // put the focus.
        chaineAvant << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    avant.activateWindow();
    QTRY_VERIFY(avant.isActiveWindow());
    for (int i = 0; i < 12; ++i) {
        chaineApres << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(chaineApres, chaineAvant);
}

void ShellTest::dashboardAtStartCountsTheStaysToCheck_data()
{
    QTest::addColumn<bool>("vueDemandee");
    QTest::newRow("main view built after the first frame") << false;
    QTest::newRow("main view asked for right after the window is made") << true;
}

// The dashboard the window opens on counts the stays to check with the
// window's own counting service, as it is built: no save, and no write to the
// defaults it follows (in the application, the launch overlay's note that it
// was seen is one, and would make it count again), is needed for the button.
void ShellTest::dashboardAtStartCountsTheStaysToCheck()
{
    QFETCH(bool, vueDemandee);
    Fenetre f;
    Settings* g = f.store.addGite(QStringLiteral("Le Gîte"));
    // From 2 to 5 March, while the clock is set to the 9th: the guest has left and the amount is
    // still due, which makes it one stay to check.
    Reservation* r = f.store.addStay(g->giteID(), QDate(2026, 3, 2), QDate(2026, 3, 5));
    r->setTotalPrice(450); // gone, and not paid
    QVERIFY(f.store.context().save());
    const QDateTime jour(QDate(2026, 3, 9), QTime(9, 0));
    appclock::setNowForTesting(jour);
    // The reminders window has opened by itself today already: the button is
    // what tells the owner.
    f.defaults.setDate(sejoursaverifier::kCleAfficheLe, jour.addSecs(-3600));
    // Placed after the save above, so the zero expected at the end covers only what happens while
    // the window is made and shown.
    QSignalSpy sauvegardes(&f.store.context(), &ObjectContext::changed);
    // On the shared defaults, not the fixture's own: a write there could set off a second count
    // and hide that the button was wrong as first built.
    QSignalSpy reglages(&UserDefaults::standard(), &UserDefaults::changed);

    MainWindow fenetre(EnvironnementPage{f.store.context(), *f.selection, f.defaults});
    if (vueDemandee)
        QVERIFY(fenetre.rootView());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(fenetre.findChild<RootView*>());
    auto* tableau = qobject_cast<DashboardView*>(fenetre.rootView()->pageCourante());
    QVERIFY(tableau);
    QVERIFY(tableau->isVisible());
    // The number in brackets is the count of stays to check. It has to be right on the first
    // showing, as the two counters below confirm that nothing prompted a new count.
    QCOMPARE(tableau->boutonRappels()->text(), QStringLiteral("Règlements à vérifier (1)"));
    QVERIFY(tableau->boutonRappels()->isVisible());
    QCOMPARE(sauvegardes.count(), 0);
    QCOMPARE(reglages.count(), 0);
}

void ShellTest::ownerCardOpensOnItsAccommodation()
{
    Fenetre f;
    f.store.addGite(QStringLiteral("Le Gîte"));
    Settings* studio = f.store.addGite(QStringLiteral("Le Studio"));
    // Puts it second, so that a page opened on the first accommodation would not pass for the
    // right one.
    studio->setSortOrder(1);
    QVERIFY(f.store.context().save());
    MainWindow fenetre(EnvironnementPage{f.store.context(), *f.selection, f.defaults});
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(fenetre.findChild<RootView*>());
    QCOMPARE(fenetre.rootView()->selection(), std::optional<SidebarItem>(SidebarItem::dashboard));

    // What the button of the alert "Propriétaire manquant" calls.
    QVERIFY(ouverturehebergement::ouvreurProprietaire().installe());
    // Called with the window already open on the dashboard: the call must change the page and
    // choose the accommodation as well.
    ouverturehebergement::ouvreurProprietaire().appeler(studio->giteID(), nullptr);
    QCOMPARE(fenetre.rootView()->selection(), std::optional<SidebarItem>(SidebarItem::hebergements));
    auto* page = qobject_cast<HébergementsView*>(fenetre.rootView()->pageCourante());
    QVERIFY(page);
    QCOMPARE(page->giteDesCartes(), studio);
    // Lets the posted events run before positions and scrolling are read.
    QCoreApplication::processEvents();
    ProprietaireCard* carte = nullptr;
    for (CarteWidget* c : page->cartes()) {
        if (auto* p = qobject_cast<ProprietaireCard*>(c))
            carte = p;
    }
    QVERIFY(carte);
    QVERIFY(carte->isVisible());
    // At the top of the page, below the accommodation chips scrolled away.
    auto* zone = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(zone);
    // The card is not at the top of the page by itself, so a value above zero shows that the page
    // really scrolled to it.
    QVERIFY(zone->verticalScrollBar()->value() > 0);
    // Measured against the viewport and not the scrolled content, so 0 is the top of what the
    // owner sees. Up to 30 pixels of margin are accepted.
    const int haut = carte->mapTo(zone->viewport(), QPoint(0, 0)).y();
    QVERIFY2(haut >= 0 && haut <= 30, qPrintable(QString::number(haut)));
    // The focus may be on any field of the card; it only has to be inside it.
    QVERIFY(carte->isAncestorOf(QApplication::focusWidget()));
}

void ShellTest::keptPageComesBackAtItsTop_data()
{
    QTest::addColumn<SidebarItem>("item");
    QTest::newRow("dashboard") << SidebarItem::dashboard;
    QTest::newRow("reservations") << SidebarItem::reservations;
    QTest::newRow("clients") << SidebarItem::clients;
    QTest::newRow("hebergements") << SidebarItem::hebergements;
    QTest::newRow("revenus") << SidebarItem::revenus;
    QTest::newRow("taxeSejour") << SidebarItem::taxeSejour;
    QTest::newRow("settings") << SidebarItem::settings;
    QTest::newRow("help") << SidebarItem::help;
}

// A page chosen again after another one is the page built the first time,
// shown again as it was built: at the top of every list and column.
void ShellTest::keptPageComesBackAtItsTop()
{
    QFETCH(SidebarItem, item);
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    const int annee = appclock::now().date().year();
    for (int i = 0; i < 40; ++i) {
        // The remainders spread the arrivals over the year with days from 1 to 20, valid in any
        // month: stay 0 arrives on 1 January, stay 13 on 14 February and stay 39 on 20 April.
        const QDate arrivee(annee, 1 + i % 12, 1 + i % 20);
        Reservation* r = f.store.addStay(gite->giteID(), arrivee, arrivee.addDays(3));
        auto* c = f.store.context().insert<Client>();
        c->setFirstName(QStringLiteral("Prénom%1").arg(i));
        // The first letter goes through the alphabet, so the list of guests has many headings:
        // guest 0 is "Anom0" and guest 27 "Bnom27".
        c->setLastName(QString(QChar(u'A' + i % 26)) + QStringLiteral("nom%1").arg(i));
        r->setClient(c);
    }
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(item);
    // A guarded pointer, which turns null if the page is deleted while another one is shown.
    QPointer<QWidget> page = root.pageCourante();
    QCoreApplication::processEvents();
    int defilees = 0;
    for (QAbstractScrollArea* zone : page->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* barre = zone->verticalScrollBar();
        // An area whose content fits has a maximum of 0 and cannot be scrolled.
        if (barre->maximum() > 0) {
            barre->setValue(barre->maximum());
            ++defilees;
        }
    }
    // At least one area must have been moved, otherwise finding them all at 0 at the end would
    // prove nothing.
    QVERIFY(defilees > 0);

    // Any other page will do to hide this one; the dashboard itself is left for the guests page.
    root.selectionner(item == SidebarItem::dashboard ? SidebarItem::clients : SidebarItem::dashboard);
    // Carries out pending deletions, which processEvents() would not do here. A page given up with
    // deleteLater() would thus be gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page);
    QVERIFY(!page->isVisible());
    root.selectionner(item);
    // The same address as before: the page was kept, not built again with the same content.
    QCOMPARE(root.pageCourante(), page.data());
    QVERIFY(page->isVisible());
    QCOMPARE(page->objectName(), QStringLiteral("page-") + navigation::identifiant(item));
    for (QAbstractScrollArea* zone : page->findChildren<QAbstractScrollArea*>())
        QCOMPARE(zone->verticalScrollBar()->value(), 0);
}

namespace {
// Counts the dialog blocking and unblocking events its widget is given.
struct CompteBlocages : QObject
{
    // Both kinds of event go into one count, so a dialog that opens and closes adds 2.
    int blocages = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
            ++blocages;
        // The event is only watched and goes on to the widget.
        return false;
    }
};
} // namespace

// A dialog over the window tells the page shown that it is blocked, and
// then unblocked; the pages kept hidden are told nothing (each dialog would
// otherwise cost every widget they hold).
void ShellTest::keptPagesAreNotToldOfDialogs()
{
    Fenetre f;
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::help);
    QPointer<QWidget> aide = root.pageCourante();
    root.selectionner(SidebarItem::dashboard);
    QCoreApplication::processEvents();
    QVERIFY(aide && !aide->isVisible());
    // A label inside the page is watched, not the page, because the point is whether the events
    // reach the widgets it holds.
    QWidget* cacheDansAide = aide->findChild<QLabel*>();
    QWidget* montre = root.pageCourante()->findChild<QLabel*>();
    QVERIFY(cacheDansAide && montre);
    CompteBlocages cache;
    CompteBlocages visible;
    cacheDansAide->installEventFilter(&cache);
    montre->installEventFilter(&visible);

    QDialog dialogue(root.window());
    // Blocks the window the dialog belongs to, which is what sends the events being counted.
    dialogue.setWindowModality(Qt::WindowModal);
    dialogue.show();
    QCoreApplication::processEvents();
    dialogue.close();
    QCoreApplication::processEvents();
    // One event on opening and one on closing for the page shown, none for the page kept hidden.
    QCOMPARE(visible.blocages, 2);
    QCOMPARE(cache.blocages, 0);

    // Shown again, the kept page is told of the next dialog.
    root.selectionner(SidebarItem::help);
    QCoreApplication::processEvents();
    dialogue.show();
    QCoreApplication::processEvents();
    dialogue.close();
    QCoreApplication::processEvents();
    // Still at 0 before this second dialog, so the 2 come from it alone: being hidden earlier does
    // not cut the page off for good.
    QCOMPARE(cache.blocages, 2);
}

// Shown again, the reservations page takes the default year anew, whatever
// was chosen on its last visit; hidden, it leaves its list alone on a save
// and reads it once it is back.
void ShellTest::reservationsPageStartsOverAndCatchesUp()
{
    Fenetre f;
    const int annee = appclock::now().date().year();
    Settings* gite = f.gitePourDeuxAnnees(annee);
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::reservations);
    QPointer<ReservationsView> page = qobject_cast<ReservationsView*>(root.pageCourante());
    QVERIFY(page);
    QCOMPARE(page->page().anneeSelectionnee(), std::optional<int>(annee));
    // No year means all the years, so both stays of the fixture are listed, the one of the year
    // before included.
    page->page().choisirAnnee(std::nullopt);
    QCOMPARE(lignes(*page->modele()), 2);

    root.selectionner(SidebarItem::dashboard);
    QSignalSpy remises(page->modele(), &QAbstractItemModel::modelReset);
    f.store.addStay(gite->giteID(), QDate(annee, 6, 1), QDate(annee, 6, 5));
    QVERIFY(f.store.context().save());
    // The model was not reset by the save, since the page is hidden.
    QCOMPARE(remises.count(), 0);

    root.selectionner(SidebarItem::reservations);
    QCOMPARE(root.pageCourante(), page.data());
    QCOMPARE(page->page().anneeSelectionnee(), std::optional<int>(annee));
    // These two are the March and June stays of the current year. A list that had not been read
    // again would give 1, and one still on all years would give 3.
    QCOMPARE(lignes(*page->modele()), 2);
}

// Shown again, the guests page has no search and lists every guest, those
// added while it was hidden too.
void ShellTest::clientsPageStartsOverAndCatchesUp()
{
    Fenetre f;
    for (const QString& nom : {QStringLiteral("Martin"), QStringLiteral("Bernard")}) {
        auto* c = f.store.context().insert<Client>();
        c->setLastName(nom);
    }
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::clients);
    QPointer<ClientsView> page = qobject_cast<ClientsView*>(root.pageCourante());
    QVERIFY(page);
    // Real key presses, so the search takes the same path as the owner's typing. Only Martin
    // contains these letters.
    QTest::keyClicks(page->champRecherche(), QStringLiteral("Mar"));
    QCOMPARE(lignes(*page->modele()), 1);

    root.selectionner(SidebarItem::dashboard);
    auto* c = f.store.context().insert<Client>();
    c->setLastName(QStringLiteral("Durand"));
    QVERIFY(f.store.context().save());

    root.selectionner(SidebarItem::clients);
    QCOMPARE(root.pageCourante(), page.data());
    QVERIFY(page->champRecherche()->text().isEmpty());
    // Martin, Bernard and Durand: the search is gone and the guest added meanwhile has been read.
    QCOMPARE(lignes(*page->modele()), 3);
}

// Shown again, the dashboard shows the month of the moment, whatever month
// was reached on its last visit; hidden, it leaves its lists alone on a save
// and brings them up to date once it is back.
void ShellTest::dashboardStartsOverAndCatchesUp()
{
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    // In local time, since the days shown on the dashboard are those of the owner's calendar.
    const QDate aujourdhui = appclock::now().toLocalTime().date();
    f.store.addStay(gite->giteID(), aujourdhui.addDays(2), aujourdhui.addDays(5));
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::dashboard);
    QPointer<DashboardView> page = qobject_cast<DashboardView*>(root.pageCourante());
    QVERIFY(page);
    const QString moisCourant = page->titreMois()->text();
    QCOMPARE(page->arrivees()->lignes().size(), 1);
    // Two months ahead, so the title differs from the current one whatever the day of the test.
    page->moisSuivant()->click();
    page->moisSuivant()->click();
    QVERIFY(page->titreMois()->text() != moisCourant);

    root.selectionner(SidebarItem::clients);
    QSignalSpy changements(&page->page(), &PageTableauDeBord::changed);
    f.store.addStay(gite->giteID(), aujourdhui.addDays(8), aujourdhui.addDays(10));
    QVERIFY(f.store.context().save());
    QCOMPARE(changements.count(), 0);
    // The list still holds the one arrival it had, although the store now has two.
    QCOMPARE(page->arrivees()->lignes().size(), 1);

    root.selectionner(SidebarItem::dashboard);
    QCOMPARE(root.pageCourante(), page.data());
    QCOMPARE(page->titreMois()->text(), moisCourant);
    // The calendar grid has to go back with the title. The page keeps the month as a moment, which
    // is turned into a local date for the comparison.
    QCOMPARE(page->grille()->month(), page->page().moisAffiche().toLocalTime().date());
    QCOMPARE(page->arrivees()->lignes().size(), 2);
}

// Shown again, the revenue page shows the current year by stay, whatever
// year and mode were chosen on its last visit; hidden, it leaves its figures
// alone on a save and brings them up to date once it is back.
void ShellTest::revenuePageStartsOverAndCatchesUp()
{
    Fenetre f;
    const int annee = appclock::now().date().year();
    Settings* gite = f.gitePourDeuxAnnees(annee);
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::revenus);
    QPointer<RevenusView> page = qobject_cast<RevenusView*>(root.pageCourante());
    QVERIFY(page);
    QCOMPARE(page->page().figures().annee, std::optional<int>(annee));
    // Only the stay of the current year is in the detail; the one of the year before is left out.
    QCOMPARE(page->page().figures().detailReservations.size(), 1);
    page->page().choisirAnnee(annee - 1);
    page->page().choisirVue(VueRevenus::encaissements);
    // Content 1 is the view by payments received and content 0 the view by stay, to which the page
    // must be back at the end.
    QCOMPARE(page->contenuAffiche(), 1);

    root.selectionner(SidebarItem::dashboard);
    QSignalSpy changements(&page->page(), &PageRevenus::changed);
    f.store.addStay(gite->giteID(), QDate(annee, 6, 1), QDate(annee, 6, 5));
    QVERIFY(f.store.context().save());
    QCOMPARE(changements.count(), 0);

    root.selectionner(SidebarItem::revenus);
    QCOMPARE(root.pageCourante(), page.data());
    QCOMPARE(page->page().figures().annee, std::optional<int>(annee));
    QVERIFY(page->page().figures().vue == VueRevenus::séjours);
    QCOMPARE(page->contenuAffiche(), 0);
    // The March stay and the June one added while the page was hidden, both in the current year.
    QCOMPARE(page->page().figures().detailReservations.size(), 2);
}

// Shown again, the tourist-tax page shows the current year with no month
// clicked, whatever was chosen on its last visit; hidden, it leaves its
// report alone on a save and brings it up to date once it is back.
void ShellTest::touristTaxPageStartsOverAndCatchesUp()
{
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    const int annee = QDate::currentDate().year();
    for (const QDate& arrivee : {QDate(annee, 3, 1), QDate(annee - 1, 3, 1)}) {
        Reservation* r = f.store.addStay(gite->giteID(), arrivee, arrivee.addDays(4));
        // A tax and two adults are set on each stay, so that it has something to bring to the
        // report.
        r->setTaxeSejour(6);
        r->setNbAdultes(2);
    }
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::taxeSejour);
    QPointer<TaxeSejourView> page = qobject_cast<TaxeSejourView*>(root.pageCourante());
    QVERIFY(page);
    QCOMPARE(page->page().anneeChoisie(), std::optional<int>(annee));
    QCOMPARE(page->page().tableau().lignes().size(), size_t(1));
    page->page().choisirAnnee(annee - 1);
    // A click on March, which has a stay in the year chosen just above. The choice has to be
    // dropped on the next visit.
    page->rapport()->choisirMois(3);
    QVERIFY(page->rapport()->moisChoisi());

    root.selectionner(SidebarItem::dashboard);
    QSignalSpy changements(&page->page(), &PageTaxeSejour::changed);
    Reservation* r = f.store.addStay(gite->giteID(), QDate(annee, 6, 1), QDate(annee, 6, 5));
    r->setTaxeSejour(6);
    r->setNbAdultes(2);
    QVERIFY(f.store.context().save());
    QCOMPARE(changements.count(), 0);

    root.selectionner(SidebarItem::taxeSejour);
    QCOMPARE(root.pageCourante(), page.data());
    QCOMPARE(page->page().anneeChoisie(), std::optional<int>(annee));
    QVERIFY(!page->rapport()->moisChoisi());
    // One line at the first visit and two now, so the stay added meanwhile is in the report.
    QCOMPARE(page->page().tableau().lignes().size(), size_t(2));
}

// Shown again, the invoices page shows its default year, whatever was
// chosen on its last visit; hidden, it leaves its rows alone when the
// accommodation chosen changes and follows it once it is back.
void ShellTest::invoicesPageStartsOverAndCatchesUp()
{
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    // A second accommodation, so that choosing the first one is a real narrowing of what is shown.
    f.store.addGite(QStringLiteral("La Grange"));
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::factures);
    QPointer<FacturesView> page = qobject_cast<FacturesView*>(root.pageCourante());
    QVERIFY(page);
    const int annee = appclock::now().date().year();
    QCOMPARE(page->page().selectedYear(), std::optional<int>(annee));
    page->page().choisirAnnee(std::nullopt);
    // Kept for two comparisons: the hidden page must still have this title after the selection
    // changes, and must have lost it once it is back.
    const QString titreTous = page->page().titreHébergement();

    root.selectionner(SidebarItem::dashboard);
    QSignalSpy changements(&page->page(), &PageFactures::changed);
    f.selection->setSelectedID(gite->giteID());
    QCOMPARE(changements.count(), 0);
    QCOMPARE(page->page().titreHébergement(), titreTous);

    root.selectionner(SidebarItem::factures);
    QCOMPARE(root.pageCourante(), page.data());
    QCOMPARE(page->page().selectedYear(), std::optional<int>(annee));
    QVERIFY(page->page().titreHébergement() != titreTous);
    // The label on screen must follow the page's own title, not just the title be right.
    QCOMPARE(page->libelleHebergement()->text(), page->page().titreHébergement());
}

// Shown again, the documents page shows every category, whatever was chosen
// on its last visit; hidden, it leaves its header alone when the
// accommodation chosen changes and follows it once it is back.
void ShellTest::documentsPageStartsOverAndCatchesUp()
{
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    f.store.addGite(QStringLiteral("La Grange"));
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::documents);
    QPointer<DocumentsView> page = qobject_cast<DocumentsView*>(root.pageCourante());
    QVERIFY(page);
    QCOMPARE(page->page().selectedCategory(), DocumentCategory::tous());
    // Chosen only to leave the page in a state other than its default; no document needs to exist
    // in it.
    page->page().choisirCatégorie(DocumentCategory::dossier(QStringLiteral("Contrats")));
    const QString titreTous = page->libelleHebergement()->text();

    root.selectionner(SidebarItem::dashboard);
    f.selection->setSelectedID(gite->giteID());
    // The selection has changed but the page is hidden, so the header still names what it named
    // before.
    QCOMPARE(page->libelleHebergement()->text(), titreTous);

    root.selectionner(SidebarItem::documents);
    QCOMPARE(root.pageCourante(), page.data());
    QCOMPARE(page->page().selectedCategory(), DocumentCategory::tous());
    QVERIFY(page->libelleHebergement()->text() != titreTous);
}

// Shown again, the settings page has nothing typed in the field of a new
// payment mode, and its button is disabled.
void ShellTest::settingsPageStartsOver()
{
    Fenetre f;
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::settings);
    QPointer<SettingsView> page = qobject_cast<SettingsView*>(root.pageCourante());
    QVERIFY(page);
    // Typed and not added: the text is left pending, as when the owner changes pages halfway.
    QTest::keyClicks(page->sectionModes()->champNouveau(), QStringLiteral("Bons cadeaux"));
    QVERIFY(page->sectionModes()->boutonAjouter()->isEnabled());

    root.selectionner(SidebarItem::dashboard);
    root.selectionner(SidebarItem::settings);
    QCOMPARE(root.pageCourante(), page.data());
    QVERIFY(page->sectionModes()->champNouveau()->text().isEmpty());
    // The value behind the field must be emptied as well as the field, or the two would disagree
    // at the next key press.
    QVERIFY(page->sectionModes()->liste().nouveau.isEmpty());
    QVERIFY(!page->sectionModes()->boutonAjouter()->isEnabled());
}

// A name being typed on the accommodations page is saved as the owner goes
// to another page, and shown when he comes back.
void ShellTest::accommodationsPageCommitsTypingWhenLeft()
{
    Fenetre f;
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    QVERIFY(f.store.context().save());
    RootView& root = f.ouvrir();
    root.selectionner(SidebarItem::hebergements);
    auto* page = qobject_cast<HébergementsView*>(root.pageCourante());
    QVERIFY(page);
    QLineEdit* nom = nullptr;
    for (CarteWidget* carte : page->cartes()) {
        if (qobject_cast<InformationsCard*>(carte)) {
            for (QLineEdit* champ : carte->findChildren<QLineEdit*>()) {
                // The field has no name to ask for, so it is recognised by the text it holds,
                // within the one kind of card that shows the name.
                if (champ->text() == QStringLiteral("Le Gîte"))
                    nom = champ;
            }
        }
    }
    QVERIFY(nom);
    nom->setFocus();
    // With the old name selected, the typing replaces it instead of being added to it.
    nom->selectAll();
    QTest::keyClicks(nom, QStringLiteral("La Grange"));

    // No Enter and no save by the test: leaving the page is what must bring the typed name into
    // the accommodation.
    root.selectionner(SidebarItem::dashboard);
    QCOMPARE(gite->giteName(), QStringLiteral("La Grange"));
    root.selectionner(SidebarItem::hebergements);
    // The title shows the name in capitals, so this also tells that the header follows the saved
    // name.
    QCOMPARE(page->titreHebergement()->text(), QStringLiteral("LA GRANGE"));
}


void ShellTest::staysByArrivalFollowEachSave_data()
{
    // A number that the test turns into one kind of change. Each row is one way in which the list
    // kept by the view could drift from the store.
    QTest::addColumn<int>("changement");
    QTest::newRow("insert on a tie") << 0;
    QTest::newRow("arrival onto a tie, earlier in store") << 1;
    QTest::newRow("arrival removed") << 2;
    QTest::newRow("accommodation changed") << 3;
    QTest::newRow("delete") << 4;
    QTest::newRow("rollback") << 5;
    QTest::newRow("accommodation added") << 6;
}

void ShellTest::staysByArrivalFollowEachSave()
{
    QFETCH(int, changement);
    Fenetre f;
    ObjectContext& context = f.store.context();
    Settings* gite = f.store.addGite(QStringLiteral("Le Gîte"));
    QList<Reservation*> sejours;
    // Stays 0 and 3 both arrive on the 10th, so the list contains a tie from the start, and the
    // order of the store is not the order of arrival.
    for (const int jour : {10, 3, 20, 10, 1})
        sejours.append(f.store.addStay(gite->giteID(), QDate(2025, 3, jour), QDate(2025, 3, jour + 2)));
    QVERIFY(context.save());
    const auto relus = [&] {
        // The reference: the stays are fetched anew and sorted from scratch. The view's list must
        // equal it pointer by pointer, so the order within a tie counts as well.
        return sortedByKey(context.fetch<Reservation>(), [](const Reservation& r) { return r.startInstant(); });
    };
    RootView& root = f.ouvrir();
    QCOMPARE(root.reservations(), relus());
    // Twice over: the second change follows a list that was itself followed.
    for (int tour = 0; tour < 2; ++tour) {
        switch (changement) {
        case 0:
            f.store.addStay(gite->giteID(), QDate(2025, 3, 10), QDate(2025, 3, 11));
            break;
        case 1:
            // The first turn moves stay 4 from the 1st to the 10th, next to the two already there.
            // The second sets stay 3 to the 10th, the day it already has.
            sejours[4 - tour]->setStartDate(QDate(2025, 3, 10).startOfDay());
            break;
        case 2:
            // A stay without an arrival date must still have the same place in both lists.
            sejours[tour]->setStartDate({});
            break;
        case 3:
            // The view's list covers all the accommodations, so the stay must remain in it
            // although its identifier now matches none.
            sejours[tour]->setGiteID(QStringLiteral("ailleurs"));
            break;
        case 4:
            // The second turn deletes the next stay, so no deleted object is touched again.
            context.deleteObject(sejours[tour]);
            break;
        case 5:
            // A saved change comes first, then one to stay 2 that is undone: the list must take in
            // the former and show no trace of the latter.
            sejours[tour]->setStartDate(QDate(2025, 3, 2).startOfDay());
            f.store.addStay(gite->giteID(), QDate(2025, 3, 1), QDate(2025, 3, 2));
            QVERIFY(context.save());
            sejours[2]->setStartDate(QDate(2025, 3, 1).startOfDay());
            context.rollback();
            break;
        case 6:
            // The sort orders -1 and then -2 put each new accommodation ahead of the others, so
            // the list of accommodations has to be reordered too. A stay moves in the same save,
            // to the 2nd and then to the 3rd, where stay 1 already is.
            f.store.addGite(QStringLiteral("Gîte %1").arg(tour), -1 - tour);
            sejours[3]->setStartDate(QDate(2025, 3, 2 + tour).startOfDay());
            break;
        }
        // After a rollback there is nothing left to save, so the save is made only when something
        // is pending.
        if (context.hasChanges())
            QVERIFY(context.save());
        QCOMPARE(root.reservations(), relus());
        QCOMPARE(root.gites(), context.fetch<Settings>({.lessThan = [](const Settings& a, const Settings& b) {
                                   return a.sortOrder() < b.sortOrder();
                               }}));
    }
}

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included here, after the class; the build would otherwise lack its meta-object, from which Qt
// Test learns the slots to run.
TAVRONIK_TEST_MAIN_GUI(ShellTest)
#include "tst_shell.moc"
