/*
 * Drives the documents page as a user would, against a temporary folder on disk, then checks both
 * what the page shows and what the disk holds. A test builds its folder and records first and the
 * view after them, so the view reads a finished state and is destroyed before the data it refers
 * to. Helpers turn rows into rectangles and file paths into drop events, so clicks and drops go
 * through Qt's event delivery. The recording presenters are never handed to the view: being alive
 * while the action runs is enough for them to catch alerts and opened files.
 */
#include "ArbreDocuments.h"
#include "PageHelpers.h"
#include "RecordingAlertPresenter.h"
#include "RecordingDesktopFiles.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "app/Pages.h"
#include "documents/DocumentRowDelegate.h"
#include "documents/DocumentTabButton.h"
#include "documents/DocumentsListModel.h"
#include "documents/DocumentsView.h"
#include "ui/EtatVide.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

// Keeps the order of the tabs, so one comparison checks labels, order and count together.
QStringList libelles(const QList<DocumentTabButton*>& onglets)
{
    QStringList resultat;
    for (const DocumentTabButton* o : onglets)
        resultat.append(o->text());
    return resultat;
}

// Drops the files on a widget as a drag from another program would.
void deposer(QWidget* cible, const QStringList& chemins)
{
    // The two events only point at this object and do not own it, so it must live until the drop
    // has been handled and is deleted here afterwards.
    auto* donnees = new QMimeData;
    QList<QUrl> urls;
    for (const QString& c : chemins)
        urls.append(QUrl::fromLocalFile(c));
    donnees->setUrls(urls);
    const QPoint centre = cible->rect().center();
    // A target has to accept the enter before a drop makes sense, so this acceptance is checked
    // first. A failed check returns from this helper alone; the calling test goes on, marked as
    // failed.
    QDragEnterEvent entree(centre, Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &entree);
    QVERIFY(entree.isAccepted());
    QDropEvent depot(QPointF(centre), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &depot);
    QVERIFY(depot.isAccepted());
    delete donnees;
    // Runs work the drop may have queued, because a caller checks the model straight after this
    // returns.
    QCoreApplication::processEvents();
}

// In viewport coordinates, which is why the clicks below are sent to the viewport and not to the
// list itself. The page must have been laid out first.
QRect rectLigne(DocumentsView& vue, int ligne)
{
    return vue.liste()->visualRect(vue.modele()->index(ligne));
}

} // namespace

// The documents page on a real temporary data folder, offscreen.
class DocumentsViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test, so a selection or preference stored by one case cannot
    // change the next.
    void init() { testsupport::clearStandardDefaults(); }

    void pageDeLaFenetre();
    void dossierIntrouvable();
    void videSelonLeFiltre();
    void listeOngletsEtSection();
    void ongletChoisi();
    void depotSurLaPageEtSurUnOnglet();
    void boutonsDeLaLigne();
    void menuDAttribution();
    void glisserVersLExterieur();
    void cinqMilleFichiers();
};

void DocumentsViewTest::pageDeLaFenetre()
{
    // Declared before the page, so the context and selection behind the environment outlive it.
    ArbreDocuments arbre;
    const EnvironnementPage e{arbre.context(), *arbre.selection, UserDefaults::standard()};
    std::unique_ptr<QWidget> page(pages::fabriquePage(SidebarItem::documents)(e));
    QVERIFY(qobject_cast<DocumentsView*>(page.get()));
}

void DocumentsViewTest::dossierIntrouvable()
{
    // This store lives in memory and has no file on disk, so there is no place beside it for a
    // documents folder.
    std::unique_ptr<TavroPersistence> memoire = TavroPersistence::ouvrirFichier(QStringLiteral(":memory:"));
    GiteSelection selection(UserDefaults::standard(), GiteSelection::kTous);
    DocumentsView vue(memoire->viewContext(), selection);
    testsupport::montrerPage(vue);
    // The cases of this class meet three states: 0 without a folder, 1 with a folder but no
    // document to list, 2 with rows.
    QCOMPARE(vue.etat(), 0);
    QVERIFY(vue.barreDossier()->isHidden());
    QVERIFY(vue.onglets().isEmpty());
    QCOMPARE(vue.libelleHebergement()->text(), u"TOUS LES HÉBERGEMENTS");
}

void DocumentsViewTest::videSelonLeFiltre()
{
    ArbreDocuments arbre;
    {
        // The inner block destroys this view before an accommodation is added, so the second
        // message comes from a view built on the new data and not from a refresh.
        DocumentsView vue(arbre.context(), *arbre.selection);
        QCOMPARE(vue.etat(), 1);
        QCOMPARE(vue.etatVide()->titre()->text(), u"Aucun document dans cette catégorie");
    }
    arbre.gite(QStringLiteral("Abri"));
    DocumentsView vue(arbre.context(), *arbre.selection);
    QCOMPARE(vue.etatVide()->titre()->text(), u"Aucun document pour cet hébergement dans cette catégorie");
    QCOMPARE(vue.etatVide()->texte()->text(), u"Importez des fichiers ou glissez-les ici.");
}

void DocumentsViewTest::listeOngletsEtSection()
{
    ArbreDocuments arbre;
    arbre.gite(QStringLiteral("Abri"));
    // Nothing attributes these files by hand: the first is listed above the band although no
    // attribution was recorded, and its name holds the accommodation's name. b.png is made before
    // a.docx so that the expected order cannot come from creation order.
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Contrats/Contrat_Abri.pdf"));
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/b.png"));
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/a.docx"));
    DocumentsView vue(arbre.context(), *arbre.selection);
    testsupport::montrerPage(vue);
    QCOMPARE(vue.etat(), 2);
    QCOMPARE(vue.libelleHebergement()->text(), u"ABRI");
    QVERIFY(vue.barreDossier()->isVisible());
    QCOMPARE(vue.barreDossier()->findChildren<QLabel*>().last()->text(), arbre.documents());
    // Six tabs although files were added under two categories only: a category without files keeps
    // its tab.
    QCOMPARE(libelles(vue.onglets()),
             (QStringList{"Tous", "Autres", "Contrats", "Courriers", "Factures PDF", "Photos"}));
    QVERIFY(vue.onglets().first()->isSelected());
    QCOMPARE(testsupport::lignesDuModele(*vue.modele()),
             (QStringList{"Contrat_Abri.pdf", "Non attribués à un hébergement (2)", "a.docx", "b.png"}));
    QVERIFY(vue.modele()->estEntete(1));
    // Every row within the card, the band taller than one line.
    QVERIFY(rectLigne(vue, 1).height() > rectLigne(vue, 0).height() / 2);
    // QRect::bottom() is top plus height minus one, hence the + 1. The list ends exactly under row
    // 3, leaving neither a blank strip nor a hidden row.
    QCOMPARE(vue.liste()->height(), rectLigne(vue, 3).bottom() + 1);
}

void DocumentsViewTest::ongletChoisi()
{
    ArbreDocuments arbre;
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Contrats/Bail.pdf"));
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/Note.pdf"));
    DocumentsView vue(arbre.context(), *arbre.selection);
    testsupport::montrerPage(vue);
    // Index 2 is "Contrats", after "Tous" and "Autres".
    QTest::mouseClick(vue.onglets().at(2), Qt::LeftButton);
    // Polled, with onglets() asked again at each try, so the check does not rest on a tab pointer
    // taken before the click.
    QTRY_VERIFY(vue.onglets().size() == 6 && vue.onglets().at(2)->isSelected());
    QCOMPARE(testsupport::lignesDuModele(*vue.modele()), QStringList{"Bail.pdf"});
}

void DocumentsViewTest::depotSurLaPageEtSurUnOnglet()
{
    ArbreDocuments arbre;
    const QString photo = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Photo.png"));
    DocumentsView vue(arbre.context(), *arbre.selection);
    testsupport::montrerPage(vue);
    // Dropped on the page and not on a tab, with "Tous" as the starting filter, the file is copied
    // into "Autres".
    deposer(&vue, {photo});
    QVERIFY(!vue.isTargeted());
    QVERIFY(QFileInfo::exists(photo));
    QVERIFY(QFileInfo::exists(arbre.documents() + QStringLiteral("/Autres/Photo.png")));
    QCOMPARE(testsupport::lignesDuModele(*vue.modele()), QStringList{"Photo.png"});

    // A row dropped on the tab "Photos" moves there.
    DocumentTabButton* photos = vue.onglets().last();
    // Taken after the first drop, and its label checked, so a changed tab order fails here and not
    // as a file in the wrong folder.
    QCOMPARE(photos->text(), u"Photos");
    // The source already lies in the documents folder, so this drop moves it: the old path must be
    // gone, unlike the copy made from outside.
    deposer(photos, {arbre.documents() + QStringLiteral("/Autres/Photo.png")});
    QTRY_VERIFY(QFileInfo::exists(arbre.documents() + QStringLiteral("/Photos/Photo.png")));
    QVERIFY(!QFileInfo::exists(arbre.documents() + QStringLiteral("/Autres/Photo.png")));
    QCOMPARE(vue.onglets().size(), 6);

    // From another program onto a tab: copied, the original left in place;
    // what the page does not list is left out, told in one alert.
    RecordingAlertPresenter alertes;
    const QString lettre = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/Lettre.pdf"));
    const QString texte = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/notes.txt"));
    const QString script = ArbreDocuments::fichier(arbre.dehors() + QStringLiteral("/script.sh"));
    DocumentTabButton* courriers = vue.onglets().at(3);
    QCOMPARE(courriers->text(), u"Courriers");
    deposer(courriers, {lettre, texte, script});
    // Three files dropped, two refused, one alert: the refusals are gathered and not told one by
    // one.
    QTRY_COMPARE(alertes.alertsShown.size(), 1);
    QVERIFY(QFileInfo::exists(lettre));
    QVERIFY(QFileInfo::exists(arbre.documents() + QStringLiteral("/Courriers/Lettre.pdf")));
    // The exact listing also proves that neither refused file was copied under any name.
    QCOMPARE(QDir(arbre.documents() + QStringLiteral("/Courriers")).entryList(QDir::Files), QStringList{"Lettre.pdf"});
    QCOMPARE(alertes.alertsShown.first().title, u"Dépôt incomplet");
    QVERIFY(alertes.alertsShown.first().text.contains(u"« notes.txt »"));
    QVERIFY(alertes.alertsShown.first().text.contains(u"« script.sh »"));
}

void DocumentsViewTest::boutonsDeLaLigne()
{
    ArbreDocuments arbre;
    const QString bail = ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Contrats/Bail.pdf"));
    RecordingDesktopFiles bureau;
    RecordingAlertPresenter alertes;
    DocumentsView vue(arbre.context(), *arbre.selection);
    testsupport::montrerPage(vue);
    const QRect ligne = rectLigne(vue, 0);
    // No accommodation: no menu, the two buttons only.
    QVERIFY(vue.delegue()->rectMenu(ligne).isEmpty());
    // The button rectangles are computed from the row's rectangle, so the click lands where the
    // delegate places the button.
    QTest::mouseClick(vue.liste()->viewport(), Qt::LeftButton, {}, DocumentRowDelegate::rectOuvrir(ligne).center());
    QCOMPARE(bureau.opened, QStringList{bail});
    QTest::mouseDClick(vue.liste()->viewport(), Qt::LeftButton, {}, ligne.center());
    // One opening came from the button, so a total of 2 means the double click opened the document
    // exactly once.
    QCOMPARE(bureau.opened.size(), 2);

    // The answer is queued before the click, ready for when the alert asks. Answer 1 must leave
    // the document out of the trash.
    alertes.choices = {1};
    QTest::mouseClick(vue.liste()->viewport(), Qt::LeftButton, {}, DocumentRowDelegate::rectSupprimer(ligne).center());
    QTRY_COMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, u"Supprimer le document ?");
    QVERIFY(bureau.trashed.isEmpty());
}

void DocumentsViewTest::menuDAttribution()
{
    ArbreDocuments arbre;
    arbre.gite(QStringLiteral("Gîte 10"));
    Settings* deux = arbre.gite(QStringLiteral("gîte 2"));
    arbre.gite(QStringLiteral("Abri"));
    // An accommodation without an identifier is missing from the menu expected below; an
    // attribution stores the identifier, so there would be nothing to write.
    arbre.gite(QStringLiteral("Sans identifiant"), QString());
    ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/plan.pdf"));
    DocumentsView vue(arbre.context(), *arbre.selection);
    testsupport::montrerPage(vue);
    QVERIFY(!vue.delegue()->rectMenu(rectLigne(vue, 0)).isEmpty());

    // The caller owns the menu. It is built from the state at the time of the call, so it is built
    // again below to see the new attribution.
    std::unique_ptr<QMenu> menu(vue.menuAttribution(0, nullptr));
    QStringList items;
    for (const QAction* a : menu->actions())
        items.append(a->text());
    // Without attribution: no separator, no "Aucun hébergement".
    QCOMPARE(items, (QStringList{"Abri", "gîte 2", "Gîte 10"}));
    // Entry 1 is "gîte 2": the order ignores case and compares numbers by value, putting 2 before
    // 10. The attribution is keyed by the path relative to the documents folder.
    menu->actions().at(1)->trigger();
    QCOMPARE(attributions::lireAttributions(arbre.documents()).value(QStringLiteral("Autres/plan.pdf")),
             deux->giteID());

    menu.reset(vue.menuAttribution(0, nullptr));
    // Three names, a separator and the entry that removes the attribution. The icon marks the
    // current accommodation, at index 1.
    QCOMPARE(menu->actions().size(), 5);
    QVERIFY(menu->actions().at(3)->isSeparator());
    QVERIFY(!menu->actions().at(1)->icon().isNull());
    QVERIFY(menu->actions().at(0)->icon().isNull());
    // Removing drops the key itself: the map read back is empty and holds no blank value.
    menu->actions().at(4)->trigger();
    QVERIFY(attributions::lireAttributions(arbre.documents()).isEmpty());
}

void DocumentsViewTest::glisserVersLExterieur()
{
    ArbreDocuments arbre;
    const QString bail = ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Contrats/Bail.pdf"));
    DocumentsView vue(arbre.context(), *arbre.selection);
    // The model hands over the object, so the test must delete it. The view is not shown, since
    // the model alone builds the drag.
    std::unique_ptr<QMimeData> donnees(vue.modele()->mimeData({vue.modele()->index(0)}));
    QVERIFY(donnees);
    QCOMPARE(donnees->urls(), QList<QUrl>{QUrl::fromLocalFile(bail)});
    // Copy is the one action offered, so the receiving program is not invited to move the file out
    // of the folder.
    QCOMPARE(vue.modele()->supportedDragActions(), Qt::CopyAction);
}

void DocumentsViewTest::cinqMilleFichiers()
{
    ArbreDocuments arbre;
    for (int i = 0; i < 5000; ++i)
        ArbreDocuments::fichier(arbre.documents() + QStringLiteral("/Autres/Facture %1.pdf").arg(i));
    DocumentsView vue(arbre.context(), *arbre.selection);
    testsupport::montrerPage(vue);
    QCOMPARE(vue.modele()->rowCount(), 5000);
    // Tells number order from text order: by number, row 10 is file 10, while by text the rows
    // would run 0, 1, 10, 100, 1000, 1001 and reach 1006 at row 10.
    QCOMPARE(vue.modele()->data(vue.modele()->index(10)).toString(), u"Facture 10.pdf");
    // Virtualised: the list is as tall as the area, not as its rows.
    QVERIFY(vue.liste()->height() < 2000);
}

TAVRONIK_TEST_MAIN_GUI(DocumentsViewTest)
#include "tst_documentsview.moc"
