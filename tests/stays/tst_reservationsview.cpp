/*
 * Drives the reservations page the way a user does, over a store of its own: the tests write
 * stays, open the page, send mouse events and read back the tabs, rows, menus and alerts. Page,
 * the fixture, holds the bench and the view and turns a stay into points to click. A test usually
 * saves its data, calls ouvrir(), then acts; results that come through the event loop are awaited
 * with QTRY macros. The other tests check widgets and row geometry without a store. The last test
 * compares a page that lived through a change with one built after it. The invoice store, the stay
 * opener and the contract drawing are shared by the whole process, so tests put them back when
 * done.
 */
#include "BancReservations.h"
#include "PageHelpers.h"
#include "RecordingAlertPresenter.h"
#include "RecordingNotifications.h"
#include "TestMain.h"

#include "app/Pages.h"
#include "documents/GenerationContrat.h"
#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureView.h"
#include "model/DataFolder.h"
#include "platform/FolderBookmark.h"
#include "stays/LigneReservation.h"
#include "stays/PageReservations.h"
#include "stays/ReservationRowDelegate.h"
#include "stays/ReservationsListModel.h"
#include "stays/ReservationsView.h"
#include "stays/form/NewReservationView.h"
#include "ui/BoutonPied.h"
#include "ui/EnteteSection.h"
#include "ui/OuvertureSejour.h"
#include "ui/YearTabButton.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// The page over the bench's store, in a window of the main window's page size.
struct Page
{
    // Declared first, hence destroyed last: the view is given this bench's context and selection
    // and must not outlive them.
    BancReservations banc;
    // alertsShown lists the alerts in the order they came; choices holds the answers to give, as
    // button indexes, and is set before the action that asks.
    RecordingAlertPresenter alertes;
    // Null until ouvrir() runs; the helpers below that read the page dereference it without
    // checking.
    std::unique_ptr<ReservationsView> vue;

    // The default clock reads 10 May 2026, so the stays of August and September 2026 used below
    // fall under "À venir" and those of 2025 under "Passées".
    explicit Page(const QDateTime& maintenant = QDateTime(QDate(2026, 5, 10), QTime(15, 0))) : banc(maintenant) {}
    // The view goes first, while its store still exists. The opener and the drawing function live
    // outside this object and may hold lambdas that capture a test's locals by reference, so they
    // are dropped here rather than left for the next test.
    ~Page()
    {
        vue.reset();
        ouverturesejour::ouvreur().retirer();
        generationcontrat::setDessinForTesting({});
    }

    // Builds the page from what the context holds now and shows it. Later saves reach the same
    // page, so a test may go on writing after this call.
    ReservationsView& ouvrir()
    {
        vue = std::make_unique<ReservationsView>(banc.context(), *banc.selection);
        testsupport::montrerPage(*vue);
        return *vue;
    }

    // Section titles come without their counts; rangees() is the stricter reading, with counts and
    // the identity of each stay.
    QStringList lignes() const { return testsupport::lignesDuModele(*vue->modele()); }
    // The selected tab is put in brackets, so one comparison checks the labels, their order and
    // the selection: "Toutes", "[2026]", "2025".
    QStringList onglets() const
    {
        QStringList result;
        for (const YearTabButton* o : vue->onglets())
            result.append(o->isSelected() ? QLatin1Char('[') + o->text() + QLatin1Char(']') : o->text());
        return result;
    }
    // Takes the bare label, without the brackets that onglets() adds. Null when no tab bears it.
    YearTabButton* onglet(const QString& libelle) const
    {
        for (YearTabButton* o : vue->onglets()) {
            if (o->text() == libelle)
                return o;
        }
        return nullptr;
    }

    // Mouse events go to the viewport, not to the list: visualRect() and the points derived from
    // it are in viewport coordinates.
    QWidget* viewport() const { return vue->liste()->viewport(); }
    // Empty when the stay is not listed, for instance because another year or another
    // accommodation is chosen.
    QRect rectLigne(const Reservation* r) const
    {
        const int ligne = vue->modele()->ligneDe(r);
        return ligne < 0 ? QRect() : vue->liste()->visualRect(vue->modele()->index(ligne));
    }
    // The centre of the band the delegate computes, not of the whole row, whose margins do not
    // count as the stay. The stay must be listed.
    QPoint centreLigne(const Reservation* r) const
    {
        return ReservationRowDelegate::rectBande(*vue->modele(), vue->modele()->ligneDe(r), rectLigne(r))
            .center()
            .toPoint();
    }
    // Asks the delegate where the button is, so the tests follow the layout instead of repeating
    // its numbers. The stay must be listed.
    QPoint boutonMenu(const Reservation* r) const
    {
        return ReservationRowDelegate::rectBoutonMenu(*vue->modele(), vue->modele()->ligneDe(r), rectLigne(r))
            .center()
            .toPoint();
    }

    // Opens the row's menu with a click on its "…" button.
    QMenu* menuDe(const Reservation* r)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, boutonMenu(r));
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, boutonMenu(r));
        // The menu may appear only once events have run, so this waits for it to be visible. Null
        // if it does not come before the time limit.
        if (!QTest::qWaitFor([&] { return vue->menuOuvert() && vue->menuOuvert()->isVisible(); }))
            return nullptr;
        return vue->menuOuvert();
    }
    // Compares the whole text. Null means that the menu has no such item, which some tests check
    // for.
    static QAction* action(QMenu* menu, const QString& titre)
    {
        for (QAction* a : menu->actions()) {
            if (a->text() == titre)
                return a;
        }
        return nullptr;
    }
    // Chooses the item as a click does: the menu closes, then the item runs.
    static void choisir(QMenu* menu, const QString& titre)
    {
        QAction* a = action(menu, titre);
        // A missing item only warns here; the test then fails on its own checks, since nothing has
        // run.
        if (!a) {
            qWarning("no such item");
            return;
        }
        // The action is used after close(), so this relies on the menu not being destroyed within
        // that call. trigger() runs the item at once, which lets callers check the outcome on the
        // next line. They still wait for menuOuvert() to become null before opening another menu.
        menu->close();
        a->trigger();
    }
};

// Each row of the list: a section's title and count, or a stay (which one,
// and its guest), in order.
QStringList rangees(const ReservationsListModel& m)
{
    // A stay is identified by its address: two pages over the same context list the same objects,
    // so equal strings mean the same stays in the same places, even when two guests share a name.
    QStringList result;
    for (int i = 0; i < m.rowCount(); ++i) {
        if (m.estEntete(i))
            result.append(listereservations::titreSection(m.section(i)->type) + QLatin1Char(' ') +
                          QString::number(m.section(i)->reservations.size()));
        else
            result.append(QString::number(quintptr(m.reservation(i)), 16) + QLatin1Char(' ') +
                          m.data(m.index(i)).toString());
    }
    return result;
}

// Disabled items are put in parentheses and separators become "---", so a plain title in an
// expected list also says that the item is enabled.
QStringList elements(const QMenu* menu)
{
    QStringList result;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            result.append(QStringLiteral("---"));
        else
            result.append(a->isEnabled() ? a->text() : QLatin1Char('(') + a->text() + QLatin1Char(')'));
    }
    return result;
}

} // namespace

class ReservationsViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sidebarEntryShowsThePage();
    void emptyStateWithTheAllTabAlone();
    void tabsChooseTheYearWhenThePageComesIntoView();
    void clickingATabFiltersTheList();
    void headerAndRowsFollowTheSelection();
    void doubleClickOpensTheStayInTheForm();
    void newReservationButtonOpensTheNewForm();
    void openerMayReplaceItselfWhileItRuns();
    void pointerOverARowHighlightsIt();
    void menuOfADirectStayAndOfAnAirbnbStay();
    void deletionFromTheMenu();
    void failedDeletionFromTheMenuKeepsTheRow();
    void regenerationFromTheMenu();
    void invoiceAndContractConfirmations();
    void invoiceFromTheRowEndToEnd();
    void contractFromTheRowEndToEnd();
    void yearTabLook();
    void sectionHeaderWidget();
    void rowLayoutKeepsColumnsAligned();
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void longAccommodationNameTakesPartOfTheGuestFrame_data();
    void longAccommodationNameTakesPartOfTheGuestFrame();
    void rowsFitAtThePagesMinimumWidth();
    void listAfterASaveIsTheListOfAFreshPage_data();
    void listAfterASaveIsTheListOfAFreshPage();
};

// Goes through the factory the sidebar uses rather than the constructor, so a missing or wrong
// registration for this entry shows up here.
void ReservationsViewTest::sidebarEntryShowsThePage()
{
    Page p;
    // Kept in a file of the bench's folder, and declared before the page that receives it so that
    // it outlives that page.
    UserDefaults defaults(p.banc.dossier.filePath(QStringLiteral("d.json")));
    const FabriquePage fabrique = pages::fabriquePage(SidebarItem::reservations);
    QVERIFY(fabrique);
    std::unique_ptr<QWidget> page(fabrique(EnvironnementPage{p.banc.context(), *p.banc.selection, defaults}));
    QVERIFY(qobject_cast<ReservationsView*>(page.get()));
}

// An accommodation exists but no stay does: the empty state depends on the stays, not on the
// accommodations.
void ReservationsViewTest::emptyStateWithTheAllTabAlone()
{
    Page p;
    p.banc.gite(QStringLiteral("Le Gîte"));
    p.banc.enregistrer();
    ReservationsView& vue = p.ouvrir();
    QVERIFY(vue.afficheEtatVide());
    QCOMPARE(p.onglets(), QStringList{QStringLiteral("[Toutes]")});
    QCOMPARE(vue.boutonNouvelleReservation()->text(), QStringLiteral("Nouvelle réservation"));
    const QList<QLabel*> textes = vue.findChildren<QLabel*>();
    QStringList vus;
    // The page may hold labels that are hidden at the moment; only those on screen count as shown.
    for (const QLabel* l : textes) {
        if (l->isVisible())
            vus.append(l->text());
    }
    QVERIFY(vus.contains(QStringLiteral("Aucune réservation")));
    QVERIFY(vus.contains(QStringLiteral("Cliquez sur \"Nouvelle réservation\" pour commencer.")));
    QVERIFY(vus.contains(QStringLiteral("RÉSERVATIONS")));
    // By default a QLabel guesses whether its text is rich text. Plain text makes a name
    // containing "<b>" appear as typed, so every label that has a text must ask for it, hidden
    // ones included.
    for (const QLabel* l : textes) {
        if (!l->text().isEmpty())
            QCOMPARE(l->textFormat(), Qt::PlainText);
    }
}

// Stays are added in the order 2024, 2026, 2025 to show that the tabs are sorted, newest year
// first, and do not follow the order of creation.
void ReservationsViewTest::tabsChooseTheYearWhenThePageComesIntoView()
{
    Page p(QDateTime(QDate(2026, 5, 10), QTime(15, 0)));
    Settings* g = p.banc.gite(QStringLiteral("Le Gîte"));
    p.banc.sejour(g, QDate(2024, 8, 1), 3, QStringLiteral("A"));
    p.banc.sejour(g, QDate(2026, 8, 1), 3, QStringLiteral("B"));
    p.banc.sejour(g, QDate(2025, 8, 1), 3, QStringLiteral("C"));
    p.banc.enregistrer();
    ReservationsView& vue = p.ouvrir();
    // 2026 is selected without a click; it is both the clock's year and the newest one here.
    QCOMPARE(p.onglets(), (QStringList{QStringLiteral("Toutes"), QStringLiteral("[2026]"), QStringLiteral("2025"),
                                       QStringLiteral("2024")}));
    // Only the stay of 2026 passes the filter. It begins in August, after the clock's 10 May,
    // hence the single section "À venir".
    QCOMPARE(p.lignes(), (QStringList{QStringLiteral("À venir"), QStringLiteral("B")}));
    // Each tab takes its share of the strip's width.
    const int largeur = vue.onglets().first()->width();
    // Widths are whole pixels, so a strip that does not divide evenly by four leaves tabs one
    // pixel apart.
    for (const YearTabButton* o : vue.onglets())
        QVERIFY(qAbs(o->width() - largeur) <= 1);
    // Far more than a four-digit label needs: the tabs stretch over the strip instead of shrinking
    // to their text.
    QVERIFY(largeur > 150);
}

void ReservationsViewTest::clickingATabFiltersTheList()
{
    Page p;
    Settings* g = p.banc.gite(QStringLiteral("Le Gîte"));
    p.banc.sejour(g, QDate(2025, 8, 1), 3, QStringLiteral("Passé"));
    p.banc.sejour(g, QDate(2026, 8, 1), 3, QStringLiteral("À venir"));
    p.banc.sejour(g, QDate(), 3, QStringLiteral("Sans dates"));
    p.banc.enregistrer();
    ReservationsView& vue = p.ouvrir();
    QTest::mouseClick(p.onglet(QStringLiteral("Toutes")), Qt::LeftButton);
    QCOMPARE(p.onglets().first(), QStringLiteral("[Toutes]"));
    // The repeated "À venir" is the section's title followed by the guest's name. Stays without
    // dates come first, before upcoming and past ones.
    QCOMPARE(p.lignes(),
             (QStringList{QStringLiteral("À reprogrammer"), QStringLiteral("Sans dates"), QStringLiteral("À venir"),
                          QStringLiteral("À venir"), QStringLiteral("Passées"), QStringLiteral("Passé")}));
    QTest::mouseClick(p.onglet(QStringLiteral("2025")), Qt::LeftButton);
    // The undated stay adds no tab of its own.
    QCOMPARE(p.onglets(), (QStringList{QStringLiteral("Toutes"), QStringLiteral("2026"), QStringLiteral("[2025]")}));
    // A stay without dates belongs to no year, so it stays listed whichever year is chosen;
    // otherwise it could be found under "Toutes" alone.
    QCOMPARE(p.lignes(), (QStringList{QStringLiteral("À reprogrammer"), QStringLiteral("Sans dates"),
                                      QStringLiteral("Passées"), QStringLiteral("Passé")}));
    // Hidden and shown again: the chosen tab stays.
    vue.hide();
    vue.show();
    // A chosen year survives being hidden. "Toutes" does not survive in the same way, which is why
    // the last test of this file sets that case apart.
    QCOMPARE(vue.page().anneeSelectionnee(), std::optional<int>(2025));
}

// The page stays open throughout: its title, the accommodation shown on the rows and the rows
// themselves must follow each save and each change of selection, without reopening.
void ReservationsViewTest::headerAndRowsFollowTheSelection()
{
    Page p;
    Settings* gite = p.banc.gite(QStringLiteral("Le Gîte"), 0);
    p.banc.sejour(gite, QDate(2026, 8, 1));
    p.banc.enregistrer();
    ReservationsView& vue = p.ouvrir();
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("LE GÎTE"));
    // With a single accommodation the rows do not name it, since the title already does.
    QVERIFY(!vue.delegue()->afficherGite());
    Settings* studio = p.banc.gite(QStringLiteral("Le Studio"), 1);
    p.banc.sejour(studio, QDate(2026, 9, 1));
    p.banc.enregistrer();
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(vue.delegue()->afficherGite());
    // Three rows: the "À venir" header and the two stays under it.
    QCOMPARE(vue.modele()->rowCount(), 3);
    p.banc.selection->setSelectedID(studio->giteID());
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("LE STUDIO"));
    // The header and the studio's stay. Row 0 is the header, so the stay to look at is row 1.
    QCOMPARE(vue.modele()->rowCount(), 2);
    QCOMPARE(vue.modele()->gite(1), studio);
}

void ReservationsViewTest::doubleClickOpensTheStayInTheForm()
{
    Page p;
    Reservation* r = p.banc.sejour(p.banc.gite(QStringLiteral("Le Gîte")), QDate(2026, 8, 1));
    p.banc.enregistrer();
    QList<Reservation*> ouverts;
    QWidget* parent = nullptr;
    // Replaces the real form with a recorder, so the test sees which stay and which parent widget
    // are passed on.
    ouverturesejour::ouvreur().installer([&](Reservation& s, QWidget* w) {
        ouverts.append(&s);
        parent = w;
    });
    ReservationsView& vue = p.ouvrir();
    // A single click does nothing.
    QTest::mouseClick(p.viewport(), Qt::LeftButton, Qt::NoModifier, p.centreLigne(r));
    // An absence cannot be awaited, so the event loop runs for a moment to let anything pending
    // arrive before the check.
    QTest::qWait(20);
    QVERIFY(ouverts.isEmpty());
    QTest::mouseDClick(p.viewport(), Qt::LeftButton, Qt::NoModifier, p.centreLigne(r));
    QTRY_COMPARE(ouverts, QList<Reservation*>{r});
    // The page itself is handed over as the parent, not the list nor its viewport.
    QCOMPARE(parent, &vue);
    // On the header, nothing.
    QTest::mouseDClick(p.viewport(), Qt::LeftButton, Qt::NoModifier,
                       p.vue->liste()->visualRect(p.vue->modele()->index(0)).center());
    // Same short wait as above: the count must still be 1 after the double click on row 0, the
    // section header.
    QTest::qWait(20);
    QCOMPARE(ouverts.size(), 1);
}

void ReservationsViewTest::newReservationButtonOpensTheNewForm()
{
    Page p;
    ReservationsView& vue = p.ouvrir();
    QTest::mouseClick(vue.boutonNouvelleReservation(), Qt::LeftButton);
    // No wait here: the form must exist as soon as the click returns. QPointer turns null when the
    // form is destroyed, which the last line waits for.
    QPointer<NewReservationView> formulaire = vue.window()->findChild<NewReservationView*>();
    QVERIFY(formulaire);
    // The form belongs to the window, not to the page.
    QCOMPARE(formulaire->parentWidget(), vue.window());
    QCOMPARE(formulaire->titre()->text(), QStringLiteral("Nouvelle réservation"));
    formulaire->reject();
    QTRY_VERIFY(!formulaire);
}

// Replacing the stored function from inside its own call would destroy it while it runs if the
// opener called it in place. The opener has to keep the running one alive until it returns.
void ReservationsViewTest::openerMayReplaceItselfWhileItRuns()
{
    Page p;
    Reservation* r = p.banc.sejour(nullptr, QDate(2026, 8, 1));
    p.banc.enregistrer();
    ReservationsView& vue = p.ouvrir();
    int appels = 0;
    ouverturesejour::ouvreur().installer([&](Reservation&, QWidget*) {
        ++appels;
        ouverturesejour::ouvreur().installer([](Reservation&, QWidget*) {});
    });
    vue.modifier(r);
    // The first call counted one and installed an empty function; this one reaches the empty
    // function, so the count stays at 1.
    vue.modifier(r);
    QCOMPARE(appels, 1);
    QVERIFY(p.alertes.alertsShown.isEmpty());
}

void ReservationsViewTest::pointerOverARowHighlightsIt()
{
    Page p;
    Reservation* a = p.banc.sejour(nullptr, QDate(2026, 8, 1));
    Reservation* b = p.banc.sejour(nullptr, QDate(2026, 9, 1));
    p.banc.enregistrer();
    p.ouvrir();
    QTest::mouseMove(p.viewport(), p.centreLigne(a));
    // The highlight follows mouse events that arrive through the event loop, hence the wait.
    QTRY_COMPARE(p.vue->delegue()->survolee(), a);
    QTest::mouseMove(p.viewport(), p.centreLigne(b));
    QTRY_COMPARE(p.vue->delegue()->survolee(), b);
    // The margin beside the card is not the row.
    QTest::mouseMove(p.viewport(), QPoint(4, p.centreLigne(b).y()));
    QTRY_COMPARE(p.vue->delegue()->survolee(), nullptr);
}

// The source decides the items: a direct stay offers the contract, mail and invoice items, an
// Airbnb stay only editing and deletion.
void ReservationsViewTest::menuOfADirectStayAndOfAnAirbnbStay()
{
    Page p;
    Reservation* direct = p.banc.sejour(nullptr, QDate(2026, 8, 1));
    direct->setSource(QStringLiteral("Direct"));
    // A date of generation is what makes the regeneration item appear; contractFromTheRowEndToEnd
    // checks that it is absent without one.
    direct->setContractGeneratedAt(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    Reservation* airbnb = p.banc.sejour(nullptr, QDate(2026, 9, 1));
    airbnb->setSource(QStringLiteral("Airbnb"));
    p.banc.enregistrer();
    p.ouvrir();

    QMenu* menu = p.menuDe(direct);
    QVERIFY(menu);
    QCOMPARE(elements(menu),
             (QStringList{QStringLiteral("Modifier"), QStringLiteral("---"), QStringLiteral("Générer le contrat PDF"),
                          QStringLiteral("Envoyer le contrat par mail"),
                          QStringLiteral("Envoyer l'état descriptif par mail"),
                          QStringLiteral("Régénérer avec les conditions et le descriptif actuels"),
                          QStringLiteral("Créer une facture"), QStringLiteral("---"), QStringLiteral("Supprimer")}));
    menu->close();
    // The page may let go of its menu only after close() has returned; wait for that before
    // opening the next one.
    QTRY_VERIFY(!p.vue->menuOuvert());

    menu = p.menuDe(airbnb);
    QVERIFY(menu);
    QCOMPARE(elements(menu),
             (QStringList{QStringLiteral("Modifier"), QStringLiteral("---"), QStringLiteral("Supprimer")}));
    QList<Reservation*> ouverts;
    ouverturesejour::ouvreur().installer([&](Reservation& s, QWidget*) { ouverts.append(&s); });
    Page::choisir(menu, QStringLiteral("Modifier"));
    // Compared without waiting, since choosing the item calls the opener directly.
    QCOMPARE(ouverts, QList<Reservation*>{airbnb});
}

void ReservationsViewTest::deletionFromTheMenu()
{
    Page p;
    Reservation* garde = p.banc.sejour(nullptr, QDate(2026, 8, 1), 3, QStringLiteral("Gardé"));
    Reservation* parti = p.banc.sejour(nullptr, QDate(2026, 9, 1), 3, QStringLiteral("Parti"));
    p.banc.enregistrer();
    p.ouvrir();
    // The later arrival comes first within the section: 1 September, then 1 August.
    QCOMPARE(p.lignes(), (QStringList{QStringLiteral("À venir"), QStringLiteral("Parti"), QStringLiteral("Gardé")}));

    // "Annuler" first, then "Supprimer".
    p.alertes.choices = {0};
    Page::choisir(p.menuDe(parti), QStringLiteral("Supprimer"));
    // A stay that still has a context is still in the store. The same pointer is read after the
    // deletion too, so the object must outlast its removal from the store.
    QVERIFY(parti->context());
    // Cancelling leaves the page as it was, but its menu has to be gone before the second attempt.
    QTRY_VERIFY(!p.vue->menuOuvert());
    p.alertes.choices = {1};
    Page::choisir(p.menuDe(parti), QStringLiteral("Supprimer"));
    QVERIFY(!parti->context());
    QVERIFY(garde->context());
    QCOMPARE(p.lignes(), (QStringList{QStringLiteral("À venir"), QStringLiteral("Gardé")}));
    // One question for each attempt and nothing more: a deletion that succeeds is not announced.
    QCOMPARE(p.alertes.alertsShown.size(), 2);
}

void ReservationsViewTest::failedDeletionFromTheMenuKeepsTheRow()
{
    Page p;
    Reservation* r = p.banc.sejour(nullptr, QDate(2026, 9, 1), 3, QStringLiteral("Reste"));
    p.banc.enregistrer();
    p.ouvrir();
    // Set up after the stay is saved and listed, so that the deletion is what fails, at the moment
    // it is written.
    testsupport::refuserEcriture(p.banc.chemin(), QStringLiteral("DELETE ON Reservation"));
    p.alertes.choices = {1};
    Page::choisir(p.menuDe(r), QStringLiteral("Supprimer"));
    // The user confirmed, yet the stay is back in its context: after a refused write the page has
    // to undo the deletion, or the list would hide a stay that the store still holds.
    QVERIFY(r->context());
    QCOMPARE(p.lignes(), (QStringList{QStringLiteral("À venir"), QStringLiteral("Reste")}));
    // The last alert, since the request for confirmation came before it.
    QCOMPARE(p.alertes.alertsShown.last().title, QStringLiteral("Suppression impossible"));
}

void ReservationsViewTest::regenerationFromTheMenu()
{
    Page p;
    Reservation* r = p.banc.sejour(nullptr, QDate(2026, 9, 1));
    r->setSource(QStringLiteral("Direct"));
    r->setContractTerms(QStringLiteral("• Figées"));
    r->setContractGeneratedAt(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    p.banc.enregistrer();
    // The path is noted while the stay is still frozen, so the file can be looked for once the
    // stay no longer refers to it.
    const QString annexe = p.banc.annexeFigee(*r);
    p.ouvrir();
    p.alertes.choices = {1};
    Page::choisir(p.menuDe(r), QStringLiteral("Régénérer avec les conditions et le descriptif actuels"));
    // Regenerating does not draw a new contract here: it clears the date and removes the frozen
    // annex, so that the next generation takes the current terms.
    QVERIFY(!r->contractGeneratedAt().isValid());
    QVERIFY(!QFile::exists(annexe));
    QTRY_VERIFY(!p.vue->menuOuvert());
    // The menu no longer offers it.
    QMenu* menu = p.menuDe(r);
    QVERIFY(!Page::action(menu, QStringLiteral("Régénérer avec les conditions et le descriptif actuels")));
    menu->close();
}

void ReservationsViewTest::invoiceAndContractConfirmations()
{
    Page p;
    RecordingNotificationCentre notifications;
    QTemporaryDir racine;
    // Points the storage folder at a temporary directory, so the contract is written there and
    // goes away with it at the end of the test.
    UserDefaults::standard().setData(datafolder::kCleSignetStockage, folderbookmark::create(racine.path()).value());
    Settings* g = p.banc.gite(QStringLiteral("Le Gîte"));
    g->setOwnerName(QStringLiteral("Marie Roy"));
    Reservation* r = p.banc.sejour(g, QDate(2026, 9, 1));
    // Without a direct source the menu would offer neither the invoice nor the contract.
    r->setSource(QStringLiteral("Direct"));
    r->setTotalPrice(500);
    p.banc.enregistrer();
    // The store is shared by the process. It is emptied here so that the count of 1 checked below
    // is this test's own, and again at the end for the tests that follow.
    QVERIFY(FactureStore::shared().setFactures({}));
    const Settings* giteDuContrat = nullptr;
    // Stands in for the drawing of the PDF: it returns a few bytes and notes which accommodation
    // it was given. The local it writes to is captured by reference, so the function must be
    // removed when the test ends, as Page's destructor does.
    generationcontrat::setDessinForTesting([&](const Reservation&, const Settings* gite) -> std::optional<QByteArray> {
        giteDuContrat = gite;
        return QByteArray("%PDF-1.4 contrat");
    });
    p.ouvrir();

    Page::choisir(p.menuDe(r), QStringLiteral("Créer une facture"));
    QPointer<NouvelleFactureView> feuille = p.vue->window()->findChild<NouvelleFactureView*>();
    QVERIFY(feuille);
    QTRY_VERIFY(feuille->isVisible());
    // Nothing until the invoice is saved.
    QTest::qWait(20);
    // Opening the form is not enough to confirm anything: the message depends on the invoice being
    // saved.
    QVERIFY(p.alertes.alertsShown.isEmpty());
    QTest::mouseClick(feuille->boutonEnregistrer(), Qt::LeftButton);
    // Posted: not while the form is still closing.
    QVERIFY(p.alertes.alertsShown.isEmpty());
    // Comes once the event loop runs, so the message does not open over a form that is still
    // closing.
    QTRY_COMPARE(p.alertes.alertsShown.size(), 1);
    QCOMPARE(p.alertes.alertsShown[0].title, QStringLiteral("Confirmation"));
    QCOMPARE(p.alertes.alertsShown[0].text,
             QStringLiteral("Facture enregistrée avec succès. Elle est désormais disponible dans l'onglet Factures."));
    QCOMPARE(p.alertes.alertsShown[0].style, AlertRequest::Style::Informational);
    QTRY_VERIFY(!p.vue->menuOuvert());

    Page::choisir(p.menuDe(r), QStringLiteral("Générer le contrat PDF"));
    // The contract is drawn for the stay's own accommodation.
    QCOMPARE(giteDuContrat, g);
    QTRY_COMPARE(p.alertes.alertsShown.size(), 2);
    QCOMPARE(p.alertes.alertsShown[1].text, QStringLiteral("Contrat enregistré avec succès dans les documents."));
    // Generating the contract adds no invoice to the one saved before.
    QCOMPARE(FactureStore::shared().factures().size(), 1);
    QVERIFY(FactureStore::shared().setFactures({}));
}

// Follows the amounts from the stay to the form and then to the saved invoice. The form shows the
// rent without its extras, while the invoice keeps the total.
void ReservationsViewTest::invoiceFromTheRowEndToEnd()
{
    Page p;
    Settings* g = p.banc.gite(QStringLiteral("Le Gîte"));
    Reservation* r = p.banc.sejour(g, QDate(2026, 9, 1), 3, QStringLiteral("Jean Dupont"));
    r->setSource(QStringLiteral("Direct"));
    r->setTotalPrice(500);
    r->setTaxeSejour(12.4);
    r->setCleaningFee(60);
    p.banc.enregistrer();
    FactureStore& factures = FactureStore::shared();
    QVERIFY(factures.setFactures({}));
    p.ouvrir();

    QMenu* menu = p.menuDe(r);
    QVERIFY(menu);
    QVERIFY(Page::action(menu, QStringLiteral("Créer une facture"))->isEnabled());
    Page::choisir(menu, QStringLiteral("Créer une facture"));
    QPointer<NouvelleFactureView> feuille = p.vue->window()->findChild<NouvelleFactureView*>();
    QVERIFY(feuille);
    QTRY_VERIFY(feuille->isVisible());
    // The total less the tourist tax and the cleaning fee: 500 - 12.40 - 60 = 427.60.
    QCOMPARE(feuille->champMontant()->text(), QStringLiteral("427.60"));
    // The first number of the year, because the store was emptied above.
    QCOMPARE(feuille->champNumero()->text(), QStringLiteral("2026-001"));
    QTest::mouseClick(feuille->boutonEnregistrer(), Qt::LeftButton);
    // The form destroys itself after saving; QPointer then reads null.
    QTRY_VERIFY(!feuille);

    QCOMPARE(factures.factures().size(), 1);
    const FactureSaisonniere& f = factures.factures().first();
    QCOMPARE(f.nomVoyageur, QStringLiteral("Jean Dupont"));
    // Back to the full price: 427.60 + 12.40 + 60 = 500. QCOMPARE allows for rounding between
    // doubles, so the sum need not match to the last bit.
    QCOMPARE(f.montant, 500.0);
    QCOMPARE(f.taxeSejour, 12.4);
    QCOMPARE(f.fraisMenage, std::optional(60.0));
    QCOMPARE(f.giteID, g->giteID());
    // Written beside the store, where the invoices page will read it.
    QVERIFY(QFile::exists(QFileInfo(p.banc.chemin()).dir().filePath(FactureStore::fileName)));
    QTRY_COMPARE(p.alertes.alertsShown.size(), 1);
    QCOMPARE(p.alertes.alertsShown[0].text,
             QStringLiteral("Facture enregistrée avec succès. Elle est désormais disponible dans l'onglet Factures."));
    QVERIFY(factures.setFactures({}));
}

// No drawing function is installed here, unlike in invoiceAndContractConfirmations, so the
// contract goes through the real drawing and is written to disk.
void ReservationsViewTest::contractFromTheRowEndToEnd()
{
    Page p;
    // Receives the notifications posted while the contract is generated, so it has to exist before
    // the item is chosen.
    RecordingNotificationCentre notifications;
    QTemporaryDir racine;
    UserDefaults::standard().setData(datafolder::kCleSignetStockage, folderbookmark::create(racine.path()).value());
    Settings* g = p.banc.gite(QStringLiteral("Le Gîte"));
    g->setOwnerName(QStringLiteral("Marie Roy"));
    Reservation* r = p.banc.sejour(g, QDate(2026, 9, 1), 3, QStringLiteral("Jean Dupont"));
    r->setSource(QStringLiteral("Direct"));
    p.banc.enregistrer();
    p.ouvrir();

    QMenu* menu = p.menuDe(r);
    QVERIFY(menu);
    QVERIFY(Page::action(menu, QStringLiteral("Générer le contrat PDF"))->isEnabled());
    QVERIFY(Page::action(menu, QStringLiteral("Envoyer le contrat par mail"))->isEnabled());
    // Nothing has been generated yet, so there is nothing to regenerate.
    QVERIFY(!Page::action(menu, QStringLiteral("Régénérer avec les conditions et le descriptif actuels")));
    Page::choisir(menu, QStringLiteral("Générer le contrat PDF"));
    QTRY_COMPARE(p.alertes.alertsShown.size(), 1);
    QCOMPARE(p.alertes.alertsShown[0].text, QStringLiteral("Contrat enregistré avec succès dans les documents."));
    // In the file name "Le Gîte" becomes "Le-Gite", without its accent and with a hyphen, the
    // guest's name takes an underscore, and the arrival date closes it.
    QVERIFY(QFile::exists(
        racine.filePath(QStringLiteral("Documents/Contrats/Contrat_Le-Gite_Jean_Dupont_2026-09-01.pdf"))));
    // Generating marks the stay with a date, and the menu reads that date the next time it opens.
    QVERIFY(r->contractGeneratedAt().isValid());
    QCOMPARE(notifications.poster.posted.size(), 1);
    QTRY_VERIFY(!p.vue->menuOuvert());

    // Now frozen: the row offers to regenerate, which clears the freeze.
    menu = p.menuDe(r);
    QVERIFY(menu);
    p.alertes.choices = {1};
    Page::choisir(menu, QStringLiteral("Régénérer avec les conditions et le descriptif actuels"));
    QVERIFY(!r->contractGeneratedAt().isValid());
    // Null, not just empty: the stay is back to having no terms of its own.
    QVERIFY(r->contractTerms().isNull());
}

// Checks the tab alone, without a page: its colours at rest, under the pointer and selected, and
// the shape that takes clicks.
void ReservationsViewTest::yearTabLook()
{
    const QColor coral(200, 105, 60);
    YearTabButton onglet(QStringLiteral("2026"), false, coral);
    // A known width, so that x = 100 below is the middle of the tab, far from its rounded corners.
    onglet.resize(200, onglet.sizeHint().height());
    onglet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onglet));
    QCOMPARE(onglet.fill().alpha(), 0);
    // Black at 217 of 255, about 85 % opaque.
    QCOMPARE(onglet.labelColor(), QColor(0, 0, 0, 217));
    QSignalSpy clics(&onglet, &QAbstractButton::clicked);
    QTest::mouseClick(&onglet, Qt::LeftButton, Qt::NoModifier, QPoint(100, onglet.height() / 2));
    QCOMPARE(clics.size(), 1);
    // Outside the rounded corner: not the tab.
    QTest::mouseClick(&onglet, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // The point (1, 1) lies inside the widget's rectangle but outside the rounded shape, so the
    // count must not move.
    QCOMPARE(clics.size(), 1);
    // Enter and leave events are sent by hand, so the result does not depend on where the real
    // pointer is.
    QEnterEvent entree(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&onglet, &entree);
    QVERIFY(onglet.isHovered());
    // isHovered() changes at once, while the tint fades in over time; the colour can be read only
    // when the progress has reached 1.
    QTRY_COMPARE(onglet.hoverProgress(), 1.0);
    QCOMPARE(onglet.fill().alpha(), 20);
    onglet.setSelected(true);
    // The pointer is still over the tab: selection wins over the hover tint and gives the full
    // accent colour.
    QCOMPARE(onglet.fill(), coral);
    QCOMPARE(onglet.labelColor(), QColor(Qt::white));
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(&onglet, &sortie);
    onglet.setSelected(false);
    QTRY_COMPARE(onglet.hoverProgress(), 0.0);
}

void ReservationsViewTest::sectionHeaderWidget()
{
    EnteteSection entete(QStringLiteral("À venir"), QStringLiteral("calendar.badge.clock"), QColor(200, 105, 60));
    QCOMPARE(entete.titre(), QStringLiteral("À venir"));
    QCOMPARE(entete.sizeHint(), EnteteSection::taille(QStringLiteral("À venir")));
    // Wider than 20 points: there is room for the title beside the symbol, which is looked for in
    // the first 14 columns.
    QVERIFY(entete.sizeHint().width() > 14 + 6);
    QImage image(entete.sizeHint(), QImage::Format_ARGB32);
    // On a white ground a pixel left undrawn has blue at 255 and cannot pass for the accent.
    image.fill(Qt::white);
    entete.render(&image);
    // The symbol is drawn in the accent colour.
    bool coral = false;
    for (int x = 0; x < 14 && !coral; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Wide bounds around (200, 105, 60), since the edges of the symbol are blended with
            // white. A half blend, about (228, 180, 158), is refused, and so is dark text, whose
            // red is too low.
            if (c.red() > 150 && c.blue() < 120 && c.green() < 150)
                coral = true;
        }
    }
    QVERIFY(coral);
}

void ReservationsViewTest::rowLayoutKeepsColumnsAligned()
{
    // Columns of consecutive rows stay where they are whatever the amount's
    // text (up to 75 points) and whether a badge is absent.
    const QRectF ligne(0, 0, 935, 30);
    // Both amounts, 50 and 74, are below the 75 points kept for that column, so they must give the
    // same places.
    const auto a = ReservationRowDelegate::disposer(ligne, true, 50);
    const auto b = ReservationRowDelegate::disposer(ligne, true, 74);
    QCOMPARE(a.statut, b.statut);
    QCOMPARE(a.montant, b.montant);
    QCOMPARE(a.menu.right(), ligne.right());
    QCOMPARE(a.menu.width(), 23.0);
    QCOMPARE(a.statut.width(), 85.0);
    QCOMPARE(a.source.left() - a.statut.right(), 16.0);
    QCOMPARE(a.voyageur.width(), 160.0);
    QCOMPARE(a.dates.width(), 135.0);
    QVERIFY(a.pilule.width() >= 90 && a.pilule.width() <= 160);
    // From the dates to the status there is a gap of 16, a flexible space of at least 12 and
    // another gap of 16, 44 in all. The 0.001 absorbs rounding.
    QVERIFY(a.dates.right() + 16 + 12 + 16 <= a.statut.left() + 0.001);
    // A wide page gives the pill its 160 points.
    QCOMPARE(ReservationRowDelegate::disposer(QRectF(0, 0, 1400, 30), true, 60).pilule.width(), 160.0);
    // Without an accommodation to show, the pill takes no room.
    QVERIFY(ReservationRowDelegate::disposer(ligne, false, 60).pilule.isEmpty());
}

// The pill and the guest share what the fixed columns leave: 127 + 160 = 287 points in a row of
// 935. A name that asks for more than 127 takes the difference from the guest.
void ReservationsViewTest::longAccommodationNameTakesPartOfTheGuestFrame_data()
{
    QTest::addColumn<double>("largeurLigne");
    // The width the accommodation's name asks for; the two columns after it are the widths
    // expected for the pill and the guest.
    QTest::addColumn<double>("voulue");
    QTest::addColumn<double>("pilule");
    QTest::addColumn<double>("voyageur");
    // 935 points: the default window's rows; the fixed items leave 127.
    QTest::newRow("short names") << 935.0 << 90.0 << 127.0 << 160.0;
    // Asking for less than the 127 available changes nothing: the pill keeps all that is left.
    QTest::newRow("a name that fits what is left") << 935.0 << 120.0 << 127.0 << 160.0;
    // 150 is 23 more than 127, so the guest goes from 160 to 137; the sum is still 287.
    QTest::newRow("a long name") << 935.0 << 150.0 << 150.0 << 137.0;
    QTest::newRow("longer than the pill") << 935.0 << 160.0 << 160.0 << 127.0;
    // The row is 55 points shorter, which leaves 72 for the pill. The guest gives its 40, down to
    // 120, and the pill stops at 72 + 40 = 112, short of the 160 asked for.
    QTest::newRow("narrow: the guest gives 40 at most") << 880.0 << 160.0 << 112.0 << 120.0;
    // With room to spare both reach 160 and the rest goes to the flexible space.
    QTest::newRow("wide page") << 1400.0 << 160.0 << 160.0 << 160.0;
}

void ReservationsViewTest::longAccommodationNameTakesPartOfTheGuestFrame()
{
    QFETCH(double, largeurLigne);
    QFETCH(double, voulue);
    QFETCH(double, pilule);
    QFETCH(double, voyageur);
    const QRectF ligne(0, 0, largeurLigne, 30);
    const auto d = ReservationRowDelegate::disposer(ligne, true, 60, voulue);
    QCOMPARE(d.pilule.width(), pilule);
    QCOMPARE(d.voyageur.width(), voyageur);
    QCOMPARE(d.dates.width(), 135.0);
    // The flexible space keeps its 12 points; the badge columns do not move.
    QVERIFY(d.dates.right() + 16 + 12 + 16 <= d.statut.left() + 0.001);
    // The same row laid out without a wish for the pill: whatever the pill and the guest exchange
    // must stay on the left of the flexible space.
    QCOMPARE(d.statut, ReservationRowDelegate::disposer(ligne, true, 60).statut);
}

// Takes the longest contents on purpose, names and amount alike, in the narrowest page: if this
// row fits, the columns do not overlap at the width the page declares as its minimum.
void ReservationsViewTest::rowsFitAtThePagesMinimumWidth()
{
    Page p;
    Settings* chalet = p.banc.gite(QStringLiteral("Chalet Laurentides du Lac Supérieur"), 0);
    Settings* studio = p.banc.gite(QStringLiteral("Le Studio"), 1);
    Reservation* r = p.banc.sejour(chalet, QDate(2026, 8, 1), 3, QStringLiteral("Marie-Christine Delacroix-Dupont"));
    r->setTotalPrice(12345.67);
    // A second accommodation makes the rows show the pill, which is what makes them tightest.
    p.banc.sejour(studio, QDate(2026, 9, 1));
    p.banc.enregistrer();
    ReservationsView& vue = p.ouvrir();
    QVERIFY(vue.delegue()->afficherGite());
    // The main window gives the page no less than its minimum width.
    vue.resize(vue.minimumSizeHint().width(), 900);
    // Lets the list lay itself out at the new width before its rectangles are read.
    QTest::qWait(20);
    const int ligneSejour = vue.modele()->ligneDe(r);
    QVERIFY(ligneSejour >= 0);
    const QRect rect = vue.liste()->visualRect(vue.modele()->index(ligneSejour));
    const QRectF carte = ReservationRowDelegate::rectCarte(*vue.modele(), ligneSejour, rect);
    QVERIFY(carte.right() <= vue.liste()->viewport()->width());
    // Every item at its width, none over the next: the flexible space keeps its 12 points.
    const QRectF ligne = ReservationRowDelegate::rectBande(*vue.modele(), ligneSejour, rect).adjusted(24, 2, -24, -2);
    // Uses the widths measured from the real texts, with one pill width for both accommodations,
    // so the geometry checked is that of the rows on screen.
    const auto d = ReservationRowDelegate::disposer(
        ligne, true, ReservationRowDelegate::largeurMontant(lignereservation::texteMontant(*r)),
        ReservationRowDelegate::largeurPilulePour({chalet, studio}));
    QVERIFY(d.pilule.left() >= carte.left());
    QVERIFY(d.pilule.width() >= 90);
    QVERIFY(d.voyageur.width() >= 60);
    // Prints both positions on failure, to show by how much the columns overlap.
    QVERIFY2(d.dates.right() + 16 + 12 + 16 <= d.statut.left() + 0.001,
             qPrintable(QStringLiteral("%1 %2").arg(d.dates.right()).arg(d.statut.left())));
    QVERIFY(d.menu.right() <= carte.right());
}

// Crosses 16 changes with three yes-or-no conditions, one accommodation, all years and hidden
// page, which makes 16 x 8 = 128 rows.
void ReservationsViewTest::listAfterASaveIsTheListOfAFreshPage_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("unGite");
    QTest::addColumn<bool>("toutes");
    QTest::addColumn<bool>("cachee");
    // Whether every row keeps its stay: only the stays written are drawn again.
    QTest::addColumn<bool>("enPlace");
    const struct
    {
        const char* nom;
        // True only for changes that leave every row in its place: the guest's name, the notes, or
        // an arrival moved within its own day.
        bool enPlace;
    } changements[] = {
        {"insertion", false},          {"insertionExAequo", false}, {"insertionSansDates", false},
        {"arriveeAvancee", false},     {"arriveeExAequo", false},   {"arriveeAutreAnnee", false},
        {"arriveeRetiree", false},     {"arriveeDecalee", true},    {"changementDeGite", false},
        {"voyageur", true},            {"notes", true},             {"suppression", false},
        {"plusieurs", false},          {"annulation", false},       {"autreSelection", false},
        {"deuxSauvegardes", false},
    };
    for (const auto& c : changements) {
        for (const bool unGite : {false, true}) {
            for (const bool toutes : {false, true}) {
                for (const bool cachee : {false, true}) {
                    // The row's name spells out the conditions that are on, as in "voyageur, un
                    // gîte, page cachée", so that a failure tells which case it was.
                    QTest::addRow("%s%s%s%s", c.nom, unGite ? ", un gîte" : "", toutes ? ", toutes années" : "",
                                  cachee ? ", page cachée" : "")
                        << QString::fromLatin1(c.nom) << unGite << toutes << cachee << c.enPlace;
                }
            }
        }
    }
}

// The page must end up, after any change, exactly as a page opened afterwards. The fresh page
// serves as the expected result, so no list is written out by hand.
void ReservationsViewTest::listAfterASaveIsTheListOfAFreshPage()
{
    QFETCH(QString, changement);
    QFETCH(bool, unGite);
    QFETCH(bool, toutes);
    QFETCH(bool, cachee);
    QFETCH(bool, enPlace);
    Page p;
    Settings* gite = p.banc.gite(QStringLiteral("Le Gîte"), 0);
    Settings* studio = p.banc.gite(QStringLiteral("Le Studio"), 1);
    const auto jour = [](int mois, int j) { return QDate(2026, mois, j); };
    // The changes below pick stays by index, so the order matters. s[0] and s[1] arrive on the
    // same day in different accommodations, s[4] is in another year, s[5] has no dates and s[6]
    // arrives on the clock's own day.
    QList<Reservation*> s{
        p.banc.sejour(gite, jour(8, 1), 3, QStringLiteral("Août")),
        p.banc.sejour(studio, jour(8, 1), 3, QStringLiteral("Août studio")),
        p.banc.sejour(gite, jour(3, 2), 3, QStringLiteral("Mars")),
        p.banc.sejour(studio, jour(6, 20), 3, QStringLiteral("Juin")),
        p.banc.sejour(gite, QDate(2025, 7, 14), 3, QStringLiteral("2025")),
        p.banc.sejour(gite, QDate(), 3, QStringLiteral("Sans dates")),
        p.banc.sejour(gite, jour(5, 10), 3, QStringLiteral("Aujourd'hui")),
        p.banc.sejour(studio, jour(1, 5), 3, QStringLiteral("Janvier")),
    };
    p.banc.enregistrer();
    if (unGite)
        p.banc.selection->setSelectedID(gite->giteID());
    ReservationsView& vue = p.ouvrir();
    if (toutes)
        QTest::mouseClick(p.onglet(QStringLiteral("Toutes")), Qt::LeftButton);
    if (cachee)
        vue.hide();
    // Attached after the page is set up, so that they count only what the change itself causes.
    QSignalSpy remises(vue.modele(), &QAbstractItemModel::modelReset);
    QSignalSpy changees(vue.modele(), &QAbstractItemModel::dataChanged);

    const auto avecDates = [&](Settings* g, const QDate& d, const QString& nom) { return p.banc.sejour(g, d, 2, nom); };
    if (changement == QLatin1String("insertion")) {
        avecDates(gite, jour(9, 1), QStringLiteral("Nouveau"));
    } else if (changement == QLatin1String("insertionExAequo")) {
        // Arrives on the same day as s[2], in the same accommodation: the place of equal stays
        // must match a fresh list too.
        avecDates(gite, jour(3, 2), QStringLiteral("Mars aussi"));
    } else if (changement == QLatin1String("insertionSansDates")) {
        avecDates(studio, QDate(), QStringLiteral("Sans dates aussi"));
    } else if (changement == QLatin1String("arriveeAvancee")) {
        s[0]->setStartDate(jour(2, 1).startOfDay());
    } else if (changement == QLatin1String("arriveeExAequo")) {
        // Now ties with the stays of August, after the first of them in store order.
        s[3]->setStartDate(jour(8, 1).startOfDay());
    } else if (changement == QLatin1String("arriveeAutreAnnee")) {
        // No other stay arrives in 2027, so the years offered as tabs are put to the test along
        // with the rows.
        s[2]->setStartDate(QDate(2027, 1, 3).startOfDay());
    } else if (changement == QLatin1String("arriveeRetiree")) {
        s[3]->setStartDate({});
        s[3]->setEndDate({});
    } else if (changement == QLatin1String("arriveeDecalee")) {
        // One hour later on the same day: the stay is written again, but no other stay lies
        // between the two times, so the order holds.
        s[3]->setStartDate(jour(6, 20).startOfDay().addSecs(3600));
    } else if (changement == QLatin1String("changementDeGite")) {
        // Moves from the studio to the other accommodation: when only that one is selected, the
        // stay enters a list that did not hold it.
        s[3]->setGiteID(gite->giteID());
    } else if (changement == QLatin1String("voyageur")) {
        s[2]->setGuestName(QStringLiteral("Mars, renommé"));
    } else if (changement == QLatin1String("notes")) {
        s[2]->setNotes(QStringLiteral("Arrivée tardive"));
    } else if (changement == QLatin1String("suppression")) {
        p.banc.context().deleteObject(s[2]);
    } else if (changement == QLatin1String("plusieurs")) {
        // A move, a rename, a deletion and an insertion in a single save. The moved stay and the
        // new one both arrive on 1 April, so they also tie.
        s[0]->setStartDate(jour(4, 1).startOfDay());
        s[6]->setGuestName(QStringLiteral("Renommé"));
        p.banc.context().deleteObject(s[7]);
        avecDates(studio, jour(4, 1), QStringLiteral("Avril"));
    } else if (changement == QLatin1String("annulation")) {
        // Everything before this point is saved, so the rollback has just the three changes that
        // follow to undo, and the common save below writes none of them.
        p.banc.enregistrer();
        s[0]->setStartDate(jour(2, 1).startOfDay());
        p.banc.context().deleteObject(s[1]);
        avecDates(gite, jour(3, 3), QStringLiteral("Annulé"));
        p.banc.context().rollback();
    } else if (changement == QLatin1String("autreSelection")) {
        s[2]->setGuestName(QStringLiteral("Mars, renommé"));
        p.banc.enregistrer();
        // The selection changes after a save, in the direction that alters the list: from one
        // accommodation to all, or from all to the studio.
        p.banc.selection->setSelectedID(unGite ? GiteSelection::kTous : studio->giteID());
    } else if (changement == QLatin1String("deuxSauvegardes")) {
        s[2]->setGuestName(QStringLiteral("Mars, renommé"));
        p.banc.enregistrer();
        // Ties with s[2], renamed in the save before. A hidden page has both saves to catch up
        // with when it is shown again.
        s[0]->setStartDate(jour(3, 2).startOfDay());
    }
    p.banc.enregistrer();
    // Shown before the comparison: a page hidden during the change must have caught up by the time
    // it is back.
    if (cachee)
        vue.show();

    ReservationsView frais(p.banc.context(), *p.banc.selection);
    testsupport::montrerPage(frais);
    // A fresh page starts on its default year. It is given the year of the other one, so that the
    // comparison bears on the rows and not on the choice of tab.
    frais.page().choisirAnnee(vue.page().anneeSelectionnee());
    QCOMPARE(rangees(*vue.modele()), rangees(*frais.modele()));
    QCOMPARE(vue.page().anneesDisponibles(), frais.page().anneesDisponibles());
    QCOMPARE(vue.afficheEtatVide(), frais.afficheEtatVide());
    QCOMPARE(vue.libelleHebergement()->text(), frais.libelleHebergement()->text());
    // Shown again over every year, the page goes to its default year: other rows.
    if (enPlace && !(toutes && cachee)) {
        // Only the row of the stay written, when it is listed, is told changed.
        QCOMPARE(remises.size(), 0);
        // The hour's shift was written to s[3], the other two changes in place to s[2].
        const int ligne = vue.modele()->ligneDe(changement == QLatin1String("arriveeDecalee") ? s[3] : s[2]);
        // s[3] is the studio's, so with the first accommodation alone selected it is not listed,
        // its row is negative and no signal is expected. Otherwise there must be exactly one.
        QCOMPARE(changees.size(), ligne >= 0 ? 1 : 0);
        // The first argument of dataChanged is the first index changed; its row must be that of
        // the stay written.
        if (ligne >= 0)
            QCOMPARE(changees.first().first().value<QModelIndex>().row(), ligne);
    }
}

TAVRONIK_TEST_MAIN_GUI(ReservationsViewTest)
#include "tst_reservationsview.moc"
