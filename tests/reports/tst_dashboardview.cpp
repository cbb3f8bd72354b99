/*
 * Builds the dashboard over a small store of accommodations and stays, and compares what its
 * figures, lists, calendar and buttons show with worked-out values. init() gives each test and
 * each data row cleared defaults, a clock held at 31 January 2025, a fresh store and a selection
 * of all accommodations; cleanup() takes them down. ajouter() leaves saving to the caller, since
 * an open page follows saves. Some tests change data under a shown page, one closes a page and
 * makes a second, and the later ones measure rectangles and text sizes so that names, counts and
 * amounts keep their room.
 */
#include "SourcesSandbox.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/ObjectContext.h"
#include "reports/dashboard/DashboardView.h"
#include "reports/dashboard/KPICard.h"
#include "reports/dashboard/LignesSejoursView.h"
#include "reports/dashboard/RepartitionSourcesView.h"
#include "stays/CalendarGridView.h"
#include "ui/BoutonPied.h"
#include "ui/Fonts.h"
#include "ui/OuvertureRappels.h"
#include "ui/OuvertureSejour.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// The key figures, money with plain spaces (ICU writes U+00A0 and U+202F).
QStringList valeurs(const DashboardView& v)
{
    // The order is that of the cards: revenue, stays, paid, unpaid, as in "800,00 €", "2", "0",
    // "2". Without the two replacements an amount such as 1 200,00 € would not equal a literal
    // typed with ordinary spaces.
    QStringList r;
    for (const KPICard* k : v.indicateurs())
        r.append(QString(k->value()).replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' ')));
    return r;
}

// Guest names in the order of the rows, so that a comparison checks the order of the list as well
// as its content.
QStringList noms(const LignesSejoursView& liste)
{
    QStringList r;
    for (const SejourTableauDeBord* s : liste.lignes())
        r.append(s->reservation->guestName());
    return r;
}

} // namespace

// The dashboard page under the offscreen platform: what it shows with no
// stay, how it follows saves and the selection, its buttons and the double
// click that opens a stay.
class DashboardViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyStoreAndMonthButtons();
    void followsSavesAndSelection();
    void pageMadeAgainFollowsWhatChanged_data();
    void pageMadeAgainFollowsWhatChanged();
    void keyFigureShrinksBeforeCutting_data();
    void keyFigureShrinksBeforeCutting();
    void guestNameKeepsItsRoomAtTheMinimumWidth_data();
    void guestNameKeepsItsRoomAtTheMinimumWidth();
    void sourceNamesReadWhole_data();
    void sourceNamesReadWhole();
    void sourceCountsReadWhole_data();
    void sourceCountsReadWhole();

private:
    Reservation* ajouter(Settings* gite, const QDate& arrivee, const QString& voyageur);

    // Held by pointer so that init() can replace all three between tests. They are declared in the
    // order of creation, which makes implicit destruction run selection, store, sandbox, as
    // cleanup() does.
    std::unique_ptr<SourcesSandbox> m_sources;
    std::unique_ptr<TestStore> m_store;
    std::unique_ptr<GiteSelection> m_selection;
};

// Qt Test calls this before each test function and again for each data row. The defaults are
// cleared before GiteSelection is built on them, so that no choice from an earlier test comes
// back, and the clock is set before a test makes its page.
void DashboardViewTest::init()
{
    testsupport::clearStandardDefaults();
    m_sources = std::make_unique<SourcesSandbox>();
    // From a 31st the month buttons meet shorter months. The date also separates the stays already
    // begun, such as one of 20 January, from those to come, such as one of 10 February.
    appclock::setNowForTesting(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
    m_store = std::make_unique<TestStore>();
    m_selection = std::make_unique<GiteSelection>(UserDefaults::standard(), GiteSelection::kTous);
}

// Runs after a failed test as well. The lambdas installed in the two openers capture locals of a
// test by reference, so they have to be withdrawn before another test can trigger them. The rest
// goes in the reverse order of init().
void DashboardViewTest::cleanup()
{
    ouverturerappels::ouvreur().retirer();
    ouverturesejour::ouvreur().retirer();
    m_selection.reset();
    m_store.reset();
    m_sources.reset();
}

// Four nights at 400, booked directly and not marked as paid. Nothing is saved here: the caller
// may still change the returned stay, as is done for Bernard's source, and then saves once for the
// whole set.
Reservation* DashboardViewTest::ajouter(Settings* gite, const QDate& arrivee, const QString& voyageur)
{
    Reservation* r = m_store->addStay(gite->giteID(), arrivee, arrivee.addDays(4));
    r->setGuestName(voyageur);
    r->setTotalPrice(400);
    r->setSource(QStringLiteral("Direct"));
    return r;
}

// With no stay the page shows its two empty texts, hides the unpaid list and hides the reminders
// button instead of showing a count of zero.
void DashboardViewTest::emptyStoreAndMonthButtons()
{
    DashboardView vue(m_store->context(), *m_selection);
    vue.resize(1100, 900);
    // isVisible() is false for a child of a hidden window: without show() the positive checks
    // below would fail and the negative ones would prove nothing.
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QCOMPARE(valeurs(vue), (QStringList{QStringLiteral("0,00 €"), "0", "0", "0"}));
    QCOMPARE(vue.indicateurs().first()->label(), QStringLiteral("Revenus 2025 (hors taxe séjour)"));
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(vue.aucuneArrivee()->isVisible());
    QVERIFY(vue.toutesReglees()->isVisible());
    QVERIFY(!vue.nonReglees()->isVisible());
    QVERIFY(!vue.boutonRappels()->isVisible());
    QCOMPARE(vue.totalSources()->text(), QStringLiteral("0 total"));
    QVERIFY(vue.sources()->sources().isEmpty());
    // Three columns: with no accommodation in the store there are none to tell apart, so
    // "Hébergement" is absent.
    QCOMPARE(vue.arrivees()->entetes(), (QStringList{"Client", "Arrivée", "Départ"}));

    // From 31 January: the last day of February, then the 28th of March.
    QCOMPARE(vue.titreMois()->text(), QStringLiteral("Janvier 2025"));
    vue.moisSuivant()->click();
    QCOMPARE(vue.titreMois()->text(), QStringLiteral("Février 2025"));
    QCOMPARE(vue.grille()->month(), QDate(2025, 2, 28));
    vue.moisSuivant()->click();
    QCOMPARE(vue.grille()->month(), QDate(2025, 3, 28));
    // From 28 March, three clicks back give 28 February, 28 January and 28 December, so the year
    // has to change as well.
    for (int i = 0; i < 3; ++i)
        vue.moisPrecedent()->click();
    QCOMPARE(vue.titreMois()->text(), QStringLiteral("Décembre 2024"));
}

// One page stays open while the stays, the selection and a default change under it. The checks
// build on each other, so moving a step changes what the later ones should expect.
void DashboardViewTest::followsSavesAndSelection()
{
    Settings* moulin = m_store->addGite(QStringLiteral("Le Moulin"), 0);
    Settings* chalet = m_store->addGite(QStringLiteral("Le Chalet"), 1);
    // Seen from 31 January, Martin is still to come and Durand has already arrived. That
    // difference decides who appears among the arrivals and who is counted by the reminders
    // button.
    Reservation* martin = ajouter(moulin, QDate(2025, 2, 10), QStringLiteral("Martin"));
    ajouter(chalet, QDate(2025, 1, 20), QStringLiteral("Durand"));
    QVERIFY(m_store->context().save());

    // One entry is added per call, so the comparisons further down also notice a stay opened twice
    // by a single double click.
    QList<Reservation*> ouverts;
    ouverturesejour::ouvreur().installer([&](Reservation& r, QWidget*) { ouverts.append(&r); });
    int rappelsOuverts = 0;
    ouverturerappels::ouvreur().installer([&](QWidget*) { ++rappelsOuverts; });

    DashboardView vue(m_store->context(), *m_selection);
    vue.resize(1200, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    // Two stays at 400 make 800; then come two stays, none paid, two unpaid.
    QCOMPARE(valeurs(vue), (QStringList{QStringLiteral("800,00 €"), "2", "0", "2"}));
    QCOMPARE(noms(*vue.arrivees()), QStringList{"Martin"});
    // Durand, who arrives first, is listed first although Martin was added first.
    QCOMPARE(noms(*vue.nonReglees()), (QStringList{"Durand", "Martin"}));
    QCOMPARE(vue.nonReglees()->entetes(),
             (QStringList{"Client", "Hébergement", "Source", "Arrivée", "Départ", "à percevoir"}));
    // Durand arrived: the reminders window would list that stay only.
    QVERIFY(vue.boutonRappels()->isVisible());
    QCOMPARE(vue.boutonRappels()->text(), QStringLiteral("Règlements à vérifier (1)"));
    vue.boutonRappels()->click();
    QCOMPARE(rappelsOuverts, 1);
    QCOMPARE(vue.totalSources()->text(), QStringLiteral("2 total"));
    QCOMPARE(vue.sources()->sources().size(), 1);
    // Both stays come from "Direct": its share is 2 of 2, so the bar fills its track.
    QCOMPARE(vue.sources()->rectBarre(0).width(), vue.sources()->rectPiste(0).width());

    // One accommodation: its stays only, no accommodation column; the button
    // still counts every stay.
    m_selection->setSelectedID(moulin->giteID());
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("LE MOULIN"));
    QCOMPARE(noms(*vue.nonReglees()), QStringList{"Martin"});
    QVERIFY(!vue.nonReglees()->entetes().contains(QStringLiteral("Hébergement")));
    // The grid is still on January and Le Moulin's one stay is in February; the next click brings
    // it into the grid.
    QVERIFY(vue.grille()->reservations().isEmpty());
    vue.moisSuivant()->click();
    QCOMPARE(vue.grille()->reservations(), QList<Reservation*>{martin});
    // Durand's stay ended on 24 January, so Le Chalet has nothing in the grid's month, February.
    m_selection->setSelectedID(chalet->giteID());
    QVERIFY(vue.grille()->reservations().isEmpty());
    m_selection->setSelectedID(moulin->giteID());
    // The one counted is Durand, at Le Chalet, although Le Moulin is selected.
    QCOMPARE(vue.boutonRappels()->text(), QStringLiteral("Règlements à vérifier (1)"));

    // A save changes the figures at once.
    martin->setIsPaid(true);
    // The comparisons that follow do not wait: the page has to be up to date when save() returns.
    // Le Moulin is still selected, hence 400, one stay, one paid and none left to pay.
    QVERIFY(m_store->context().save());
    QCOMPARE(valeurs(vue), (QStringList{QStringLiteral("400,00 €"), "1", "1", "0"}));
    QVERIFY(vue.toutesReglees()->isVisible());
    QVERIFY(!vue.nonReglees()->isVisible());
    // The currency follows the country the owner gives the accommodation.
    UserDefaults::standard().setString(QStringLiteral("pays_") + moulin->giteID(), QStringLiteral("suisse"));
    // This change goes through the defaults and not through a save, so the comparison is retried
    // until the page has caught up.
    QTRY_COMPARE(valeurs(vue).first(), QStringLiteral("400,00 CHF"));

    // A double click on a row opens its stay, once the click is handled.
    LignesSejoursView* arrivees = vue.arrivees();
    QTest::mouseDClick(arrivees, Qt::LeftButton, {}, arrivees->rectLigne(0).center());
    QTRY_COMPARE(ouverts, QList<Reservation*>{martin});
    // Moving the pointer must mark the row under it; rows are counted from 0.
    QTest::mouseMove(arrivees, arrivees->rectLigne(0).center());
    QTRY_COMPARE(arrivees->ligneSurvolee(), 0);

    // And so does a double click on a stay of the grid.
    CalendarGridView* grille = vue.grille();
    // Looks for the cell of Martin's arrival, the grid being on February since the earlier click.
    // The -1 left when no cell matches is caught before it can serve as an index.
    int jour = -1;
    for (int i = 0; i < grille->cellules().size(); ++i) {
        if (grille->cellules()[i].contenu().date == QDate(2025, 2, 10))
            jour = i;
    }
    QVERIFY(jour >= 0);
    // A chip's rectangle is relative to its cell, so it is moved by the cell's corner to get a
    // point of the grid. The first chip is Martin's, the one stay of the selected accommodation.
    const QPoint chip = grille->cellules()[jour]
                            .chips()
                            .first()
                            .rect.translated(grille->rectCellule(jour).topLeft())
                            .center()
                            .toPoint();
    QTest::mouseDClick(grille, Qt::LeftButton, {}, chip);
    // The first entry dates from the double click in the list, the second from this one.
    QTRY_COMPARE(ouverts, (QList<Reservation*>{martin, martin}));
}

// Each row names one change and gives what a page made after it must show. The base is three
// unpaid stays at 400, hence 1 200. The reminders count Durand alone at first, since Martin and
// Bernard arrive after 31 January.
void DashboardViewTest::pageMadeAgainFollowsWhatChanged_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QStringList>("attendues");
    QTest::addColumn<QString>("rappels");
    QTest::addColumn<QStringList>("arrivees");
    QTest::addColumn<int>("sources");
    const QStringList tous{"1 200,00 €", "3", "0", "3"};
    const QStringList deux{"Bernard", "Martin"};
    const QString un = QStringLiteral("Règlements à vérifier (1)");
    QTest::newRow("rien") << QStringLiteral("rien") << tous << un << deux << 2;
    QTest::newRow("un enregistrement") << QStringLiteral("enregistrement") << QStringList{"1 200,00 €", "3", "1", "2"}
                                       << un << deux << 2;
    // Martin's price goes from 400 to 1 000 without a save: 1 000 + 400 + 400 = 1 800.
    QTest::newRow("une modification pas encore enregistrée")
        << QStringLiteral("modification") << QStringList{"1 800,00 €", "3", "0", "3"} << un << deux << 2;
    QTest::newRow("le pays des hébergements")
        << QStringLiteral("pays") << QStringList{"1 200,00 CHF", "3", "0", "3"} << un << deux << 2;
    // Both have arrived; Martin, who booked directly, is to be checked too.
    QTest::newRow("un autre jour") << QStringLiteral("jour") << tous << QStringLiteral("Règlements à vérifier (2)")
                                   << QStringList{} << 2;
    // Le Moulin keeps Martin and Bernard, 2 × 400 = 800. The reminder is still Durand's, at Le
    // Chalet, because the button ignores the selection.
    QTest::newRow("un autre hébergement choisi")
        << QStringLiteral("selection") << QStringList{"800,00 €", "2", "0", "2"} << un << deux << 2;
    // Without Airbnb in the list Bernard's payment is the owner's to check.
    QTest::newRow("une autre liste de sources")
        << QStringLiteral("sources") << tous << QStringLiteral("Règlements à vérifier (2)") << deux << 1;
}

// Each switch makes the page anew: what the previous page read is read
// again only when the records, the defaults, the source list, the day, the
// reminders' service or the selection differ.
void DashboardViewTest::pageMadeAgainFollowsWhatChanged()
{
    QFETCH(QString, changement);
    QFETCH(QStringList, attendues);
    QFETCH(QString, rappels);
    QFETCH(QStringList, arrivees);
    QFETCH(int, sources);
    Settings* moulin = m_store->addGite(QStringLiteral("Le Moulin"), 0);
    Settings* chalet = m_store->addGite(QStringLiteral("Le Chalet"), 1);
    Reservation* martin = ajouter(moulin, QDate(2025, 2, 3), QStringLiteral("Martin"));
    // Airbnb pays out: nothing for the owner to check.
    ajouter(moulin, QDate(2025, 2, 2), QStringLiteral("Bernard"))->setSource(QStringLiteral("Airbnb"));
    ajouter(chalet, QDate(2025, 1, 20), QStringLiteral("Durand"));
    QVERIFY(m_store->context().save());
    {
        // This page is gone at the closing brace, before the change is made. The second page
        // therefore has to find out by itself that what was read for the first no longer holds.
        DashboardView premiere(m_store->context(), *m_selection);
        QCOMPARE(valeurs(premiere), (QStringList{"1 200,00 €", "3", "0", "3"}));
        QCOMPARE(premiere.boutonRappels()->text(), QStringLiteral("Règlements à vérifier (1)"));
    }

    if (changement == QLatin1String("enregistrement")) {
        martin->setIsPaid(true);
        QVERIFY(m_store->context().save());
    } else if (changement == QLatin1String("modification")) {
        // Left unsaved: the new page must count the price now held by the context, not the one
        // last saved.
        martin->setTotalPrice(1000);
    } else if (changement == QLatin1String("pays")) {
        // Both accommodations are switched, so the whole 1 200 is expected in a single currency.
        for (const Settings* g : {moulin, chalet})
            UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), QStringLiteral("suisse"));
    } else if (changement == QLatin1String("jour")) {
        // On 4 February the arrivals of the 2nd and the 3rd are past, which empties the arrivals
        // list.
        appclock::setNowForTesting(QDateTime(QDate(2025, 2, 4), QTime(12, 0)));
    } else if (changement == QLatin1String("selection")) {
        m_selection->setSelectedID(moulin->giteID());
    } else if (changement == QLatin1String("sources")) {
        sourcesreservation::enregistrerSources({sourcesreservation::sourcesParDefaut().first()});
    }

    DashboardView vue(m_store->context(), *m_selection);
    vue.resize(1200, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QCOMPARE(valeurs(vue), attendues);
    QCOMPARE(vue.boutonRappels()->text(), rappels);
    // The last key figure is the number of unpaid stays, so the list must have as many rows.
    QCOMPARE(noms(*vue.nonReglees()).size(), attendues.last().toInt());
    QCOMPARE(noms(*vue.arrivees()), arrivees);
    QCOMPARE(vue.sources()->sources().size(), sources);
}

void DashboardViewTest::keyFigureShrinksBeforeCutting_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<bool>("reduite");
    QTest::addColumn<bool>("coupee");
    QTest::newRow("tient") << QStringLiteral("12") << 240 << false << false;
    QTest::newRow("réduite") << QStringLiteral("12 345,00 € · 2 500,00 CHF") << 240 << true << false;
    QTest::newRow("réduite de moitié, puis coupée")
        << QStringLiteral("12 345,00 € · 2 500,00 CHF · 8 750,00 $CA · 1 000,00 XOF") << 240 << true << true;
}

// The full size is 21 and the smallest is half of it, 10.5. A value displayed at exactly 10.5 is
// taken as one that is cut as well. 10.5 has an exact binary form, so == can compare it.
void DashboardViewTest::keyFigureShrinksBeforeCutting()
{
    QFETCH(QString, valeur);
    QFETCH(int, largeur);
    QFETCH(bool, reduite);
    QFETCH(bool, coupee);
    KPICard carte(QStringLiteral("Revenus"), valeur, Qt::yellow);
    carte.resize(largeur, carte.sizeHint().height());
    const double taille = carte.tailleValeurAffichee();
    QCOMPARE(taille < 21, reduite);
    QVERIFY(taille >= 10.5);
    QCOMPARE(taille == 10.5, coupee);
}

// The second accommodation has no stay: its existence is enough to add the column, which takes
// width away from the names.
void DashboardViewTest::guestNameKeepsItsRoomAtTheMinimumWidth_data()
{
    QTest::addColumn<int>("gites");
    QTest::newRow("one accommodation") << 1;
    QTest::newRow("two, with their column") << 2;
}

void DashboardViewTest::guestNameKeepsItsRoomAtTheMinimumWidth()
{
    QFETCH(int, gites);
    Settings* moulin = m_store->addGite(QStringLiteral("Le Moulin"), 0);
    if (gites > 1)
        m_store->addGite(QStringLiteral("Le Chalet"), 1);
    ajouter(moulin, QDate(2025, 2, 10), QStringLiteral("Thomas Rousseau"));
    QVERIFY(m_store->context().save());
    DashboardView vue(m_store->context(), *m_selection);
    vue.resize(1100, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QCOMPARE(vue.arrivees()->entetes().first(), QStringLiteral("Client"));
    QCOMPARE(vue.arrivees()->entetes().size(), gites > 1 ? 4 : 3);
    // At the page's minimum width the names keep their room.
    vue.resize(vue.minimumSizeHint().width(), 900);
    // The width is read back and retried because a window's resize may take effect later;
    // measuring earlier would test the 1100-point layout.
    QTRY_COMPARE(vue.width(), vue.minimumSizeHint().width());
    // Lets pending layout events reach the two lists before the width of their first column is
    // read.
    QCoreApplication::processEvents();
    QVERIFY2(vue.arrivees()->largeurClient() >= LignesSejoursView::kLargeurClientMinimum,
             qPrintable(QString::number(vue.arrivees()->largeurClient())));
    QVERIFY(vue.nonReglees()->largeurClient() >= LignesSejoursView::kLargeurClientMinimum);
    // Still within the window's default width, beside the sidebar.
    QVERIFY2(vue.minimumSizeHint().width() <= 1000, qPrintable(QString::number(vue.minimumSizeHint().width())));
}

void DashboardViewTest::sourceNamesReadWhole_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("short") << QStringLiteral("Direct");
    QTest::newRow("longer than 80 points") << QStringLiteral("Airbnb France");
    QTest::newRow("longer still") << QStringLiteral("Gîtes de France Dordogne");
}

void DashboardViewTest::sourceNamesReadWhole()
{
    QFETCH(QString, source);
    QList<customsource::CustomSource> liste = sourcesreservation::sourcesParDefaut();
    // A name not yet in the list is added with the colour of an existing source; one already there
    // is not added twice.
    if (std::none_of(liste.begin(), liste.end(), [&](const customsource::CustomSource& c) { return c.name == source; }))
        liste.append({source, liste.first().colorKey});
    sourcesreservation::enregistrerSources(liste);
    Settings* moulin = m_store->addGite(QStringLiteral("Le Moulin"), 0);
    ajouter(moulin, QDate(2025, 2, 10), QStringLiteral("Martin"))->setSource(source);
    QVERIFY(m_store->context().save());
    DashboardView vue(m_store->context(), *m_selection);
    vue.resize(1014, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QCOMPARE(vue.sources()->sources().size(), 1);
    // Measured at run time, because the width of a text depends on the fonts of the machine; fixed
    // numbers would hold on one setup only.
    const int texte = QFontMetrics(fonts::systeme(13)).horizontalAdvance(source);
    const QRect nom = vue.sources()->rectNom(0);
    // The label is never under 80 points, however short the name. The next comparison sets two
    // conditions equal: a text of 150 points must fit in its label, while one of 170 must get a
    // label narrower than itself.
    QVERIFY(nom.width() >= 80);
    // Whole up to 160 points; the bar keeps the rest.
    QCOMPARE(nom.width() >= texte, texte < 160);
    // The track begins after the label and keeps at least 40 points even beside the longest name.
    QVERIFY(vue.sources()->rectPiste(0).left() >= nom.right());
    QVERIFY(vue.sources()->rectPiste(0).width() >= 40);

    // The badge of the unpaid list: 90 points, wider up to its 120-point column.
    const QRect colonne(0, 0, 120, 20);
    // Eight points of the badge are not for text, so 120 − 8 = 112 is the widest text that fits.
    // At 113 points both sides of the last comparison are false: the name no longer fits, and is
    // not expected to.
    const QRect badge = LignesSejoursView::formeBadgeSource(colonne, source);
    const int texteBadge = QFontMetrics(fonts::systeme(11, QFont::Medium)).horizontalAdvance(source);
    QVERIFY(badge.width() >= 90);
    QVERIFY(colonne.contains(badge));
    QCOMPARE(badge.width() - 8 >= texteBadge, texteBadge <= 112);
}

void DashboardViewTest::sourceCountsReadWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one digit") << 7;
    QTest::newRow("three digits") << 834;
    QTest::newRow("four digits") << 5000;
    QTest::newRow("six digits") << 123456;
}

// Needs neither a store nor a shown window: the rectangles follow from the size of the widget and
// the figures it is given.
void DashboardViewTest::sourceCountsReadWhole()
{
    QFETCH(int, count);
    RepartitionSourcesView vue;
    // The total is the sum of the two counts, for example 834 + 3 = 837.
    vue.setRepartition({{QStringLiteral("Direct"), count}, {QStringLiteral("Airbnb"), 3}}, count + 3);
    vue.resize(400, vue.sizeHint().height());
    const int texte = QFontMetrics(fonts::systeme(13, QFont::DemiBold)).horizontalAdvance(QString::number(count));
    // Both rows are held to the width of the larger count. The row that shows 3 must leave as much
    // room as the one that shows 123456, so that the column lines up.
    for (int i = 0; i < 2; ++i) {
        const QRect compte = vue.rectCompte(i);
        // 24 points, wider when the number needs it; the track ends before it.
        QVERIFY(compte.width() >= 24);
        QVERIFY2(compte.width() >= texte, qPrintable(QString::number(compte.width())));
        // QRect::right() is left + width − 1, so this puts the count flush with the right edge of
        // the view.
        QCOMPARE(compte.right(), vue.width() - 1);
        QVERIFY(vue.rectPiste(i).right() <= compte.left() - 10);
    }
}

// The class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included below,
// after the definition.
TAVRONIK_TEST_MAIN_GUI(DashboardViewTest)
#include "tst_dashboardview.moc"
