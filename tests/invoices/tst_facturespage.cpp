/*
 * Checks the seasonal invoices screen from its logic up to its widgets. Each test builds its own
 * Banc, which holds the store, the selection, the settings context and recorders for alerts,
 * panels and opened files. The earlier tests question the page object or the lignefacture text
 * functions directly. The later ones build a FacturesView over the same store and selection, then
 * click and type in it. Checks read either the visible result (rows, tabs, titles) or what the
 * bench recorded. The expectations take 2026 as the current year.
 */
#include "BancPageFactures.h"
#include "TestMain.h"

#include "invoices/FactureLigneDelegate.h"
#include "invoices/FacturesListModel.h"
#include "invoices/FacturesView.h"
#include "invoices/LigneFacture.h"
#include "invoices/NouvelleFactureView.h"
#include "ui/BoutonPied.h"
#include "ui/EtatVide.h"
#include "ui/YearTabButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

using Factures = QList<FactureSaisonniere>;

// Two accommodations, "A" (the first in the store) and "B"; invoices given
// as number, accommodation key ("A", "B", "" or any other id) and year.
struct Banc : BancPageFactures
{
    // The order of creation matters: tests count on "A" being in the store before "B". The two
    // names differ in accents and article, so a title or file name tells which one was used.
    Banc()
    {
        a = gite(QStringLiteral("Gîte du Lac"));
        b = gite(QStringLiteral("La Bergerie"), QStringLiteral("suisse"), false, 1);
    }

    // Only the exact keys "A" and "B" are translated. Anything else comes back as given, so ""
    // makes an invoice without accommodation and "X-9" one whose id matches nothing stored.
    QString id(const QString& cle) const
    {
        if (cle == QLatin1String("A"))
            return a->giteID();
        if (cle == QLatin1String("B"))
            return b->giteID();
        return cle;
    }

    // "2026-001:A:2026" items.
    void remplir(const QStringList& items)
    {
        Factures liste;
        for (const QString& item : items) {
            // Empty parts are kept by split, so "2026-001::2026" gives "2026-001", "" and "2026".
            // An item needs both colons, since p[2] is read without a check.
            const QStringList p = item.split(QLatin1Char(':'));
            // The day is 15 June for every item: far from New Year, it stays in the given year
            // whatever the local UTC offset.
            liste.append(emise(p[0], id(p[1]), QDate(p[2].toInt(), 6, 15)));
        }
        // Added in one call, in the order given; the row checks rely on the store keeping that
        // order.
        ajouter(liste);
    }

    // Set by the constructor and not reset when a test deletes the accommodation, so a test must
    // not read through the pointer after that.
    Settings* a = nullptr;
    Settings* b = nullptr;
};

// Joins text and selected state, so one comparison covers the order of the tabs, their labels and
// which one is selected: {"Toutes", "2026*"} means 2026 is selected.
QStringList libelles(const QList<YearTabButton*>& onglets)
{
    QStringList result;
    for (const YearTabButton* o : onglets)
        result.append(o->text() + (o->isSelected() ? QStringLiteral("*") : QString()));
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data first to
// get the rows of the test with the same name. Q_OBJECT in a .cpp file is why the .moc file is
// included at the end.
class FacturesPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void anneesEtFiltres_data();
    void anneesEtFiltres();
    void giteDesLignes();
    void giteSupprime();
    void suitLeMagasin();
    void apresEnregistrement();
    void lignes_data();
    void lignes();
    void pageVide();
    void ongletsEtListe();
    void boutonsDesLignes();
    void formulairesDeLaPage();
};

// Values in a row must follow the order and the exact types of the columns, which is why empty
// lists are written as QList<int>() and QStringList(). The two row columns are the numbers shown
// under the default year, then under all years.
void FacturesPageTest::anneesEtFiltres_data()
{
    QTest::addColumn<QStringList>("factures");
    QTest::addColumn<QString>("selection"); // accommodation key, or "__all__"
    QTest::addColumn<QList<int>>("annees");
    QTest::addColumn<int>("anneeParDefaut");
    QTest::addColumn<QStringList>("lignesAnnee");
    QTest::addColumn<QStringList>("lignesToutes");

    // The list of years is empty here while a default year is still expected, so the default can't
    // simply be the first entry of that list.
    QTest::newRow("empty store: the current year")
        << QStringList() << GiteSelection::kTous << QList<int>() << 2026 << QStringList() << QStringList();
    QTest::newRow("2024 and 2026: newest year first, 2026 chosen, store order kept")
        << QStringList{"2024-002:A:2024", "2026-001:A:2026", "2024-001:B:2024", "2026-002:B:2026"}
        << GiteSelection::kTous << QList<int>{2026, 2024} << 2026 << QStringList{"2026-001", "2026-002"}
        << QStringList{"2024-002", "2026-001", "2024-001", "2026-002"};
    QTest::newRow("another accommodation's invoices only: years kept, no row")
        << QStringList{"2026-001:B:2026"} << QStringLiteral("A") << QList<int>{2026} << 2026 << QStringList()
        << QStringList();
    // Years come from the whole store, not from the selected accommodation. "A" has only 2024, yet
    // the default is 2026 because of "B", so no row shows until the year filter is lifted.
    QTest::newRow("the chosen accommodation's 2024 under the other's 2026")
        << QStringList{"2024-001:A:2024", "2026-001:B:2026"} << QStringLiteral("A") << QList<int>{2026, 2024} << 2026
        << QStringList() << QStringList{"2024-001"};
    // The selection is matched with the id on the invoice; no stored accommodation is needed for
    // "X-9" to find its row.
    QTest::newRow("an id of no stored accommodation keeps its invoices")
        << QStringList{"2026-001:X-9:2026", "2026-002:A:2026"} << QStringLiteral("X-9") << QList<int>{2026} << 2026
        << QStringList{"2026-001"} << QStringList{"2026-001"};
    QTest::newRow("no accommodation: only under all")
        << QStringList{"2026-001::2026", "2026-002:A:2026"} << QStringLiteral("A") << QList<int>{2026} << 2026
        << QStringList{"2026-002"} << QStringList{"2026-002"};
}

void FacturesPageTest::anneesEtFiltres()
{
    QFETCH(QStringList, factures);
    QFETCH(QString, selection);
    QFETCH(QList<int>, annees);
    QFETCH(int, anneeParDefaut);
    QFETCH(QStringList, lignesAnnee);
    QFETCH(QStringList, lignesToutes);
    Banc b;
    b.remplir(factures);
    b.selection->setSelectedID(selection == GiteSelection::kTous ? selection : b.id(selection));
    PageFactures& page = b.page();
    QCOMPARE(page.anneesDisponibles(), annees);
    // No year is set until choisirAnneeParDefaut is called; an empty optional stands for all
    // years.
    QVERIFY(!page.selectedYear());
    page.choisirAnneeParDefaut();
    QCOMPARE(page.selectedYear(), std::optional<int>(anneeParDefaut));
    QCOMPARE(b.numeros(), lignesAnnee);
    page.choisirAnnee(std::nullopt);
    QCOMPARE(b.numeros(), lignesToutes);
    // "Toutes" is replaced by the latest year the next time the page shows;
    // a year chosen stays.
    page.choisirAnneeParDefaut();
    QCOMPARE(page.selectedYear(), std::optional<int>(anneeParDefaut));
    // 1999 is in no row's list of years. It is accepted all the same and survives the next call,
    // which shows that the default only fills an empty choice.
    page.choisirAnnee(1999);
    page.choisirAnneeParDefaut();
    QCOMPARE(page.selectedYear(), std::optional<int>(1999));
}

void FacturesPageTest::giteDesLignes()
{
    Banc b;
    b.remplir({"1:B:2026", "2::2026", "3:X-9:2026"});
    PageFactures& page = b.page();
    // Neither a year nor an accommodation is chosen, so the three invoices come back in store
    // order. The list is a copy, so f[0] still carries the id of "B" after the deletion below.
    const Factures f = page.facturesFiltrees();
    QCOMPARE(page.giteDeFacture(f[0]), b.b);
    // No match: no accommodation, never another one's name.
    QCOMPARE(page.giteDeFacture(f[1]), nullptr);
    QCOMPARE(page.giteDeFacture(f[2]), nullptr);
    // The issuer data need the invoice's own accommodation.
    QVERIFY(page.infosBailleur(f[0]));
    QCOMPARE(page.infosBailleur(f[0])->nomBien, QStringLiteral("La Bergerie"));
    QVERIFY(!page.infosBailleur(f[1]));
    QVERIFY(!page.infosBailleur(f[2]));
    // Deleted since the last redraw: no issuer data either.
    b.context().deleteObject(b.b);
    // Nothing asks the page to refresh between this save and the lookups, so they have to reflect
    // the store as it is now.
    QVERIFY(b.context().save());
    QVERIFY(!page.infosBailleur(f[0]));
    QCOMPARE(page.giteDeFacture(f[0]), nullptr);
}

void FacturesPageTest::giteSupprime()
{
    Banc b;
    b.remplir({"1:B:2026", "2:X-9:2026"});
    // The two countries differ on purpose of the check: "$CA" can only come from the
    // accommodation's own key and "CHF" from the default one. The test never removes the first
    // key, so after the deletion a lookup by the invoice's id alone would still give "$CA".
    UserDefaults::standard().setString(QStringLiteral("pays_") + b.b->giteID(), QStringLiteral("quebec"));
    UserDefaults::standard().setString(QStringLiteral("pays_default"), QStringLiteral("suisse"));
    PageFactures& page = b.page();
    const Factures f = page.facturesFiltrees();
    // Looks the accommodation up again at each call, so the same invoice can give another currency
    // once "B" is deleted.
    const auto montant = [&](const FactureSaisonniere& facture) {
        return lignefacture::texteMontant(facture, page.giteDeFacture(facture));
    };
    QVERIFY(montant(f[0]).endsWith(QStringLiteral("$CA")));
    QCOMPARE(lignefacture::texteGite(page.giteDeFacture(f[0])), QStringLiteral("La Bergerie"));
    // Deleted: the badge names no other accommodation, and the amount takes
    // the currency of the default settings, as an unknown accommodation does.
    b.context().deleteObject(b.b);
    QVERIFY(b.context().save());
    for (const FactureSaisonniere& facture : f) {
        QCOMPARE(lignefacture::texteGite(page.giteDeFacture(facture)), QStringLiteral("Hébergement"));
        QVERIFY2(montant(facture).endsWith(QStringLiteral("CHF")), qPrintable(montant(facture)));
    }
}

void FacturesPageTest::suitLeMagasin()
{
    Banc b;
    // Taken while the store is still empty: everything checked below has to reach the page through
    // later changes.
    PageFactures& page = b.page();
    b.remplir({"2025-001:A:2025"});
    QCOMPARE(page.anneesDisponibles(), QList<int>{2025});
    QCOMPARE(b.numeros(), QStringList{"2025-001"});
    b.selection->setSelectedID(b.b->giteID());
    QVERIFY(b.numeros().isEmpty());
    QVERIFY(b.factures->remove(b.factures->factures().first()));
    QVERIFY(page.anneesDisponibles().isEmpty());
    // The header follows the selection and the accommodations.
    QCOMPARE(page.titreHébergement(), QStringLiteral("LA BERGERIE"));
    b.selection->setSelectedID(GiteSelection::kTous);
    QCOMPARE(page.titreHébergement(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    // The selection stays on all accommodations. With a single one left, the title becomes its
    // name instead of the general one.
    b.context().deleteObject(b.b);
    QVERIFY(b.context().save());
    QCOMPARE(page.titreHébergement(), QStringLiteral("GÎTE DU LAC"));
}

void FacturesPageTest::apresEnregistrement()
{
    Banc b;
    b.remplir({"2026-001:A:2026", "2026-002:A:2026"});
    PageFactures& page = b.page();
    page.choisirAnneeParDefaut();
    // Its issue date moved to 2025: the tab of 2025, the row in its place.
    FactureSaisonniere f = page.ligne(1);
    // Built in local time, then converted. At UTC-5 the stored value reads 04:30 on 1 January
    // 2026, yet 2025 is expected below, so the year has to be taken in local time.
    f.dateEmission = QDateTime(QDate(2025, 12, 31), QTime(23, 30)).toUTC();
    QVERIFY(page.apresEnregistrement(f, PageFactures::Operation::modification));
    QCOMPARE(page.selectedYear(), std::optional<int>(2025));
    // The tab of 2025 holds only the moved invoice; its place among the others shows only with all
    // years. The extra parentheses keep the macro from splitting its argument at the comma inside
    // the braces.
    page.choisirAnnee(std::nullopt);
    QCOMPARE(b.numeros(), (QStringList{"2026-001", "2026-002"}));
    QCOMPARE(page.ligne(1).dateEmission, f.dateEmission);

    // A new one goes first; the store refusing it says so and keeps the year.
    QVERIFY(
        page.apresEnregistrement(BancPageFactures::emise(QStringLiteral("2024-001"), b.a->giteID(), QDate(2024, 2, 1)),
                                 PageFactures::Operation::ajout));
    QCOMPARE(page.selectedYear(), std::optional<int>(2024));
    QCOMPARE(page.ligne(0).numero, QStringLiteral("2024-001"));
    // From here on the store can't write, so the next addition has to fail.
    b.retirerDossier();
    QVERIFY(
        !page.apresEnregistrement(BancPageFactures::emise(QStringLiteral("2023-001"), b.a->giteID(), QDate(2023, 2, 1)),
                                  PageFactures::Operation::ajout));
    QCOMPARE(page.selectedYear(), std::optional<int>(2024));
    // A single alert for the whole test, which also shows that the two successful saves raised
    // none.
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    // Two at the start plus the accepted 2024-001; the refused 2023-001 must not linger in memory.
    QCOMPARE(b.factures->factures().size(), 3);
}

void FacturesPageTest::lignes_data()
{
    QTest::addColumn<QString>("pays");   // stored for the invoice's trimmed key
    QTest::addColumn<QString>("giteID"); // "A": the stored accommodation
    QTest::addColumn<bool>("payee");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("statut");
    QTest::addColumn<bool>("mail");
    // Amounts use two different no-break spaces: the narrow one between thousands, the ordinary
    // one before the currency. With plain spaces in the expected text, the comparison would fail
    // although it looks the same on screen.
    const QString nb = QStringLiteral("\u202f");
    const QString nbsp = QStringLiteral("\u00a0");
    const QString montant = QStringLiteral("1") + nb + QStringLiteral("234,50") + nbsp;
    const QString payee = QStringLiteral("Payée");
    const QString attente = QStringLiteral("En attente");
    QTest::newRow("France, paid") << QStringLiteral("france") << QStringLiteral("A") << true << QStringLiteral("a@b.fr")
                                  << montant + QStringLiteral("€") << payee << true;
    QTest::newRow("Switzerland, pending, no address")
        << QStringLiteral("suisse") << QStringLiteral("A") << false << QString() << montant + QStringLiteral("CHF")
        << attente << false;
    // The id on the invoice keeps its space and tab while the country is stored under the trimmed
    // id, so the lookup has to trim. The address isn't trimmed: three spaces still make "Mail"
    // available, unlike an empty string.
    QTest::newRow("Québec, spaces around the id, an address of spaces")
        << QStringLiteral("quebec") << QStringLiteral(" A\t") << false << QStringLiteral("   ")
        << montant + QStringLiteral("$CA") << attente << true;
    QTest::newRow("no id: the country of default")
        << QStringLiteral("quebec") << QString() << true << QStringLiteral("x@y.ca") << montant + QStringLiteral("$CA")
        << payee << true;
}

void FacturesPageTest::lignes()
{
    QFETCH(QString, pays);
    QFETCH(QString, giteID);
    QFETCH(bool, payee);
    QFETCH(QString, email);
    Banc b;
    // Works on a copy because replace changes the string in place. " A\t" becomes the stored id
    // with the same space and tab around it.
    const QString id = QString(giteID).replace(QLatin1String("A"), b.a->giteID());
    const QString cle = id.trimmed().isEmpty() ? QStringLiteral("default") : id.trimmed();
    UserDefaults::standard().setString(QStringLiteral("pays_") + cle, pays);
    FactureSaisonniere f = BancPageFactures::emise(QStringLiteral("7"), id, QDate(2026, 1, 1), email);
    f.montant = 1234.5;
    f.estPayee = payee;
    // QTEST compares with the column named in its second argument for the current row, which is
    // why montant, statut and mail aren't fetched above.
    QTEST(lignefacture::texteMontant(f, id.isEmpty() ? nullptr : b.a), "montant");
    QTEST(lignefacture::texteStatut(f), "statut");
    QCOMPARE(lignefacture::fondStatut(f).couleur,
             Palette::systeme(payee ? CouleurSysteme::vert : CouleurSysteme::orange));
    QTEST(lignefacture::mailDisponible(f), "mail");
    QCOMPARE(lignefacture::texteNumero(f), QStringLiteral("N° 7"));
    // The badge: the accommodation's name and colour, else "Hébergement" on orange.
    QCOMPARE(lignefacture::texteGite(b.a), QStringLiteral("Gîte du Lac"));
    QCOMPARE(lignefacture::fondGite(b.a), (lignefacture::Teinte{b.a->couleurGite(), 0.18}));
    QCOMPARE(lignefacture::texteGite(nullptr), QStringLiteral("Hébergement"));
    QCOMPARE(lignefacture::fondGite(nullptr), (lignefacture::Teinte{Palette::systeme(CouleurSysteme::orange), 0.18}));
}

void FacturesPageTest::pageVide()
{
    Banc b;
    b.remplir({"2026-001:B:2026"});
    b.selection->setSelectedID(b.a->giteID());
    // The view works on objects held by the bench, so it is declared after the bench and destroyed
    // before it.
    FacturesView vue(b.context(), *b.selection, UserDefaults::standard(), *b.factures);
    vue.resize(1000, 800);
    // Needed for the isVisible checks: a child widget counts as visible only when its window is
    // shown.
    vue.show();
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("GÎTE DU LAC"));
    QVERIFY(vue.afficheEtatVide());
    QCOMPARE(vue.etatVide()->titre()->text(), QStringLiteral("Aucune facture émise"));
    QVERIFY(vue.etatVide()->bouton());
    QCOMPARE(vue.etatVide()->bouton()->text(), QStringLiteral("Créer la première facture"));
    QVERIFY(vue.barreOnglets()->isVisible());
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2026*"}));
    // The column hangs under the divider (16 under it, then its own 60), not
    // in the middle of the height left.
    QFrame* divider = nullptr;
    // QLabel is a QFrame too, and nested widgets may have lines of their own; the direct-children
    // option and the shape test narrow the search to the page's divider.
    for (QFrame* f : vue.findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
        if (f->frameShape() == QFrame::HLine)
            divider = f;
    }
    QVERIFY(divider);
    // Lets pending layout events run before positions are measured.
    QTest::qWait(20);
    const int sousLeTrait = divider->mapTo(&vue, QPoint(0, divider->height())).y();
    QCOMPARE(vue.etatVide()->symbole()->mapTo(&vue, QPoint(0, 0)).y() - sousLeTrait, 16 + 60);
    QCOMPARE(vue.etatVide()->width(), vue.width());
    // Without any invoice, no tab at all.
    QVERIFY(b.factures->setFactures({}));
    QVERIFY(!vue.barreOnglets()->isVisible());
    QVERIFY(vue.afficheEtatVide());
}

void FacturesPageTest::ongletsEtListe()
{
    Banc b;
    b.remplir({"2026-001:A:2026", "2024-001:B:2024", "2026-002:B:2026"});
    FacturesView vue(b.context(), *b.selection, UserDefaults::standard(), *b.factures);
    vue.resize(1000, 800);
    vue.show();
    QCOMPARE(vue.boutonNouvelleFacture()->text(), QStringLiteral("Nouvelle facture"));
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2026*", "2024"}));
    QVERIFY(!vue.afficheEtatVide());
    QCOMPARE(vue.modele()->rowCount(), 2);
    // Every row is drawn only when in view, all of the same height.
    QVERIFY(vue.liste()->uniformItemSizes());
    // Row 1 starts exactly one row height down, so there is no gap between rows.
    QCOMPARE(vue.liste()->visualRect(vue.modele()->index(1)).top(), FactureLigneDelegate::hauteurLigne());
    // The card ends with its last row.
    QCOMPARE(vue.carteListe()->height(), 2 * FactureLigneDelegate::hauteurLigne() + 16);

    // The tabs are asked for again before each click, so no button pointer is kept across a change
    // of year.
    QTest::mouseClick(vue.onglets()[2], Qt::LeftButton);
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2026", "2024*"}));
    QCOMPARE(vue.modele()->rowCount(), 1);
    QCOMPARE(vue.modele()->data(vue.modele()->index(0)).toString(), QStringLiteral("N° 2024-001"));
    QTest::mouseClick(vue.onglets()[0], Qt::LeftButton);
    QCOMPARE(vue.modele()->rowCount(), 3);
}

void FacturesPageTest::boutonsDesLignes()
{
    Banc b;
    b.remplir({"2026-001:A:2026"});
    // Dated 2026 like the other invoice, so both rows are under the default tab.
    const FactureSaisonniere sansMail =
        BancPageFactures::emise(QStringLiteral("2026-002"), b.a->giteID(), QDate(2026, 5, 1), QString());
    QVERIFY(b.factures->add(sansMail));
    FacturesView vue(b.context(), *b.selection, UserDefaults::standard(), *b.factures);
    vue.resize(1100, 800);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QListView* liste = vue.liste();
    // Finds the click point with the delegate's own layout function, so it follows any change of
    // the row's design. visualRect is in viewport coordinates, hence the events go to the viewport
    // and not to the list.
    auto clic = [&](int ligne, QRectF FactureLigneDelegate::Disposition::*zone, bool double_ = false) {
        const QRect rect = liste->visualRect(vue.modele()->index(ligne));
        const QPoint point = (FactureLigneDelegate::disposer(rect).*zone).center().toPoint();
        if (double_)
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, point);
        else
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    };
    using D = FactureLigneDelegate::Disposition;
    // Row 0 is the invoice added last, without address: "Mail" does nothing.
    clic(0, &D::mail);
    QVERIFY(b.alertes.alertsShown.isEmpty());
    QVERIFY(b.bureau.opened.isEmpty());
    clic(0, &D::pdf);
    QCOMPARE(b.bureau.opened,
             QStringList{BancPageFactures::dossierParDefaut() + QStringLiteral("/Facture-Gite-du-Lac_2026-002.pdf")});
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown[0].title, QStringLiteral("Confirmation"));
    clic(1, &D::html);
    QCOMPARE(b.panneaux.saveRequests.size(), 1);
    QCOMPARE(b.panneaux.saveRequests[0].proposedName, QStringLiteral("Facture-Gite-du-Lac_2026-001.html"));
    // A double click on the free area previews it, once.
    clic(1, &D::identite, true);
    // One file from the PDF button and one from the preview. A double click also sends ordinary
    // presses and releases, which must not open the file again.
    QCOMPARE(b.bureau.opened.size(), 2);
    QVERIFY(b.bureau.opened[1].endsWith(QStringLiteral("/Facture-Gite-du-Lac_2026-001.pdf")));
    // The bin asks first; "Supprimer" removes it.
    b.alertes.choices = {1};
    clic(1, &D::supprimer);
    QCOMPARE(b.alertes.alertsShown.last().title, QStringLiteral("Supprimer cette facture ?"));
    QCOMPARE(b.alertes.alertsShown.last().text,
             QStringLiteral("La facture N° 2026-001 sera définitivement supprimée."));
    QCOMPARE(vue.modele()->rowCount(), 1);
}

void FacturesPageTest::formulairesDeLaPage()
{
    Banc b;
    b.remplir({"2026-001:A:2026"});
    FacturesView vue(b.context(), *b.selection, UserDefaults::standard(), *b.factures);
    vue.resize(1100, 800);
    vue.show();
    // The form is a window of its own, so it is looked for among the top-level widgets. Events are
    // processed first, and a form that is closed but not yet destroyed is passed over because it
    // is no longer visible.
    const auto formulaire = []() -> NouvelleFactureView* {
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<NouvelleFactureView*>(w); f && f->isVisible())
                return f;
        }
        return nullptr;
    };

    // The header's button: a blank invoice; its save adds it first and
    // shows its year.
    QTest::mouseClick(vue.boutonNouvelleFacture(), Qt::LeftButton);
    NouvelleFactureView* nouvelle = formulaire();
    QVERIFY(nouvelle);
    QCOMPARE(nouvelle->titre()->text(), QStringLiteral("Nouvelle facture"));
    QTest::keyClicks(nouvelle->champNom(), "Paul Girard");
    QTest::keyClicks(nouvelle->champMontant(), "500");
    const int lac = nouvelle->choixGite()->findText(QStringLiteral("Gîte du Lac"));
    nouvelle->choixGite()->setCurrentIndex(lac);
    // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user; the
    // test emits it to act as one.
    Q_EMIT nouvelle->choixGite()->activated(lac);
    nouvelle->champDateEmission()->setDate(QDate(2025, 11, 3));
    // A click on a disabled button does nothing, so this check makes a form left incomplete fail
    // here and not later on.
    QVERIFY(nouvelle->boutonEnregistrer()->isEnabled());
    QTest::mouseClick(nouvelle->boutonEnregistrer(), Qt::LeftButton);
    QTRY_VERIFY(!formulaire());
    QCOMPARE(b.factures->factures().size(), 2);
    QCOMPARE(b.factures->factures().first().nomVoyageur, QStringLiteral("Paul Girard"));
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2026", "2025*"}));

    // A row's pencil: the invoice in the form; its save puts it in place.
    vue.editer(b.factures->factures().last());
    NouvelleFactureView* edition = formulaire();
    QVERIFY(edition);
    QCOMPARE(edition->titre()->text(), QStringLiteral("Modifier la facture"));
    QCOMPARE(edition->champNumero()->text(), QStringLiteral("2026-001"));
    // Selects the name already there so that the typed one replaces it.
    edition->champNom()->selectAll();
    QTest::keyClicks(edition->champNom(), "Jeanne Roux");
    QTest::mouseClick(edition->boutonEnregistrer(), Qt::LeftButton);
    QTRY_VERIFY(!formulaire());
    QCOMPARE(b.factures->factures().size(), 2);
    QCOMPARE(b.factures->factures().last().nomVoyageur, QStringLiteral("Jeanne Roux"));
    // The edited invoice is dated 2026, so the selected tab goes back from 2025 to 2026.
    QCOMPARE(libelles(vue.onglets()), (QStringList{"Toutes", "2026*", "2025"}));
}

TAVRONIK_TEST_MAIN_GUI(FacturesPageTest)
#include "tst_facturespage.moc"
