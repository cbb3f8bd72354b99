/*
 * Drives the accommodations page and its cards through a real window with clicks and keys, then
 * checks what reached the Settings record, the user defaults, the description files and the
 * alerts. Tests that need the page build a Banc: it clears the defaults and installs a store in a
 * temporary folder, records and defaults are added, and ouvrir() saves, builds and shows the page.
 * carte<T>() then finds a card by its type. The page replaces its cards when the accommodation or
 * its country changes, so a card pointer taken before such a step must be fetched again. Several
 * tests turn on when a pending edit is written, so the order of focus moves, clicks and closings
 * is part of what they check.
 */
#include "EcrituresLimitees.h"
#include "RecordingAlertPresenter.h"
#include "SqlBrut.h"
#include "TestMain.h"
#include "TestStore.h"

#include "accommodations/HébergementsView.h"
#include "accommodations/NewGiteSheet.h"
#include "accommodations/PuceHebergement.h"
#include "accommodations/cards/CartesIdentite.h"
#include "accommodations/cards/ChampMontant.h"
#include "accommodations/cards/ConditionsGeneralesCard.h"
#include "accommodations/cards/ControlesCarte.h"
#include "accommodations/cards/DepotGarantieCard.h"
#include "accommodations/cards/EtatDescriptifCard.h"
#include "accommodations/cards/GrilleTarifaireCard.h"
#include "accommodations/cards/StyleCarte.h"
#include "accommodations/cards/TVASettingsCard.h"
#include "accommodations/cards/TaxeSejourCard.h"
#include "accommodations/cards/TexteEditeur.h"
#include "accommodations/cards/TexteField.h"
#include "app/Pages.h"
#include "documents/ConditionsContrat.h"
#include "documents/EtatDescriptifFichiers.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"
#include "rules/CleGite.h"
#include "ui/ColorPickerRow.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/TextStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Types any text, accents included (keyClicks only takes ASCII).
void taper(QWidget* w, const QString& texte)
{
    // One event goes out per QChar with an unknown key code, so the widget has just the text to go
    // by. The text lands at the cursor: a caller that wants to replace the content calls
    // selectAll() first. A character that takes two QChars would arrive as two events.
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The page over a store of its own, shown in a window that has the focus.
struct Banc
{
    // Nothing is shown yet. Tests add records and defaults between this constructor and ouvrir(),
    // so that the page finds them when it is built.
    Banc()
    {
        // The defaults are shared by the whole process. Country, rate or last-shown keys left by
        // an earlier test would change what the page shows, so they go before the selection below
        // is built over them.
        testsupport::clearStandardDefaults();
        // context() and storePath() go through the shared store, so it has to be installed before
        // the first record is inserted. The file lies in this test's own folder, and no record
        // carries over from another test.
        TavroPersistence::installShared(TavroPersistence::ouvrirFichier(dossier.filePath(QStringLiteral("T.sqlite"))));
        selection = new GiteSelection(UserDefaults::standard(), GiteSelection::kTous);
    }
    // The order is the reverse of the dependencies: the page refers to the context and the
    // selection, and the selection must outlive it.
    ~Banc()
    {
        // Destroying the page commits a field still being edited and writes a pending description,
        // so the store must still be installed and the alert recorder alive at this point. Leaving
        // it to the member destructors would run it after the store was taken away.
        vue.reset();
        delete selection;
        TavroPersistence::installShared(nullptr);
    }

    // Looked up at each call, so it holds from the constructor until the destructor takes the
    // shared store away.
    ObjectContext& context() { return TavroPersistence::shared().viewContext(); }
    QString storePath() { return TavroPersistence::shared().storeURL(); }

    // Inserts an accommodation without saving it; ouvrir() or the test saves. The order given
    // decides the chip's place: 0 comes before 1. The context keeps the record, and the tests
    // never delete the pointer themselves.
    Settings* gite(const QString& nom, int ordre)
    {
        Settings* s = context().insert<Settings>();
        // The identifier also ends the names of defaults keys such as "pays_" + giteID, so two
        // accommodations of one test never share a setting.
        s->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        s->setGiteName(nom);
        s->setSortOrder(ordre);
        s->setMaxCapacity(4);
        return s;
    }
    // Links the stay to its accommodation by identifier, not by pointer. Two calls for the same
    // accommodation make its chip show "(2)", and they are also what makes a change of currency
    // ask for confirmation.
    void sejour(const Settings* g)
    {
        Reservation* r = context().insert<Reservation>();
        r->setGiteID(g->giteID());
        r->setStatus(QStringLiteral("Confirmée"));
    }

    // May be called again in one test. The assignment builds the new page before it destroys the
    // old one, so a test that wants no overlap resets vue first, as pageRefaiteIdentique does.
    HébergementsView& ouvrir()
    {
        // A failed save or an inactive window is just a warning here, since this helper returns a
        // reference and can't use the QVERIFY macros. The test goes on and fails at its own
        // checks, with the warning in the log.
        if (!context().save())
            qWarning("store not saved");
        vue = std::make_unique<HébergementsView>(context(), *selection, UserDefaults::standard());
        vue->resize(1000, 900);
        vue->show();
        vue->activateWindow();
        // Focus changes reach widgets properly once their window is active. The tests that commit
        // on losing focus, or that compare focusWidget(), depend on this wait.
        if (!QTest::qWaitForWindowActive(vue.get()))
            qWarning("page not active");
        return *vue;
    }

    // Returns the first card of the asked type in page order, or null if there is none. It needs
    // ouvrir() to have run, since it goes through vue. Calling it again after the cards are
    // rebuilt gives the new card, while the old pointer must no longer be used.
    template <class T> T* carte()
    {
        for (CarteWidget* c : vue->cartes()) {
            if (auto* t = qobject_cast<T*>(c))
                return t;
        }
        return nullptr;
    }

    // Declared first, so destroyed last: the folder is removed after the destructor body has let
    // go of the store whose file it holds.
    QTemporaryDir dossier;
    // A plain pointer, so that the destructor can delete it between the page and the store.
    GiteSelection* selection = nullptr;
    std::unique_ptr<HébergementsView> vue;
    // Records the alerts and answers them. In the tests, choices holds the index of the button to
    // press: {0} is "Annuler" and {1} goes ahead.
    RecordingAlertPresenter alertes;
};

// Gives a field the focus as a click would.
void focaliser(QWidget* w)
{
    // The reason matters for line edits: Tab focus would select the whole text, mouse focus
    // doesn't. That is why tests replacing a value select it themselves.
    w->setFocus(Qt::MouseFocusReason);
    // Lets queued work set off by the focus change run before the caller types or checks anything.
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot's _data function
// first, once, to fill its rows. There is no init or cleanup slot: each slot sets up what it needs
// itself, so one can be run alone.
class HébergementsViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageBrancheeDansLaFenetre();
    void enTeteEtPuces();
    void sansNomNiHebergement();
    void premierAffichageLitCeQuiAChange_data();
    void premierAffichageLitCeQuiAChange();
    void menusOuvertsDansLeurPolice();
    void menusMesuresCommeUnMenuSeul_data();
    void menusMesuresCommeUnMenuSeul();
    void segmentsCommeStylesUnAUn_data();
    void segmentsCommeStylesUnAUn();
    void descriptifOrdreTabApresChangementDeMode_data();
    void descriptifOrdreTabApresChangementDeMode();
    void taxeOrdreTabApresChangementDeMode_data();
    void taxeOrdreTabApresChangementDeMode();
    void pageRefaiteIdentique();

    void champMontantEcritSurRetour();
    void champMontantEchapRestaure();
    void champTexteEcritEnPerdantLeFocus();
    void saisieValideeQuandLaCarteDisparait();
    void saisieValideeQuandLaPageSeFerme();
    void echecEnregistrementAfficheLeMessage();

    void pastilleDeCouleurEnregistre();
    void capaciteBornee();
    void classementChoisi();
    void conditionsGeneralesPropres();
    void editeurAnnulation();
    void depotGarantie();
    void taxeQuebec();
    void taxeGeneraleSelonLeMode();
    void changementDePaysReconstruitLesCartes();
    void changementDePaysGardeLaPlaceEtLeFocus();
    void symboleDesTarifsSelonLaMonnaie_data();
    void symboleDesTarifsSelonLaMonnaie();
    void tauxPersonnaliseDansLaCarte();
    void paysVenuDuFichierPartage();
    void etatDescriptifSelonLeMode();
    void etatDescriptifEcritPourSonHebergement();
    void etatDescriptifEnAttentePartAvecSonHebergement();
    void etatDescriptifNonEnregistreResteDansLaCarte();

    void nouvelHebergement();
    void suppressionConfirmee();
    void suppressionRefusee();
};

// Builds the page through the factory looked up by sidebar item, not through its constructor, so
// it fails if the item is bound to no page or to another one.
void HébergementsViewTest::pageBrancheeDansLaFenetre()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), 0);
    QVERIFY(b.context().save());
    const FabriquePage fabrique = pages::fabriquePage(SidebarItem::hebergements);
    QVERIFY(fabrique);
    // Declared after the Banc, so the page is destroyed before the store and selection it was
    // given.
    std::unique_ptr<QWidget> page(fabrique(EnvironnementPage{b.context(), *b.selection, UserDefaults::standard()}));
    QVERIFY(qobject_cast<HébergementsView*>(page.get()));
}

// Follows a click on a chip through what depends on it: the title, the cards' accommodation, the
// remembered identifier and the information line.
void HébergementsViewTest::enTeteEtPuces()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Le Gîte"), 0);
    Settings* deux = b.gite(QStringLiteral("Le Studio"), 1);
    b.sejour(deux);
    b.sejour(deux);
    HébergementsView& vue = b.ouvrir();
    // First use: the first one is shown and remembered.
    QCOMPARE(vue.titreHebergement()->text(), QStringLiteral("LE GÎTE"));
    // With nothing remembered, the page takes the accommodation of lowest order and writes its
    // identifier at once, before any click.
    QCOMPARE(UserDefaults::standard().string(PageHebergements::kCleDernierGite), un->giteID());
    QCOMPARE(vue.puces().size(), 2);
    QVERIFY(vue.puces()[0]->estAffiche());
    // The count comes from the reservations that carry this identifier; sejour() was called twice
    // for this one.
    QCOMPARE(vue.puces()[1]->texteCompte(), QStringLiteral("(2)"));
    QCOMPARE(vue.cartes().size(), 9);
    QTest::mouseClick(vue.puces()[1], Qt::LeftButton);
    QCOMPARE(vue.titreHebergement()->text(), QStringLiteral("LE STUDIO"));
    QCOMPARE(vue.giteDesCartes(), deux);
    QCOMPARE(UserDefaults::standard().string(PageHebergements::kCleDernierGite), deux->giteID());
    QVERIFY(vue.ligneInformation()->text().contains(QStringLiteral("« Le Studio » uniquement.")));
    // The main window's selection is not the page's.
    QCOMPARE(b.selection->selectedID(), GiteSelection::kTous);
}

void HébergementsViewTest::premierAffichageLitCeQuiAChange_data()
{
    // The first column says what the test changes between building and showing the page. An empty
    // value changes nothing and gives the reference case.
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QString>("titre");
    QTest::newRow("nothing") << QString() << QStringLiteral("LE GÎTE");
    QTest::newRow("name not saved yet") << QStringLiteral("nom") << QStringLiteral("LE MOULIN");
    // A VAT rate doesn't appear in the title, so the expected title stays. The row checks that a
    // change to the defaults before the first showing leaves the page right.
    QTest::newRow("common settings") << QStringLiteral("reglages") << QStringLiteral("LE GÎTE");
}

// A page built, then changed before it first shows, shows what it is then.
void HébergementsViewTest::premierAffichageLitCeQuiAChange()
{
    QFETCH(QString, changement);
    QFETCH(QString, titre);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    QVERIFY(b.context().save());
    // Built directly, since ouvrir() would show it at once and leave no room for a change in
    // between. As a local declared after the Banc, it goes before the store.
    HébergementsView vue(b.context(), *b.selection, UserDefaults::standard());
    vue.resize(1000, 900);
    QCOMPARE(vue.titreHebergement()->text(), QStringLiteral("LE GÎTE"));
    // The new name is set on the record without a save, so the page can't rely on a save having
    // happened. The rate takes the other path, through the defaults, under a key made by
    // cleGite().
    if (changement == QStringLiteral("nom"))
        g->setGiteName(QStringLiteral("Le Moulin"));
    else if (changement == QStringLiteral("reglages"))
        UserDefaults::standard().setString(QStringLiteral("tva_rate_") + clegite::cleGite(g->giteID()),
                                           QStringLiteral("5.5"));
    vue.show();
    QCOMPARE(vue.titreHebergement()->text(), titre);
    // The expected title is made from the record's current name. For the renamed row both the page
    // title and the first card must therefore have moved on from "Le Gîte".
    QCOMPARE(qobject_cast<InformationsCard*>(vue.cartes().value(0))->titre()->text(),
             QStringLiteral("Informations — ") + g->nomAffiche());
}

void HébergementsViewTest::menusMesuresCommeUnMenuSeul_data()
{
    // The third column names a change made after the first measurement, and empty means none. The
    // "rename" change touches item 0, so it is paired with a list that has options.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("taille");
    QTest::addColumn<QString>("ensuite");
    const QStringList classements{QStringLiteral("Non classé"), QStringLiteral("1 étoile"),
                                  QStringLiteral("5 étoiles (palace)")};
    QTest::newRow("ratings") << classements << 13 << QString();
    QTest::newRow("no option") << QStringList() << 13 << QString();
    QTest::newRow("larger font") << classements << 17 << QString();
    QTest::newRow("option added") << classements << 13 << QStringLiteral("add");
    QTest::newRow("option renamed") << classements << 13 << QStringLiteral("rename");
    QTest::newRow("font changed") << classements << 13 << QStringLiteral("font");
    QTest::newRow("editable") << classements << 13 << QStringLiteral("editable");
    QTest::newRow("to contents") << classements << 13 << QStringLiteral("policy");
}

// A menu measured after another alike, and after its options or looks
// changed, has the sizes of a combo box measured on its own.
void HébergementsViewTest::menusMesuresCommeUnMenuSeul()
{
    QFETCH(QStringList, options);
    QFETCH(int, taille);
    QFETCH(QString, ensuite);
    // One function changes both menus, so the plain combo box and the card's menu can't drift
    // apart in what they are compared on.
    const auto changer = [&](QComboBox& menu) {
        if (ensuite == QStringLiteral("add"))
            menu.addItem(QStringLiteral("Meublé de tourisme classé, catégorie la plus longue"));
        else if (ensuite == QStringLiteral("rename"))
            menu.setItemText(0, QStringLiteral("Sans classement officiel"));
        else if (ensuite == QStringLiteral("font"))
            menu.setFont(textstyle::font(20, QFont::Bold));
        else if (ensuite == QStringLiteral("editable"))
            menu.setEditable(true);
        else if (ensuite == QStringLiteral("policy"))
            menu.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    };
    // The reference is an ordinary QComboBox that receives its change before it is measured for
    // the first time. Its sizes can't come from an earlier state.
    QComboBox seul;
    seul.setFont(textstyle::font(taille));
    seul.addItems(options);
    changer(seul);
    const QSize indication = seul.sizeHint();
    const QSize minimum = seul.minimumSizeHint();
    // Another menu alike measured first, then this one, before and after
    // the change.
    MenuCarte avant(textstyle::font(taille));
    avant.addItems(options);
    const QSize indicationAvant = avant.sizeHint();
    // Called for its effect, the result being dropped: it has the minimum size worked out for a
    // similar menu before the tested one asks for its own.
    avant.minimumSizeHint();
    MenuCarte menu(textstyle::font(taille));
    menu.addItems(options);
    QCOMPARE(menu.sizeHint(), indicationAvant);
    // Measures before the change, so that a size kept from this call would be wrong afterwards.
    // With "add", for example, the longer option must widen the hint; without this call the check
    // could pass without testing that.
    menu.minimumSizeHint();
    changer(menu);
    QCOMPARE(menu.sizeHint(), indication);
    QCOMPARE(menu.minimumSizeHint(), minimum);
}

void HébergementsViewTest::segmentsCommeStylesUnAUn_data()
{
    // The first column is the index of the checked segment, with -1 for none. The disabled row
    // also checks segment 1, since that is the segment the test disables: it covers checked and
    // disabled together.
    QTest::addColumn<int>("choisi");
    QTest::addColumn<bool>("desactive");
    QTest::newRow("none chosen") << -1 << false;
    QTest::newRow("first chosen") << 0 << false;
    QTest::newRow("last chosen") << 2 << false;
    QTest::newRow("disabled") << 1 << true;
}

// Segments styled together, by the widget that holds them, look and lie as
// segments each styled on its own.
void HébergementsViewTest::segmentsCommeStylesUnAUn()
{
    QFETCH(int, choisi);
    QFETCH(bool, desactive);
    const QStringList textes{QStringLiteral("Aucun"), QStringLiteral("Rédigé dans Tavronik"),
                             QStringLiteral("PDF joint")};
    // The reference row: each button carries its own style sheet. The second row is made by the
    // stylecarte functions, which style the holder instead.
    QWidget unAUn;
    {
        auto* rangee = new QHBoxLayout(&unAUn);
        rangee->setSpacing(0);
        auto* groupe = new QButtonGroup(&unAUn);
        for (const QString& texte : textes) {
            auto* segment = new QPushButton(texte, &unAUn);
            segment->setCheckable(true);
            segment->setFont(textstyle::font(12));
            // The final check compares pixels, so a change of border, padding or colour in
            // stylecarte must be made here as well.
            segment->setStyleSheet(QStringLiteral(
                "QPushButton { border: 1px solid rgba(0, 0, 0, 60); padding: 3px 10px; background: white; }"
                "QPushButton:checked { background: rgb(200, 105, 60); color: white; border-color: rgb(200, 105, "
                "60); }"));
            groupe->addButton(segment);
            rangee->addWidget(segment);
        }
        // The stretch takes up the spare width, so the segments keep their natural widths when the
        // page is made 600 wide. Without it the positions would depend on how the layout shares
        // out the space.
        rangee->addStretch(1);
    }
    QWidget ensemble;
    {
        auto* rangee = new QHBoxLayout(&ensemble);
        rangee->setSpacing(0);
        auto* groupe = new QButtonGroup(&ensemble);
        QHBoxLayout* segments = stylecarte::segments(rangee, &ensemble);
        for (const QString& texte : textes)
            stylecarte::ajouterSegment(texte, groupe, segments);
        rangee->addStretch(1);
    }
    QList<QImage> images;
    QList<QList<QRect>> places;
    // Both rows get the same state and size before they are drawn, so any remaining difference
    // comes from the styling.
    for (QWidget* page : {&unAUn, &ensemble}) {
        const QList<QPushButton*> boutons = page->findChildren<QPushButton*>();
        QCOMPARE(boutons.size(), 3);
        if (choisi >= 0)
            boutons[choisi]->setChecked(true);
        boutons[1]->setEnabled(!desactive);
        page->resize(600, 60);
        images.append(page->grab().toImage());
        QList<QRect> rects;
        // Positions are taken relative to the page, because the segments of the second row sit in
        // a layout of their own and may have another parent than those of the first.
        for (QPushButton* b : boutons)
            rects.append(QRect(b->mapTo(page, QPoint()), b->size()));
        places.append(rects);
        // On the first pass this compares the reference with itself. It counts on the second,
        // where the shared styling must ask for the same room.
        QCOMPARE(page->sizeHint(), unAUn.sizeHint());
        QCOMPARE(page->minimumSizeHint(), unAUn.minimumSizeHint());
    }
    // Places come before images: a shifted segment is reported as a difference in rectangles,
    // which is easier to read than two unequal pictures.
    QCOMPARE(places[1], places[0]);
    QCOMPARE(images[1], images[0]);
}

void HébergementsViewTest::descriptifOrdreTabApresChangementDeMode_data()
{
    // The numbers are indexes into the card's segments: 0 is "Aucun", 1 the text written in the
    // application and 2 the attached PDF. The rows vary which mode comes first, since the Tab
    // order must not depend on it.
    QTest::addColumn<QList<int>>("modes");
    QTest::newRow("written, then PDF") << QList<int>{1, 2};
    QTest::newRow("PDF, then written") << QList<int>{2, 1};
    QTest::newRow("PDF, none, written") << QList<int>{2, 0, 1};
}

// The controls a mode shows come, in the Tab chain, in their reading order
// after the segments, whichever mode was shown first; after them comes what
// followed the segments.
void HébergementsViewTest::descriptifOrdreTabApresChangementDeMode()
{
    QFETCH(QList<int>, modes);
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    EtatDescriptifCard* carte = b.carte<EtatDescriptifCard>();
    const QList<QPushButton*> segments = carte->segments();
    // The controls of the card in the chain from the first segment, then the
    // first one outside the card.
    const auto chaine = [&](QWidget** ensuite) {
        // Walks the focus chain from the first segment and names what it meets inside the card. It
        // ignores visibility, so controls of a mode shown earlier and now hidden still count. That
        // is why the final list holds the controls of both modes whatever the order of the clicks.
        QStringList noms;
        QWidget* w = segments.first();
        // The focus chain is a ring. The limit ends the walk if no control outside the card turns
        // up; ensuite then stays null and the caller's check fails instead of looping for ever.
        for (int pas = 0; pas < 2000; ++pas, w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (!carte->isAncestorOf(w)) {
                *ensuite = w;
                break;
            }
            // Buttons are named by their text and the editor by a fixed word. A control of another
            // kind would be passed over without a trace in the list.
            if (auto* bouton = qobject_cast<QPushButton*>(w))
                noms.append(bouton->text());
            else if (qobject_cast<ScrollFriendlyTextEditor*>(w))
                noms.append(QStringLiteral("éditeur"));
        }
        return noms;
    };
    // Taken before any mode is chosen, when the chain holds just the three segments. Controls
    // added later must go in between the last segment and this widget.
    QWidget* suivantAvant = nullptr;
    QCOMPARE(chaine(&suivantAvant), (QStringList{"Aucun", "Rédigé dans Tavronik", "PDF joint"}));
    QVERIFY(suivantAvant);
    for (int mode : modes)
        segments[mode]->click();
    QWidget* suivant = nullptr;
    QCOMPARE(chaine(&suivant), (QStringList{"Aucun", "Rédigé dans Tavronik", "PDF joint", "éditeur", "Aperçu PDF",
                                            "Remettre le modèle…", "Choisir un PDF…"}));
    // The same widget must still follow the card: new controls were inserted in the chain, not put
    // at its end.
    QCOMPARE(suivant, suivantAvant);
}

void HébergementsViewTest::taxeOrdreTabApresChangementDeMode_data()
{
    // The modes are the data values of the menu's entries, not their labels. The offer depends on
    // the country, so each row names modes that its country has, and the test checks that it finds
    // each one.
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QStringList>("modes");
    QTest::newRow("France, percentage, flat") << QStringLiteral("france") << QStringList{"pourcentage", "forfait"};
    QTest::newRow("France, flat, none, percentage")
        << QStringLiteral("france") << QStringList{"forfait", "aucune", "pourcentage"};
    QTest::newRow("Belgium, per room, flat") << QStringLiteral("belgique") << QStringList{"parChambre", "forfait"};
    QTest::newRow("Luxembourg, per room, percentage, flat")
        << QStringLiteral("luxembourg") << QStringList{"parChambre", "pourcentage", "forfait"};
    QTest::newRow("Luxembourg, flat, per room") << QStringLiteral("luxembourg") << QStringList{"forfait", "parChambre"};
}

// Whichever modes were shown before, Tab goes through the controls of the
// rows shown in their reading order, then leaves the card where it did.
void HébergementsViewTest::taxeOrdreTabApresChangementDeMode()
{
    // Here the walk keeps to visible controls, and their order is checked by geometry rather than
    // against a fixed list, because each country and mode shows different rows.
    QFETCH(QString, pays);
    QFETCH(QStringList, modes);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // Set before ouvrir(), so the cards are built for this country straight away and no change of
    // country takes place during the test.
    UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), pays);
    b.ouvrir();
    // The visible controls of the card from its menu on, and the first one after.
    const auto chaine = [&](TaxeSejourCard* carte, QWidget** ensuite) {
        QList<QWidget*> controles;
        QWidget* w = carte->menuMode();
        for (int pas = 0; pas < 2000; ++pas, w = w->nextInFocusChain()) {
            // Hidden rows stay in the chain, but Tab skips them, so they are left out of the
            // comparison.
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible())
                continue;
            if (!carte->isAncestorOf(w)) {
                *ensuite = w;
                break;
            }
            controles.append(w);
        }
        return controles;
    };
    TaxeSejourCard* carte = b.carte<TaxeSejourCard>();
    QWidget* suivantAvant = nullptr;
    // Just the widget after the card matters here; the list for the starting mode is dropped.
    chaine(carte, &suivantAvant);
    QVERIFY(suivantAvant);
    for (const QString& mode : modes) {
        const int index = carte->menuMode()->findData(mode);
        QVERIFY2(index >= 0, qPrintable(mode));
        // activated is the signal of a choice made by the user, and setting the index from code
        // wouldn't send it. Sending it by hand runs the card's handler without opening the menu.
        Q_EMIT carte->menuMode()->activated(index);
        // Fetched again after each choice, so that the next one goes to the card the page holds
        // now, even if the choice had it replaced.
        carte = b.carte<TaxeSejourCard>();
    }
    QCoreApplication::processEvents();
    QWidget* suivant = nullptr;
    const QList<QWidget*> controles = chaine(carte, &suivant);
    QCOMPARE(suivant, suivantAvant);
    QList<QWidget*> visibles;
    // A second count, taken from the widget tree instead of the focus chain. Equal sizes show that
    // no visible control was dropped from the chain or put beyond the widget that follows the
    // card.
    for (QWidget* w : carte->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible())
            visibles.append(w);
    }
    QCOMPARE(controles.size(), visibles.size());
    // With fewer than two controls the loop below would compare nothing and pass.
    QVERIFY(controles.size() >= 2);
    for (qsizetype i = 1; i < controles.size(); ++i) {
        const QPoint avant = controles[i - 1]->mapTo(carte, QPoint());
        const QPoint apres = controles[i]->mapTo(carte, QPoint());
        // Reading order means a smaller y first, then a smaller x on the same y. A control at (20,
        // 40) thus comes before one at (200, 40), and both before one at (20, 70). Positions are
        // relative to the card, so controls nested in different rows can be compared.
        QVERIFY2(avant.y() < apres.y() || (avant.y() == apres.y() && avant.x() < apres.x()),
                 qPrintable(QStringLiteral("%1 then %2").arg(avant.y()).arg(apres.y())));
    }
}

// The drop-down menus of the cards list their choices in their own font.
void HébergementsViewTest::menusOuvertsDansLeurPolice()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), 0);
    HébergementsView& vue = b.ouvrir();
    const QList<QComboBox*> menus = vue.findChildren<QComboBox*>();
    QVERIFY(menus.size() >= 4);
    for (QComboBox* menu : menus) {
        // A menu in a hidden block can't be opened sensibly, so just those that would show with
        // the page are tried.
        if (!menu->isVisibleTo(&vue))
            continue;
        // Without this, the two comparisons below would also pass for a menu that simply uses the
        // application's font.
        QVERIFY(menu->font() != QApplication::font());
        menu->showPopup();
        QCOMPARE(menu->view()->font(), menu->font());
        // The list sits in a popup window of its own, which takes its font separately from the
        // menu. Both the list and that window are checked.
        QCOMPARE(menu->view()->window()->font(), menu->font());
        menu->hidePopup();
    }
}

// Built again (sizes and symbols then come from what the first build
// measured and drew), the page looks the same and scrolls as far.
void HébergementsViewTest::pageRefaiteIdentique()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // Gives the cancellation editor some text, so that the comparison covers a filled editor and
    // not just empty ones.
    g->setCancellationPolicy(QStringLiteral("Annulation sans frais jusqu'à 30 jours avant l'arrivée."));
    b.gite(QStringLiteral("Le Studio"), 1);
    auto apercu = [&] {
        HébergementsView& vue = b.ouvrir();
        QCoreApplication::processEvents();
        auto* defilement = vue.findChild<QScrollArea*>();
        // The maximum is what the content has beyond the visible height, so it stands for the
        // laid-out height. If no scroll area is found, -1 makes the check for a positive value
        // fail.
        const int etendue = defilement ? defilement->verticalScrollBar()->maximum() : -1;
        const QImage image = vue.grab().toImage();
        // Closes the first page before the second is built. Whatever the second finds ready must
        // then have outlived the page that made it.
        b.vue.reset();
        QCoreApplication::processEvents();
        return std::make_pair(image, etendue);
    };
    const auto [premiere, etenduePremiere] = apercu();
    const auto [seconde, etendueSeconde] = apercu();
    // Two pages that both failed to lay out could have equal ranges of 0, so the first must really
    // scroll.
    QVERIFY(etenduePremiere > 0);
    QCOMPARE(etendueSeconde, etenduePremiere);
    QVERIFY(seconde == premiere);
}

// Starts with no accommodation at all, then adds one without a name while the page is open. The
// title, the information line, the chip and the card each have their own fallback text.
void HébergementsViewTest::sansNomNiHebergement()
{
    Banc b;
    HébergementsView& vide = b.ouvrir();
    QCOMPARE(vide.titreHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(vide.ligneInformation()->text().contains(QStringLiteral("« — »")));
    QVERIFY(vide.puces().isEmpty());
    QVERIFY(vide.cartes().isEmpty());
    Settings* g = b.gite(QString(), 0);
    // The save alone must bring the chip and cards up; the page isn't reopened.
    QVERIFY(b.context().save());
    QCOMPARE(vide.titreHebergement()->text(), QStringLiteral("TOUS LES HÉBERGEMENTS"));
    QVERIFY(vide.ligneInformation()->text().contains(QStringLiteral("« Hébergement sans nom »")));
    QCOMPARE(vide.puces().first()->nom(), QStringLiteral("Hébergement sans nom"));
    QCOMPARE(b.carte<InformationsCard>()->titre()->text(), QStringLiteral("Informations — Hébergement"));
    Q_UNUSED(g);
}

// Checks the steps of an amount: typing changes the field alone, Return parses it, writes it to
// the record, saves it and shows it in its normal form.
void HébergementsViewTest::champMontantEcritSurRetour()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    GrilleTarifaireCard* grille = b.carte<GrilleTarifaireCard>();
    QVERIFY(grille);
    QCOMPARE(grille->titre()->text(), QStringLiteral("Tarifs — Le Gîte"));
    const QList<ChampMontant*> champs = grille->findChildren<ChampMontant*>();
    // The order of these fields matters to the tests: the first is the low-season night price and
    // the last the cleaning fee. A field added at either end would move them.
    QCOMPARE(champs.size(), 10);
    ChampMontant* nuitBasse = champs.first();
    focaliser(nuitBasse);
    nuitBasse->selectAll();
    // Typed as an owner might, with a decimal comma, a space and the symbol. Parsing must give
    // 250.5, and the field then shows "250.50"; a whole amount shows no decimals, as "40" does in
    // the next test.
    taper(nuitBasse, QStringLiteral("250,5 €"));
    QCOMPARE(g->lowSeasonPrice(), 0.0);
    QTest::keyClick(nuitBasse, Qt::Key_Return);
    QCOMPARE(g->lowSeasonPrice(), 250.5);
    QCOMPARE(nuitBasse->text(), QStringLiteral("250.50"));
    QVERIFY(!b.context().hasChanges()); // saved at once
    for (QLabel* symbole : grille->symboles())
        QCOMPARE(symbole->text(), QStringLiteral("€"));
}

// Escape must drop the typed 55. It also takes the focus away, which would normally commit, so the
// old text has to be back before the focus leaves or 55 would be written.
void HébergementsViewTest::champMontantEchapRestaure()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    g->setCleaningFee(40);
    b.ouvrir();
    ChampMontant* menage = b.carte<GrilleTarifaireCard>()->findChildren<ChampMontant*>().last();
    QCOMPARE(menage->text(), QStringLiteral("40"));
    focaliser(menage);
    menage->selectAll();
    taper(menage, QStringLiteral("55"));
    QTest::keyClick(menage, Qt::Key_Escape);
    QCOMPARE(menage->text(), QStringLiteral("40"));
    QVERIFY(!menage->hasFocus());
    QCOMPARE(g->cleaningFee(), 40.0);
    // Nothing was written to the record, not even the same value again: an assignment would leave
    // a change waiting to be saved.
    QVERIFY(!b.context().hasChanges());
}

// A text field is written when it loses the focus, with the spaces at both ends removed. The
// second half checks that a new name reaches all the places that show it without the page being
// reopened.
void HébergementsViewTest::champTexteEcritEnPerdantLeFocus()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    const QList<TexteField*> champs = b.carte<ProprietaireCard>()->findChildren<TexteField*>();
    TexteField* nom = champs.first();
    focaliser(nom);
    taper(nom, QStringLiteral(" Mon gîte "));
    // Still null, not just empty: nothing is written to the record while the owner is typing.
    QVERIFY(g->ownerName().isNull());
    focaliser(champs[1]);
    QCOMPARE(g->ownerName(), QStringLiteral("Mon gîte"));
    // The field shows the trimmed text too, so what is on screen is what was saved.
    QCOMPARE(nom->text(), QStringLiteral("Mon gîte"));
    QVERIFY(!b.context().hasChanges());
    // Renaming the accommodation renames the header, the chip and the titles.
    TexteField* nomGite = b.carte<InformationsCard>()->findChildren<TexteField*>().first();
    focaliser(nomGite);
    nomGite->selectAll();
    taper(nomGite, QStringLiteral("La Grange"));
    QTest::keyClick(nomGite, Qt::Key_Return);
    QCOMPARE(b.vue->titreHebergement()->text(), QStringLiteral("LA GRANGE"));
    QCOMPARE(b.vue->puces().first()->nom(), QStringLiteral("La Grange"));
    QCOMPARE(b.carte<ProprietaireCard>()->titre()->text(), QStringLiteral("Propriétaire — La Grange"));
}

// Covers an edit with no focus change before the switch: the card has to commit as it goes, and to
// its own accommodation.
void HébergementsViewTest::saisieValideeQuandLaCarteDisparait()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    b.gite(QStringLiteral("Deux"), 1);
    b.ouvrir();
    ChampMontant* depot = b.carte<DepotGarantieCard>()->findChild<ChampMontant*>();
    focaliser(depot);
    depot->selectAll();
    taper(depot, QStringLiteral("300"));
    // Chips take no focus: the field is still being edited when the card goes.
    QTest::mouseClick(b.vue->puces()[1], Qt::LeftButton);
    // Written to "Un", whose card was being edited, although "Deux" is already the one chosen. A
    // commit that looked up the current accommodation would put the 300 on the wrong record.
    QCOMPARE(un->securityDeposit(), 300.0);
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(b.vue->giteDesCartes()->giteName(), QStringLiteral("Deux"));
}

// Destroying the page stands for closing it. The field is never left by hand, so the commit must
// come from the teardown.
void HébergementsViewTest::saisieValideeQuandLaPageSeFerme()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    // The second text field of the card is the address; the first is the name.
    TexteField* adresse = b.carte<InformationsCard>()->findChildren<TexteField*>()[1];
    focaliser(adresse);
    taper(adresse, QStringLiteral("1 rue du Moulin "));
    b.vue.reset();
    QCOMPARE(g->address(), QStringLiteral("1 rue du Moulin"));
    QVERIFY(!b.context().hasChanges());
    // Saving during the teardown must work without an alert, for which there would be no page
    // left.
    QVERIFY(b.alertes.alertsShown.isEmpty());
}

void HébergementsViewTest::echecEnregistrementAfficheLeMessage()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    // Must come after ouvrir(), which saves the new record into the same table. From here on, the
    // store refuses writes to Settings.
    QVERIFY(refuserEcritures(b.storePath(), QStringLiteral("Settings")));
    ChampMontant* nuit = b.carte<GrilleTarifaireCard>()->findChild<ChampMontant*>();
    focaliser(nuit);
    nuit->selectAll();
    taper(nuit, QStringLiteral("90"));
    QTest::keyClick(nuit, Qt::Key_Return);
    // Retried through the event loop, so the alert may come up some time after the key press.
    QTRY_COMPARE(b.alertes.alertsShown.size(), 1);
    const AlertRequest& alerte = b.alertes.alertsShown.first();
    QCOMPARE(alerte.title, QStringLiteral("Hébergement"));
    QVERIFY(alerte.text.startsWith(QStringLiteral("Les modifications n'ont pas pu être enregistrées : ")));
    QCOMPARE(alerte.buttons.size(), 1);
    QCOMPARE(alerte.buttons.first().title, QStringLiteral("OK"));
    // The edit stays in the record and on screen.
    QCOMPARE(g->lowSeasonPrice(), 90.0);
    QCOMPARE(nuit->text(), QStringLiteral("90"));
    // The failed save leaves the change pending in the context, so that a later save can still
    // write it.
    QVERIFY(b.context().hasChanges());
    // The message is cleared once it has been shown, so the same failure isn't announced again at
    // the next refresh.
    QVERIFY(!b.vue->page().message());
}

void HébergementsViewTest::pastilleDeCouleurEnregistre()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // Set before the page is built, so the ring around "blue" comes from the stored key and not
    // from a click.
    g->setColorKey(QStringLiteral("blue"));
    b.ouvrir();
    ColorPickerRow* couleurs = b.carte<InformationsCard>()->couleurs();
    QCOMPARE(couleurs->cleEntouree(), QStringLiteral("blue"));
    QTest::mouseClick(couleurs->swatches()[5], Qt::LeftButton); // teal
    QCOMPARE(g->colorKey(), QStringLiteral("teal"));
    QCOMPARE(couleurs->cleEntouree(), QStringLiteral("teal"));
    QVERIFY(!b.context().hasChanges());
}

// Tries both ends of the range. From 2, one step down gives 1 and turns the minus button off; from
// 32766, one step up gives 32767 and turns the plus button off.
void HébergementsViewTest::capaciteBornee()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    g->setMaxCapacity(2);
    b.ouvrir();
    CapacityStepper* stepper = b.carte<InformationsCard>()->findChild<CapacityStepper*>();
    QCOMPARE(stepper->texte(), QStringLiteral("2 pers."));
    QTest::mouseClick(stepper->boutonMoins(), Qt::LeftButton);
    QCOMPARE(g->maxCapacity(), 1);
    QVERIFY(!stepper->boutonMoins()->isEnabled());
    QVERIFY(!b.context().hasChanges());
    // Changed on the record behind the stepper's back. The next click gives 32767, not 2, so the
    // step is counted from the record and not from the number last displayed.
    g->setMaxCapacity(32766);
    QTest::mouseClick(stepper->boutonPlus(), Qt::LeftButton);
    QCOMPARE(g->maxCapacity(), 32767);
    QVERIFY(!stepper->boutonPlus()->isEnabled());
}

void HébergementsViewTest::classementChoisi()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // The stored value has spaces around it, and the menu must still find the matching entry.
    g->setClassement(QStringLiteral(" 3 étoiles "));
    b.ouvrir();
    MenuOptions* menu = b.carte<InformationsCard>()->findChild<MenuOptions*>();
    QCOMPARE(menu->currentText(), QStringLiteral("3 étoiles"));
    // Entry 0 is the unrated one. It is stored as null rather than as its label, so "no rating"
    // has a single form in the record.
    Q_EMIT menu->activated(0);
    QVERIFY(g->classement().isNull());
    QVERIFY(!b.context().hasChanges());
}

// A null text in the record means that the common conditions apply. The check box switches between
// the two by writing or clearing that field.
void HébergementsViewTest::conditionsGeneralesPropres()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    ConditionsGeneralesCard* carte = b.carte<ConditionsGeneralesCard>();
    QVERIFY(carte->caseCommunes()->isChecked());
    QVERIFY(carte->texteCommun()->isVisible());
    QCOMPARE(carte->texteCommun()->text(), conditionscontrat::conditionsParDefaut());
    QVERIFY(!carte->editeur()->isVisible());
    carte->caseCommunes()->click();
    // Unticking copies the built-in conditions into the record and saves at once, so the editor
    // opens on a full text to adapt and not on an empty one.
    QCOMPARE(g->termsAndConditions(), conditionscontrat::conditionsGeneralesIntegrees());
    QVERIFY(!b.context().hasChanges());
    QVERIFY(carte->editeur()->isVisible());
    QVERIFY(!carte->texteCommun()->isVisible());
    QCOMPARE(carte->editeur()->editeur()->text(), conditionscontrat::conditionsGeneralesIntegrees());
    carte->caseCommunes()->click();
    // Ticking again clears the accommodation's own text, which puts it back under the common
    // conditions.
    QVERIFY(g->termsAndConditions().isNull());
    QVERIFY(!carte->editeur()->isVisible());
}

// In this editor Return belongs to the text, so losing the focus is what commits.
void HébergementsViewTest::editeurAnnulation()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    TexteEditeur* editeur = b.carte<AnnulationCard>()->findChild<TexteEditeur*>();
    ScrollFriendlyTextEditor* texte = editeur->editeur();
    focaliser(texte);
    taper(texte, QStringLiteral("  Remboursé à 100 %"));
    QTest::keyClick(texte, Qt::Key_Return); // a line break, not a commit
    QVERIFY(g->cancellationPolicy().isNull());
    focaliser(b.carte<ProprietaireCard>()->findChild<TexteField*>());
    // Both ends were trimmed: the two leading spaces and the line break typed last are gone, from
    // the record and from the editor.
    QCOMPARE(g->cancellationPolicy(), QStringLiteral("Remboursé à 100 %"));
    QCOMPARE(texte->text(), QStringLiteral("Remboursé à 100 %"));
    QVERIFY(!b.context().hasChanges());
}

void HébergementsViewTest::depotGarantie()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // One below the upper limit, so a single click reaches 90 and must disable the plus button.
    g->setDepositReturnDays(89);
    // The country sets the currency, hence the CHF beside the amount.
    UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), QStringLiteral("suisse"));
    b.ouvrir();
    DepotGarantieCard* carte = b.carte<DepotGarantieCard>();
    QCOMPARE(carte->symbole()->text(), QStringLiteral("CHF"));
    QCOMPARE(carte->menuMode()->currentText(), QStringLiteral("Non précisé"));
    QCOMPARE(carte->texteDelai()->text(), QStringLiteral("89 jour(s)"));
    QTest::mouseClick(carte->stepperDelai()->boutonPlus(), Qt::LeftButton);
    QCOMPARE(g->depositReturnDays(), 90);
    QCOMPARE(carte->texteDelai()->text(), QStringLiteral("90 jour(s)"));
    QVERIFY(!carte->stepperDelai()->boutonPlus()->isEnabled());
    Q_EMIT carte->menuMode()->activated(2);
    // The record holds the mode's label, and entry 2 of the menu gives this one. Before the choice
    // the menu reads "Non précisé".
    QCOMPARE(g->depositDefaultMode(), QStringLiteral("Empreinte bancaire"));
    QVERIFY(!b.context().hasChanges());
}

// In Québec a check box takes the place of the choice of mode: ticking it writes the percentage
// mode with a rate of 3.5 and brings up the rate row.
void HébergementsViewTest::taxeQuebec()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Chalet"), 0);
    UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), QStringLiteral("quebec"));
    b.ouvrir();
    TaxeSejourCard* carte = b.carte<TaxeSejourCard>();
    QCOMPARE(carte->pays(), PaysHébergement(PaysHébergement::quebec));
    QCOMPARE(carte->titre()->text(), QStringLiteral("Taxe sur l'hébergement — Chalet"));
    QVERIFY(!carte->caseRegion()->isChecked());
    QCOMPARE(carte->lignesAffichees(), QStringList{QStringLiteral("Région taxée")});
    carte->caseRegion()->click();
    QCOMPARE(g->taxeSejourMode(), QStringLiteral("pourcentage"));
    QCOMPARE(g->taxeSejourTaux(), 3.5);
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(carte->lignesAffichees(), (QStringList{QStringLiteral("Région taxée"), QStringLiteral("Taux")}));
    ChampMontant* taux = carte->findChild<ChampMontant*>();
    QCOMPARE(taux->text(), QStringLiteral("3.50"));
    carte->caseRegion()->click();
    QVERIFY(g->taxeSejourMode().isNull());
    // Unticking clears the mode but keeps the rate, so the rate is still there if the box is
    // ticked again.
    QCOMPARE(g->taxeSejourTaux(), 3.5);
}

void HébergementsViewTest::taxeGeneraleSelonLeMode()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // This mode isn't among those normally offered for France, the country used when none is set.
    // Since the record already holds it, the menu lists it as a fourth entry; once another mode is
    // chosen the entry is gone and the count is 3.
    g->setTaxeSejourMode(QStringLiteral("parChambre"));
    b.ouvrir();
    TaxeSejourCard* carte = b.carte<TaxeSejourCard>();
    QCOMPARE(carte->menuMode()->count(), 4);
    QCOMPARE(carte->menuMode()->currentText(), QStringLiteral("Tarif par chambre et par nuit"));
    QCOMPARE(carte->lignesAffichees(),
             (QStringList{QStringLiteral("Mode de calcul"), QStringLiteral("Tarif"), QStringLiteral("Chambres"),
                          QStringLiteral("Taxes additionnelles")}));
    QTest::mouseClick(carte->stepperChambres()->boutonPlus(), Qt::LeftButton);
    // The number of rooms lives in the defaults and not in the record. With nothing stored it
    // counts as 1, so one click gives 2.
    QCOMPARE(UserDefaults::standard().integer(QStringLiteral("taxe_chambres_") + g->giteID()), 2);
    Q_EMIT carte->menuMode()->activated(1); // forfait
    QCOMPARE(g->taxeSejourMode(), QStringLiteral("forfait"));
    QCOMPARE(carte->menuMode()->count(), 3);
    QCOMPARE(carte->lignesAffichees(), (QStringList{QStringLiteral("Mode de calcul"), QStringLiteral("Tarif"),
                                                    QStringLiteral("Taxes additionnelles")}));
    QVERIFY(carte->explication()->text().startsWith(QStringLiteral("Les mineurs sont exonérés")));
    Q_EMIT carte->menuMode()->activated(0); // aucune
    QVERIFY(g->taxeSejourMode().isNull());
    // Without a tax the other rows go, the additional taxes included, and the mode is cleared to
    // null as in Québec.
    QCOMPARE(carte->lignesAffichees(), QStringList{QStringLiteral("Mode de calcul")});
    QVERIFY(!b.context().hasChanges());
}

// A new country can change the currency, so an accommodation that already has stays asks first.
// Refusing must leave no trace; accepting rebuilds the column.
void HébergementsViewTest::changementDePaysReconstruitLesCartes()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // An identifier in the Swiss style, stored while the country is France. It has to come through
    // the change of country untouched.
    g->setOwnerSiret(QStringLiteral("CHE-1"));
    b.sejour(g);
    b.sejour(g);
    b.ouvrir();
    QCOMPARE(b.carte<ProprietaireCard>()->libelleIdentifiant()->text(), QStringLiteral("SIRET"));
    TVASettingsCard* tva = b.carte<TVASettingsCard>();
    QCOMPARE(tva->menuPays()->currentText(), QStringLiteral("France"));
    // "Annuler" (also Return): France stays.
    b.alertes.choices = {0};
    Q_EMIT tva->menuPays()->activated(2);
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown.first().title, QStringLiteral("Changer la monnaie de cet hébergement ?"));
    QVERIFY(b.alertes.alertsShown.first().text.contains(QStringLiteral("a déjà 2 réservations.")));
    QCOMPARE(b.alertes.alertsShown.first().buttons.first().title, QStringLiteral("Annuler"));
    // The menu is put back on the country still in force, and no key is written: France holds by
    // the absence of a "pays_" entry.
    QCOMPARE(tva->menuPays()->currentText(), QStringLiteral("France"));
    QVERIFY(!UserDefaults::standard().contains(QStringLiteral("pays_") + g->giteID()));

    b.alertes.choices = {1};
    Q_EMIT tva->menuPays()->activated(2);
    QCOMPARE(UserDefaults::standard().string(QStringLiteral("pays_") + g->giteID()), QStringLiteral("suisse"));
    // The column is built again for the new country.
    QVERIFY(b.carte<TVASettingsCard>() != tva);
    QCOMPARE(b.carte<TVASettingsCard>()->resume()->text(),
             QStringLiteral("Monnaie : CHF · Identifiant du loueur : N° IDE"));
    QCOMPARE(b.carte<ProprietaireCard>()->libelleIdentifiant()->text(), QStringLiteral("N° IDE"));
    // Just the label follows the country. What the owner typed isn't cleared or converted.
    QCOMPARE(g->ownerSiret(), QStringLiteral("CHE-1"));
    for (QLabel* symbole : b.carte<GrilleTarifaireCard>()->symboles())
        QCOMPARE(symbole->text(), QStringLiteral("CHF"));
    QCOMPARE(b.carte<TaxeSejourCard>()->pays(), PaysHébergement(PaysHébergement::suisse));
}

// The rebuild replaces the very menu being used. The page must give the focus to the new one and
// keep the scroll position, or the owner would lose their place. With no stay recorded, no
// confirmation comes up.
void HébergementsViewTest::changementDePaysGardeLaPlaceEtLeFocus()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), 0);
    HébergementsView& vue = b.ouvrir();
    // Direct children only, so a scroll area nested inside a card isn't taken for the page's own.
    const QList<QScrollArea*> zones = vue.findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(zones.size(), 1);
    QScrollBar* barre = zones.first()->verticalScrollBar();
    TVASettingsCard* tva = b.carte<TVASettingsCard>();
    // The country menu near the top of the view, as the owner scrolled to it.
    const int haut = tva->menuPays()->mapTo(zones.first()->widget(), QPoint(0, 0)).y() - 40;
    // The menu should come 40 below the top of the view. With the menu at 1000, haut is 960; if
    // the bar can go that far, position is 960 too, and the last check expects 1000 - 960 = 40 for
    // the new menu.
    barre->setValue(haut);
    QCoreApplication::processEvents();
    // Read back, because a scroll bar limits the value to its range; the later checks use where it
    // really stopped.
    const int position = barre->value();
    // Far enough down that a jump back to the top after the rebuild would show up in the
    // comparison.
    QVERIFY(position > 200);
    focaliser(tva->menuPays());
    QCOMPARE(QApplication::focusWidget(), tva->menuPays());

    // A user's choice moves the index and then sends activated, so the test does both by hand.
    tva->menuPays()->setCurrentIndex(2);
    Q_EMIT tva->menuPays()->activated(2);
    // Run twice, since handling the first round can post further events, such as layout requests
    // for the new cards.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    TVASettingsCard* nouvelle = b.carte<TVASettingsCard>();
    QVERIFY(nouvelle != tva);
    QCOMPARE(nouvelle->menuPays()->currentText(), QStringLiteral("Suisse"));
    QCOMPARE(barre->value(), position);
    QCOMPARE(QApplication::focusWidget(), nouvelle->menuPays());
    // The menu shows where it was.
    QCOMPARE(nouvelle->menuPays()->mapTo(zones.first()->widget(), QPoint(0, 0)).y() - barre->value(),
             haut + 40 - position);
}

void HébergementsViewTest::symboleDesTarifsSelonLaMonnaie_data()
{
    // Two symbols are given because they can differ: for Québec the header says "$ CA", to name
    // the currency in full, while each amount is followed by a plain "$".
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QString>("symbole");
    QTest::addColumn<QString>("apresMontants");
    QTest::newRow("France") << QStringLiteral("france") << QStringLiteral("€") << QStringLiteral("€");
    QTest::newRow("Suisse") << QStringLiteral("suisse") << QStringLiteral("CHF") << QStringLiteral("CHF");
    QTest::newRow("Québec") << QStringLiteral("quebec") << QStringLiteral("$ CA") << QStringLiteral("$");
}

void HébergementsViewTest::symboleDesTarifsSelonLaMonnaie()
{
    QFETCH(QString, pays);
    QFETCH(QString, symbole);
    QFETCH(QString, apresMontants);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), pays);
    b.ouvrir();
    GrilleTarifaireCard* tarifs = b.carte<GrilleTarifaireCard>();
    QLabel* entete = tarifs->symboleEntete();
    // The header's symbol is a picture, so its text can be checked just through the accessible
    // name.
    QCOMPARE(entete->accessibleName(), symbole);
    // The euro's disc, else a badge as wide as its text.
    const QSize taille = entete->pixmap().deviceIndependentSize().toSize();
    // Measured in logical pixels, so the result is the same on a screen with another scale factor.
    QCOMPARE(taille.height(), 15);
    // The disc is 15 by 15. A badge keeps the height and grows with its text, with at least 8 more
    // than the text's own width.
    if (symbole == QStringLiteral("€"))
        QCOMPARE(taille.width(), 15);
    else
        QVERIFY(taille.width() >= QFontMetrics(textstyle::font(9, QFont::Bold)).horizontalAdvance(symbole) + 8);
    for (QLabel* s : tarifs->symboles())
        QCOMPARE(s->text(), apresMontants);
}

// Takes a rate that the menu doesn't offer through the card: shown as a custom one, refused when
// unreadable, then replaced by an offered one.
void HébergementsViewTest::tauxPersonnaliseDansLaCarte()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    const QString cle = clegite::cleGite(g->giteID());
    // Stored before the page opens, while the VAT box is still unticked. Ticking it must show this
    // rate and not replace it with a default.
    UserDefaults::standard().setDouble(QStringLiteral("tva_rate_") + cle, 8.1);
    b.ouvrir();
    TVASettingsCard* tva = b.carte<TVASettingsCard>();
    QVERIFY(tva->menuTaux()->isHidden() || !tva->caseAssujetti()->isChecked());
    tva->caseAssujetti()->click();
    QVERIFY(UserDefaults::standard().boolean(QStringLiteral("tva_assujetti_") + cle));
    QCOMPARE(tva->menuTaux()->currentText(), QStringLiteral("Personnalisé…"));
    QVERIFY(!tva->champTaux()->isHidden());
    QCOMPARE(tva->champTaux()->text(), QStringLiteral("8,1"));
    QCOMPARE(tva->champNumero()->placeholderText(), QString());
    tva->champTaux()->selectAll();
    taper(tva->champTaux(), QStringLiteral("abc"));
    // The text isn't a number: the error shows while the last valid rate, 8.1, stays stored.
    QVERIFY(!tva->erreurTaux()->isHidden());
    QCOMPARE(UserDefaults::standard().doubleValue(QStringLiteral("tva_rate_") + cle), 8.1);
    tva->champTaux()->selectAll();
    taper(tva->champTaux(), QStringLiteral("5,5"));
    // Saved as it is typed, with no Return or focus change, and the decimal comma is read as 5.5.
    QCOMPARE(UserDefaults::standard().doubleValue(QStringLiteral("tva_rate_") + cle), 5.5);
    // An offered rate: the field closes and the menu shows it.
    QVERIFY(tva->champTaux()->isHidden());
    QCOMPARE(tva->menuTaux()->currentText(), QStringLiteral("5,5 %"));
    QVERIFY(tva->erreurTaux()->isHidden());
    QCOMPARE(tva->aide()->text(),
             QStringLiteral("Taxes calculées selon le taux sélectionné. La taxe de séjour reste hors TVA."));
}

// The country changes in the defaults alone, without a click on the page, which must notice it and
// rebuild its cards.
void HébergementsViewTest::paysVenuDuFichierPartage()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    TaxeSejourCard* avant = b.carte<TaxeSejourCard>();
    QCOMPARE(avant->pays(), PaysHébergement(PaysHébergement::france));
    // What the import of another computer's settings writes.
    UserDefaults::standard().setValues({{QStringLiteral("pays_") + g->giteID(), QStringLiteral("luxembourg")}});
    // The macro evaluates its expression again at each try, so carte() is asked for the current
    // card every time; a pointer taken earlier would stay on the old one.
    QTRY_COMPARE(b.carte<TaxeSejourCard>()->pays(), PaysHébergement(PaysHébergement::luxembourg));
    QCOMPARE(b.carte<ProprietaireCard>()->libelleIdentifiant()->text(), QStringLiteral("N° RCS"));
}

// Goes through the sheet from a name already taken to a created accommodation, which the page then
// shows.
void HébergementsViewTest::nouvelHebergement()
{
    Banc b;
    b.gite(QStringLiteral("Studio du Lac"), 3);
    HébergementsView& vue = b.ouvrir();
    QTest::mouseClick(vue.puceAjouter(), Qt::LeftButton);
    NewGiteSheet* feuille = vue.feuilleNouvelHebergement();
    QVERIFY(feuille);
    QVERIFY(feuille->isVisible());
    QCOMPARE(feuille->couleurs()->cleEntouree(), QStringLiteral("orange"));
    // Differs from "Studio du Lac" by case and outer spaces alone, and counts as the same name.
    // The message shows and the button is disabled.
    taper(feuille->champNom(), QStringLiteral("  studio du lac "));
    QVERIFY(!feuille->messageNomPris()->isHidden());
    QVERIFY(!feuille->boutonCreer()->isEnabled());
    // Return is a second way to create, so it has to be refused as well as the disabled button.
    QTest::keyClick(feuille->champNom(), Qt::Key_Return);
    QCOMPARE(b.context().count<Settings>(), 1);
    feuille->champNom()->clear();
    taper(feuille->champNom(), QStringLiteral(" Gîte du Moulin "));
    QVERIFY(feuille->messageNomPris()->isHidden());
    QTest::mouseClick(feuille->couleurs()->swatches()[2], Qt::LeftButton); // green
    QTest::keyClick(feuille->champNom(), Qt::Key_Return);
    QCOMPARE(b.context().count<Settings>(), 2);
    // The page stops reporting the sheet some time after it is accepted, so feuille must not be
    // used from here on.
    QTRY_VERIFY(!vue.feuilleNouvelHebergement());
    Settings* nouveau = vue.giteDesCartes();
    QCOMPARE(nouveau->giteName(), QStringLiteral("Gîte du Moulin"));
    QCOMPARE(nouveau->colorKey(), QStringLiteral("green"));
    // One more than the highest order in use, 3 + 1, and not the number of accommodations; the new
    // chip therefore comes last.
    QCOMPARE(nouveau->sortOrder(), 4);
    QCOMPARE(nouveau->maxCapacity(), 2);
    QCOMPARE(nouveau->depositReturnDays(), 15);
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(vue.puces().size(), 2);
    QVERIFY(vue.puces().last()->estAffiche());
}

void HébergementsViewTest::etatDescriptifSelonLeMode()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    // After the country card; no files: "Aucun" and its warning.
    EtatDescriptifCard* carte = b.carte<EtatDescriptifCard>();
    QVERIFY(carte);
    // The position is checked relative to the country card, so cards added elsewhere in the column
    // don't break the test.
    QCOMPARE(b.vue->cartes().indexOf(carte), b.vue->cartes().indexOf(b.carte<TVASettingsCard>()) + 1);
    QCOMPARE(carte->titre()->text(), QStringLiteral("État descriptif — Le Gîte"));
    QVERIFY(carte->segments().at(0)->isChecked());
    QVERIFY(carte->blocAucun()->isVisible());
    QVERIFY(!carte->blocTexte()->isVisible());

    QTest::mouseClick(carte->segments().at(1), Qt::LeftButton);
    QVERIFY(carte->blocTexte()->isVisible());
    QVERIFY(!carte->blocAucun()->isVisible());
    // With no text file yet, the editor opens on a template that starts with this heading.
    QVERIFY(carte->editeur()->text().startsWith(QStringLiteral("SITUATION DANS LA LOCALITÉ\n")));
    // Read back from the accommodation's files, which shows that the choice was stored by the
    // click itself.
    QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(g), etatdescriptiffichiers::Mode::texte);

    QTest::mouseClick(carte->segments().at(2), Qt::LeftButton);
    // The PDF mode has two faces: one that invites to choose a file, and one for a file already
    // attached. None is attached here.
    QVERIFY(carte->blocSansPdf()->isVisible());
    QVERIFY(!carte->blocPdfJoint()->isVisible());
    QVERIFY(!carte->blocTexte()->isVisible());
    // The text stays for when the owner comes back to it.
    QTest::mouseClick(carte->segments().at(1), Qt::LeftButton);
    QVERIFY(carte->editeur()->text().startsWith(QStringLiteral("SITUATION")));
}

// A typed description is written after a delay. The test leaves the card in three ways before the
// delay is over, and each must write the text, to the right accommodation.
void HébergementsViewTest::etatDescriptifEcritPourSonHebergement()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    Settings* deux = b.gite(QStringLiteral("Deux"), 1);
    QVERIFY(b.context().save());
    // The files are written before the page is opened, because the card reads them when it is
    // built.
    etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::texte, un);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("Texte de un"), un);
    etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::texte, deux);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("Texte de deux"), deux);
    b.ouvrir();
    EtatDescriptifCard* carte = b.carte<EtatDescriptifCard>();
    QCOMPARE(carte->editeur()->text(), QStringLiteral("Texte de un"));

    // Typed, then another accommodation chosen within 0.8 s: the text goes to
    // the first one's file, and the second one's is shown.
    carte->editeur()->setFocus();
    // Puts the cursor at the end, so the typed text extends the stored one and the expected
    // content can be given exactly.
    carte->editeur()->moveCursor(QTextCursor::End);
    taper(carte->editeur(), QStringLiteral(" — été"));
    // Makes sure the write is still waiting; had it already happened, the click below would prove
    // nothing.
    QVERIFY(carte->descriptif().enregistrementEnAttente());
    QTest::mouseClick(b.vue->puces()[1], Qt::LeftButton);
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(un), QStringLiteral("Texte de un — été"));
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(deux), QStringLiteral("Texte de deux"));
    // The click replaced the cards, so the pointer to the first accommodation's card is no longer
    // valid.
    carte = b.carte<EtatDescriptifCard>();
    QCOMPARE(carte->editeur()->text(), QStringLiteral("Texte de deux"));
    // The new cards show once the event loop has run.
    QTRY_VERIFY(carte->isVisible());

    // The page hidden (another page chosen) writes what is pending at once.
    carte->editeur()->setFocus();
    // The cursor isn't moved first, so the check below looks for the character anywhere in the
    // text.
    taper(carte->editeur(), QStringLiteral("!"));
    QVERIFY(carte->descriptif().enregistrementEnAttente());
    b.vue->hide();
    QVERIFY(!carte->descriptif().enregistrementEnAttente());
    QVERIFY(etatdescriptiffichiers::lireTexteDescriptif(deux)->contains(QLatin1Char('!')));

    // And so does the page closing (the application quitting).
    b.vue->show();
    carte->editeur()->setFocus();
    taper(carte->editeur(), QStringLiteral("?"));
    b.vue.reset();
    QVERIFY(etatdescriptiffichiers::lireTexteDescriptif(deux)->contains(QLatin1Char('?')));
}

// When a write fails, the typed text must stay in the card, with the error shown, until a later
// attempt succeeds.
void HébergementsViewTest::etatDescriptifNonEnregistreResteDansLaCarte()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    QVERIFY(b.context().save());
    // Mode and text are stored before the limit below takes effect, so there is an older file to
    // compare with.
    etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::texte, un);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("Texte de un"), un);
    b.ouvrir();
    EtatDescriptifCard* carte = b.carte<EtatDescriptifCard>();
    QTRY_VERIFY(carte->isVisible());
    QVERIFY(carte->echecEnregistrement()->isHidden());
    {
        // A disk that takes no more bytes.
        EcrituresLimitees limite(4);
        // The limit lasts as long as this block, and its end is what gives the disk room again for
        // the last part.
        carte->editeur()->setFocus();
        carte->editeur()->moveCursor(QTextCursor::End);
        taper(carte->editeur(), QStringLiteral(" — été"));
        // The wait covers the 0.8 s delay with a margin. The pending flag falls even when the
        // write fails, so it tells that an attempt was made, not that it worked.
        QTRY_VERIFY_WITH_TIMEOUT(!carte->descriptif().enregistrementEnAttente(), 3000);
        QVERIFY(carte->echecEnregistrement()->isVisible());
        QCOMPARE(carte->echecEnregistrement()->text(),
                 QStringLiteral("Enregistrement impossible : Le fichier dépasse la taille permise sur ce disque."));
        QCOMPARE(b.alertes.alertsShown.size(), 1);
        QCOMPARE(b.alertes.alertsShown.first().title, QStringLiteral("Enregistrement impossible"));
        // Shown again, the card keeps what was typed, not the file's older text.
        b.vue->hide();
        // Showing a card again normally reads the file. Here that would replace " — été" with the
        // older text, so the card must know that its content is still unsaved.
        b.vue->show();
        QCOMPARE(carte->editeur()->text(), QStringLiteral("Texte de un — été"));
        // The failed write left the previous file whole: it wasn't cut short or emptied.
        QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(un), QStringLiteral("Texte de un"));
    }
    // The card leaving once the disk has room writes it.
    b.vue->hide();
    QCOMPARE(etatdescriptiffichiers::lireTexteDescriptif(un), QStringLiteral("Texte de un — été"));
    QVERIFY(carte->echecEnregistrement()->isHidden());
    // Still the one alert from the failure: hiding and showing the page under the limit and the
    // write that worked added none.
    QCOMPARE(b.alertes.alertsShown.size(), 1);
}

void HébergementsViewTest::etatDescriptifEnAttentePartAvecSonHebergement()
{
    Banc b;
    b.gite(QStringLiteral("Gardé"), 0);
    Settings* parti = b.gite(QStringLiteral("Parti"), 1);
    QVERIFY(b.context().save());
    etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::texte, parti);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("Texte"), parti);
    // The path is taken while the accommodation exists, because it is worked out from the record
    // that is about to be deleted.
    const QString texte = *etatdescriptiffichiers::urlFichierDescriptif(parti, QStringLiteral("txt"));
    b.ouvrir();
    QTest::mouseClick(b.vue->puces()[1], Qt::LeftButton);
    EtatDescriptifCard* carte = b.carte<EtatDescriptifCard>();
    QTRY_VERIFY(carte->isVisible());
    carte->editeur()->setFocus();
    taper(carte->editeur(), QStringLiteral(" tapé"));
    QVERIFY(carte->descriptif().enregistrementEnAttente());
    // Deleted within 0.8 s: the text is written first, then trashed with the
    // other files, never left behind.
    b.alertes.choices = {1};
    // The card with the pending text must be the one of the accommodation being deleted, or the
    // test would miss the case it is for.
    QCOMPARE(b.vue->giteDesCartes(), parti);
    b.vue->demanderSuppression(parti);
    QCOMPARE(b.context().count<Settings>(), 1);
    // Longer than the 0.8 s delay: a write still scheduled for the deleted accommodation would
    // have put the file back by now.
    QTest::qWait(1000);
    QVERIFY(!QFile::exists(texte));
}

// Refuses the deletion first, then accepts it, and follows its effects on the page, the main
// window's selection and the defaults.
void HébergementsViewTest::suppressionConfirmee()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    Settings* deux = b.gite(QStringLiteral("Deux"), 1);
    UserDefaults::standard().setString(QStringLiteral("pays_") + deux->giteID(), QStringLiteral("quebec"));
    // The main window is set on the accommodation to be deleted, so its selection can't stay as it
    // is and must fall back to all of them.
    b.selection->setSelectedID(deux->giteID());
    b.ouvrir();
    QTest::mouseClick(b.vue->puces()[1], Qt::LeftButton);
    // "Annuler" first: nothing happens.
    b.alertes.choices = {0};
    QTest::mouseClick(b.carte<InformationsCard>()->boutonSupprimer(), Qt::LeftButton);
    QCOMPARE(b.alertes.alertsShown.last().title, QStringLiteral("Supprimer cet hébergement ?"));
    QCOMPARE(b.alertes.alertsShown.last().text,
             QStringLiteral("« Deux » sera supprimé définitivement. Cette action est irréversible."));
    QCOMPARE(b.context().count<Settings>(), 2);
    b.alertes.choices = {1};
    QTest::mouseClick(b.carte<InformationsCard>()->boutonSupprimer(), Qt::LeftButton);
    QCOMPARE(b.context().count<Settings>(), 1);
    // The page moves on to the accommodation that is left, and remakes its chips and cards for it.
    QCOMPARE(b.vue->giteDesCartes(), un);
    QCOMPARE(b.vue->puces().size(), 1);
    QCOMPARE(b.selection->selectedID(), GiteSelection::kTous);
    QVERIFY(!UserDefaults::standard().contains(QStringLiteral("pays_") + deux->giteID()));
}

// With one accommodation left, the button gives an explanation instead of a question. No answer is
// prepared in choices, as there is nothing to confirm.
void HébergementsViewTest::suppressionRefusee()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    b.ouvrir();
    QTest::mouseClick(b.carte<InformationsCard>()->boutonSupprimer(), Qt::LeftButton);
    QTRY_COMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown.first().title, QStringLiteral("Hébergement"));
    QCOMPARE(b.alertes.alertsShown.first().text, QStringLiteral("Il faut conserver au moins un hébergement."));
    // A record still attached to a context hasn't been deleted.
    QVERIFY(g->context());
}

// Supplies the program's main function for this test class. The moc output is included after it
// because a class with Q_OBJECT declared in a source file needs its generated code in the same
// unit.
TAVRONIK_TEST_MAIN_GUI(HébergementsViewTest)
#include "tst_hebergementsview.moc"
