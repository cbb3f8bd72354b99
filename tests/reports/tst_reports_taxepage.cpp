/*
 * Checks the tourist-tax page at three depths: PageTaxeSejour without a view, the shown
 * TaxeSejourView with its report, and the CSV files the two export buttons write. init() makes two
 * accommodations, one in Québec, so that euros and Canadian dollars meet, and remplir() adds three
 * stays whose taxes give the expected totals. Pages read the shared store and selection, and an
 * open page follows a save. The later tests close and reopen pages around a change, and compare a
 * report brought up to date after a save with one computed from all the stays.
 */
#include "AtteindreOnglet.h"
#include "OmbreCartes.h"
#include "PageHelpers.h"
#include "RecordingAlertPresenter.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "reports/PageTaxeSejour.h"
#include "reports/RangeesTaxeView.h"
#include "reports/TaxeSejourView.h"
#include "reports/VueTaxeSéjour.h"
#include "ui/BoutonAccent.h"
#include "ui/OuvertureSejour.h"
#include "ui/YearTabButton.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so the failure shows in
// the caller's comparison and not here.
QByteArray lireFichier(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The selected tab gets a star, so that one comparison covers text and state: "2025*" is the
// chosen year, "2025" a year merely offered.
QStringList libelles(const QList<YearTabButton*>& onglets)
{
    QStringList result;
    for (const YearTabButton* o : onglets)
        result.append(o->text() + (o->isSelected() ? QStringLiteral("*") : QString()));
    return result;
}

// The first cell of each row, and the last (the tax).
QStringList premieresEtDernieres(const RangeesTaxeView& table)
{
    // Header, quarter and total rows are included, in the order shown, which is why the months
    // start with "Mois=Taxe". A row needs at least one cell for first() and last().
    QStringList result;
    for (const RangeesTaxeView::Rangee& r : table.rangees())
        result.append(r.cellules.first().texte + QLatin1Char('=') + r.cellules.last().texte);
    return result;
}

} // namespace

// Qt Test runs init() and cleanup() around each test and around each data row, so a test finds
// both accommodations in place but no stay. The slots ending in _data supply the rows and test
// nothing themselves.
class TaxePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sansSejour();
    void deuxDevises();
    void libelleDuFiltre();
    void page();
    void ombreDeLaBarre();
    void vingtAnneesDansLaLargeurDeLaPage();
    void exportAnnuel();
    void exportDuMoisEtEchec();
    void pageRouverteSuitLesChangements_data();
    void pageRouverteSuitLesChangements();
    void rapportApresUnEnregistrementCommeUneLectureComplete_data();
    void rapportApresUnEnregistrementCommeUneLectureComplete();
    void pageRefaiteApresUneLecturePartielle();

private:
    Reservation* ajouter(Settings* gite, QDate arrivee, QDate depart, double taxe, const QString& voyageur);
    void remplir();

    std::unique_ptr<TestStore> m_store;
    std::unique_ptr<GiteSelection> m_selection;
    // Both are made through m_store and can be used until cleanup() resets it, or until a test
    // deletes one. init() assigns them anew.
    Settings* m_gite = nullptr;
    Settings* m_chalet = nullptr;
};

// The defaults are cleared first because the selection and the countries are kept in them. If the
// QVERIFY at the end fails, Qt Test does not run the test function.
void TaxePageTest::init()
{
    testsupport::clearStandardDefaults();
    m_store = std::make_unique<TestStore>();
    m_selection = std::make_unique<GiteSelection>(UserDefaults::standard(), GiteSelection::kTous);
    m_gite = m_store->addGite(QStringLiteral("Le Gîte"), 0);
    m_chalet = m_store->addGite(QStringLiteral("Le Chalet"), 1);
    // The country is kept in the defaults under the accommodation's ID, not in the accommodation.
    // Le Gîte gets no such entry and is treated as French, in euros.
    UserDefaults::standard().setString(QStringLiteral("pays_") + m_chalet->giteID(), QStringLiteral("quebec"));
    QVERIFY(m_store->context().save());
}

// Reverse order of init(). m_gite and m_chalet keep their old values until the next init(), so
// they must not be read in between.
void TaxePageTest::cleanup()
{
    m_selection.reset();
    m_store.reset();
}

// Two adults and a price of 400 in each case; the dates, the tax and the name vary. The stay is
// not saved, which lets a caller change its status or remove its arrival first.
Reservation* TaxePageTest::ajouter(Settings* gite, QDate arrivee, QDate depart, double taxe, const QString& voyageur)
{
    Reservation* r = m_store->addStay(gite->giteID(), arrivee, depart);
    r->setTaxeSejour(taxe);
    r->setTotalPrice(400);
    r->setNbAdultes(2);
    r->setGuestName(voyageur);
    r->setSource(QStringLiteral("Direct"));
    return r;
}

// Two stays in France in 2025 (one over two months), one in Québec in 2024.
void TaxePageTest::remplir()
{
    // Three nights, two in March and one in April: the tax of 6 divides into 4 and 2.
    ajouter(m_gite, {2025, 3, 30}, {2025, 4, 2}, 6, QStringLiteral("Martin"));
    // Four nights within March. The semicolon in the name is also the separator of the exported
    // CSV.
    ajouter(m_gite, {2025, 3, 10}, {2025, 3, 14}, 8.8, QStringLiteral("Durand; fils"));
    // The one stay in Canadian dollars and in 2024. It lies within one month, so it makes one
    // line.
    ajouter(m_chalet, {2024, 7, 1}, {2024, 7, 5}, 35, QStringLiteral("Tremblay"));
    QVERIFY(m_store->context().save());
}

// With nothing to report the page falls back on euros and on the year it was given, while
// devises() itself stays empty.
void TaxePageTest::sansSejour()
{
    PageTaxeSejour page(m_store->context(), *m_selection, 2026);
    QVERIFY(!page.afficherDevises());
    QCOMPARE(page.deviseActive(), QStringLiteral("EUR"));
    QCOMPARE(page.symboleDevise(), QStringLiteral("€"));
    QCOMPARE(page.anneesDisponibles(), QList<int>{2026});
    QCOMPARE(page.anneeChoisie(), 2026);
    QCOMPARE(page.nomTaxe(), QStringLiteral("Taxe de séjour"));
    QCOMPARE(page.titreExport(), QStringLiteral("Taxe de séjour - 2026"));
    QCOMPARE(page.nomFichierExport(), QStringLiteral("Taxe_sejour_2026.csv"));
    // The export keeps its total row even without a line, written in zeros.
    QVERIFY(page.texteExport().contains(QStringLiteral("TOTAL;0;0;0;0;0,00;0,00")));
    // A pending stay adds neither a currency nor a year.
    Reservation* attente = ajouter(m_chalet, {2019, 7, 1}, {2019, 7, 3}, 5, QStringLiteral("X"));
    // Were it counted, this stay would bring in CAD, from Le Chalet, and the year 2019. The page
    // was open before the save, so this also covers its update.
    attente->setStatus(QStringLiteral("En attente"));
    QVERIFY(m_store->context().save());
    QCOMPARE(page.anneesDisponibles(), QList<int>{2026});
    QCOMPARE(page.devises(), QStringList{});
}

// The year given to the page stays on offer beside the years with lines in the active currency,
// latest first: 2026 and 2025 for euros, 2026 and 2024 for dollars.
void TaxePageTest::deuxDevises()
{
    remplir();
    PageTaxeSejour page(m_store->context(), *m_selection, 2026);
    QCOMPARE(page.devises(), (QStringList{"EUR", "CAD"}));
    QVERIFY(page.afficherDevises());
    QCOMPARE(page.deviseActive(), QStringLiteral("EUR"));
    QCOMPARE(page.anneesDisponibles(), (QList<int>{2026, 2025}));
    // The currency is added to the title and to the file name while two are on offer; with a
    // single one, further down, the file name goes without it.
    QCOMPARE(page.titreExport(), QStringLiteral("Taxe de séjour - 2026 (EUR)"));
    QCOMPARE(page.nomFichierExport(), QStringLiteral("Taxe_sejour_2026_EUR.csv"));
    // U+202F separates the thousands and U+00A0 precedes the sign. The literal spells both out
    // because they look like ordinary spaces.
    QCOMPARE(page.montant(1234.5), QStringLiteral("1\u202F234,50\u00A0€"));

    page.choisirDevise(QStringLiteral("CAD"));
    QCOMPARE(page.symboleDevise(), QStringLiteral("$ CA"));
    QCOMPARE(page.nomTaxe(), QStringLiteral("Taxe sur l'hébergement"));
    QCOMPARE(page.anneesDisponibles(), (QList<int>{2026, 2024}));
    // An empty optional means all years. The title takes the Québec name of the tax, while the
    // file name keeps the same stem for both currencies.
    page.choisirAnnee(std::nullopt);
    QCOMPARE(page.titreExport(), QStringLiteral("Taxe sur l'hébergement - toutes années (CAD)"));
    QCOMPARE(page.nomFichierExport(), QStringLiteral("Taxe_sejour_Toutes_Annees_CAD.csv"));
    QCOMPARE(page.tableau().lignes().size(), size_t(1));

    // The French accommodation alone: one currency, the choice set aside…
    m_selection->setSelectedID(m_gite->giteID());
    // Le Gîte has lines in euros only. All years remain chosen, since the filter sets aside the
    // currency and not the year.
    QCOMPARE(page.deviseActive(), QStringLiteral("EUR"));
    QVERIFY(!page.afficherDevises());
    QCOMPARE(page.nomFichierExport(), QStringLiteral("Taxe_sejour_Toutes_Annees.csv"));
    // …and active again when it is offered again.
    m_selection->setSelectedID(GiteSelection::kTous);
    QCOMPARE(page.deviseActive(), QStringLiteral("CAD"));
    // A year with no line of the currency stays selected.
    page.choisirAnnee(2025);
    // The one CAD line is in 2024: choosing 2025 must give an empty table, not a jump to a year
    // that has lines.
    QCOMPARE(page.tableau().lignes().size(), size_t(0));
}

// The heading names the chosen accommodation, or all of them. The accommodation column is for a
// table that can mix several, so choosing one removes it.
void TaxePageTest::libelleDuFiltre()
{
    PageTaxeSejour page(m_store->context(), *m_selection, 2026);
    QCOMPARE(page.libelleHebergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(page.afficherHebergement());
    // The spaces around the name come through: the label is put in capitals but not trimmed.
    m_gite->setGiteName(QStringLiteral(" le Gîte "));
    QVERIFY(m_store->context().save());
    m_selection->setSelectedID(m_gite->giteID());
    QCOMPARE(page.libelleHebergement(), QStringLiteral(" LE GÎTE "));
    QVERIFY(!page.afficherHebergement());
    // With no name to show, the heading falls back on the text for all accommodations although one
    // is still selected.
    m_gite->setGiteName(QString());
    QVERIFY(m_store->context().save());
    QCOMPARE(page.libelleHebergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    // A single accommodation is not named under "__all__", and never gets the column.
    m_store->context().deleteObject(m_chalet);
    // m_chalet has been handed over for deletion and must not be used from here on.
    m_gite->setGiteName(QStringLiteral("Le Gîte"));
    QVERIFY(m_store->context().save());
    m_selection->setSelectedID(GiteSelection::kTous);
    QCOMPARE(page.libelleHebergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(!page.afficherHebergement());
}

void TaxePageTest::ombreDeLaBarre()
{
    // The year strip casts a faint shadow (8 % of black), not a grey band.
    remplir();
    TaxeSejourView vue(m_store->context(), *m_selection);
    vue.resize(1015, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    // The lower bound proves that a shadow is drawn at all, the upper one that it stays faint. On
    // this scale 8 % of black is 0.08.
    const double ombre = testsupport::ombreLaPlusSombre(vue);
    QVERIFY2(ombre > 0.02 && ombre < 0.1, qPrintable(QString::number(ombre)));
}

void TaxePageTest::vingtAnneesDansLaLargeurDeLaPage()
{
    // A stay a year from 2007 to 2026: every year can be chosen at the width
    // the main window gives the page, which asks for no more width than with
    // one year.
    ajouter(m_gite, {2026, 3, 1}, {2026, 3, 3}, 2, QStringLiteral("Martin"));
    QVERIFY(m_store->context().save());
    TaxeSejourView vue(m_store->context(), *m_selection);
    testsupport::montrerPage(vue);
    // Taken while the strip has a single year with a stay, as the reference for the comparison
    // made once the others are there.
    const int minimumUnAn = vue.minimumSizeHint().width();
    // Nineteen years join 2026, which makes twenty; "Toutes" is the twenty-first tab awaited
    // below.
    for (int annee = 2007; annee <= 2025; ++annee)
        ajouter(m_gite, {annee, 3, 1}, {annee, 3, 3}, 2, QStringLiteral("Martin"));
    QVERIFY(m_store->context().save());
    QTRY_COMPARE(vue.onglets().size(), 21);
    // Leaves time for the new tabs to be laid out, so that the widths read next are not those of
    // the earlier strip.
    QTest::qWait(20);
    QCOMPARE(vue.width(), 1015);
    QCOMPARE(vue.minimumSizeHint().width(), minimumUnAn);
    // Choosing a tab must both mark it as selected and pass its year to the page. On failure the
    // text of the tab is printed, which tells which of the 21 could not be chosen.
    for (YearTabButton* o : vue.onglets()) {
        QVERIFY2(testsupport::choisirOnglet(*vue.bandeauAnnees(), o), qPrintable(o->text()));
        QVERIFY(o->isSelected());
        // "Toutes" is not a number and corresponds to an empty optional; the other tabs stand for
        // the number written on them.
        QCOMPARE(vue.page().anneeChoisie(),
                 o->text() == QLatin1String("Toutes") ? std::nullopt : std::optional<int>(o->text().toInt()));
    }
}

// Goes through the shown page as one visit. A step starts from the year, the month and the
// currency the previous ones left, so the steps cannot be reordered without changing the expected
// values.
void TaxePageTest::page()
{
    remplir();
    TaxeSejourView vue(m_store->context(), *m_selection);
    vue.resize(1015, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));

    QCOMPARE(vue.titre()->text(), QStringLiteral("TAXE DE SÉJOUR"));
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QCOMPARE(vue.boutonExporter()->text(), QStringLiteral("Exporter CSV"));
    // The view is given no year and opens on the current one, so the expected tab is computed. It
    // is offered and selected even when no stay falls in that year.
    const int annee = QDate::currentDate().year();
    QCOMPARE(libelles(vue.onglets()).first(), QStringLiteral("Toutes"));
    QVERIFY(libelles(vue.onglets()).contains(QString::number(annee) + QLatin1Char('*')));
    QVERIFY(vue.libelleMonnaie()->isVisible());
    QCOMPARE(vue.segmentsMonnaie().size(), 2);
    QCOMPARE(vue.segmentsMonnaie()[0]->text(), QStringLiteral("€"));
    QCOMPARE(vue.segmentsMonnaie()[1]->text(), QStringLiteral("$ CA"));
    QVERIFY(vue.segmentsMonnaie()[0]->isChecked());
    // A segmented control: the chosen segment filled in coral, the other
    // white, each touching the next.
    QCOMPARE(vue.segmentsMonnaie()[0]->geometry().right() + 1, vue.segmentsMonnaie()[1]->geometry().left());
    for (QPushButton* s : vue.segmentsMonnaie()) {
        // The sample is taken three pixels from the left edge at mid-height, where the fill shows.
        // name() compares red, green and blue and leaves the alpha out.
        const QImage image = s->grab().toImage();
        QCOMPARE(image.pixelColor(3, image.height() / 2).name(),
                 (s->isChecked() ? QColor(200, 105, 60) : QColor(Qt::white)).name());
    }

    // The tab of 2025.
    YearTabButton* onglet2025 = nullptr;
    // Compares the bare text of the tabs: the star that marks a selection is added by libelles()
    // and is not on the button.
    for (YearTabButton* o : vue.onglets())
        if (o->text() == QLatin1String("2025"))
            onglet2025 = o;
    QVERIFY(onglet2025);
    QTest::mouseClick(onglet2025, Qt::LeftButton);
    QCOMPARE(vue.page().anneeChoisie(), 2025);
    QVERIFY(libelles(vue.onglets()).contains(QStringLiteral("2025*")));

    VueTaxeSéjour* rapport = vue.rapport();
    QCOMPARE(rapport->titreResume()->text(), QStringLiteral("Taxe de séjour collectée en 2025 :"));
    // 8.80 + 6.00 = 14.80. The next figure is 2 adults × (4 + 3) nights = 14.
    QCOMPARE(rapport->montantResume()->text(), QStringLiteral("14,80\u00A0€"));
    QCOMPARE(rapport->comptesResume()->text(), QStringLiteral("· 2 séjours · 14 nuitées adultes"));
    QVERIFY(rapport->explication()->text().startsWith(
        QStringLiteral("Taxe que vous avez collectée, à reverser à la Communauté de Communes, répartie")));
    // One header, twelve months, four quarters and one total make 18 rows. A quarter follows its
    // three months, so March is row 3, the first quarter row 4 and April row 5.
    const QStringList mois = premieresEtDernieres(*rapport->tableMois());
    QCOMPARE(mois.size(), 18);
    QCOMPARE(mois.first(), QStringLiteral("Mois=Taxe"));
    QCOMPARE(mois[1], QStringLiteral("Janvier=—"));
    // 8.80 for the stay that lies within March, plus 4 of the other's 6 for its two March nights.
    QCOMPARE(mois[3], QStringLiteral("Mars=12,80\u00A0€"));
    QCOMPARE(mois[4], QStringLiteral("1er trimestre 2025=12,80\u00A0€"));
    QCOMPARE(mois[5], QStringLiteral("Avril=2,00\u00A0€"));
    QCOMPARE(mois.last(), QStringLiteral("Total=14,80\u00A0€"));
    // Months with a line count them, the others show dashes.
    QCOMPARE(rapport->tableMois()->rangees()[3].cellules[1].texte, QStringLiteral("2"));
    QCOMPARE(rapport->tableMois()->rangees()[2].cellules[1].texte, QStringLiteral("—"));

    // The latest month with a line is detailed; a click details another.
    QCOMPARE(rapport->moisDetaille(), 202504);
    // Months are identified by year × 100 + month: 2025 × 100 + 4 = 202504.
    QCOMPARE(rapport->titreDetail()->text(), QStringLiteral("Détail — Avril 2025"));
    const QRect mars = rapport->tableMois()->rectRangee(3);
    QTest::mouseClick(rapport->tableMois(), Qt::LeftButton, {}, mars.center());
    QCOMPARE(rapport->moisDetaille(), 202503);
    QCOMPARE(rapport->montantDetail()->text(), QStringLiteral("12,80\u00A0€"));
    // The row of the detailed month is tinted with the coral of the chosen currency segment, 200,
    // 105, 60, at 12 % opacity.
    QCOMPARE(rapport->tableMois()->rangees()[3].fond, QColor::fromRgbF(200 / 255.f, 105 / 255.f, 60 / 255.f, 0.12f));
    // Header, then each line by arrival; the accommodation column with two accommodations.
    const std::vector<RangeesTaxeView::Rangee>& detail = rapport->tableDetail()->rangees();
    QCOMPARE(detail.size(), size_t(3));
    QCOMPARE(detail[0].cellules[1].texte, QStringLiteral("Hébergement"));
    QCOMPARE(detail[1].cellules[0].texte, QStringLiteral("Durand; fils"));
    QCOMPARE(detail[2].cellules[1].texte, QStringLiteral("Le Gîte"));
    QCOMPARE(detail[2].cellules[2].texte, QStringLiteral("30/03/2025 → 02/04/2025"));
    // The nights of 30 and 31 March out of three; the last one, 1 April, belongs to the next
    // month.
    QCOMPARE(detail[2].cellules[3].texte, QStringLiteral("2/3"));
    QCOMPARE(detail[2].cellules[3].bulle, QStringLiteral("2 nuits ce mois-ci sur 3 pour le séjour"));

    // A double click opens the stay in the form.
    Reservation* ouvert = nullptr;
    // The lambda writes to a local by reference and cleanup() does not withdraw it. It is
    // therefore replaced by an empty handler straight after the double click, before a failing
    // QVERIFY could leave the function with it still installed.
    ouverturesejour::ouvreur().installer([&](Reservation& r, QWidget*) { ouvert = &r; });
    QTest::mouseDClick(rapport->tableDetail(), Qt::LeftButton, {}, rapport->tableDetail()->rectRangee(2).center());
    ouverturesejour::ouvreur().installer({});
    QVERIFY(ouvert);
    QCOMPARE(ouvert->guestName(), QStringLiteral("Martin"));

    // A save that changes the tax shows at once; the chosen month stays.
    ouvert->setTaxeSejour(9);
    QVERIFY(m_store->context().save());
    // 8.80 + 9 = 17.80, compared without waiting for the page. March was chosen by hand, and the
    // update must not go back to April, the latest month.
    QCOMPARE(rapport->montantResume()->text(), QStringLiteral("17,80\u00A0€"));
    QCOMPARE(rapport->moisDetaille(), 202503);

    // The other currency: the name of the tax follows.
    QTest::mouseClick(vue.segmentsMonnaie()[1], Qt::LeftButton);
    // The currency changes alone: the year stays at 2025 and the month at March.
    QCOMPARE(vue.page().deviseActive(), QStringLiteral("CAD"));
    QCOMPARE(vue.titre()->text(), QStringLiteral("TAXE SUR L'HÉBERGEMENT"));
    QVERIFY(vue.segmentsMonnaie()[1]->isChecked());
    // 2025 has no line in CAD: twelve empty months, the chosen one detailed, no export.
    QCOMPARE(rapport->moisDetaille().value_or(0), 202503);
    QCOMPARE(rapport->tableMois()->rangees().size(), size_t(18));
    QVERIFY(rapport->texteAucunSejour()->isVisible());
    QVERIFY(!rapport->boutonExporterMois()->isEnabled());
}

// Compares the CSV of a whole year, byte for byte, with a stored one. The view is never shown: the
// click is sent straight to the button.
void TaxePageTest::exportAnnuel()
{
    remplir();
    // Made before the click, so that the request for a save panel lands in it and the test can
    // answer with a path of its choice.
    RecordingPanelPresenter panneaux;
    TaxeSejourView vue(m_store->context(), *m_selection);
    vue.page().choisirAnnee(2025);
    QTest::mouseClick(vue.boutonExporter(), Qt::LeftButton);
    QCOMPARE(panneaux.saveRequests.size(), 1);
    const SavePanelRequest& demande = panneaux.saveRequests.first();
    QCOMPARE(demande.title, QStringLiteral("Exporter la taxe de séjour"));
    QCOMPARE(demande.proposedName, QStringLiteral("Taxe_sejour_2025_EUR.csv"));
    QCOMPARE(demande.allowedTypes.value(0).extensions, QStringList{"csv"});

    // The folder and the file written in it are removed when the test ends.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(demande.proposedName);
    QVERIFY(panneaux.answerSave(chemin));
    const QByteArray texte = lireFichier(chemin);
    const QString golden = QStringLiteral("data/page_annee_2025_EUR.csv");
    // With this variable set, the stored file is rewritten from the present output and then
    // compared with itself, so such a run accepts whatever was produced. The QFile closes at the
    // end of the block, which flushes the bytes before they are read back.
    if (qEnvironmentVariableIsSet("TAVRONIK_UPDATE_GOLDEN")) {
        QFile f(QStringLiteral(TESTS_SOURCE_DIR "/") + golden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
    QCOMPARE(texte, lireFichier(QFINDTESTDATA(golden)));

    // A cancelled panel writes and shows nothing.
    RecordingAlertPresenter alertes;
    QTest::mouseClick(vue.boutonExporter(), Qt::LeftButton);
    QVERIFY(panneaux.answerSave(std::nullopt));
    QVERIFY(alertes.alertsShown.isEmpty());
}

// Exports one month with the report's own button, then makes the yearly export fail. The same two
// presenters record both, so the alert list must still be empty between them.
void TaxePageTest::exportDuMoisEtEchec()
{
    remplir();
    RecordingPanelPresenter panneaux;
    RecordingAlertPresenter alertes;
    TaxeSejourView vue(m_store->context(), *m_selection);
    vue.resize(1015, 900);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    vue.page().choisirAnnee(2025);
    // March is chosen explicitly: for 2025 the report would otherwise detail April, the latest
    // month with a line.
    vue.rapport()->choisirMois(202503);
    QTest::mouseClick(vue.rapport()->boutonExporterMois(), Qt::LeftButton);
    QCOMPARE(panneaux.saveRequests.size(), 1);
    QCOMPARE(panneaux.saveRequests.first().proposedName, QStringLiteral("Taxe_sejour_2025-03_EUR.csv"));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("mars.csv"));
    QVERIFY(panneaux.answerSave(chemin));
    const QByteArray octets = lireFichier(chemin);
    // The UTF-8 mark is looked for in the raw bytes, because fromUtf8() drops it; the decoded text
    // then starts directly with the title.
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"));
    const QString texte = QString::fromUtf8(octets);
    // The month alone, without the currency in its title.
    QVERIFY(texte.startsWith(QStringLiteral("Taxe de séjour - Mars 2025\n")));
    // Two stays, 4 + 2 = 6 nights, and 12 adult nights for two adults. 653,87 equals (400 − 8,80)
    // + (400 − 6) × 2/3: the price less the tax, in proportion to the nights in March.
    QVERIFY(texte.contains(QStringLiteral("\nMars 2025;2;6;12;0;653,87;12,80\n")));
    // Martin's third night falls in April and must not come along with the month exported.
    QVERIFY(!texte.contains(QStringLiteral("Avril")));
    QVERIFY(alertes.alertsShown.isEmpty());

    // A file that cannot be written: the alert with the message.
    QTest::mouseClick(vue.boutonExporter(), Qt::LeftButton);
    // The folder "absent" is never created inside the temporary one, so the file cannot be opened
    // for writing.
    QVERIFY(panneaux.answerSave(dossier.filePath(QStringLiteral("absent/Taxe.csv"))));
    QCOMPARE(alertes.alertsShown.size(), 1);
    const AlertRequest& alerte = alertes.alertsShown.first();
    QCOMPARE(alerte.title, QStringLiteral("Export impossible"));
    // Only the beginning is compared; what follows the colon is left free.
    QVERIFY(alerte.text.startsWith(QStringLiteral("Le fichier n'a pas pu être enregistré : ")));
    QCOMPARE(alerte.buttons.size(), 1);
    QCOMPARE(alerte.buttons.first().title, QStringLiteral("OK"));
    QCOMPARE(alerte.buttons.first().role, AlertRequest::Role::Cancel);
}

// remplir() leaves euros at Le Gîte and dollars at Le Chalet. A row gives the currencies that
// remain after one change, and the name of the tax for the currency then active.
void TaxePageTest::pageRouverteSuitLesChangements_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QStringList>("devises");
    QTest::addColumn<QString>("nomTaxe");
    QTest::newRow("rien") << "" << QStringList{"EUR", "CAD"} << QStringLiteral("Taxe de séjour");
    // Le Gîte moves to Québec too, so no line in euros remains.
    QTest::newRow("pays d'un hébergement") << "pays" << QStringList{"CAD"} << QStringLiteral("Taxe sur l'hébergement");
    QTest::newRow("séjour changé d'hébergement") << "sejour" << QStringList{"EUR"} << QStringLiteral("Taxe de séjour");
    QTest::newRow("séjour non enregistré") << "brouillon" << QStringList{"EUR"} << QStringLiteral("Taxe de séjour");
    QTest::newRow("filtre") << "filtre" << QStringList{"CAD"} << QStringLiteral("Taxe sur l'hébergement");
}

// The page opened again after a change shows it, as a first opening would.
void TaxePageTest::pageRouverteSuitLesChangements()
{
    QFETCH(QString, changement);
    QFETCH(QStringList, devises);
    QFETCH(QString, nomTaxe);
    remplir();
    {
        // Opened and closed before the change, so that anything kept from this reading is out of
        // date when the next page is made.
        PageTaxeSejour avant(m_store->context(), *m_selection, 2026);
        QCOMPARE(avant.devises(), (QStringList{"EUR", "CAD"}));
    }
    if (changement == QLatin1String("pays")) {
        UserDefaults::standard().setString(QStringLiteral("pays_") + m_gite->giteID(), QStringLiteral("quebec"));
    } else if (changement == QLatin1String("sejour") || changement == QLatin1String("brouillon")) {
        // Both cases move the three stays to Le Gîte, which removes the dollars. "brouillon"
        // leaves the move unsaved, and the new page must show it all the same.
        for (Reservation* r : m_store->context().fetch<Reservation>())
            r->setGiteID(m_gite->giteID());
        if (changement == QLatin1String("sejour"))
            QVERIFY(m_store->context().save());
    } else if (changement == QLatin1String("filtre")) {
        m_selection->setSelectedID(m_chalet->giteID());
    }
    PageTaxeSejour apres(m_store->context(), *m_selection, 2026);
    QCOMPARE(apres.devises(), devises);
    QCOMPARE(apres.nomTaxe(), nomTaxe);
    if (changement == QLatin1String("brouillon")) {
        // The unsaved move is dropped, so Tremblay is back at Le Chalet. A page made now must find
        // both currencies again and not keep what was read from the draft.
        m_store->context().rollback();
        PageTaxeSejour annule(m_store->context(), *m_selection, 2026);
        QCOMPARE(annule.devises(), (QStringList{"EUR", "CAD"}));
    }
}

// Sixteen changes in four settings make 64 rows: with all accommodations or one selected, and with
// the page kept open or absent during the save.
void TaxePageTest::rapportApresUnEnregistrementCommeUneLectureComplete_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("filtre");
    QTest::addColumn<bool>("sansPage");
    // Saved with the page shown, or with no page: the next one reads then
    // only the stays changed.
    for (const auto& [filtre, sansPage] :
         {std::pair(false, false), std::pair(true, false), std::pair(false, true), std::pair(true, true)}) {
        // Added to the name of the change, so that the four settings of one change stay distinct
        // in the test output.
        const QByteArray suffixe = QByteArray(filtre ? " (un hébergement)" : "") + (sansPage ? " (sans page)" : "");
        const auto ligne = [&](const char* nom, const char* changement) {
            QTest::addRow("%s%s", nom, suffixe.constData()) << QString::fromLatin1(changement) << filtre << sansPage;
        };
        ligne("arrivée plus tard, à égalité avec une autre", "plus-tard");
        ligne("arrivée plus tôt, à égalité avec deux autres", "plus-tot");
        ligne("arrivée retirée", "sans-arrivee");
        ligne("arrivée donnée", "avec-arrivee");
        ligne("départ au mois suivant", "depart");
        ligne("deux séjours déplacés", "deux");
        ligne("deux séjours vers une même arrivée", "deux-egaux");
        ligne("annulé", "annule");
        ligne("taxe changée", "taxe");
        ligne("sans taxe", "sans-taxe");
        ligne("collectée par la plateforme", "plateforme");
        ligne("vers le Québec", "vers-quebec");
        ligne("le seul séjour au Québec vers la France", "vers-france");
        ligne("une note seulement", "note");
        ligne("un séjour ajouté", "ajoute");
        ligne("un séjour supprimé", "supprime");
    }
}

// After a save the page builds again only the lines of the stays it
// changed: the report is the one a pass over every stay gives.
void TaxePageTest::rapportApresUnEnregistrementCommeUneLectureComplete()
{
    QFETCH(QString, changement);
    QFETCH(bool, filtre);
    QFETCH(bool, sansPage);
    ObjectContext& context = m_store->context();
    // A, C and G arrive on 10 March, B and D on 30 March: lines built again must find their exact
    // place among equal arrivals. F is the one stay in Québec.
    Reservation* a = ajouter(m_gite, {2025, 3, 10}, {2025, 3, 14}, 8.8, QStringLiteral("A"));
    Reservation* b = ajouter(m_gite, {2025, 3, 30}, {2025, 4, 2}, 6, QStringLiteral("B"));
    ajouter(m_gite, {2025, 3, 10}, {2025, 3, 12}, 4, QStringLiteral("C"));
    Reservation* d = ajouter(m_gite, {2025, 3, 30}, {2025, 4, 3}, 8, QStringLiteral("D"));
    Reservation* sansDate = ajouter(m_gite, {2025, 5, 1}, {2025, 5, 3}, 3, QStringLiteral("E"));
    // E begins without an arrival, so that one of the changes can give it one.
    sansDate->setStartDate(QDateTime());
    Reservation* quebec = ajouter(m_chalet, {2024, 7, 1}, {2024, 7, 5}, 35, QStringLiteral("F"));
    ajouter(m_gite, {2025, 3, 10}, {2025, 3, 11}, 2, QStringLiteral("G"));
    QVERIFY(context.save());
    if (filtre)
        m_selection->setSelectedID(m_gite->giteID());
    // Made before the change, so that a report already exists when the save comes.
    auto page = std::make_unique<PageTaxeSejour>(context, *m_selection, 2025);
    // With no page during the save, catching up is left to the page made after it.
    if (sansPage)
        page.reset();

    if (changement == QLatin1String("plus-tard")) {
        a->setStartDate(QDate(2025, 3, 30).startOfDay());
    } else if (changement == QLatin1String("plus-tot")) {
        d->setStartDate(QDate(2025, 3, 10).startOfDay());
    } else if (changement == QLatin1String("sans-arrivee")) {
        b->setStartDate(QDateTime());
    } else if (changement == QLatin1String("avec-arrivee")) {
        // E leaves on 3 May, so with an arrival on 10 March it runs over March, April and May.
        sansDate->setStartDate(QDate(2025, 3, 10).startOfDay());
    } else if (changement == QLatin1String("depart")) {
        // A goes from four nights in March to 22 in March, 30 in April and 1 in May, so its single
        // line has to become three.
        a->setEndDate(QDate(2025, 5, 2).startOfDay());
    } else if (changement == QLatin1String("deux")) {
        a->setStartDate(QDate(2025, 3, 31).startOfDay());
        // From 28 June to 5 July: F, so far within July, now covers two months.
        quebec->setStartDate(QDate(2024, 6, 28).startOfDay());
    } else if (changement == QLatin1String("deux-egaux")) {
        // D is changed before B, the reverse of the order in which they were added. The tie must
        // still be settled as a complete reading settles it.
        d->setStartDate(QDate(2025, 3, 20).startOfDay());
        b->setStartDate(QDate(2025, 3, 20).startOfDay());
    } else if (changement == QLatin1String("annule")) {
        b->setStatus(QStringLiteral("Annulée"));
    } else if (changement == QLatin1String("taxe")) {
        d->setTaxeSejour(12.34);
    } else if (changement == QLatin1String("sans-taxe")) {
        a->setTaxeSejour(0);
    } else if (changement == QLatin1String("plateforme")) {
        b->setTaxeCollecteePlateforme(true);
    } else if (changement == QLatin1String("vers-quebec")) {
        // With the filter on Le Gîte, A leaves the report altogether; without it, A passes from
        // euros to dollars.
        a->setGiteID(m_chalet->giteID());
    } else if (changement == QLatin1String("vers-france")) {
        // The last stay in dollars goes, so CAD must disappear from the currencies. With the
        // filter, F enters the report instead of changing currency.
        quebec->setGiteID(m_gite->giteID());
    } else if (changement == QLatin1String("note")) {
        // No value compared below depends on the notes, so the lines must come out as they were.
        a->setNotes(QStringLiteral("Arrivée tardive"));
    } else if (changement == QLatin1String("ajoute")) {
        ajouter(m_gite, {2025, 3, 10}, {2025, 3, 13}, 5, QStringLiteral("H"));
    } else if (changement == QLatin1String("supprime")) {
        context.deleteObject(b);
    }
    // One save for whichever change was made. With the page open, this is the moment its report is
    // brought up to date.
    QVERIFY(context.save());
    if (!page)
        page = std::make_unique<PageTaxeSejour>(context, *m_selection, 2025);

    // The reference: all the stays, sorted by arrival, read in one pass with no earlier report to
    // start from.
    const taxesejourrapport::RapportTaxeSejour attendu(
        sortedByKey(context.fetch<Reservation>(), [](const Reservation& r) { return r.startInstant(); }),
        {m_gite, m_chalet}, m_selection->selectedID());
    const taxesejourrapport::RapportTaxeSejour& obtenu = page->rapport();
    QCOMPARE(obtenu.devises(), attendu.devises());
    for (const QString& devise : attendu.devises()) {
        QCOMPARE(obtenu.nomTaxe(devise), attendu.nomTaxe(devise));
        // Both spans look into reports that live until the end of the test, so nothing is copied.
        const std::span<const taxesejourlignes::LigneTaxeSéjour> o = obtenu.lignesDeLaDevise(devise);
        const std::span<const taxesejourlignes::LigneTaxeSéjour> e = attendu.lignesDeLaDevise(devise);
        // A failed comparison leaves the test, which lets the loop index both spans with the same
        // i.
        QCOMPARE(o.size(), e.size());
        for (size_t i = 0; i < o.size(); ++i) {
            // The names are distinct, so comparing them position by position also checks the order
            // among equal arrivals.
            QCOMPARE(o[i].reservation->guestName(), e[i].reservation->guestName());
            QCOMPARE(o[i].cleMois(), e[i].cleMois());
            QCOMPARE(o[i].nuits, e[i].nuits);
            QCOMPARE(o[i].nuitsSéjour, e[i].nuitsSéjour);
            QCOMPARE(o[i].adultes, e[i].adultes);
            QCOMPARE(o[i].montant, e[i].montant);
            QCOMPARE(o[i].collectéePlateforme, e[i].collectéePlateforme);
            QCOMPARE(o[i].pays, e[i].pays);
            QCOMPARE(o[i].bénéficiaire, e[i].bénéficiaire);
            QCOMPARE(o[i].chambres, e[i].chambres);
            QCOMPARE(o[i].prixNuitées, e[i].prixNuitées);
            QCOMPARE(o[i].arrivée, e[i].arrivée);
            QCOMPARE(o[i].départ, e[i].départ);
        }
    }
    // The table shown follows the new report.
    const taxesejourrapport::TableauTaxeSejour tableau(attendu.lignesAffichees(page->deviseActive(), 2025), 2025);
    QCOMPARE(page->tableau().total().sommes, tableau.total().sommes);
    // A stay over two months has two lines but counts once here, so this can go wrong even when
    // the sums agree.
    QCOMPARE(page->tableau().sejoursDistincts(), tableau.sejoursDistincts());
}

// A report updated after a save still follows every stay: a change made
// while no page is open, to a stay the update did not read, shows on the
// next page.
void TaxePageTest::pageRefaiteApresUneLecturePartielle()
{
    ObjectContext& context = m_store->context();
    Reservation* a = ajouter(m_gite, {2025, 3, 10}, {2025, 3, 14}, 8.8, QStringLiteral("A"));
    Reservation* b = ajouter(m_gite, {2025, 3, 20}, {2025, 3, 22}, 4, QStringLiteral("B"));
    QVERIFY(context.save());
    {
        PageTaxeSejour page(context, *m_selection, 2025);
        // Cancelled, the stay read again is read no further than its status.
        a->setStatus(QStringLiteral("Annulée"));
        QVERIFY(context.save());
        // The two taxes made 12.80; with A cancelled, B's 4.00 is what remains.
        QCOMPARE(page.tableau().total().sommes.taxe, 4.0);
    }
    // No page is open at this point, and B was not among the stays changed by the previous save.
    // If the next page relied on the report as it was last updated, it would still show 4.
    b->setTaxeSejour(6);
    QVERIFY(context.save());
    PageTaxeSejour apres(context, *m_selection, 2025);
    QCOMPARE(apres.tableau().total().sommes.taxe, 6.0);
}

// As the class with Q_OBJECT is defined here and not in a header, the moc output included below
// has to come after it.
TAVRONIK_TEST_MAIN_GUI(TaxePageTest)
#include "tst_reports_taxepage.moc"
