/*
 * Drives RevenusView with simulated clicks over an example store and reads back its labels, tabs,
 * rows and exported files. Page fills and saves the store, then builds the view on it; the tests
 * change the store, the selection, the user defaults or the clock and check that the view, kept or
 * rebuilt, follows. The opening of a stay and the save panels are caught by a handler installed
 * for the moment and by recording presenters. The expected amounts come from the example data of
 * the bench, so a change there moves many of them.
 */
#include "AtteindreOnglet.h"
#include "BancRevenus.h"
#include "LecturePdf.h"
#include "OmbreCartes.h"
#include "PageHelpers.h"
#include "RecordingAlertPresenter.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "model/Client.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "reports/revenue/LignesRevenus.h"
#include "reports/revenue/ListeRevenus.h"
#include "reports/revenue/RevenusView.h"
#include "ui/BoutonAccent.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/OuvertureSejour.h"
#include "ui/YearTabButton.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The narrow no-break space, which the page puts between thousands.
const QString kEspace = QStringLiteral("\u202F");

// Lets the tests write amounts with plain spaces: "2 620,00" becomes 2, U+202F, 620,00, then a
// no-break space and the euro sign. Every plain space is replaced, so only the number may be
// passed.
QString euros(const QString& texte)
{
    return QString(texte).replace(QLatin1Char(' '), kEspace) + QStringLiteral("\u00A0€");
}

// A star marks the selected tab, so one comparison checks the tabs, their order and the selection:
// "Toutes 2025* 2024" once joined.
QStringList libelles(const QList<YearTabButton*>& onglets)
{
    QStringList result;
    for (const YearTabButton* o : onglets)
        result.append(o->text() + (o->isSelected() ? QStringLiteral("*") : QString()));
    return result;
}

QStringList textes(const QList<QLabel*>& labels)
{
    QStringList result;
    for (const QLabel* l : labels)
        result.append(l->text());
    return result;
}

// Gives nullptr when no tab has this text. The callers click the result without a check, so they
// may only ask for a tab that the current mode and currency offer.
YearTabButton* onglet(const RevenusView& vue, const QString& texte)
{
    for (YearTabButton* o : vue.onglets())
        if (o->text() == texte)
            return o;
    return nullptr;
}

// What the page shows: tabs, totals, sources, months, rows, currencies.
QStringList releve(const RevenusView& vue)
{
    // One string for each part of the page, so a failing comparison points to the part by its
    // index. The detail rows are counted, not read: a change that touches only the text of a row
    // does not show here.
    return QStringList{libelles(vue.onglets()).join(QLatin1Char(' ')),
                       vue.resume().totalPeriode->text(),
                       vue.resume().totalToutesAnnees->text(),
                       textes(vue.resume().sources).join(QLatin1Char(' ')),
                       textes(vue.tableauMois().montants).join(QLatin1Char(' ')),
                       QString::number(vue.listeDetail()->nombre()),
                       QString::number(vue.segmentsMonnaie().size())};
}

} // namespace

// The revenue page under the offscreen platform: both modes with their
// figures, tabs and pickers, the rows, the exports through the save panel.
class RevenusPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parSejour();
    void parEncaissement();
    void periodeVide();
    void pageRefaite();
    void pageRefaiteApresUnEnregistrement_data();
    void pageRefaiteApresUnEnregistrement();
    void tabulationParEncaissement();
    void ongletsSansPlace();
    void selecteursSegmentes();
    void ombresLegeres();
    void lignesSejour_data();
    void lignesSejour();
    void exportCSV_data();
    void exportCSV();
    void exportEchoue();
    void exportPDF_data();
    void exportPDF();

private:
    // The example stays saved, and the page over them, on screen.
    struct Page
    {
        // The members are initialised in the order of their declaration and destroyed in reverse.
        // The view comes last because it is built on the store and the selection, and must go
        // before them.
        explicit Page(bool suisse, const QString& selection = GiteSelection::kTous)
            : selectionGite(UserDefaults::standard(), selection)
        {
            banc.remplirExemple(suisse);
            // With the example saved, a later save in a test carries only the changes of that
            // test.
            banc.store.context().save();
            refaire();
        }
        // The page made anew over the same store (the previous one let go first).
        RevenusView* refaire()
        {
            // Without this reset the new view would be built while the old one still lives, since
            // make_unique runs before the assignment frees the old pointer.
            vue.reset();
            vue = std::make_unique<RevenusView>(banc.store.context(), selectionGite);
            vue->resize(1100, 900);
            vue->show();
            return vue.get();
        }
        BancRevenus banc;
        GiteSelection selectionGite;
        std::unique_ptr<RevenusView> vue;
    };
};

void RevenusPageTest::selecteursSegmentes()
{
    Page p(true);
    RevenusView& vue = *p.vue;
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    // The mode and the currency pickers are segmented controls: the chosen
    // segment filled in coral, the others white, each segment touching the next.
    const QColor corail(200, 105, 60);
    // Each picker is asked for its segments after the page is exposed, when their geometry is set.
    for (const QList<QPushButton*>& segments : {vue.segmentsVue(), vue.segmentsMonnaie()}) {
        QCOMPARE(segments.size(), 2);
        // QRect::right() is left + width - 1, hence the + 1: a segment at 0 that is 80 wide has
        // its right at 79, and the next one must start at 80.
        QCOMPARE(segments[0]->geometry().right() + 1, segments[1]->geometry().left());
        for (QPushButton* s : segments) {
            const QImage image = s->grab().toImage();
            // A point near the left edge at half height, taken as the fill of the segment and not
            // its text.
            const QColor fond = image.pixelColor(3, image.height() / 2);
            // Compared by name, that is as #rrggbb without the alpha: coral is #c8693c.
            QCOMPARE(fond.name(), (s->isChecked() ? corail : QColor(Qt::white)).name());
        }
    }
    // The coral must move with the choice, so the second segment is clicked and grabbed again.
    QTest::mouseClick(vue.segmentsVue()[1], Qt::LeftButton);
    QVERIFY(vue.segmentsVue()[1]->isChecked());
    const QImage choisi = vue.segmentsVue()[1]->grab().toImage();
    QCOMPARE(choisi.pixelColor(3, choisi.height() / 2).name(), corail.name());
}

// One scenario whose steps build on each other: the year offered at first, a stay opened and
// changed, then all years, then the other currency. The references to the summary and the month
// table are taken once and read after each step, so the page has to update these same labels in
// place.
void RevenusPageTest::parSejour()
{
    Page p(true);
    RevenusView& vue = *p.vue;
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    // 2025 is selected without a click. The parentheses around the list keep its commas from
    // splitting the arguments of the macro.
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2025*", "2024"}));
    QVERIFY(vue.segmentsVue()[0]->isChecked());
    // Index 0 is the content by stay, index 1 the content by payment.
    QCOMPARE(vue.contenuAffiche(), 0);
    // The PDF button shows, ready.
    QVERIFY(vue.boutonPDF()->isVisible());
    QVERIFY(vue.boutonPDF()->isEnabled());
    // Two currencies: the picker, by code, the first one active unasked.
    QVERIFY(vue.libelleMonnaie()->isVisible());
    QCOMPARE(vue.segmentsMonnaie().size(), 2);
    QCOMPARE(vue.segmentsMonnaie()[0]->text(), QStringLiteral("EUR"));
    QCOMPARE(vue.segmentsMonnaie()[1]->text(), QStringLiteral("CHF"));
    QVERIFY(vue.segmentsMonnaie()[0]->isChecked());

    const RevenusView::Resume& resume = vue.resume();
    QCOMPARE(resume.libellePeriode->text(), QStringLiteral("Année 2025:"));
    QCOMPARE(resume.totalPeriode->text(), euros("2 620,00"));
    QCOMPARE(resume.totalToutesAnnees->text(), euros("2 960,00"));
    // Three labels for each source: name, count, amount. 500 + 2 050 makes 2 550; the 70 left of
    // the 2 620 belong to a fourth stay, which is not listed under a source.
    QCOMPARE(textes(resume.sources),
             (QStringList{"Airbnb", "(1)", euros("500,00"), "Direct", "(2)", euros("2 050,00")}));

    const RevenusView::TableauMois& mois = vue.tableauMois();
    QCOMPARE(mois.noms.first()->text(), QStringLiteral("Janvier"));
    QCOMPARE(mois.noms.last()->text(), QStringLiteral("Décembre"));
    // Amounts without decimals; a month without revenue shows a dash and no count.
    QCOMPARE(mois.montants[0]->text(), euros("500"));
    QCOMPARE(mois.montants[1]->text(), QStringLiteral("—"));
    QCOMPARE(mois.montants[6]->text(), euros("1 250"));
    QCOMPARE(mois.nombres[0]->text(), QStringLiteral("(1)"));
    QCOMPARE(mois.nombres[1]->text(), QString());
    // The stay without arrival paid in 2025 is counted in the total, in no month.
    QCOMPARE(mois.libelleTotal->text(), QStringLiteral("TOTAL 2025"));
    QCOMPARE(mois.nombreTotal->text(), QStringLiteral("4 réservations"));
    QCOMPARE(mois.montantTotal->text(), euros("2 620,00"));

    QVERIFY(vue.carteDetail()->isVisible());
    QCOMPARE(vue.titreDetail()->text(), QStringLiteral("Détail des réservations 2025"));
    QCOMPARE(vue.nombreDetail()->text(), QStringLiteral("4"));
    QCOMPARE(vue.listeDetail()->nombre(), 4);
    // The height asked for is exactly that of the rows, with no header and no margin.
    QCOMPARE(vue.listeDetail()->sizeHint().height(), 4 * vue.listeDetail()->hauteurLigne());

    // A double click on the third row opens its stay, the one paid in April.
    Reservation* ouvert = nullptr;
    // The handler takes the place of the real opening and keeps the address of the stay. It is
    // reached through a function outside the test, so it outlasts this scope unless it is taken
    // out.
    ouverturesejour::ouvreur().installer([&](Reservation& r, QWidget*) { ouvert = &r; });
    const int h = vue.listeDetail()->hauteurLigne();
    // Row 3 has index 2, and half a height more aims at its middle: with rows of 30 pixels, y =
    // 75, inside 60 to 89.
    QTest::mouseDClick(vue.listeDetail(), Qt::LeftButton, {}, QPoint(300, 2 * h + h / 2));
    QTRY_VERIFY(ouvert);
    // The handler captures a local variable by reference, so it is removed before that variable
    // goes out of scope.
    ouverturesejour::ouvreur().installer({});
    QCOMPARE(ouvert->guestName(), QStringLiteral("Ligne\ncassée"));

    // A save shows at once.
    ouvert->setTotalPrice(170);
    // The stay goes from 70 to 170 and the total from 2 620 to 2 720. The opened object is the one
    // in the store, and no click or rebuild comes between the save and the check.
    QVERIFY(p.banc.store.context().save());
    QCOMPARE(resume.totalPeriode->text(), euros("2 720,00"));
    QCOMPARE(mois.nombreTotal->text(), QStringLiteral("4 réservations"));

    // All years: the two totals agree and the detail holds every counted stay.
    QTest::mouseClick(onglet(vue, QStringLiteral("Toutes")), Qt::LeftButton);
    QCOMPARE(libelles(vue.onglets()).first(), QStringLiteral("Toutes*"));
    QCOMPARE(resume.libellePeriode->text(), QStringLiteral("Total cumulé:"));
    // The two totals are compared with each other, so this holds whatever amount the step before
    // has set.
    QCOMPARE(resume.totalPeriode->text(), resume.totalToutesAnnees->text());
    QCOMPARE(mois.libelleTotal->text(), QStringLiteral("TOTAL CUMULÉ (TOUTES ANNÉES)"));
    QCOMPARE(mois.nombreTotal->text(), QStringLiteral("6 réservations"));
    QCOMPARE(vue.titreDetail()->text(), QStringLiteral("Détail de toutes les réservations"));
    QCOMPARE(vue.listeDetail()->nombre(), 6);

    // The other currency; "Toutes" stays chosen.
    QTest::mouseClick(vue.segmentsMonnaie()[1], Qt::LeftButton);
    // The tabs are those of the chosen currency: the only stay in francs is in 2025, so 2024 is no
    // longer offered below. The expected texts are spelled out because euros() adds the euro sign.
    QVERIFY(vue.segmentsMonnaie()[1]->isChecked());
    QCOMPARE(resume.totalToutesAnnees->text(), QStringLiteral("1\u202F200,00\u00A0CHF"));
    QCOMPARE(mois.montants[1]->text(), QStringLiteral("1\u202F200\u00A0CHF"));
    QCOMPARE(mois.nombreTotal->text(), QStringLiteral("1 réservations"));
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes*", "2025"}));
}

// Goes to the mode by payment and back. The example has one currency here, and its 2025 total is
// 620 against 2 620 by stay in the other test's 2025, since only payments made are added up.
void RevenusPageTest::parEncaissement()
{
    Page p(false);
    RevenusView& vue = *p.vue;
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    // One currency: no picker.
    QVERIFY(!vue.libelleMonnaie()->isVisible());
    QVERIFY(vue.segmentsMonnaie().isEmpty());

    QTest::mouseClick(vue.segmentsVue()[1], Qt::LeftButton);
    QVERIFY(vue.segmentsVue()[1]->isChecked());
    QCOMPARE(vue.contenuAffiche(), 1);
    QVERIFY(!vue.boutonPDF()->isVisible());
    QVERIFY(vue.boutonCSV()->isVisible());
    // The years of the payments; 2025 stays chosen.
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2025*", "2024"}));

    const RevenusView::VueEncaissements& e = vue.encaissements();
    QCOMPARE(e.titre->text(), QStringLiteral("Encaissé en 2025 :"));
    QCOMPARE(e.total->text(), euros("620,00"));
    QCOMPARE(e.nombre->text(), QStringLiteral("· 3 versements"));
    QCOMPARE(e.mois.first()->text(), QStringLiteral("Janvier"));
    QCOMPARE(e.nombres[0]->text(), QStringLiteral("1 versement"));
    QCOMPARE(e.montants[0]->text(), euros("350,00"));
    // An empty month has a dash in both columns, whereas the table by stay leaves the count blank.
    QCOMPARE(e.nombres[1]->text(), QStringLiteral("—"));
    QCOMPARE(e.montants[1]->text(), QStringLiteral("—"));
    QCOMPARE(e.totalTableau->text(), euros("620,00"));
    // Rows in turn white and light grey, January white.
    QCOMPARE(static_cast<CadreCarte*>(e.rangees[0])->apparence().fond, QColor(Qt::white));
    QCOMPARE(static_cast<CadreCarte*>(e.rangees[1])->apparence().fond, QColor::fromRgbF(0.975f, 0.975f, 0.975f));
    QVERIFY(!e.aucun->isVisible());
    QCOMPARE(e.liste->nombre(), 3);

    // By date: the balance of January, the payment without arrival, the
    // deposit of the pending stay.
    const FiguresRevenus& f = vue.page().figures();
    const lignesrevenus::LigneVersement solde = lignesrevenus::ligneVersement(*f.encaissementsAnnee[0], f.deviseActive);
    QCOMPARE(solde.date, QStringLiteral("15 janv. 2025"));
    QCOMPARE(solde.voyageur, QStringLiteral("Dupont; Marie"));
    QCOMPARE(solde.hebergement, QStringLiteral("Le Moulin"));
    QCOMPARE(solde.type, QStringLiteral("Solde"));
    QCOMPARE(solde.montant, euros("350,00"));
    const lignesrevenus::LigneVersement acompte =
        lignesrevenus::ligneVersement(*f.encaissementsAnnee[2], f.deviseActive);
    QCOMPARE(acompte.type, QStringLiteral("Acompte"));
    // Only the hue is pinned: a deposit leans to blue, a balance to green, and the exact shades
    // may change.
    QVERIFY(acompte.fondType.blue() > acompte.fondType.green());
    QVERIFY(solde.fondType.green() > solde.fondType.blue());

    // A double click on a payment opens its stay.
    Reservation* ouvert = nullptr;
    ouverturesejour::ouvreur().installer([&](Reservation& r, QWidget*) { ouvert = &r; });
    // Once the column of the mode is laid out.
    QTRY_COMPARE(e.liste->height(), 3 * e.liste->hauteurLigne());
    // Four pixels below the top of the third row, at index 2. The list must have its full height
    // of three rows first, or the point could fall outside it.
    QTest::mouseDClick(e.liste, Qt::LeftButton, {}, QPoint(200, 2 * e.liste->hauteurLigne() + 4));
    QTRY_VERIFY(ouvert);
    ouverturesejour::ouvreur().installer({});
    // The third payment is the deposit of the pending stay, so this status proves that the row
    // clicked is the stay opened.
    QCOMPARE(ouvert->status(), QStringLiteral("En attente"));

    // All years: the deposit and the payment of 2024 join in.
    QTest::mouseClick(onglet(vue, QStringLiteral("Toutes")), Qt::LeftButton);
    QCOMPARE(e.titre->text(), QStringLiteral("Encaissé, toutes années :"));
    QCOMPARE(e.nombre->text(), QStringLiteral("· 5 versements"));
    // Index 11 is December. With all years the table keeps one line for each month and adds the
    // years together in it.
    QCOMPARE(e.nombres[11]->text(), QStringLiteral("2 versements"));

    // Back by stay: "Toutes" stays chosen, the PDF button is back.
    QTest::mouseClick(vue.segmentsVue()[0], Qt::LeftButton);
    QCOMPARE(vue.contenuAffiche(), 0);
    QVERIFY(vue.boutonPDF()->isVisible());
    // The year chosen in one mode is kept in the other.
    QCOMPARE(libelles(vue.onglets()).first(), QStringLiteral("Toutes*"));
}

// An accommodation without stays, in both modes, then a change of accommodation under a page that
// is already shown.
void RevenusPageTest::periodeVide()
{
    // The Swiss accommodation has no stay.
    Page p(false, QStringLiteral("CH"));
    RevenusView& vue = *p.vue;
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("CHALET EDELWEISS"));
    // No year offered: the chosen one stays, every figure at zero, no detail.
    QCOMPARE(libelles(vue.onglets()), QStringList{"Toutes"});
    QCOMPARE(vue.resume().libellePeriode->text(), QStringLiteral("Année 2025:"));
    QCOMPARE(vue.resume().totalPeriode->text(), euros("0,00"));
    QVERIFY(vue.resume().sources.isEmpty());
    QCOMPARE(vue.tableauMois().nombreTotal->text(), QStringLiteral("0 réservations"));
    QVERIFY(!vue.carteDetail()->isVisible());

    QTest::mouseClick(vue.segmentsVue()[1], Qt::LeftButton);
    const RevenusView::VueEncaissements& e = vue.encaissements();
    QVERIFY(e.aucun->isVisible());
    QCOMPARE(e.aucun->text(), QStringLiteral("Aucun encaissement enregistré pour cette période."));
    QVERIFY(!e.liste->isVisible());
    QCOMPARE(e.nombre->text(), QStringLiteral("· 0 versement"));
    QCOMPARE(e.total->text(), euros("0,00"));

    // Another accommodation: the page follows the selection.
    p.selectionGite.setSelectedID(QStringLiteral("FR"));
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("LE MOULIN"));
    QVERIFY(!e.aucun->isVisible());
    QCOMPARE(e.nombre->text(), QStringLiteral("· 3 versements"));
}

// Each step rebuilds the page and compares it with the last state: first nothing changed, then an
// amount saved, then a country, then the clock. The expected totals add up from one step to the
// next.
void RevenusPageTest::pageRefaite()
{
    // A page made again over the same store shows what the first one showed,
    // and what changed in between: a save, a country in the user defaults.
    Page p(true);
    QVERIFY(QTest::qWaitForWindowExposed(p.vue.get()));
    const auto refaire = [&p] { return p.refaire(); };
    const QStringList premiere = releve(*p.vue);
    QCOMPARE(releve(*refaire()), premiere);

    // The amount shown is the price less the tourist tax: 612.5 gives 600 in January instead of
    // 500, and the total goes from 2 960 to 3 060.
    p.banc.reservations[0]->setTotalPrice(612.5);
    QVERIFY(p.banc.store.context().save());
    RevenusView* vue = refaire();
    QCOMPARE(vue->resume().totalToutesAnnees->text(), euros("3 060,00"));
    QCOMPARE(vue->tableauMois().montants[0]->text(), euros("600"));

    // The Swiss accommodation now in France: its stay counts in euros, no
    // currency to choose.
    UserDefaults::standard().setString(QStringLiteral("pays_CH"), QStringLiteral("france"));
    vue = refaire();
    QVERIFY(vue->segmentsMonnaie().isEmpty());
    QCOMPARE(vue->resume().totalToutesAnnees->text(), euros("4 260,00"));
    QCOMPARE(vue->tableauMois().montants[1]->text(), euros("1 200"));

    // Over all years, the stay without any date takes the moment each page
    // is made.
    const auto placeSansDate = [](RevenusView& v) {
        v.page().choisirAnnee(std::nullopt);
        const QList<const SejourRevenu*>& detail = v.page().figures().detailReservations;
        for (qsizetype i = 0; i < detail.size(); ++i)
            if (detail[i]->reservation->guestName() == QStringLiteral("Sans date"))
                return i;
        return qsizetype(-1);
    };
    const qsizetype enAout = placeSansDate(*vue);
    // Above 0 rules out both "not found" and "already first", so the 0 expected below is a real
    // move.
    QVERIFY(enAout > 0);
    // With the clock in 2020 the undated stay comes before all the others. The list runs from the
    // oldest to the newest.
    appclock::setNowForTesting(BancRevenus::le(2020, 1, 1));
    QCOMPARE(placeSansDate(*refaire()), 0);
    // Puts the clock of the bench back, and shows that the place depends on the moment alone.
    appclock::setNowForTesting(BancRevenus::kMaintenant);
    QCOMPARE(placeSansDate(*refaire()), enAout);
}

// changement names the edit and must match a branch of the test. visible tells whether the page
// must differ after it, parEncaissement picks the mode, and sansPage drops the page before the
// edit.
void RevenusPageTest::pageRefaiteApresUnEnregistrement_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("parEncaissement");
    QTest::addColumn<bool>("sansPage");
    // The payments are read at their first showing, after the stays.
    QTest::newRow("note, by payment") << QStringLiteral("note") << false << true << false;
    QTest::newRow("balance date, by payment") << QStringLiteral("solde") << true << true << false;
    QTest::newRow("paid, by payment") << QStringLiteral("paye") << true << true << false;
    QTest::newRow("note") << QStringLiteral("note") << false << false << false;
    QTest::newRow("note of a guest") << QStringLiteral("noteClient") << false << false << false;
    QTest::newRow("amount") << QStringLiteral("montant") << true << false << false;
    QTest::newRow("arrival") << QStringLiteral("arrivee") << true << false << false;
    QTest::newRow("source") << QStringLiteral("source") << true << false << false;
    QTest::newRow("status") << QStringLiteral("statut") << true << false << false;
    QTest::newRow("stay added") << QStringLiteral("ajout") << true << false << false;
    QTest::newRow("stay deleted") << QStringLiteral("suppression") << true << false << false;
    // Saved while no page was shown: the next one reads the changed stays.
    QTest::newRow("balance date, by payment, no page") << QStringLiteral("solde") << true << true << true;
    QTest::newRow("paid, by payment, no page") << QStringLiteral("paye") << true << true << true;
    QTest::newRow("amount, no page") << QStringLiteral("montant") << true << false << true;
    QTest::newRow("arrival, no page") << QStringLiteral("arrivee") << true << false << true;
    QTest::newRow("status, no page") << QStringLiteral("statut") << true << false << true;
    QTest::newRow("two saves, no page") << QStringLiteral("deuxFois") << true << false << true;
    QTest::newRow("unsaved too, no page") << QStringLiteral("enAttente") << true << false << true;
    QTest::newRow("stay added, no page") << QStringLiteral("ajout") << true << false << true;
    QTest::newRow("stay deleted, no page") << QStringLiteral("suppression") << true << false << true;
}

void RevenusPageTest::pageRefaiteApresUnEnregistrement()
{
    // A page made again after a save elsewhere shows what a page over the
    // store freshly opened shows: the same as before when nothing it shows
    // changed, the new figures otherwise.
    QFETCH(QString, changement);
    QFETCH(bool, visible);
    QFETCH(bool, parEncaissement);
    QFETCH(bool, sansPage);
    Page p(true);
    QVERIFY(QTest::qWaitForWindowExposed(p.vue.get()));
    // A new page opens by stay, so the mode by payment has to be clicked each time; that click is
    // when the payments are read.
    const auto refaire = [&p, parEncaissement] {
        RevenusView* vue = p.refaire();
        if (parEncaissement)
            QTest::mouseClick(vue->segmentsVue()[1], Qt::LeftButton);
        return vue;
    };
    // Adds the total, the count and the monthly amounts of the payments, which releve does not
    // cover.
    const auto releveMode = [parEncaissement](const RevenusView& vue) {
        QStringList r = releve(vue);
        if (parEncaissement) {
            const RevenusView::VueEncaissements& e = vue.encaissements();
            r << e.total->text() << e.nombre->text() << textes(e.montants).join(QLatin1Char(' '));
        }
        return r;
    };
    if (parEncaissement)
        QTest::mouseClick(p.vue->segmentsVue()[1], Qt::LeftButton);
    const QStringList avant = releveMode(*p.vue);
    // From here p.vue is null until refaire() is called, so no page is there to see the edits and
    // saves.
    if (sansPage)
        p.vue.reset();
    ObjectContext& context = p.banc.store.context();
    Reservation* r = p.banc.reservations[0];
    // The first edit is saved here and the second by the save common to all cases, so two saves
    // pass with no page between them.
    if (changement == QLatin1String("deuxFois")) {
        r->setTotalPrice(612.5);
        QVERIFY(context.save());
        p.banc.reservations[1]->setStartDate(BancRevenus::le(2024, 6, 1));
    } else if (changement == QLatin1String("enAttente")) {
        // One edit saved, one left pending: the page must count both.
        r->setTotalPrice(612.5);
        QVERIFY(context.save());
        p.banc.reservations[1]->setTotalPrice(99);
        QStringList attendu;
        {
            // What a page over every stay, the unsaved change included, shows.
            const QStringList enAttente = releveMode(*refaire());
            // The page goes first because it works on the context that reopen() renews. The save
            // comes before the reopening, or the pending price of 99 would be lost and the two
            // pages would differ.
            p.vue.reset();
            QVERIFY(context.save());
            p.banc.store.reopen();
            attendu = releveMode(*refaire());
            QCOMPARE(enAttente, attendu);
        }
        // This case has made its own comparison with the reopened store, so it leaves before the
        // common one.
        return;
    } else if (changement == QLatin1String("note")) {
        r->setNotes(QStringLiteral("Arrivée tardive"));
    } else if (changement == QLatin1String("noteClient")) {
        // The client is added and saved first, and the page must not change. Only then is the note
        // set, so the common save carries a change to an existing client and nothing else.
        Client* c = context.insert<Client>();
        c->setLastName(QStringLiteral("Dupont"));
        QVERIFY(context.save());
        QCOMPARE(releveMode(*refaire()), avant);
        c->setNotes(QStringLiteral("Fidèle"));
    } else if (changement == QLatin1String("solde")) {
        // Moves the balance to 15 February. A shift between months shows in the monthly amounts
        // even when the total and the count stay the same.
        r->setDateSolde(BancRevenus::le(2025, 2, 15));
    } else if (changement == QLatin1String("paye")) {
        p.banc.reservations[1]->setIsPaid(true);
    } else if (changement == QLatin1String("montant")) {
        r->setTotalPrice(612.5);
    } else if (changement == QLatin1String("arrivee")) {
        // The January stay moves to April, its departure with it so that it still follows the
        // arrival. The yearly total stays, and the table by month shows the change.
        r->setStartDate(BancRevenus::le(2025, 4, 10));
        r->setEndDate(BancRevenus::le(2025, 4, 15));
    } else if (changement == QLatin1String("source")) {
        r->setSource(QStringLiteral("Gîtes de France"));
    } else if (changement == QLatin1String("statut")) {
        // Cancelled with nothing paid: it no longer counts.
        p.banc.reservations[1]->setStatus(QStringLiteral("Annulée"));
    } else if (changement == QLatin1String("ajout")) {
        // The stay is only added to the context here; the common save below writes it.
        p.banc.sejour(QStringLiteral("FR"), QDate(2025, 8, 3), 450, 3);
    } else if (changement == QLatin1String("suppression")) {
        // r must not be used after this point.
        context.deleteObject(r);
    }
    QVERIFY(context.save());
    const QStringList apres = releveMode(*refaire());
    // Works both ways: a visible change must alter the reading, and an invisible one must leave it
    // identical.
    QCOMPARE(apres != avant, visible);

    // The reopened store is the reference: nothing kept from before the save can help the new
    // page, so equal readings mean the page built just after the save was not out of date. The
    // page is released before the store is reopened.
    p.vue.reset();
    p.banc.store.reopen();
    QCOMPARE(releveMode(*refaire()), apres);
}

void RevenusPageTest::tabulationParEncaissement()
{
    // In the mode by payment, Tab goes through the controls and the column of
    // the mode in the same order whenever the mode was first shown, and the
    // page asks for the same room.
    Page p(true);
    RevenusView& vue = *p.vue;
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    // Both sizes are taken before the mode by payment is first shown, so room claimed by its
    // column would be noticed.
    const QSize taille = vue.sizeHint();
    const QSize tailleMinimum = vue.minimumSizeHint();
    QTest::mouseClick(vue.segmentsVue()[1], Qt::LeftButton);
    QCOMPARE(vue.contenuAffiche(), 1);
    QCOMPARE(vue.sizeHint(), taille);
    QCOMPARE(vue.minimumSizeHint(), tailleMinimum);

    // Turns a widget into a readable name for the list compared below. The column is known as an
    // ancestor of its list, because the widget that takes the focus is not the list itself.
    // Anything unexpected comes out under its class name, so a failure tells what slipped in.
    const auto nom = [&vue](QWidget* w) -> QString {
        if (w == vue.boutonCSV())
            return QStringLiteral("CSV");
        if (w == vue.boutonPDF())
            return QStringLiteral("PDF");
        if (const qsizetype i = vue.segmentsVue().indexOf(w); i >= 0)
            return vue.segmentsVue()[i]->text();
        if (const qsizetype i = vue.segmentsMonnaie().indexOf(w); i >= 0)
            return vue.segmentsMonnaie()[i]->text();
        if (auto* o = qobject_cast<YearTabButton*>(w))
            return o->text();
        if (w->isAncestorOf(vue.encaissements().liste))
            return QStringLiteral("colonne");
        return QString::fromLatin1(w->metaObject()->className());
    };
    QStringList ordre;
    QWidget* w = vue.boutonCSV();
    // The focus chain is a ring that also holds hidden widgets and those Tab skips, so each one is
    // filtered. The loop starts and ends on the CSV button, hence a test at the end and not at the
    // start. The PDF button, hidden in this mode, is left out.
    do {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && vue.isAncestorOf(w))
            ordre << nom(w);
        w = w->nextInFocusChain();
    } while (w != vue.boutonCSV());
    // Only the checked segment of the mode picker takes Tab.
    QCOMPARE(ordre, (QStringList{"CSV", "Par encaissement", "colonne", "Toutes", "2025", "2024", "EUR", "CHF"}));
}

void RevenusPageTest::ongletsSansPlace()
{
    // A stay a year from 2007 to 2026, at the width the main window gives
    // the page: every year can be chosen, and the page asks for no more
    // width than with one year.
    BancRevenus b;
    b.gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
    b.sejour(QStringLiteral("FR"), QDate(2026, 6, 1), 100);
    QVERIFY(b.store.context().save());
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    RevenusView vue(b.store.context(), selection);
    testsupport::montrerPage(vue);
    // Measured while 2026 is the only year, as the reference for the width with twenty years.
    const int minimumUnAn = vue.minimumSizeHint().width();
    for (int annee = 2007; annee <= 2025; ++annee)
        b.sejour(QStringLiteral("FR"), QDate(annee, 6, 1), 100);
    QVERIFY(b.store.context().save());
    // 2007 to 2025 makes 19 years, 2026 is the 20th, and "Toutes" brings the tabs to 21. They may
    // come after the save, hence the wait.
    QTRY_COMPARE(vue.onglets().size(), 21);
    // Leaves time for the layout to settle, so that a page that grows would have grown before the
    // widths are read.
    QTest::qWait(20);
    QCOMPARE(vue.width(), 1015);
    QCOMPARE(vue.minimumSizeHint().width(), minimumUnAn);
    // Makes sure that the tabs really lack room; otherwise the checks below would pass without any
    // scrolling.
    QVERIFY(vue.bandeauAnnees()->width() < vue.bandeauAnnees()->sizeHint().width());
    for (YearTabButton* o : vue.onglets()) {
        QVERIFY2(testsupport::choisirOnglet(*vue.bandeauAnnees(), o), qPrintable(o->text()));
        QVERIFY(o->isSelected());
        // "Toutes" must give no year at all, the other tabs the number they show.
        QCOMPARE(vue.page().figures().annee,
                 o->text() == QLatin1String("Toutes") ? std::nullopt : std::optional<int>(o->text().toInt()));
    }
    // The year chosen elsewhere comes into view.
    vue.page().choisirAnnee(2007);
    QVERIFY(vue.bandeauAnnees()->ongletEnVue(onglet(vue, QStringLiteral("2007"))));
    // Room enough: every tab, no arrow.
    vue.resize(2400, 700);
    QTRY_VERIFY(!vue.bandeauAnnees()->flecheAnciennes()->isVisible());
    // Kept in a variable so that begin() and end() belong to the same list, also when the
    // condition is evaluated again while waiting.
    const QList<YearTabButton*> tous = vue.onglets();
    QTRY_VERIFY(std::all_of(tous.begin(), tous.end(),
                            [&](const YearTabButton* o) { return vue.bandeauAnnees()->ongletEnVue(o); }));
}

void RevenusPageTest::ombresLegeres()
{
    // The cards and the controls bar cast a faint shadow (at most 8 % of
    // black), not a grey band, in both modes.
    Page p(true);
    RevenusView& vue = *p.vue;
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    const double parSejour = testsupport::ombreLaPlusSombre(vue);
    // The lower bound makes sure that a shadow is there at all. The upper one leaves a little
    // margin over the 8 %.
    QVERIFY2(parSejour > 0.02 && parSejour < 0.1, qPrintable(QString::number(parSejour)));
    QTest::mouseClick(vue.segmentsVue()[1], Qt::LeftButton);
    const double parEncaissement = testsupport::ombreLaPlusSombre(vue);
    QVERIFY2(parEncaissement > 0.02 && parEncaissement < 0.1, qPrintable(QString::number(parEncaissement)));
}

// Each row describes one stay of 500 and the line expected for it. An invalid QDate means no date,
// and depart tells whether the departure is kept.
void RevenusPageTest::lignesSejour_data()
{
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QDate>("arrivee");
    QTest::addColumn<bool>("depart");
    QTest::addColumn<QDate>("reglement");
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<QStringList>("attendu"); // accommodation, dates, source, amount
    QTest::addColumn<bool>("aRedefinir");

    // 500 less a tax of 20 gives 480,00.
    QTest::newRow("dates") << "FR" << QDate(2025, 5, 3) << true << QDate() << "Airbnb" << 20.0
                           << QStringList{"Le Moulin", "3 mai 2025 → 6 mai 2025", "Airbnb", euros("480,00")} << false;
    // An arrival alone is not enough to show a period, so the payment date is shown in its place.
    QTest::newRow("arrivée sans départ, payée")
        << "FR" << QDate(2025, 5, 3) << false << QDate(2025, 4, 2) << "Direct" << 0.0
        << QStringList{"Le Moulin", "Payé le 2 avr. 2025", "Direct", euros("500,00")} << false;
    // With neither a period nor a payment the line asks for new dates, and an empty source becomes
    // a dash.
    QTest::newRow("ni dates ni règlement")
        << "FR" << QDate() << false << QDate() << QString() << 0.0
        << QStringList{"Le Moulin", "(dates à redéfinir)", "—", euros("500,00")} << true;
    // "OLD" matches no accommodation in the store, hence the dash. A tax of 600 on a total of 500
    // gives 0 and not -100.
    QTest::newRow("hébergement disparu, taxe au-delà du total")
        << "OLD" << QDate(2025, 5, 3) << true << QDate() << "Direct" << 600.0
        << QStringList{"—", "3 mai 2025 → 6 mai 2025", "Direct", euros("0,00")} << false;
}

void RevenusPageTest::lignesSejour()
{
    QFETCH(QString, giteID);
    QFETCH(QDate, arrivee);
    QFETCH(bool, depart);
    QFETCH(QDate, reglement);
    QFETCH(QString, source);
    QFETCH(double, taxe);
    QFETCH(QStringList, attendu);
    QFETCH(bool, aRedefinir);
    BancRevenus b;
    b.gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
    Reservation* r = b.sejour(giteID, arrivee, 500);
    if (!depart)
        r->setEndDate({});
    // startOfDay() turns the day into a moment. Without a valid day a null QDateTime is set, which
    // leaves the stay unpaid.
    r->setDateReglement(reglement.isValid() ? reglement.startOfDay() : QDateTime());
    r->setSource(source);
    r->setTaxeSejour(taxe);
    // All years, so that the stay without any date is counted too.
    const FiguresRevenus f = b.figures(std::nullopt);
    QCOMPARE(f.detailReservations.size(), 1);
    const lignesrevenus::LigneSejour l = lignesrevenus::ligneSejour(*f.detailReservations.first());
    QCOMPARE((QStringList{l.hebergement, l.dates, l.source, l.montant}), attendu);
    QCOMPARE(l.datesARedefinir, aRedefinir);
    QCOMPARE(l.voyageur, QStringLiteral("Voyageur"));
    // A missing record is on orange.
    if (giteID == QLatin1String("OLD"))
        QCOMPARE(l.fondHebergement, colors::systeme(CouleurSysteme::orange, 0.18));
}

// The golden files are those of the exporter's own test, so the page must write exactly the text
// that the exporter gives for the same figures.
void RevenusPageTest::exportCSV_data()
{
    QTest::addColumn<bool>("parEncaissement");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("golden");
    QTest::newRow("par séjour") << false << "Exporter les revenus"
                                << "Revenus_2025.csv"
                                << "revenus_2025.csv";
    QTest::newRow("par encaissement") << true << "Exporter les encaissements"
                                      << "Encaissements_2025.csv"
                                      << "encaissements_2025.csv";
}

void RevenusPageTest::exportCSV()
{
    QFETCH(bool, parEncaissement);
    QFETCH(QString, titre);
    QFETCH(QString, nom);
    QFETCH(QString, golden);
    // The presenters are declared before the page, so they outlive it and are in place at the
    // first click.
    RecordingPanelPresenter panneaux;
    RecordingAlertPresenter alertes;
    Page p(false);
    if (parEncaissement)
        QTest::mouseClick(p.vue->segmentsVue()[1], Qt::LeftButton);
    QTest::mouseClick(p.vue->boutonCSV(), Qt::LeftButton);
    QCOMPARE(panneaux.saveRequests.size(), 1);
    // A reference into the list of requests: it is read before the next click, which adds a
    // request and may move the list's content.
    const SavePanelRequest& demande = panneaux.saveRequests.first();
    QCOMPARE(demande.title, titre);
    QCOMPARE(demande.proposedName, nom);
    // value(0) gives a default element when the list is empty, so a missing type fails the
    // comparison and does not stop the program.
    QCOMPARE(demande.allowedTypes.value(0).extensions, QStringList{"csv"});

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(nom);
    // The panel is recorded and stays pending. The file is written only once the test answers with
    // a path.
    QVERIFY(panneaux.answerSave(chemin));
    QByteArray ecrit, attendu;
    QString erreur;
    QVERIFY2(readWholeFile(chemin, &ecrit, &erreur), qPrintable(erreur));
    QVERIFY(readWholeFile(QFINDTESTDATA(QStringLiteral("data/") + golden), &attendu, &erreur));
    QCOMPARE(ecrit, attendu);

    // A cancelled panel writes and shows nothing.
    QTest::mouseClick(p.vue->boutonCSV(), Qt::LeftButton);
    // nullopt stands for a cancelled panel. The folder must still hold only the file of the first
    // export.
    QVERIFY(panneaux.answerSave(std::nullopt));
    QVERIFY(alertes.alertsShown.isEmpty());
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{nom});
}

// The choice of francs must reach the proposed name. The write then fails because the folder
// "absent" does not exist.
void RevenusPageTest::exportEchoue()
{
    RecordingPanelPresenter panneaux;
    RecordingAlertPresenter alertes;
    Page p(true);
    QTest::mouseClick(p.vue->segmentsMonnaie()[1], Qt::LeftButton);
    QTest::mouseClick(p.vue->boutonCSV(), Qt::LeftButton);
    QCOMPARE(panneaux.saveRequests.first().proposedName, QStringLiteral("Revenus_2025_CHF.csv"));
    QTemporaryDir dossier;
    // True only means that a request was waiting for the answer; the failed write shows in the
    // alert.
    QVERIFY(panneaux.answerSave(dossier.filePath(QStringLiteral("absent/Revenus.csv"))));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Export impossible"));
    QVERIFY(alertes.alertsShown.first().text.startsWith(QStringLiteral("Le fichier n'a pas pu être enregistré : ")));
}

// The second destination lies in a folder that does not exist, so the PDF cannot be created.
void RevenusPageTest::exportPDF_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("écrit") << "Revenus_2025_CHF.pdf" << true;
    QTest::newRow("emplacement impossible") << "absent/Revenus_2025_CHF.pdf" << false;
}

void RevenusPageTest::exportPDF()
{
    QFETCH(QString, destination);
    QFETCH(bool, ecrit);
    RecordingPanelPresenter panneaux;
    RecordingAlertPresenter alertes;
    Page p(true);
    QTest::mouseClick(p.vue->segmentsMonnaie()[1], Qt::LeftButton);
    QTest::mouseClick(p.vue->boutonPDF(), Qt::LeftButton);
    QCOMPARE(panneaux.saveRequests.size(), 1);
    const SavePanelRequest& demande = panneaux.saveRequests.first();
    QCOMPARE(demande.title, QStringLiteral("Exporter les revenus en PDF"));
    QCOMPARE(demande.proposedName, QStringLiteral("Revenus_2025_CHF.pdf"));
    QCOMPARE(demande.allowedTypes.value(0).extensions, QStringList{"pdf"});

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(destination);
    QVERIFY(panneaux.answerSave(chemin));
    // After a failure there is one alert and an empty folder. Folders are listed too, so "absent"
    // must not have been created on the way.
    if (!ecrit) {
        QCOMPARE(alertes.alertsShown.size(), 1);
        QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Export impossible"));
        QCOMPARE(alertes.alertsShown.first().text,
                 QStringLiteral("Le fichier PDF n'a pas pu être créé à cet emplacement."));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    QVERIFY(alertes.alertsShown.isEmpty());
    QByteArray pdf;
    QVERIFY(readWholeFile(chemin, &pdf));
    // The text is drawn back out of the PDF, to check that the period and the currency chosen on
    // the page are in the document.
    const QString texte = lecturepdf::pdftotext(pdf);
    QVERIFY2(texte.contains(QStringLiteral("Revenus - 2025 (CHF)")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Total (CHF)")));

    // By payment the button is gone, and the action draws nothing.
    QTest::mouseClick(p.vue->segmentsVue()[1], Qt::LeftButton);
    QVERIFY(!p.vue->boutonPDF()->isVisible());
    // The hidden button cannot be clicked, so the action is called directly. The count stays at
    // the one request of the first export, so no panel was asked for.
    p.vue->exporterPDF();
    QCOMPARE(panneaux.saveRequests.size(), 1);
}

// These tests show widgets and grab their pixels, so they need the GUI form of the main function.
TAVRONIK_TEST_MAIN_GUI(RevenusPageTest)
#include "tst_revenuspage.moc"
