/*
 * Drives the guest page as a user would, with keys and mouse clicks, and checks the list, the
 * sheet for one guest, the deletion alert, the letter index and the pinned header. A test fills
 * the store through Page, saves, opens the view, acts on it, then reads the model, the widgets and
 * the store. The page follows saves of the shared ObjectContext and changes of the shared
 * GiteSelection, so guests may be added before or after it is opened. Alerts are recorded by
 * RecordingAlertPresenter, which also supplies the answers. Checks that depend on later event
 * handling use the QTRY macros.
 */
#include "FixturesSejours.h"
#include "PageHelpers.h"
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "app/Pages.h"
#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/ClientAlphabetIndex.h"
#include "stays/ClientFormView.h"
#include "stays/ClientRowDelegate.h"
#include "stays/ClientSectionHeader.h"
#include "stays/ClientsListModel.h"
#include "stays/ClientsView.h"
#include "ui/ScrollFriendlyTextEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using fixtures::ajouterClient;

namespace {

// The page in a window of the main window's page size.
struct Page
{
    // The order of the members matters: defaults needs the folder, selection needs defaults, and
    // the view uses the store and the selection. Members are destroyed in reverse, so the view
    // goes first, while what it refers to still exists.
    QTemporaryDir dossier;
    TestStore store;
    UserDefaults defaults{dossier.filePath(QStringLiteral("defaults.json"))};
    GiteSelection selection{defaults, GiteSelection::kTous};
    // Not passed to the page, yet it receives the page's alerts, so it must exist before one is
    // raised.
    RecordingAlertPresenter alertes;
    std::unique_ptr<ClientsView> vue;

    // Call this before lignes(), ligneDe() or viewport(), which use the view without checking that
    // it exists.
    ClientsView& ouvrir()
    {
        vue = std::make_unique<ClientsView>(store.context(), selection);
        testsupport::montrerPage(*vue);
        return *vue;
    }

    // One text per row, section letters included: a single Jean Dupont gives "D", "Jean Dupont".
    QStringList lignes() const { return testsupport::lignesDuModele(*vue->modele()); }

    // The rectangle of a guest's row in the list's viewport.
    QRect ligneDe(const Client* c) const
    {
        // Searches by pointer, as the letter rows shift the guests' row numbers. The rectangle is
        // in viewport coordinates, so it must be read again after a scroll or a change to the
        // list. A guest who is not listed gives an invalid rectangle.
        for (int i = 0; i < vue->modele()->rowCount(); ++i) {
            if (vue->modele()->client(i) == c)
                return vue->liste()->visualRect(vue->modele()->index(i, 0));
        }
        return {};
    }
    QWidget* viewport() const { return vue->liste()->viewport(); }
};

// Selecting the old text first makes the typed text replace it. An empty text would send no key
// and leave the field as it was, which is why the tests empty a search with clear().
void saisir(QLineEdit* champ, const QString& texte)
{
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, texte);
}

} // namespace

class ClientsViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sidebarEntryShowsThePage();
    void emptyStoreShowsTheEmptyState();
    void searchWithoutResultAndBack();
    void indexNeedsTwoLettersAndNoSearch();
    void headerNamesTheActiveAccommodation();
    void listFollowsEverySave();
    void listAfterASaveIsTheListOfAFreshPage_data();
    void listAfterASaveIsTheListOfAFreshPage();
    void cardEndsWithItsLastRow();
    void pencilAndDoubleClickOpenTheGuest();
    void trashAsksThenDeletes();
    void newGuestSheetCreatesAGuest();
    void blankNamesKeepSaveDisabled();
    void cancelWritesNothing();
    void unlistedPaymentMethodStaysSelected();
    void failedSaveKeepsTheSheetOpen();
    void indexGestureSelectsOncePerLetter();
    void indexJumpsToTheLetter();
    void pinnedHeaderFollowsTheScroll();
};

void ClientsViewTest::sidebarEntryShowsThePage()
{
    Page p;
    // The factory itself may be empty, so it is checked before it is called.
    const FabriquePage fabrique = pages::fabriquePage(SidebarItem::clients);
    QVERIFY(fabrique);
    // The caller owns the page returned. Declared after p, it is destroyed before the store it was
    // given.
    std::unique_ptr<QWidget> page(fabrique(EnvironnementPage{p.store.context(), p.selection, p.defaults}));
    QVERIFY(qobject_cast<ClientsView*>(page.get()));
}

void ClientsViewTest::emptyStoreShowsTheEmptyState()
{
    Page p;
    ClientsView& vue = p.ouvrir();
    QVERIFY(vue.afficheEtatVide());
    QCOMPARE(vue.titreVide()->text(), QStringLiteral("Aucun client"));
    QCOMPARE(vue.texteVide()->text(), QStringLiteral("Cliquez sur \"Nouveau client\" pour commencer."));
    QVERIFY(!vue.indexAlphabetique()->isVisible());
    QCOMPARE(vue.champRecherche()->placeholderText(), QStringLiteral("Rechercher..."));
    QCOMPARE(vue.boutonNouveau()->text(), QStringLiteral("Nouveau client"));
}

void ClientsViewTest::searchWithoutResultAndBack()
{
    Page p;
    ajouterClient(p.store, "Jean", "Dupont");
    ajouterClient(p.store, "Anne", "Martin");
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    QVERIFY(!vue.afficheEtatVide());
    // The rows are sorted by last name under their initial, so Dupont comes before Martin though
    // Anne precedes Jean.
    QCOMPARE(p.lignes(), (QStringList{"D", "Jean Dupont", "M", "Anne Martin"}));
    // The result is checked straight after the last key, so the search has to filter while typing,
    // without a delay.
    saisir(vue.champRecherche(), QStringLiteral("zzz"));
    QVERIFY(vue.afficheEtatVide());
    QCOMPARE(vue.titreVide()->text(), QStringLiteral("Aucun résultat"));
    QCOMPARE(vue.texteVide()->text(), QStringLiteral("Essayez un autre terme de recherche."));
    // Upper case finds "Martin", so the search ignores case.
    saisir(vue.champRecherche(), QStringLiteral("MART"));
    QCOMPARE(p.lignes(), (QStringList{"M", "Anne Martin"}));
    vue.champRecherche()->clear();
    QVERIFY(!vue.afficheEtatVide());
    // Two letters and two guests.
    QCOMPARE(p.lignes().size(), 4);
}

void ClientsViewTest::indexNeedsTwoLettersAndNoSearch()
{
    Page p;
    ajouterClient(p.store, "Jean", "Dupont");
    ajouterClient(p.store, "Anne", "Durand");
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    // Dupont and Durand share one letter, which leaves nothing to jump to.
    QVERIFY(!vue.indexAlphabetique()->isVisible());
    ajouterClient(p.store, "", "élan");
    QVERIFY(p.store.context().save());
    QVERIFY(vue.indexAlphabetique()->isVisible());
    // The letter is the initial in upper case with its accent kept: "élan" goes under "É", not
    // "E".
    QCOMPARE(vue.indexAlphabetique()->letters(), (QStringList{"D", "É"}));
    // The results span two letters, but a search is under way.
    saisir(vue.champRecherche(), QStringLiteral("a"));
    // Jean, Durand and élan all contain an "a", so both sections remain and the search alone
    // accounts for the hidden index.
    QCOMPARE(vue.modele()->sections().size(), 2);
    QVERIFY(!vue.indexAlphabetique()->isVisible());
    vue.champRecherche()->clear();
    QVERIFY(vue.indexAlphabetique()->isVisible());
}

void ClientsViewTest::headerNamesTheActiveAccommodation()
{
    Page p;
    Settings* lac = p.store.addGite(QStringLiteral("Gîte du lac"));
    ajouterClient(p.store, "Jean", "Dupont");
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    // With a single accommodation its name is shown in capitals, even though the selection is
    // still on all of them.
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("GÎTE DU LAC"));
    const QStringList liste = p.lignes();
    Settings* studio = p.store.addGite(QStringLiteral("Studio"), 1);
    QVERIFY(p.store.context().save());
    // The second accommodation makes "all" meaningful, so the label changes on the save, with the
    // selection untouched.
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    p.selection.setSelectedID(studio->giteID());
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("STUDIO"));
    // The selection changes the label alone: guests are not filtered by accommodation.
    QCOMPARE(p.lignes(), liste);
    p.selection.setSelectedID(lac->giteID());
    QCOMPARE(vue.libelleHebergement()->text(), QStringLiteral("GÎTE DU LAC"));
    QCOMPARE(p.lignes(), liste);
}

void ClientsViewTest::listFollowsEverySave()
{
    Page p;
    ClientsView& vue = p.ouvrir();
    Client* c = ajouterClient(p.store, "Jean", "Dupont");
    // Unsaved: not yet listed.
    QVERIFY(vue.afficheEtatVide());
    QVERIFY(p.store.context().save());
    // Checked right after save(), so the page has to refresh within that call.
    QCOMPARE(p.lignes(), (QStringList{"D", "Jean Dupont"}));
    c->setLastName(QStringLiteral("Martin"));
    QVERIFY(p.store.context().save());
    // The new last name moves the guest to another section, and the emptied "D" section goes away.
    QCOMPARE(p.lignes(), (QStringList{"M", "Jean Martin"}));
}

void ClientsViewTest::listAfterASaveIsTheListOfAFreshPage_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QString>("recherche");
    QTest::addColumn<bool>("cachee");
    // Nine changes, each with and without a search and with the page shown or hidden, make 36
    // rows. The names are matched one by one in the test below. A name added here needs its branch
    // there, or its row would pass without changing anything.
    for (const char* c : {"sejourAjoute", "sejourSupprime", "sejourChangeDeClient", "arriveeDuSejour", "clientRenomme",
                          "clientAjoute", "clientSupprime", "annulation", "hebergementRenomme"}) {
        for (const char* recherche : {"", "du"}) {
            for (const bool cachee : {false, true}) {
                QTest::addRow("%s%s%s", c, *recherche ? ", recherche" : "", cachee ? ", page cachée" : "")
                    << QString::fromLatin1(c) << QString::fromLatin1(recherche) << cachee;
            }
        }
    }
}

// A page opened before the change must end up the same as one opened after it. The fresh page
// serves as the expected result, so no list is written out for each change.
void ClientsViewTest::listAfterASaveIsTheListOfAFreshPage()
{
    QFETCH(QString, changement);
    QFETCH(QString, recherche);
    QFETCH(bool, cachee);
    Page p;
    Settings* gite = p.store.addGite(QStringLiteral("Gîte du lac"));
    Client* dupont = ajouterClient(p.store, "Jean", "Dupont");
    Client* durand = ajouterClient(p.store, "Anne", "Durand");
    Client* martin = ajouterClient(p.store, "Paul", "Martin");
    Reservation* sejour = p.store.addStay(gite->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 4));
    sejour->setClient(dupont);
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    // "du" keeps Dupont and Durand. Renaming Durand to Bernard therefore takes a guest out of the
    // results, and adding Dumas brings one in.
    if (!recherche.isEmpty())
        saisir(vue.champRecherche(), recherche);
    // The change is then made and saved while the page is hidden, and it must have caught up once
    // it is shown again.
    if (cachee)
        vue.hide();

    ObjectContext& context = p.store.context();
    if (changement == QLatin1String("sejourAjoute")) {
        p.store.addStay(gite->giteID(), QDate(2026, 9, 1), QDate(2026, 9, 4))->setClient(durand);
    } else if (changement == QLatin1String("sejourSupprime")) {
        context.deleteObject(sejour);
    } else if (changement == QLatin1String("sejourChangeDeClient")) {
        sejour->setClient(martin);
    } else if (changement == QLatin1String("arriveeDuSejour")) {
        sejour->setStartDate(QDate(2026, 7, 30).startOfDay());
    } else if (changement == QLatin1String("clientRenomme")) {
        durand->setLastName(QStringLiteral("Bernard"));
    } else if (changement == QLatin1String("clientAjoute")) {
        ajouterClient(p.store, "Luc", "Dumas");
    } else if (changement == QLatin1String("clientSupprime")) {
        context.deleteObject(dupont);
    } else if (changement == QLatin1String("annulation")) {
        // The rename and the deletion are both undone before the save, so the page must still show
        // Durand and Martin.
        durand->setLastName(QStringLiteral("Bernard"));
        context.deleteObject(martin);
        context.rollback();
    } else if (changement == QLatin1String("hebergementRenomme")) {
        // Affects the label above the list and none of the guests.
        gite->setGiteName(QStringLiteral("Gîte des pins"));
    }
    QVERIFY(context.save());
    if (cachee)
        vue.show();

    // Shares the context and the selection with the first page, so a difference can come only from
    // what that page kept from before the change.
    ClientsView frais(context, p.selection);
    testsupport::montrerPage(frais);
    if (!recherche.isEmpty())
        saisir(frais.champRecherche(), recherche);
    QCOMPARE(p.lignes(), testsupport::lignesDuModele(*frais.modele()));
    QList<int> sejours;
    QList<int> sejoursFrais;
    // One index serves both models, as their rows were just found equal. Letter rows have no guest
    // and are skipped. The number of stays is compared apart, because the row texts need not show
    // it.
    for (int i = 0; i < vue.modele()->rowCount(); ++i) {
        if (const Client* c = vue.modele()->client(i))
            sejours.append(int(c->reservations().size()));
        if (const Client* c = frais.modele()->client(i))
            sejoursFrais.append(int(c->reservations().size()));
    }
    QCOMPARE(sejours, sejoursFrais);
    QCOMPARE(vue.libelleHebergement()->text(), frais.libelleHebergement()->text());
    QCOMPARE(vue.afficheEtatVide(), frais.afficheEtatVide());
}

void ClientsViewTest::cardEndsWithItsLastRow()
{
    Page p;
    ClientsView& vue = p.ouvrir();
    ajouterClient(p.store, "Jean", "Dupont");
    QVERIFY(p.store.context().save());
    // One guest: the card (the list on it) ends right under its row.
    const QRect derniere = vue.liste()->visualRect(vue.modele()->index(vue.modele()->rowCount() - 1, 0));
    // QRect::bottom() is the last pixel inside the row, so 1 is added to get a height. The frame
    // counts twice, for top and bottom, and the final 1 is a pixel of tolerance.
    QVERIFY(vue.liste()->height() <= derniere.bottom() + 1 + 2 * vue.liste()->frameWidth() + 1);
    QVERIFY(vue.liste()->height() < vue.height() / 2);
    // Many guests: the card takes the page's height and the list scrolls.
    const int avant = vue.liste()->height();
    // Two padded digits give Nom00 to Nom59, sixty different names and enough rows to overflow the
    // page.
    for (int i = 0; i < 60; ++i)
        ajouterClient(p.store, "Invité", QStringLiteral("Nom%1").arg(i, 2, 10, QLatin1Char('0')));
    QVERIFY(p.store.context().save());
    // The new height may come with a later layout pass, hence the wait. The scroll range is read
    // once the height has changed.
    QTRY_VERIFY(vue.liste()->height() > avant);
    QVERIFY(vue.liste()->verticalScrollBar()->maximum() > 0);
}

void ClientsViewTest::pencilAndDoubleClickOpenTheGuest()
{
    Page p;
    Client* c = ajouterClient(p.store, "Jean", "Dupont", "jean@exemple.fr", "0102");
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    const QRect ligne = p.ligneDe(c);
    // The click positions below are computed from this rectangle, so a missing row must stop the
    // test here.
    QVERIFY(ligne.isValid());

    // The delegate gives the pencil's place from the row's rectangle, so the click goes to the
    // viewport and not to a button widget.
    QTest::mouseClick(p.viewport(), Qt::LeftButton, Qt::NoModifier, ClientRowDelegate::rectEditer(ligne).center());
    QTRY_VERIFY(vue.feuille());
    ClientFormView* feuille = vue.feuille();
    QCOMPARE(feuille->titre()->text(), QStringLiteral("Modifier le client"));
    QCOMPARE(feuille->champPrenom()->text(), QStringLiteral("Jean"));
    QCOMPARE(feuille->champEmail()->text(), QStringLiteral("jean@exemple.fr"));
    QCOMPARE(feuille->menuPaiement()->currentText(), QStringLiteral("Carte bancaire"));
    QTest::mouseClick(feuille->boutonAnnuler(), Qt::LeftButton);
    // feuille() becomes null once the sheet has closed. The local pointer is not used after this.
    QTRY_VERIFY(!vue.feuille());

    // A single click on the row opens nothing; a double click opens the guest.
    const QPoint milieu(ligne.center().x() - 200, ligne.center().y());
    QTest::mouseClick(p.viewport(), Qt::LeftButton, Qt::NoModifier, milieu);
    // Leaves a sheet time to open by mistake: QTRY can wait for something to appear but cannot
    // show that nothing will.
    QTest::qWait(20);
    QVERIFY(!vue.feuille());
    QTest::mouseDClick(p.viewport(), Qt::LeftButton, Qt::NoModifier, milieu);
    QTRY_VERIFY(vue.feuille());
    QCOMPARE(vue.feuille()->form().client(), c);
    // Closes the sheet before the page is destroyed at the end of the test.
    vue.feuille()->reject();
}

void ClientsViewTest::trashAsksThenDeletes()
{
    Page p;
    Client* c = ajouterClient(p.store, "Jean", "Dupont");
    Client* autre = ajouterClient(p.store, "Anne", "Martin");
    // Gives the first guest one stay, which changes the wording of the alert. The other guest has
    // none and gets the short message.
    Reservation* r = p.store.addStay(QStringLiteral("G"), QDate(2025, 3, 1), QDate(2025, 3, 4));
    r->setClient(c);
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();

    // The answer is the index of a button, queued before the click because the alert is answered
    // as soon as it is shown. Answer 0 keeps the guest and answer 1 deletes.
    p.alertes.choices = {0};
    QTest::mouseClick(p.viewport(), Qt::LeftButton, Qt::NoModifier,
                      ClientRowDelegate::rectSupprimer(p.ligneDe(c)).center());
    QTRY_COMPARE(p.alertes.alertsShown.size(), 1);
    QCOMPARE(p.alertes.alertsShown[0].text,
             QStringLiteral("Cette action est irréversible. Les 1 réservation(s) de ce client sont conservées, mais ne "
                            "seront plus rattachées à une fiche client."));
    QCOMPARE(p.store.context().count<Client>(), 2);

    p.alertes.choices = {1};
    QTest::mouseClick(p.viewport(), Qt::LeftButton, Qt::NoModifier,
                      ClientRowDelegate::rectSupprimer(p.ligneDe(autre)).center());
    // The recorder keeps the earlier alert, so this second one is at index 1.
    QTRY_COMPARE(p.alertes.alertsShown.size(), 2);
    // The message speaks of the guest that was clicked.
    QCOMPARE(p.alertes.alertsShown[1].text, QStringLiteral("Cette action est irréversible."));
    // One check covers both sides: the guest refused earlier is still there, and the one confirmed
    // is gone.
    QCOMPARE(p.store.context().fetch<Client>(), QList<Client*>{c});
    QCOMPARE(p.lignes(), (QStringList{"D", "Jean Dupont"}));
    QVERIFY(!vue.feuille());
}

void ClientsViewTest::newGuestSheetCreatesAGuest()
{
    Page p;
    ClientsView& vue = p.ouvrir();
    QTest::mouseClick(vue.boutonNouveau(), Qt::LeftButton);
    QVERIFY(vue.feuille());
    ClientFormView* feuille = vue.feuille();
    QCOMPARE(feuille->titre()->text(), QStringLiteral("Nouveau client"));
    QVERIFY(feuille->minimumWidth() >= 540 && feuille->minimumHeight() >= 520);
    QCOMPARE(feuille->menuPaiement()->count(), 5);
    // Both names are empty at first. One name with a visible character is enough to enable the
    // button, as the next lines show.
    QVERIFY(!feuille->boutonEnregistrer()->isEnabled());
    saisir(feuille->champNom(), QStringLiteral("  Zola "));
    QVERIFY(feuille->boutonEnregistrer()->isEnabled());
    saisir(feuille->champAdresse(), QStringLiteral(" 1 rue Haute "));
    // The entry at index 1 is "Virement", the method expected in the saved guest.
    feuille->menuPaiement()->setCurrentIndex(1);
    feuille->editeurNotes()->setFocus();
    QTest::keyClicks(feuille->editeurNotes(), QStringLiteral("Chien"));
    // Return presses "Enregistrer".
    QTest::keyClick(feuille->champNom(), Qt::Key_Return);
    QTRY_VERIFY(!vue.feuille());
    const QList<Client*> clients = p.store.context().fetch<Client>();
    QCOMPARE(clients.size(), 1);
    // Names are trimmed on saving, while the address keeps its outer spaces.
    QCOMPARE(clients[0]->lastName(), QStringLiteral("Zola"));
    QCOMPARE(clients[0]->firstName(), QStringLiteral(""));
    QCOMPARE(clients[0]->address(), QStringLiteral(" 1 rue Haute "));
    QCOMPARE(clients[0]->paymentMethod(), QStringLiteral("Virement"));
    QCOMPARE(clients[0]->notes(), QStringLiteral("Chien"));
    QCOMPARE(p.lignes(), (QStringList{"Z", "Zola"}));
}

void ClientsViewTest::blankNamesKeepSaveDisabled()
{
    Page p;
    ClientsView& vue = p.ouvrir();
    // A null guest opens the sheet for a new one; a guest opens it for editing.
    vue.ouvrirFiche(nullptr);
    ClientFormView* feuille = vue.feuille();
    saisir(feuille->champPrenom(), QStringLiteral("   "));
    saisir(feuille->champNom(), QStringLiteral(" "));
    // Spaces do not count as a name, so neither field enables the button.
    QVERIFY(!feuille->boutonEnregistrer()->isEnabled());
    // Return presses the save button, so it must have no effect while that button is disabled.
    QTest::keyClick(feuille->champNom(), Qt::Key_Return);
    QTest::qWait(20);
    QVERIFY(vue.feuille());
    QVERIFY(feuille->isVisible());
    // The sheet has not inserted a guest ahead of the save.
    QCOMPARE(p.store.context().count<Client>(), 0);
    feuille->reject();
}

void ClientsViewTest::cancelWritesNothing()
{
    Page p;
    Client* c = ajouterClient(p.store, "Jean", "Dupont");
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    vue.ouvrirFiche(c);
    saisir(vue.feuille()->champNom(), QStringLiteral("Durand"));
    // Escape must cancel just as the button does further down.
    QTest::keyClick(vue.feuille(), Qt::Key_Escape);
    QTRY_VERIFY(!vue.feuille());
    // The typed name stays in the sheet until it is saved, so the guest itself has not changed.
    QCOMPARE(c->lastName(), QStringLiteral("Dupont"));
    vue.ouvrirFiche(nullptr);
    saisir(vue.feuille()->champNom(), QStringLiteral("Martin"));
    QTest::mouseClick(vue.feuille()->boutonAnnuler(), Qt::LeftButton);
    QTRY_VERIFY(!vue.feuille());
    QCOMPARE(p.store.context().count<Client>(), 1);
    // Goes further than the count: an edit left pending in the context would be written by the
    // next save made elsewhere.
    QVERIFY(!p.store.context().hasChanges());
}

void ClientsViewTest::unlistedPaymentMethodStaysSelected()
{
    Page p;
    Client* c = ajouterClient(p.store, "Jean", "Dupont");
    // Not one of the five standard methods, so the menu adds it as a sixth entry and selects it.
    c->setPaymentMethod(QStringLiteral("Chèques-vacances"));
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    vue.ouvrirFiche(c);
    QComboBox* menu = vue.feuille()->menuPaiement();
    QCOMPARE(menu->count(), 6);
    QCOMPARE(menu->currentText(), QStringLiteral("Chèques-vacances"));
    // Another field is edited and saved, to show that the unlisted method survives a save that
    // does not concern it.
    saisir(vue.feuille()->champPrenom(), QStringLiteral("Jeanne"));
    QTest::mouseClick(vue.feuille()->boutonEnregistrer(), Qt::LeftButton);
    QTRY_VERIFY(!vue.feuille());
    QCOMPARE(c->paymentMethod(), QStringLiteral("Chèques-vacances"));
    QCOMPARE(c->firstName(), QStringLiteral("Jeanne"));
}

void ClientsViewTest::failedSaveKeepsTheSheetOpen()
{
    Page p;
    ClientsView& vue = p.ouvrir();
    // Makes the database refuse the insertion, so the form accepts the name and it is the save
    // itself that fails.
    testsupport::refuserEcriture(p.store.path(), QStringLiteral("INSERT ON Client"));
    vue.ouvrirFiche(nullptr);
    ClientFormView* feuille = vue.feuille();
    saisir(feuille->champPrenom(), QStringLiteral("Jean"));
    QTest::mouseClick(feuille->boutonEnregistrer(), Qt::LeftButton);
    // The alert is raised within the click, so no wait is needed.
    QCOMPARE(p.alertes.alertsShown.size(), 1);
    QCOMPARE(p.alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(vue.feuille());
    QVERIFY(feuille->isVisible());
    QCOMPARE(feuille->champPrenom()->text(), QStringLiteral("Jean"));
    // The guest inserted for the failed attempt must be withdrawn. Otherwise it would be counted
    // here, and a later save could write it without the user asking.
    QCOMPARE(p.store.context().count<Client>(), 0);
    QVERIFY(vue.afficheEtatVide());
    feuille->reject();
}

void ClientsViewTest::indexGestureSelectsOncePerLetter()
{
    ClientAlphabetIndex index;
    index.setLetters({"A", "B", "C", "D", "E"});
    index.resize(index.sizeHint());
    // Five letters of 14 pixels, four gaps of 2 and 16 more in height: 70 + 8 + 16 = 94.
    QCOMPARE(index.sizeHint(), QSize(24, 5 * 14 + 4 * 2 + 16));
    index.show();
    QVERIFY(QTest::qWaitForWindowExposed(&index));
    QSignalSpy choisies(&index, &ClientAlphabetIndex::letterSelected);
    // Counted from the top in steps of 16, a letter and its gap, the heights 20, 25 and 30 are all
    // in the second step, "B".
    QTest::mousePress(&index, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QCOMPARE(index.pressedLetter(), std::optional<QString>("B"));
    QTest::mouseMove(&index, QPoint(10, 25));
    QTest::mouseMove(&index, QPoint(12, 30));
    // One press and two moves on the same letter send a single signal. Without this, each small
    // movement of the mouse would make the list jump again.
    QCOMPARE(choisies.size(), 1);
    QCOMPARE(choisies[0][0].toString(), QStringLiteral("B"));
    QTest::mouseRelease(&index, Qt::LeftButton, Qt::NoModifier, QPoint(12, 30));
    // The release clears the pressed letter, so the next press starts a new gesture.
    QCOMPARE(index.pressedLetter(), std::nullopt);
    // Below the last letter: nothing.
    QTest::mousePress(&index, Qt::LeftButton, Qt::NoModifier, QPoint(10, 90));
    // Height 90 is still inside the widget but past the fifth step, which ends at 80, so the count
    // has not moved.
    QCOMPARE(choisies.size(), 1);
    QTest::mouseRelease(&index, Qt::LeftButton, Qt::NoModifier, QPoint(10, 90));
}

void ClientsViewTest::indexJumpsToTheLetter()
{
    Page p;
    for (const QString& nom :
         {QStringLiteral("Abel"), QStringLiteral("Bernard"), QStringLiteral("Martin"), QStringLiteral("Zola")}) {
        // Fifteen guests per letter make the list long enough to bring "M" to the top.
        for (int i = 0; i < 15; ++i)
            ajouterClient(p.store, QStringLiteral("Prénom") + QString::number(i), nom);
    }
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    QCOMPARE(vue.indexAlphabetique()->letters(), (QStringList{"A", "B", "M", "Z"}));
    // The index stays valid across the jumps, as the model does not change. Its rectangle is read
    // afresh on each try.
    const QModelIndex entete = vue.modele()->index(vue.modele()->ligneEntete(QStringLiteral("M")), 0);
    vue.allerALettre(QStringLiteral("M"));
    // The scroll may end after the call returns, hence the wait. Top 0 means that the letter's row
    // is level with the upper edge of the list.
    QTRY_COMPARE(vue.liste()->visualRect(entete).top(), 0);
    QCOMPARE(vue.enteteEpinglee()->letter(), QStringLiteral("M"));
    // The last letter cannot reach the top: the list stops at its end.
    vue.allerALettre(QStringLiteral("Z"));
    QTRY_COMPARE(vue.liste()->verticalScrollBar()->value(), vue.liste()->verticalScrollBar()->maximum());
}

void ClientsViewTest::pinnedHeaderFollowsTheScroll()
{
    Page p;
    // One last name for thirty guests gives one long section, so the test has a single change of
    // letter to deal with.
    for (int i = 0; i < 30; ++i)
        ajouterClient(p.store, QString::number(i), QStringLiteral("Abel"));
    for (int i = 0; i < 30; ++i)
        ajouterClient(p.store, QString::number(i), QStringLiteral("Bernard"));
    QVERIFY(p.store.context().save());
    ClientsView& vue = p.ouvrir();
    QVERIFY(vue.enteteEpinglee()->isVisible());
    QCOMPARE(vue.enteteEpinglee()->letter(), QStringLiteral("A"));
    QCOMPARE(vue.enteteEpinglee()->height(), ClientSectionHeader::hauteur());
    // The "B" header arriving under the pinned "A" pushes it up.
    const int b = vue.modele()->ligneEntete(QStringLiteral("B"));
    QScrollBar* barre = vue.liste()->verticalScrollBar();
    // The rectangle's top is measured from the visible edge. Adding it to the scroll value would
    // bring "B" to the top, and taking off 10 leaves it 10 pixels below.
    barre->setValue(barre->value() + vue.liste()->visualRect(vue.modele()->index(b, 0)).top() - 10);
    QCOMPARE(vue.enteteEpinglee()->letter(), QStringLiteral("A"));
    // The lower edge of "A" must touch the top of "B" at 10, so "A" starts one header height above
    // that. With a height of 30 it would be at -20.
    QCOMPARE(vue.enteteEpinglee()->y(), 10 - ClientSectionHeader::hauteur());
    barre->setValue(barre->value() + 10);
    // Ten pixels further "B" reaches the edge, takes over as the pinned letter, and the header
    // returns to its normal place.
    QCOMPARE(vue.enteteEpinglee()->letter(), QStringLiteral("B"));
    QCOMPARE(vue.enteteEpinglee()->y(), 0);
}

TAVRONIK_TEST_MAIN_GUI(ClientsViewTest)
#include "tst_clientsview.moc"
