/*
 * Runs the settings page, on its own or inside the settings window, against a store and
 * preferences the tests fill themselves, and checks what its cards show and what they write back.
 * Tests change data either through the widgets or behind the page's back, then compare the widgets
 * with the stored values. Dialogs are answered by recording presenters, which get their answers
 * before the click that opens an alert, while a folder panel is answered after it. A check without
 * a wait means the page must react during the call itself; the QTRY macros mark what may settle
 * later. The helpers in the unnamed namespaces build the page or window and turn its layout into
 * lists that can be compared.
 */
#include "BancReglages.h"
#include "PageHelpers.h"
#include "RecordingAlertPresenter.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "app/EnvironnementPage.h"
#include "app/FenetreSecondaire.h"
#include "calendar/CalendrierSync.h"
#include "calendarstore/MemoryCalendarStore.h"
#include "documents/ConditionsContrat.h"
#include "model/DataFolder.h"
#include "model/DonneesDemo.h"
#include "model/GiteSelection.h"
#include "model/ModesReglement.h"
#include "model/SourcesReservation.h"
#include "settings/CalendrierSyncSection.h"
#include "settings/ConditionsCommunes.h"
#include "settings/EmplacementStockage.h"
#include "settings/ModesReglementSection.h"
#include "settings/SettingsSection.h"
#include "settings/SettingsSectionHeaderWithHelp.h"
#include "settings/SettingsView.h"
#include "settings/SourcesManagementSection.h"
#include "ui/Colors.h"
#include "ui/ScrollFriendlyTextEditor.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// The page most tests start from, already on screen when the constructor returns. Tests change the
// data through banc and read the result in vue, which works on the same context and preferences.
struct Page
{
    // The view takes the very selection member declared above it, so the two stay together for the
    // whole life of the page.
    Page() : selection(banc.defaults(), GiteSelection::kTous), vue(banc.context(), selection, banc.defaults())
    {
        testsupport::montrerPage(vue);
    }

    // Must stay the first member: members are built in declaration order, and the initialisers of
    // the two others already call banc. It is also destroyed last, after the view that uses its
    // context.
    BancReglages banc;
    GiteSelection selection;
    SettingsView vue;
};

// The widths the settings window is tried at.
void largeursFenetre()
{
    // Filled by the _data slots of two tests, so the note and the header are tried at the same
    // three widths.
    QTest::addColumn<int>("largeur");
    QTest::newRow("the window's own size") << 800;
    QTest::newRow("wide") << 1400;
    QTest::newRow("narrow") << 640;
}

// The settings window over the page's store, shown at that width.
std::unique_ptr<FenetreSecondaire> fenetreParametres(Page& p, int largeur)
{
    // The caller owns the window. It works on the page's context and selection, so callers declare
    // the Page first and the window is destroyed before it.
    std::unique_ptr<FenetreSecondaire> fenetre(
        FenetreSecondaire::creerParametres(EnvironnementPage{p.banc.context(), p.selection, p.banc.defaults()}));
    fenetre->show();
    // QVERIFY cannot be used here, as it returns without a value. A failed wait only warns, and
    // the callers compare the width themselves before going on.
    if (!QTest::qWaitForWindowExposed(fenetre.get()))
        qWarning("settings window not exposed");
    // Resized once exposed, and then waited for, because the window system may apply a new size
    // later than the call.
    fenetre->resize(largeur, 600);
    if (!QTest::qWaitFor([&] { return fenetre->width() == largeur; }))
        qWarning("settings window not resized");
    // Lets the event loop run so that the layouts pending after the resize are done before the
    // caller measures anything.
    QTest::qWait(20);
    return fenetre;
}

// The titles of the cards of the page, from the top.
QStringList titresCartes(const SettingsView& vue)
{
    // Hidden cards are left out, so a card that does not apply to the current data does not appear
    // among the titles.
    QList<QWidget*> cartes;
    for (auto* s : vue.findChildren<SettingsSection*>()) {
        if (s->isVisible())
            cartes.append(s);
    }
    // The storage card is not a SettingsSection, so the search above does not find it and it is
    // added by hand.
    cartes.append(vue.carteStockage());
    // findChildren follows the object tree, not the screen. The order is taken from the vertical
    // position, mapped to the page because cards need not share the same direct parent.
    std::sort(cartes.begin(), cartes.end(), [&](QWidget* a, QWidget* b) {
        return a->mapTo(&vue, QPoint(0, 0)).y() < b->mapTo(&vue, QPoint(0, 0)).y();
    });
    QStringList titres;
    for (QWidget* c : cartes) {
        auto* s = qobject_cast<SettingsSection*>(c);
        // The cast gives null for the storage card, whose title is then supplied here. For that
        // card the comparison therefore checks its place among the others, not the text it
        // displays.
        titres.append(s ? s->titre()->text() : QStringLiteral("Stockage des données"));
    }
    return titres;
}

} // namespace

// Qt Test calls the private slots in turn, and a slot ending in _data fills the table of rows for
// the test of the same name. Each test builds its own store and page, so none relies on what
// another left.
class SettingsViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageHoldsItsCardsInOrder();
    void demonstrationCardFollowsTheStore();
    void sourceRows();
    void rowsAreLaidOutForTheFirstFrame();
    void rowsFollowListsChangedWhileHidden();
    void cardDrawnFromItsImageMatchesTheCardDrawn_data();
    void cardDrawnFromItsImageMatchesTheCardDrawn();
    void sourceDeletionAsksFirst();
    void paymentModesCard();
    void windowAndPageShareTheConditions();
    void directNoteWholeAtTheWindowsSize_data();
    void directNoteWholeAtTheWindowsSize();
    void headerWholeAtTheWindowsSize_data();
    void headerWholeAtTheWindowsSize();
    void storageHelpOpensAndCloses();
    void storageCardFollowsTheStoreInUse();
    void openingRemovesAnUnfinishedMigrationCopy();
    void calendarCardFollowsTheSynchronisation_data();
    void calendarCardFollowsTheSynchronisation();
};

// Checks the page over a store without demonstration data and without a shared synchronisation:
// neither of those two cards is in the expected list.
void SettingsViewTest::pageHoldsItsCardsInOrder()
{
    Page p;
    QCOMPARE(titresCartes(p.vue),
             (QStringList{QStringLiteral("Sources de réservation"), QStringLiteral("Modes de règlement"),
                          QStringLiteral("Conditions générales des contrats"), QStringLiteral("Stockage des données"),
                          QStringLiteral("À propos de Tavronik")}));
    QStringList textes;
    for (const QLabel* l : p.vue.findChildren<QLabel*>())
        textes.append(l->text());
    QVERIFY(textes.contains(QStringLiteral("PARAMÈTRES")));
    QVERIFY(textes.contains(QStringLiteral("COMMUNS À TOUS LES HÉBERGEMENTS")));
    QVERIFY(textes.contains(QStringLiteral("Modifications enregistrées automatiquement")));
    QVERIFY(textes.contains(QStringLiteral("Application de gestion de locations saisonnières")));
    // Nothing has been typed or stored yet, so the editor falls back on the built-in conditions.
    QCOMPARE(p.vue.editeurConditions()->text(), conditionscontrat::conditionsGeneralesIntegrees());
    QVERIFY(!p.vue.noteConditions()->isVisible());

    // An accommodation given its own conditions elsewhere: the note appears.
    p.banc.gite(QStringLiteral("Le Studio"), QStringLiteral("• Non-fumeur"));
    // The note is checked right after the save with no wait, so the page has to update while
    // save() runs.
    QVERIFY(p.banc.context().save());
    QVERIFY(p.vue.noteConditions()->isVisible());
    QVERIFY(p.vue.noteConditions()->text().startsWith(QStringLiteral("Ce texte ne s'applique pas à Le Studio : ")));
}

// Follows the demonstration card from hidden, to shown once the data is injected, to hidden again
// once the data is deleted. The first deletion is cancelled to prove that nothing goes before the
// confirmation.
void SettingsViewTest::demonstrationCardFollowsTheStore()
{
    Page p;
    QVERIFY(!p.vue.carteDemo()->isVisible());
    GiteBootstrap::run(p.banc.context());
    donneesdemo::injecterDonneesDemo(p.banc.context(), p.banc.defaults());
    QVERIFY(p.vue.carteDemo()->isVisible());
    QCOMPARE(p.vue.resumeDemo()->text(), QStringLiteral("4 clients et 3 réservations de démonstration"));

    RecordingAlertPresenter alertes;
    // An answer is the index of a button: 0 is « Annuler », 1 is « Supprimer », as the checks on
    // the buttons below confirm.
    alertes.choices = {0};
    QTest::mouseClick(p.vue.boutonSupprimerDemo(), Qt::LeftButton);
    QCOMPARE(alertes.alertsShown.size(), 1);
    const AlertRequest& demande = alertes.alertsShown.at(0);
    QCOMPARE(demande.title, QStringLiteral("Supprimer les données de démonstration ?"));
    QCOMPARE(demande.buttons.at(0).title, QStringLiteral("Annuler"));
    QCOMPARE(demande.buttons.at(0).role, AlertRequest::Role::Cancel);
    QCOMPARE(demande.buttons.at(1).title, QStringLiteral("Supprimer"));
    QCOMPARE(demande.buttons.at(1).role, AlertRequest::Role::Destructive);
    QVERIFY(demande.text.endsWith(QStringLiteral("Vos autres clients et réservations ne sont pas concernés.\n\nLes "
                                                 "hébergements « Le Gîte » et « Le Studio » ne sont pas supprimés : "
                                                 "modifiez-les ou supprimez-les depuis Hébergements.")));
    // Cancelled, so the four clients announced by the card's summary are still in the store.
    QCOMPARE(p.banc.context().count<Client>(), 4);

    alertes.choices = {1};
    QTest::mouseClick(p.vue.boutonSupprimerDemo(), Qt::LeftButton);
    // Confirmed this time: the clients are gone and the card hides itself without the page being
    // shown again.
    QCOMPARE(p.banc.context().count<Client>(), 0);
    QVERIFY(!p.vue.carteDemo()->isVisible());
    QCOMPARE(alertes.alertsShown.size(), 2);
}

// Checks what each row allows according to the source's use, then that rows follow the store and
// the store follows the rows.
void SettingsViewTest::sourceRows()
{
    Page p;
    // A cancelled stay still counts as a use: the Airbnb row below reads « 1 réservation » and its
    // delete button is disabled.
    p.banc.sejour(QStringLiteral("Airbnb"), QStringLiteral("Annulée"));
    p.banc.sejour(QStringLiteral("Direct"));
    p.banc.sejour(QStringLiteral("Direct"));
    QVERIFY(p.banc.context().save());
    SourcesManagementSection* section = p.vue.sectionSources();
    QCOMPARE(section->nomsAffiches(), (QStringList{QStringLiteral("Direct"), QStringLiteral("Airbnb"),
                                                   QStringLiteral("GreenGo"), QStringLiteral("Wonderbox")}));

    const auto direct = section->ligne(QStringLiteral("Direct"));
    QCOMPARE(direct.utilisations->text(), QStringLiteral("2 réservations"));
    // Only the Direct row is expected to carry this note; for Airbnb below the pointer is null, so
    // it has to be tested before it is read.
    QVERIFY(direct.noteDirect && direct.noteDirect->text() == QStringLiteral("Utilisée pour les contrats et factures"));
    // The Direct source is locked: its two flags, its renaming and its deletion are all disabled,
    // and the tooltip gives the reason for the tax flag.
    QVERIFY(!direct.versement->isEnabled());
    QVERIFY(!direct.collecte->isEnabled());
    QCOMPARE(direct.collecte->toolTip(), QStringLiteral("En direct, c'est vous qui facturez la taxe de séjour."));
    QVERIFY(!direct.renommer->isEnabled());
    QVERIFY(!direct.supprimer->isEnabled());

    const auto airbnb = section->ligne(QStringLiteral("Airbnb"));
    QCOMPARE(airbnb.utilisations->text(), QStringLiteral("1 réservation"));
    QVERIFY(!airbnb.noteDirect);
    QVERIFY(airbnb.renommer->isEnabled());
    // Renaming stays possible for a source in use, but deletion does not, since one reservation
    // still names it.
    QVERIFY(!airbnb.supprimer->isEnabled());
    QCOMPARE(airbnb.couleur->menu()->actions().size(), 12);
    QCOMPARE(airbnb.couleur->menu()->actions().at(5)->text(), QStringLiteral("Turquoise"));

    // The counts follow a save made elsewhere.
    const auto wonderbox = section->ligne(QStringLiteral("Wonderbox"));
    // Zero takes the singular in French, so the label must not read « 0 réservations ».
    QCOMPARE(wonderbox.utilisations->text(), QStringLiteral("0 réservation"));
    QVERIFY(wonderbox.supprimer->isEnabled());
    p.banc.sejour(QStringLiteral("Wonderbox"));
    QVERIFY(p.banc.context().save());
    // Read through the pointers taken before the save: the row must be updated in place, because
    // rebuilding it would leave these pointers dangling.
    QCOMPARE(wonderbox.utilisations->text(), QStringLiteral("1 réservation"));
    QVERIFY(!wonderbox.supprimer->isEnabled());

    // Ticking a flag stores it; the row shows the stored state.
    const auto greengo = section->ligne(QStringLiteral("GreenGo"));
    // The flag is compared with its own earlier state, so the check does not depend on what
    // GreenGo is set to by default.
    const bool avant = greengo.versement->isChecked();
    greengo.versement->click();
    QCOMPARE(sourcesreservation::estVersementPlateforme(QStringLiteral("GreenGo")), !avant);
    // The row is looked up again instead of using greengo, so that the check holds even if the
    // change rebuilt the rows.
    QCOMPARE(section->ligne(QStringLiteral("GreenGo")).versement->isChecked(), !avant);

    // The colour menu stores the key of the entry.
    section->ligne(QStringLiteral("GreenGo")).couleur->menu()->actions().at(10)->trigger();
    // Index 2 is GreenGo in the order Direct, Airbnb, GreenGo, Wonderbox. The entry triggered, at
    // index 10 of the menu, must be stored as a key and not as its translated label.
    QCOMPARE(sourcesreservation::chargerSources().at(2).colorKey, QStringLiteral("brown"));
}

namespace {

// The geometry of each source and mode row when the page paints for the
// first time, beside its preferred height.
class PremierePeinture : public QObject
{
public:
    // Has to be created before the page is shown, otherwise the first paint of the sources card is
    // over before the filter is in place.
    explicit PremierePeinture(SettingsView& vue) : m_vue(vue) { vue.sectionSources()->installEventFilter(this); }

    bool peinte = false;
    QList<std::pair<int, int>> hauteurs; // height, preferred height

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Set at the first paint and never reset, so later paints add nothing and the list keeps
        // the geometry of the very first frame.
        if (e->type() == QEvent::Paint && !peinte) {
            peinte = true;
            SourcesManagementSection* sources = m_vue.sectionSources();
            for (const QString& nom : sources->nomsAffiches()) {
                QWidget* ligne = sources->ligne(nom).ligne;
                hauteurs.append({ligne->height(), ligne->sizeHint().height()});
            }
            // The card gives access to its remove buttons but not to its rows, so each row is
            // reached as the parent of its button.
            for (QPushButton* retirer : m_vue.sectionModes()->boutonsRetirer()) {
                QWidget* ligne = retirer->parentWidget();
                hauteurs.append({ligne->height(), ligne->sizeHint().height()});
            }
        }
        // The base class returns false, which lets the event go on to the card: the observation
        // does not prevent the painting.
        return QObject::eventFilter(o, e);
    }

private:
    // Only a reference: the view must outlive this object, so the test declares the view first.
    SettingsView& m_vue;
};

// The controls that Tab reaches in the two first cards, in Tab order.
QList<QWidget*> ordreTabulation(SettingsView& vue)
{
    QList<QWidget*> ordre;
    QWidget* w = vue.window();
    // The focus chain is a ring, and the walk ends when it comes back to the window. The bound
    // keeps a broken chain from looping for ever.
    for (int i = 0; i < 1000; ++i) {
        w = w->nextInFocusChain();
        if (w == vue.window())
            break;
        const bool dansCartes = vue.sectionSources()->isAncestorOf(w) || vue.sectionModes()->isAncestorOf(w);
        // Applies the conditions under which Tab stops on a widget: a focus policy including Tab,
        // visible and enabled. A disabled button, such as the deletion of a source in use, is
        // skipped.
        if (dansCartes && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            ordre.append(w);
    }
    return ordre;
}

} // namespace

// The rows are there, laid out, when the page is first painted, and Tab goes
// down the cards as they read.
void SettingsViewTest::rowsAreLaidOutForTheFirstFrame()
{
    // Built step by step rather than with Page, which shows the view in its constructor: the modes
    // must be stored and the paint filter installed before that.
    BancReglages banc;
    modesreglement::ajouterModeReglement(QStringLiteral("Lydia"), banc.defaults());
    modesreglement::ajouterModeReglement(QStringLiteral("Chèques-vacances"), banc.defaults());
    GiteSelection selection(banc.defaults(), GiteSelection::kTous);
    SettingsView vue(banc.context(), selection, banc.defaults());
    PremierePeinture peinture(vue);
    testsupport::montrerPage(vue);
    QTRY_VERIFY(peinture.peinte);
    // Four sources and the two modes added above make six rows.
    QCOMPARE(peinture.hauteurs.size(), 6);
    for (const auto& [hauteur, preferee] : std::as_const(peinture.hauteurs))
        QCOMPARE(hauteur, preferee);

    const QList<QWidget*> ordre = ordreTabulation(vue);
    // These controls must be in the list first; without these checks the loop below would also
    // pass on an empty list.
    QVERIFY(ordre.contains(vue.sectionSources()->ligne(QStringLiteral("Airbnb")).versement));
    QVERIFY(ordre.contains(vue.sectionSources()->boutonAjouter()));
    QVERIFY(ordre.contains(vue.sectionModes()->boutonsRetirer().at(1)));
    QVERIFY(ordre.contains(vue.sectionModes()->champNouveau()));
    for (qsizetype i = 1; i < ordre.size(); ++i) {
        const QPoint avant = ordre.at(i - 1)->mapTo(&vue, QPoint(0, 0));
        const QPoint apres = ordre.at(i)->mapTo(&vue, QPoint(0, 0));
        // Controls of different heights in one row do not start at the same y. With tops at 100
        // and 108 they count as one row and x must grow; at 100 and 112 they are two rows and y
        // must grow.
        const bool memeRangee = qAbs(apres.y() - avant.y()) < 12;
        QVERIFY2(memeRangee ? apres.x() > avant.x() : apres.y() > avant.y(),
                 qPrintable(ordre.at(i - 1)->objectName() + QStringLiteral(" → ") + ordre.at(i)->objectName()));
    }
}

// Shown again after the lists changed elsewhere (the settings window hidden,
// then opened again), the cards show the lists as they are now.
void SettingsViewTest::rowsFollowListsChangedWhileHidden()
{
    Page p;
    SourcesManagementSection* sources = p.vue.sectionSources();
    // The opposite of the current flag is stored while the page is hidden, so the change is real
    // whatever the default is.
    const bool collecte = sources->ligne(QStringLiteral("GreenGo")).collecte->isChecked();
    p.vue.hide();
    sourcesreservation::definirCollecte(QStringLiteral("GreenGo"), !collecte);
    sourcesreservation::supprimerSource(QStringLiteral("Wonderbox"));
    modesreglement::ajouterModeReglement(QStringLiteral("Lydia"), p.banc.defaults());
    p.vue.show();
    // Compared straight after show(), without waiting: the lists have to be brought up to date
    // while the page is being shown.
    QCOMPARE(sources->nomsAffiches(),
             (QStringList{QStringLiteral("Direct"), QStringLiteral("Airbnb"), QStringLiteral("GreenGo")}));
    QCOMPARE(sources->ligne(QStringLiteral("GreenGo")).collecte->isChecked(), !collecte);
    QCOMPARE(p.vue.sectionModes()->boutonsRetirer().size(), 1);

    // Shown again with nothing changed, the rows stay the same widgets.
    QWidget* ligne = sources->ligne(QStringLiteral("Airbnb")).ligne;
    QPushButton* retirer = p.vue.sectionModes()->boutonsRetirer().at(0);
    p.vue.hide();
    p.vue.show();
    QCOMPARE(sources->ligne(QStringLiteral("Airbnb")).ligne, ligne);
    QCOMPARE(p.vue.sectionModes()->boutonsRetirer().at(0), retirer);
}

void SettingsViewTest::cardDrawnFromItsImageMatchesTheCardDrawn_data()
{
    // The first size is the one the card is drawn at initially, the second the one it is resized
    // to before the comparison.
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QSize>("ensuite");
    QTest::newRow("one size") << QSize(500, 160) << QSize(500, 160);
    QTest::newRow("narrower") << QSize(500, 160) << QSize(420, 160);
    QTest::newRow("taller") << QSize(500, 160) << QSize(500, 230);
}

// Over a plain page, a card is copied from an image made for its size: it
// shows what the card drawn over any other background shows, at each size.
void SettingsViewTest::cardDrawnFromItsImageMatchesTheCardDrawn()
{
    QFETCH(QSize, taille);
    QFETCH(QSize, ensuite);
    const QColor fond = colors::pageBackground();
    // Puts the same card, at the same place, in either parent. The parent is sized for the final
    // card with 20 pixels around it: for a card of 500 by 230 it measures 540 by 270.
    auto poser = [&](QWidget& parent) {
        colors::peindreFond(parent, fond);
        parent.resize(ensuite + QSize(40, 40));
        auto* carte = new SettingsSection(QStringLiteral("Modes de règlement"), QStringLiteral("creditcard"), &parent);
        carte->contenu()->addWidget(settingssection::texteGris(QStringLiteral("Une ligne."), 11, carte->corps()));
        carte->setGeometry(QRect(QPoint(20, 20), taille));
        return carte;
    };
    QWidget page;
    SettingsSection* copiee = poser(page);
    // Drawn itself: its parent is more than a plain page.
    QFrame cadre;
    SettingsSection* dessinee = poser(cadre);
    // The result is dropped on purpose. This drawing happens at the first size, so that the
    // comparison after the resize would reveal an image kept from the old size.
    page.grab();
    copiee->resize(ensuite);
    dessinee->resize(ensuite);
    // Both grabs are brought to one pixel format, so that only the colours can differ.
    const QImage attendue = cadre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The page is grabbed twice at the final size: once just after the resize, then again with
    // nothing changed, when an image of the right size can be reused.
    for (int fois = 0; fois < 2; ++fois) {
        const QImage obtenue = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(obtenue.size(), attendue.size());
        int ecart = 0;
        for (int y = 0; y < obtenue.height(); ++y) {
            for (int x = 0; x < obtenue.width(); ++x) {
                const QRgb a = obtenue.pixel(x, y);
                const QRgb b = attendue.pixel(x, y);
                // Keeps the largest difference of any channel over the whole image. Pixels of
                // (200, 200, 200) and (201, 200, 198) give 2, which is enough to fail.
                ecart = std::max({ecart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // The outline's antialiasing rounds by a unit here and there with the
        // device it is drawn on, as it does for a card drawn itself.
        QVERIFY2(ecart <= 1, qPrintable(QStringLiteral("écart %1").arg(ecart)));
    }
}

void SettingsViewTest::sourceDeletionAsksFirst()
{
    Page p;
    SourcesManagementSection* section = p.vue.sectionSources();
    RecordingAlertPresenter alertes;
    // The indexes run the other way from the demonstration alert: here 1 keeps the source and 0
    // deletes it.
    alertes.choices = {1};
    section->ligne(QStringLiteral("Wonderbox")).supprimer->click();
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.at(0).title, QStringLiteral("Supprimer cette source ?"));
    QCOMPARE(alertes.alertsShown.at(0).text, QStringLiteral("« Wonderbox » sera retirée de la liste des sources."));
    QVERIFY(section->nomsAffiches().contains(QStringLiteral("Wonderbox")));

    alertes.choices = {0};
    section->ligne(QStringLiteral("Wonderbox")).supprimer->click();
    QVERIFY(!section->nomsAffiches().contains(QStringLiteral("Wonderbox")));
    // Asking for a source that is no longer listed gives a row whose widget pointer is null.
    QVERIFY(!section->ligne(QStringLiteral("Wonderbox")).ligne);
}

void SettingsViewTest::paymentModesCard()
{
    Page p;
    ModesReglementSection* section = p.vue.sectionModes();
    // Only modes added by the user get a remove button, so a fresh store shows none.
    QVERIFY(section->boutonsRetirer().isEmpty());
    QVERIFY(!section->boutonAjouter()->isEnabled());
    QTest::keyClicks(section->champNouveau(), QStringLiteral("   "));
    QVERIFY(!section->boutonAjouter()->isEnabled());
    // Return on a field of blanks empties it and stores nothing, just as the button refuses to be
    // enabled for it.
    QTest::keyClick(section->champNouveau(), Qt::Key_Return);
    QVERIFY(section->champNouveau()->text().isEmpty());
    QVERIFY(modesreglement::modesReglementPerso(p.banc.defaults()).isEmpty());

    QTest::keyClicks(section->champNouveau(), QStringLiteral(" Lydia "));
    QVERIFY(section->boutonAjouter()->isEnabled());
    QTest::mouseClick(section->boutonAjouter(), Qt::LeftButton);
    QVERIFY(section->champNouveau()->text().isEmpty());
    // Typed with a blank on each side, the name is stored without them.
    QCOMPARE(modesreglement::modesReglementPerso(p.banc.defaults()), QStringList{QStringLiteral("Lydia")});
    QCOMPARE(section->boutonsRetirer().size(), 1);
    QCOMPARE(section->boutonsRetirer().at(0)->toolTip(), QStringLiteral("Retirer ce mode de la liste"));

    section->boutonsRetirer().at(0)->click();
    // Unlike a source, a mode is gone right after the click on its button, in the preferences as
    // in the card.
    QVERIFY(modesreglement::modesReglementPerso(p.banc.defaults()).isEmpty());
    QVERIFY(section->boutonsRetirer().isEmpty());
}

// Two views are open on the same preferences, one in the page and one in the window. Text typed in
// either must reach the store and the other editor, and closing one must not bring back older
// text.
void SettingsViewTest::windowAndPageShareTheConditions()
{
    Page p;
    EnvironnementPage environnement{p.banc.context(), p.selection, p.banc.defaults()};
    std::unique_ptr<FenetreSecondaire> fenetre(FenetreSecondaire::creerParametres(environnement));
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QCOMPARE(fenetre->size(), QSize(800, 600));
    auto* vueFenetre = qobject_cast<SettingsView*>(fenetre->contenu());
    QVERIFY(vueFenetre);

    ScrollFriendlyTextEditor* editeur = vueFenetre->editeurConditions();
    // With everything selected, the first key replaces the built-in text instead of adding to it.
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("- Pas de fete."));
    // Read right after the last key, while the editor still has its text unsubmitted by any button
    // or focus change: typing alone has to store it.
    QCOMPARE(p.banc.defaults().string(ConditionsCommunes::kCle), QStringLiteral("- Pas de fete."));
    QCOMPARE(p.vue.editeurConditions()->text(), QStringLiteral("- Pas de fete."));

    // The page is left with more text: closing the window keeps it.
    p.vue.editeurConditions()->moveCursor(QTextCursor::End);
    QTest::keyClick(p.vue.editeurConditions(), Qt::Key_Return);
    QTest::keyClicks(p.vue.editeurConditions(), QStringLiteral("- Calme."));
    fenetre->close();
    fenetre.reset();
    QCOMPARE(p.banc.defaults().string(ConditionsCommunes::kCle), QStringLiteral("- Pas de fete.\n- Calme."));
    // Hiding the page must not write anything else either. Had one of the two views saved an
    // outdated copy on its way out, the second line would be lost.
    p.vue.hide();
    QCOMPARE(p.banc.defaults().string(ConditionsCommunes::kCle), QStringLiteral("- Pas de fete.\n- Calme."));
}

void SettingsViewTest::directNoteWholeAtTheWindowsSize_data()
{
    largeursFenetre();
}

void SettingsViewTest::directNoteWholeAtTheWindowsSize()
{
    QFETCH(int, largeur);
    Page p;
    const std::unique_ptr<FenetreSecondaire> fenetre = fenetreParametres(p, largeur);
    QCOMPARE(fenetre->width(), largeur);
    auto* vue = qobject_cast<SettingsView*>(fenetre->contenu());
    QVERIFY(vue);
    // The note of the "Direct" row, wrapped at the width it gets, is given
    // the height of its lines within its row.
    const QLabel* note = vue->sectionSources()->ligne(QStringLiteral("Direct")).noteDirect;
    QVERIFY(note && note->isVisible());
    // A wrapped label needs more height as it gets narrower, and heightForWidth gives that need
    // for the width it really has. The check is retried because the layout may take several passes
    // to settle.
    QTRY_VERIFY2(note->height() >= note->heightForWidth(note->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(note->height()).arg(note->heightForWidth(note->width()))));
    // A sufficient height is not enough: the note could still run past its row and be cut off
    // there.
    QVERIFY2(note->parentWidget()->rect().contains(note->geometry()),
             qPrintable(QDebug::toString(note->geometry()) + QDebug::toString(note->parentWidget()->geometry()) +
                        QDebug::toString(note->parentWidget()->minimumSize())));
}

void SettingsViewTest::headerWholeAtTheWindowsSize_data()
{
    largeursFenetre();
}

void SettingsViewTest::headerWholeAtTheWindowsSize()
{
    QFETCH(int, largeur);
    Page p;
    const std::unique_ptr<FenetreSecondaire> fenetre = fenetreParametres(p, largeur);
    QCOMPARE(fenetre->width(), largeur);
    auto* vue = qobject_cast<SettingsView*>(fenetre->contenu());
    QVERIFY(vue);
    // Finds a label by its exact text, or gives null, which the loop below turns into a failure
    // naming the text.
    const auto libelle = [vue](const QString& texte) -> QLabel* {
        for (QLabel* l : vue->findChildren<QLabel*>()) {
            if (l->text() == texte)
                return l;
        }
        return nullptr;
    };
    // Each fixed text of the header drawn whole, inside the window, none over another.
    QList<QRect> places;
    for (const QString& texte : {QStringLiteral("PARAMÈTRES"), QStringLiteral("COMMUNS À TOUS LES HÉBERGEMENTS"),
                                 QStringLiteral("Modifications enregistrées automatiquement")}) {
        QLabel* l = libelle(texte);
        QVERIFY2(l && l->isVisible(), qPrintable(texte));
        // Compares the room inside the label with the width of the text on one line in the label's
        // own font.
        QVERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(texte),
                 qPrintable(QStringLiteral("%1: %2 < %3")
                                .arg(texte)
                                .arg(l->contentsRect().width())
                                .arg(l->fontMetrics().horizontalAdvance(texte))));
        // The labels may have different parents, so their places are expressed in window
        // coordinates before being compared with the window and with each other.
        const QRect place(l->mapTo(fenetre.get(), QPoint(0, 0)), l->size());
        QVERIFY2(fenetre->rect().contains(place), qPrintable(texte));
        // Each text is compared with those placed before it, which covers every pair once.
        for (const QRect& autre : places)
            QVERIFY2(!autre.intersects(place), qPrintable(texte));
        places.append(place);
    }
}

void SettingsViewTest::storageHelpOpensAndCloses()
{
    Page p;
    SettingsSectionHeaderWithHelp* carte = p.vue.carteStockage();
    QCOMPARE(carte->boutonAide()->toolTip(), QStringLiteral("Afficher l'aide sur le stockage des données"));
    QVERIFY(!carte->aideVisible());
    carte->boutonAide()->click();
    QVERIFY(carte->aideVisible());
    QCOMPARE(carte->aide()->width(), 380);
    QStringList textes;
    for (const QLabel* l : carte->aide()->findChildren<QLabel*>())
        textes.append(l->text());
    QVERIFY(textes.contains(QStringLiteral("Aide — Stockage & NAS")));
    QVERIFY(textes.contains(QStringLiteral("Par défaut, vos données résident dans ~/Documents/Tavronik/.")));
    // The term and its explanation are two labels, which is why the second begins with a blank and
    // a colon.
    QVERIFY(textes.contains(QStringLiteral("Lier")));
    QVERIFY(textes.contains(QStringLiteral(" : Connecte un autre ordinateur à un dossier NAS déjà existant.")));
    carte->boutonAide()->click();
    // Opening is checked at once, but closing is given time to finish.
    QTRY_VERIFY(!carte->aideVisible());
}

void SettingsViewTest::openingRemovesAnUnfinishedMigrationCopy()
{
    Page p;
    // A migration killed midway: its hidden copy and its record are left.
    QTemporaryDir nas;
    const QString reste = QDir(nas.path()).filePath(QStringLiteral(".tavronik-migration-Kx7Qp2"));
    QVERIFY(QDir().mkpath(reste + QStringLiteral("/Documents/Photos")));
    const QString garde = QDir(nas.path()).filePath(QStringLiteral("Documents/lettre.txt"));
    QVERIFY(QDir().mkpath(QFileInfo(garde).absolutePath()));
    QFile lettre(garde);
    QVERIFY(lettre.open(QIODevice::WriteOnly));
    lettre.close();
    // The path is noted in the preferences, as an interrupted migration would leave it; the page's
    // clean-up relies on this record.
    datafolder::retenirCopieMigration(p.banc.defaults(), reste);
    // Page has already shown the view once, so it is hidden first: the clean-up is expected when
    // the view is shown again, and the next check proves that hiding does not trigger it.
    p.vue.hide();
    QVERIFY(QFileInfo::exists(reste));
    p.vue.show();
    QVERIFY(!QFileInfo::exists(reste));
    // The file beside the copy, in the same folder, must survive: only the recorded folder is
    // removed. The record goes with it, so the next opening has nothing left to do.
    QVERIFY(QFileInfo::exists(garde));
    QVERIFY(!p.banc.defaults().contains(datafolder::kCleCopieMigration));
}

void SettingsViewTest::storageCardFollowsTheStoreInUse()
{
    // A store in a root of its own, outside the local default folder.
    testsupport::clearStandardDefaults();
    // Declared before the store, so the folder is deleted only after the view and the store have
    // been destroyed.
    QTemporaryDir tmp;
    const QString racine = QDir(tmp.path()).filePath(QStringLiteral("racine"));
    QVERIFY(QDir().mkpath(racine + QStringLiteral("/Data")));
    std::unique_ptr<TavroPersistence> store =
        TavroPersistence::ouvrirFichier(racine + QStringLiteral("/Data/Tavronik.sqlite"));
    SourcesSandbox sources;
    GiteSelection selection(sources.defaults(), GiteSelection::kTous);
    SettingsView vue(store->viewContext(), selection, sources.defaults());
    testsupport::montrerPage(vue);
    // The card shows the root, not the file: for racine/Data/Tavronik.sqlite it displays racine.
    QCOMPARE(vue.dossierActuel()->text(), racine);
    QVERIFY(vue.boutonRevenir()->isVisible());
    QStringList textes;
    for (const QLabel* l : vue.carteStockage()->findChildren<QLabel*>())
        textes.append(l->text());
    QVERIFY(textes.contains(QStringLiteral("Dossier actuel :")));
    QVERIFY(textes.contains(QStringLiteral("Connecte cet ordinateur à un dossier Tavronik déjà existant (sur NAS ou "
                                           "disque externe) sans copier de fichiers.")));
    QVERIFY(textes.contains(QStringLiteral("pointera vers :  ~/Documents/Tavronik/ sans effacer vos données présentes "
                                           "sur le NAS.")));

    // A red plain button: its symbol and its label in red, nothing dark.
    const QImage image = vue.boutonRevenir()->grab().toImage();
    int rouges = 0;
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Sorts the pixels roughly: (200, 40, 40) counts as red and (60, 60, 60) as dark,
            // while a light background or the pale edge of a letter counts as neither.
            if (c.red() > 150 && c.green() < 120 && c.blue() < 120)
                ++rouges;
            else if (c.red() < 110 && c.green() < 110 && c.blue() < 110)
                ++sombres;
        }
    }
    QVERIFY(rouges > 50);
    QCOMPARE(sombres, 0);

    RecordingAlertPresenter alertes;
    // One click raises two alerts in a row, so both answers are queued beforehand: 1 for the
    // first, 0 for the second.
    alertes.choices = {1, 0};
    QTest::mouseClick(vue.boutonRevenir(), Qt::LeftButton);
    QCOMPARE(alertes.alertsShown.size(), 2);
    // Back on the default folder, the label names it with a note instead of a path, and the button
    // that leads there has no more reason to show.
    QCOMPARE(vue.dossierActuel()->text(), QStringLiteral("~/Documents/Tavronik/ (Stockage local par défaut)"));
    QVERIFY(!vue.boutonRevenir()->isVisible());

    // A migration shows its progress until its alert, and cannot be started twice.
    RecordingPanelPresenter panneaux;
    QTest::mouseClick(vue.boutonMigrer(), Qt::LeftButton);
    QCOMPARE(panneaux.openRequests.size(), 1);
    const QString destination = QDir(tmp.path()).filePath(QStringLiteral("nas"));
    // The destination must exist before it is given as the answer to the panel, as if the user had
    // picked it.
    QVERIFY(QDir().mkpath(destination));
    QVERIFY(panneaux.answerOpen({destination}));
    // The progress widget exists only while a migration runs: the pointer is set as soon as the
    // folder is chosen and null again once the migration is over.
    QVERIFY(vue.progressionMigration());
    QVERIFY(vue.progressionMigration()->isVisible());
    QVERIFY(!vue.boutonMigrer()->isEnabled());
    // The migration goes on while the event loop runs, and copying files can outlast the usual
    // wait, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(!vue.stockage()->migrationEnCours(), 20000);
    QVERIFY(!vue.progressionMigration());
    QVERIFY(vue.boutonMigrer()->isEnabled());
    QCOMPARE(alertes.alertsShown.last().title, QStringLiteral("Migration réussie"));
}

void SettingsViewTest::calendarCardFollowsTheSynchronisation_data()
{
    QTest::addColumn<bool>("accesAccorde");
    QTest::newRow("accès accordé") << true;
    QTest::newRow("accès refusé") << false;
}

void SettingsViewTest::calendarCardFollowsTheSynchronisation()
{
    QFETCH(bool, accesAccorde);
    BancReglages banc;
    // The synchronisation makes its calendar through this function, which lets the test choose the
    // user's answer. In the refused case access is still undecided, and the request made when the
    // box is ticked gets a no.
    CalendrierSync sync(banc.context(), banc.defaults(), [accesAccorde] {
        auto store = std::make_unique<MemoryCalendarStore>();
        if (!accesAccorde) {
            store->setAccess(CalendarAccess::NotDetermined);
            store->setRequestAnswer(false);
        }
        return std::unique_ptr<CalendarStore>(std::move(store));
    });
    // Installed before the view is built, so that the view finds it and has a calendar card. The
    // shared pointer refers to a local object and must be cleared before this function ends.
    CalendrierSync::installerPartage(&sync);
    banc.sejour(QStringLiteral("Direct"));
    banc.sejour(QStringLiteral("Direct"));
    QVERIFY(banc.context().save());
    GiteSelection selection(banc.defaults(), GiteSelection::kTous);
    SettingsView vue(banc.context(), selection, banc.defaults());
    testsupport::montrerPage(vue);

    CalendrierSyncSection* carte = vue.carteCalendrier();
    QVERIFY(carte);
    QCOMPARE(carte->titre()->text(), QStringLiteral("Calendrier du bureau (Agenda de GNOME, Evolution)"));
    QCOMPARE(carte->caseSynchroniser()->text(), QStringLiteral("Synchroniser les séjours avec le Calendrier"));
    QVERIFY(!carte->caseSynchroniser()->isChecked());
    QVERIFY(!carte->boutonResynchroniser()->isVisible());
    QVERIFY(!carte->ligneEtat()->isVisible());

    QTest::mouseClick(carte->caseSynchroniser(), Qt::LeftButton);
    if (!accesAccorde) {
        // The refusal arrives after the click, so its sentence is waited for. The box must then be
        // unticked again and the preference left off.
        QTRY_COMPARE(carte->ligneEtat()->text(), calendriersync::refusApresDemande());
        QVERIFY(!carte->caseSynchroniser()->isChecked());
        QVERIFY(!carte->boutonResynchroniser()->isVisible());
        QVERIFY(!banc.defaults().boolean(CalendrierSync::kCleActif));
        // This branch leaves early, so it clears the shared pointer itself before sync is
        // destroyed.
        CalendrierSync::installerPartage(nullptr);
        return;
    }
    QVERIFY(carte->caseSynchroniser()->isChecked());
    QVERIFY(banc.defaults().boolean(CalendrierSync::kCleActif));
    // Accepts « 2 séjours dans… » as well as « 1 séjour dans… », and leaves open what follows the
    // parenthesis.
    QTRY_VERIFY(QRegularExpression(QStringLiteral("^\\d+ séjours? dans « Tavronik – Arrivées » \\("))
                    .match(carte->ligneEtat()->text())
                    .hasMatch());
    QVERIFY(carte->boutonResynchroniser()->isVisible());
    // The first pass has to be over before the click: otherwise passeEnCours() could still be true
    // because of it, and the next check would prove nothing about the button.
    QTRY_VERIFY(!sync.passeEnCours());
    QTest::mouseClick(carte->boutonResynchroniser(), Qt::LeftButton);
    QVERIFY(sync.passeEnCours());
    QTRY_VERIFY(!sync.passeEnCours());

    QTest::mouseClick(carte->caseSynchroniser(), Qt::LeftButton);
    QVERIFY(!carte->caseSynchroniser()->isChecked());
    QCOMPARE(carte->ligneEtat()->text(), calendriersync::arret());
    QVERIFY(!carte->boutonResynchroniser()->isVisible());

    // The last sentence outlives the page: another one shows it at once.
    SettingsView autre(banc.context(), selection, banc.defaults());
    // This view is never shown, so the sentence must already be there when its constructor
    // returns.
    QCOMPARE(autre.carteCalendrier()->ligneEtat()->text(), calendriersync::arret());
    QVERIFY(!autre.carteCalendrier()->caseSynchroniser()->isChecked());
    CalendrierSync::installerPartage(nullptr);
}

// Provides the program's entry point for the test class. The .moc file included after it holds the
// meta-object code of that class, needed here because a Q_OBJECT class is declared in a source
// file and not in a header.
TAVRONIK_TEST_MAIN_GUI(SettingsViewTest)
#include "tst_settingsview.moc"
