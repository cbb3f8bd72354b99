/*
 * Assembles the settings page as one scrolling column of cards and keeps them in step with the
 * data. The constructor builds the cards from top to bottom, then fills the note on conditions and
 * the demo summary. Saves reported by ObjectContext refresh those two; while the page is hidden
 * they only mark it stale, and showEvent catches up. The conditions text lives in a shared
 * ConditionsCommunes, which the editor feeds and which is stored when the page is hidden or
 * destroyed. Folder changes and migrations are run by EmplacementStockage, whose signals drive the
 * storage card and the progress dialog.
 */
#include "settings/SettingsView.h"

#include "calendar/CalendrierSync.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "settings/CalendrierSyncSection.h"
#include "settings/CarteDonneesDemo.h"
#include "settings/ConditionsCommunes.h"
#include "settings/EmplacementStockage.h"
#include "settings/ModesReglementSection.h"
#include "settings/SettingsSection.h"
#include "settings/SettingsSectionHeaderWithHelp.h"
#include "settings/SourcesManagementSection.h"
#include "ui/BarreDefilementFine.h"
#include "ui/BoutonAccent.h"
#include "ui/BoutonPlat.h"
#include "ui/CheminElide.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/FeuillePartagee.h"
#include "ui/Fonts.h"
#include "ui/FormattedLabel.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/Symbols.h"
#include "ui/TavronikLogo.h"
#include "ui/TextStyle.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

using namespace settingssection;

namespace {

// The progress of a migration: no cancel (the copies finish before their
// alert), and it cannot be closed while they run. A plain dialog: a modal
// QProgressDialog runs the event loop inside each update, which would run
// the next slice inside the one that reports.
class ProgressionMigration : public QDialog
{
public:
    explicit ProgressionMigration(QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Migration des données"));
        // Removing the button only takes away the visible way to close; closeEvent and
        // keyPressEvent below refuse the others.
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(420);
        auto* colonne = new QVBoxLayout(this);
        colonne->setContentsMargins(20, 20, 20, 20);
        colonne->setSpacing(12);
        colonne->addWidget(textstyle::label(QStringLiteral("Copie de vos données et documents vers le nouveau "
                                                           "dossier…"),
                                            13, QFont::Normal, textstyle::primaire(), this));
        m_barre = new QProgressBar(this);
        // The bar counts in thousandths, so the 64-bit amounts never have to fit its int range.
        m_barre->setRange(0, 1000);
        m_barre->setTextVisible(false);
        colonne->addWidget(m_barre);
    }
    void avancer(qint64 fait, qint64 total)
    {
        // 1 of 3 gives 333, and an amount beyond the total stays at 1000. With a total of 0 the
        // bar keeps its value, which also avoids a division by zero.
        if (total > 0)
            m_barre->setValue(int(std::min<qint64>(1000, fait * 1000 / total)));
    }
    // Lets closeEvent accept the close; fermerProgression sets it before it calls close().
    bool finie = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // QDialog answers Escape by rejecting, which would hide the dialog in the middle of a
        // copy; the key is swallowed here and the others keep their usual effect.
        if (event->key() != Qt::Key_Escape)
            QDialog::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (finie)
            QDialog::closeEvent(event);
        else
            event->ignore();
    }

private:
    QProgressBar* m_barre = nullptr;
};

// The explanation of the storage card: the folder between double asterisks
// in bold, the asterisks not shown.
FormattedLabel* texteAccentue(const QString& texte, QWidget* parent)
{
    QString sansMarques;
    QList<FormattedLabel::Plage> gras;
    const QStringList morceaux = texte.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        // Splitting on the marks puts the marked pieces at odd indexes. The length gathered so far
        // is where the piece starts in the text without marks: "Dans **A/B** ici" gives the range
        // {5, 3} in "Dans A/B ici".
        if (i % 2 == 1)
            gras.append({int(sansMarques.size()), int(morceaux.at(i).size())});
        sansMarques += morceaux.at(i);
    }
    auto* label = new FormattedLabel(parent);
    label->setFont(fonts::systeme(12));
    textstyle::colorer(label, textstyle::primaire());
    label->setText(sansMarques, gras);
    return label;
}

// A block of the storage card: its button, then its caption.
QWidget* blocStockage(QPushButton* bouton, const QString& legende, QWidget* parent)
{
    auto* bloc = new QWidget(parent);
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    auto* rangee = new QHBoxLayout();
    rangee->setSpacing(12);
    // The button was made on another parent; it moves to the block when this row joins the block's
    // layout. The stretch after it keeps it at its own width instead of that of the card.
    rangee->addWidget(bouton);
    rangee->addStretch(1);
    colonne->addLayout(rangee);
    QLabel* texte = textstyle::label(legende, 11, QFont::Normal, textstyle::primaire(), bloc);
    texte->setWordWrap(true);
    colonne->addWidget(texte);
    return bloc;
}

// The page's header: the title and the note on the saved changes side by
// side when both fit whole, else the note under the title, so that no fixed
// text of it is cut at the window's own size.
class EnteteReglages : public QWidget
{
public:
    using QWidget::QWidget;

    // Call it once both parts are filled, since their size hints decide the first arrangement. The
    // three layouts are only referred to here; they stay owned by the widget's layout tree.
    void disposer(QBoxLayout* rangee, QLayout* titre, QLayout* note)
    {
        m_rangee = rangee;
        m_titre = titre;
        m_note = note;
        placer();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placer();
    }

private:
    void placer()
    {
        // A resize may come before disposer has given the layouts.
        if (!m_rangee)
            return;
        const QMargins m = m_rangee->contentsMargins();
        // The hints of the two parts do not depend on the direction chosen, so the arrangement
        // cannot flip back and forth. With margins of 8 and 8, a title of 300 and a note of 280,
        // the limit is 612: side by side at 612, stacked at 611.
        const int surUneLigne =
            m.left() + m_titre->sizeHint().width() + kEcart + m_note->sizeHint().width() + m.right();
        const auto sens = width() >= surUneLigne ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_rangee->direction() != sens)
            m_rangee->setDirection(sens);
    }

    static constexpr int kEcart = 16;
    QBoxLayout* m_rangee = nullptr;
    QLayout* m_titre = nullptr;
    QLayout* m_note = nullptr;
};

} // namespace

SettingsView::SettingsView(ObjectContext& context, GiteSelection& /*selection*/, UserDefaults& defaults,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_defaults(defaults), m_conditions(ConditionsCommunes::partagees(defaults))
{
    setObjectName(QStringLiteral("settings-view"));
    colors::peindreFond(*this, colors::pageBackground());
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);

    m_defilement = new QScrollArea(this);
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setWidgetResizable(true);
    // The page is as wide as the viewport and never scrolls sideways, so long texts in the cards
    // have to wrap or be elided.
    m_defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barredefilementfine::appliquer(*m_defilement);
    racine->addWidget(m_defilement);

    auto* page = new QWidget(m_defilement);
    colors::peindreFond(*page, colors::pageBackground());
    auto* colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(24, 24, 24, 24);
    colonne->setSpacing(20);
    // Set while empty: the scroll area sizes its widget when it takes it, and
    // the cards are measured once, at the page's own width, when it shows.
    m_defilement->setWidget(page);

    // This and the other card builders take their parent from m_defilement->widget(), so the page
    // must already have been handed to the scroll area.
    colonne->addWidget(creerEntete());
    m_sources = new SourcesManagementSection(context, page);
    colonne->addWidget(m_sources);
    m_modes = new ModesReglementSection(defaults, page);
    colonne->addWidget(m_modes);
    colonne->addWidget(creerConditions());

    // The calendar synchronisation card comes here; empty, the slot takes no room.
    m_emplacementCalendrier = new QVBoxLayout();
    m_emplacementCalendrier->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(m_emplacementCalendrier);
    if (CalendrierSync* sync = CalendrierSync::partage()) {
        m_calendrier = new CalendrierSyncSection(*sync, page);
        m_emplacementCalendrier->addWidget(m_calendrier);
    }

    m_stockage = new SettingsSectionHeaderWithHelp(QStringLiteral("Stockage des données"),
                                                   QStringLiteral("externaldrive"), page);
    m_stockage->setObjectName(QStringLiteral("carte-stockage"));
    // Made before storageSection(), which connects to its signals and reads the current folder
    // from it.
    m_emplacement = new EmplacementStockage(context, defaults, this);
    storageSection();
    // Its explanation wraps to the width: the card takes the height that gives.
    m_stockage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    colonne->addWidget(m_stockage);

    m_demo = creerDemo();
    colonne->addWidget(m_demo);
    colonne->addWidget(creerAPropos());
    colonne->addStretch(1);

    // The shared text can change without this editor having been typed in; the editor then shows
    // the new text. The opposite way, from typing to the shared object, is connected in
    // creerConditions.
    connect(m_conditions.get(), &ConditionsCommunes::texteChange, this,
            [this](const QString& texte) { m_editeur->updateText(texte); });
    connect(&m_context, &ObjectContext::changed, this, [this] {
        // A hidden page does no fetching: however many saves arrive, one flag is kept and
        // showEvent refreshes once.
        if (!isVisible()) {
            m_perime = true;
            return;
        }
        // Without details of the save, both parts are refreshed. With them, only the part that
        // depends on the change is: a client's new email redoes the demo count but not the note, a
        // renamed gîte the note but not the count.
        const SaveNotification* save = m_context.currentSave();
        if (!save ||
            save->affects(Settings::entityName(), {QStringLiteral("termsAndConditions"), QStringLiteral("giteName")}))
            actualiserNote();
        if (!save || save->affects(Client::entityName(), {QStringLiteral("email")}) ||
            save->affects(Reservation::entityName(), {QStringLiteral("client")}))
            actualiserDemo();
    });
    // The first fill is made by hand, because changes that arrive before the page shows merely
    // mark it stale. It needs the note's label and the demo card, both built above.
    actualiserNote();
    actualiserDemo();
}

SettingsView::~SettingsView()
{
    // Covers a page destroyed without having been hidden first, whose last edits would otherwise
    // stay unsaved.
    m_conditions->enregistrer();
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; only
    // a showing asked for by the application checks the folder again and catches up.
    if (!event->spontaneous()) {
        m_emplacement->rafraichir();
        m_emplacement->retirerCopieInterrompue();
        // Reads the flag and clears it in one step, so the next showing does not repeat the work
        // unless another change comes in.
        if (std::exchange(m_perime, false)) {
            actualiserNote();
            actualiserDemo();
        }
    }
}

// Puts the page back to its starting state: scrolled to the top, the entry in the payment modes
// cleared, the editor reloaded from the shared conditions.
void SettingsView::nouvelleVisite()
{
    m_defilement->verticalScrollBar()->setValue(0);
    m_modes->effacerSaisie();
    m_editeur->updateText(m_conditions->texte());
    // Setting the cursor also scrolls the editor to it; the scroll bar is then put at its very
    // top, whatever the cursor left visible.
    m_editeur->moveCursor(QTextCursor::Start);
    m_editeur->verticalScrollBar()->setValue(0);
}

// As in showEvent, a spontaneous hide such as minimising the window is left out: the page is still
// the current one and nothing is stored yet.
void SettingsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The window closed or another page was chosen: the text shown is stored,
    // the built-in conditions included.
    if (!event->spontaneous())
        m_conditions->enregistrer();
}

QWidget* SettingsView::creerEntete()
{
    auto* entete = new EnteteReglages(m_defilement->widget());
    auto* rangee = new QBoxLayout(QBoxLayout::LeftToRight, entete);
    rangee->setContentsMargins(8, 8, 8, 16);
    rangee->setSpacing(8);
    // Filled in by titreEntetePage, which makes the label along with the title; its text can be
    // set only after that call.
    QLabel* libelle = nullptr;
    QHBoxLayout* titre = titreEntetePage(QStringLiteral("PARAMÈTRES"), libelle, entete);
    titre->addStretch(1);
    rangee->addLayout(titre, 1);
    libelle->setText(QStringLiteral("COMMUNS À TOUS LES HÉBERGEMENTS"));
    auto* enregistre = new QHBoxLayout();
    enregistre->setSpacing(6);
    auto* icone = new QLabel(entete);
    // The platform's "saved to the cloud" tick says nothing of a local store:
    // a plain tick says the same, that nothing waits to be saved.
    icone->setPixmap(symbols::image(QStringLiteral("checkmark.circle.fill"), 14, corail(), devicePixelRatioF()));
    enregistre->addWidget(icone, 0, Qt::AlignVCenter);
    enregistre->addWidget(textstyle::label(QStringLiteral("Modifications enregistrées automatiquement"), 13,
                                           QFont::Medium, grisFonce(), entete),
                          0, Qt::AlignVCenter);
    enregistre->addStretch(1);
    rangee->addLayout(enregistre);
    // Comes last, once the texts and icon are in place: the widths measured before would be too
    // small and could put side by side what does not fit.
    entete->disposer(rangee, titre, enregistre);
    return entete;
}

SettingsSection* SettingsView::creerConditions()
{
    auto* carte = new SettingsSection(QStringLiteral("Conditions générales des contrats"), QStringLiteral("doc.text"),
                                      m_defilement->widget());
    carte->setObjectName(QStringLiteral("carte-conditions"));
    // Made where they go: moving a text editor to another parent costs more than making it.
    QWidget* corps = carte->contenu()->parentWidget();
    carte->contenu()->setSpacing(8);
    carte->contenu()->addWidget(
        texteGris(QStringLiteral("Conditions appliquées par défaut à tous vos hébergements. Une ligne par condition."),
                  12, corps));

    m_editeur = new ScrollFriendlyTextEditor(fonts::systeme(13), corps);
    m_editeur->setObjectName(QStringLiteral("editeur-conditions"));
    m_editeur->setFixedHeight(110);
    m_editeur->setFrameShape(QFrame::NoFrame);
    m_editeur->setStyleSheet(QStringLiteral("ScrollFriendlyTextEditor { border: 1px solid rgba(128, 128, 128, 77); "
                                            "border-radius: 6px; background: white; }"));
    // Loaded before the connection below, so this first text cannot be taken for an edit by the
    // user.
    m_editeur->updateText(m_conditions->texte());
    // Typing goes to the shared conditions object, not directly to this view; hideEvent and the
    // destructor then ask that same object to store it.
    connect(m_editeur, &ScrollFriendlyTextEditor::textEdited, m_conditions.get(),
            &ConditionsCommunes::saveCustomConditions);
    carte->contenu()->addWidget(m_editeur);

    // Icon and note share one widget so that actualiserNote can hide both together; hiding the
    // label alone would leave the icon behind. The note starts empty and gets its text there.
    m_ligneNote = new QWidget(corps);
    auto* ligne = new QHBoxLayout(m_ligneNote);
    ligne->setContentsMargins(0, 2, 0, 0);
    ligne->setSpacing(6);
    auto* icone = new QLabel(m_ligneNote);
    icone->setPixmap(symbols::image(QStringLiteral("info.circle"), 11, corail(), devicePixelRatioF()));
    ligne->addWidget(icone, 0, Qt::AlignTop);
    m_note = texteGris(QString(), 11, m_ligneNote);
    m_note->setObjectName(QStringLiteral("note-conditions"));
    ligne->addWidget(m_note, 1, Qt::AlignTop);
    carte->contenu()->addWidget(m_ligneNote);
    return carte;
}

void SettingsView::storageSection()
{
    QVBoxLayout* contenu = m_stockage->contenu();
    QWidget* carte = contenu->parentWidget();

    // Its children keep the application's style: the frame borrows the sheet
    // of a frame of the same name.
    auto* explication = new CadreFeuille(
        feuillepartagee::hote("QFrame#explication-stockage",
                              QStringLiteral("#explication-stockage { background: rgba(%1, %2, %3, 20); "
                                             "border-radius: 8px; }")
                                  .arg(corail().red())
                                  .arg(corail().green())
                                  .arg(corail().blue()),
                              [] {
                                  auto* cadre = new QFrame;
                                  cadre->setObjectName(QStringLiteral("explication-stockage"));
                                  return static_cast<QWidget*>(cadre);
                              }),
        carte);
    // The sheet selects by object name, so this frame must bear the same name as the host built
    // above; under another name it would get neither the tint nor the rounded corners. The tint's
    // alpha of 20 is out of 255, about 8 %.
    explication->setObjectName(QStringLiteral("explication-stockage"));
    auto* rangee = new QHBoxLayout(explication);
    rangee->setContentsMargins(10, 10, 10, 10);
    rangee->setSpacing(8);
    auto* icone = new QLabel(explication);
    icone->setPixmap(symbols::image(QStringLiteral("info.circle.fill"), 13, corail(), devicePixelRatioF()));
    icone->setContentsMargins(0, 2, 0, 0);
    rangee->addWidget(icone, 0, Qt::AlignTop);
    rangee->addWidget(texteAccentue(EmplacementStockage::texteExplication(), explication), 1);
    contenu->addWidget(explication);
    contenu->addWidget(separateur(carte));

    auto* actuel = new QVBoxLayout();
    actuel->setSpacing(4);
    actuel->addWidget(textstyle::label(QStringLiteral("Dossier actuel :"), 12, QFont::DemiBold, grisFonce(), carte));
    m_dossierActuel = new CheminElide(carte);
    m_dossierActuel->setObjectName(QStringLiteral("dossier-actuel"));
    m_dossierActuel->setFont(fonts::systeme(12, QFont::Medium));
    actuel->addWidget(m_dossierActuel);
    contenu->addLayout(actuel);
    contenu->addWidget(separateur(carte));

    m_migrer = new BoutonAccent(QStringLiteral("Migrer les données vers un nouveau dossier…"),
                                QStringLiteral("arrow.triangle.2.circlepath"), carte);
    m_migrer->setObjectName(QStringLiteral("migrer-donnees"));
    // A lambda, because the call needs this view as an argument and clicked() carries only a bool.
    connect(m_migrer, &QPushButton::clicked, this, [this] { m_emplacement->chooseMigrationFolder(this); });
    contenu->addWidget(blocStockage(m_migrer,
                                    QStringLiteral("Copie vos données et documents actuels vers un autre emplacement "
                                                   "(NAS, disque externe) et met à jour l'accès."),
                                    carte));
    contenu->addWidget(separateur(carte));

    m_lier = new QPushButton(QStringLiteral("Lier un dossier existant…"), carte);
    m_lier->setObjectName(QStringLiteral("lier-dossier"));
    m_lier->setIcon(symbols::icone(QStringLiteral("folder.badge.gearshape"), textstyle::primaire(), 13));
    m_lier->setFont(fonts::systeme(12, QFont::Medium));
    connect(m_lier, &QPushButton::clicked, this, [this] { m_emplacement->chooseExistingFolder(this); });
    contenu->addWidget(blocStockage(m_lier,
                                    QStringLiteral("Connecte cet ordinateur à un dossier Tavronik déjà existant (sur "
                                                   "NAS ou disque externe) sans copier de fichiers."),
                                    carte));

    // The divider, the button and its caption form one widget, so that actualiserStockage can hide
    // them together when the local folder is in use. The spacing of 14 repeats that of the card's
    // own layout, so the block does not look apart when it is shown.
    m_blocRevenir = new QWidget(carte);
    auto* blocRevenir = new QVBoxLayout(m_blocRevenir);
    blocRevenir->setContentsMargins(0, 0, 0, 0);
    blocRevenir->setSpacing(14);
    blocRevenir->addWidget(separateur(m_blocRevenir));
    const QColor rouge = colors::systeme(CouleurSysteme::rouge);
    // Its label in red as its symbol: the button's own palette would draw
    // the text in the button colour.
    m_revenir = new BoutonPlat(QStringLiteral("Revenir au dossier local par défaut"), rouge, m_blocRevenir);
    m_revenir->setObjectName(QStringLiteral("revenir-dossier-local"));
    m_revenir->setIcon(symbols::icone(QStringLiteral("house"), rouge, 13));
    m_revenir->setFont(fonts::systeme(12, QFont::Medium));
    connect(m_revenir, &QPushButton::clicked, m_emplacement, &EmplacementStockage::demanderRetourLocal);
    blocRevenir->addWidget(
        blocStockage(m_revenir,
                     QStringLiteral("pointera vers :  ~/Documents/Tavronik/ sans effacer vos données présentes sur le "
                                    "NAS."),
                     m_blocRevenir));
    contenu->addWidget(m_blocRevenir);

    connect(m_emplacement, &EmplacementStockage::dossierChange, this, &SettingsView::actualiserStockage);
    connect(m_emplacement, &EmplacementStockage::migrationCommencee, this, &SettingsView::montrerProgression);
    connect(m_emplacement, &EmplacementStockage::migrationTerminee, this, &SettingsView::fermerProgression);
    // Progress can be reported while no dialog exists, hence the test. The cast holds because
    // montrerProgression puts nothing but a ProgressionMigration in this pointer; another kind of
    // dialog there would break it here and in fermerProgression.
    connect(m_emplacement, &EmplacementStockage::progression, this, [this](qint64 fait, qint64 total) {
        if (m_progression)
            static_cast<ProgressionMigration*>(m_progression)->avancer(fait, total);
    });
    // dossierChange tells only of later changes, so the current folder is shown by hand once the
    // widgets exist.
    actualiserStockage();
}

void SettingsView::actualiserStockage()
{
    // An empty path means the default local folder: a fixed text is shown in the ordinary colour,
    // without a tooltip or the button to go back. A chosen folder is shown in coral, with its
    // whole path as tooltip and the way back below.
    const QString dossier = m_emplacement->dossierPersonnalise();
    m_dossierActuel->setText(dossier.isEmpty() ? EmplacementStockage::texteDossierLocal() : dossier);
    m_dossierActuel->setToolTip(dossier);
    textstyle::colorer(m_dossierActuel, dossier.isEmpty() ? textstyle::primaire() : corail());
    m_blocRevenir->setVisible(!dossier.isEmpty());
}

void SettingsView::montrerProgression()
{
    // A dialog left from an earlier run is removed first, so that only one exists at a time.
    delete m_progression;
    m_progression = new ProgressionMigration(window());
    m_migrer->setEnabled(false);
    m_lier->setEnabled(false);
    // show() returns at once, unlike exec(): the caller goes on and the copy advances from the
    // application's own event loop. The dialog is application-modal, so the other windows take no
    // input meanwhile.
    m_progression->show();
}

// The buttons are enabled before the test on the dialog, so they come back even when there is none
// to close.
void SettingsView::fermerProgression()
{
    m_migrer->setEnabled(true);
    m_lier->setEnabled(true);
    if (!m_progression)
        return;
    // Must come before close(): with the flag still false, closeEvent would ignore the request.
    static_cast<ProgressionMigration*>(m_progression)->finie = true;
    m_progression->close();
    // Deletion waits for the event loop, in case the dialog is still handling an event. The
    // pointer is cleared right after, so a late progress signal finds no dialog to update.
    m_progression->deleteLater();
    m_progression = nullptr;
}

SettingsSection* SettingsView::creerDemo()
{
    auto* carte = new SettingsSection(QStringLiteral("Données de démonstration"), QStringLiteral("sparkles"),
                                      m_defilement->widget());
    carte->setObjectName(QStringLiteral("carte-demo"));
    carte->contenu()->setSpacing(12);
    carte->contenu()->addWidget(
        texteGris(QStringLiteral(
                      "Des clients et des réservations fictifs ont été ajoutés pour vous faire découvrir Tavronik. "
                      "Supprimez-les avant de saisir vos propres données, afin qu'ils ne se mélangent pas aux vôtres."),
                  12, carte));
    // Empty until actualiserDemo fills it, which the constructor does after storing the returned
    // card in m_demo; that method uses both.
    m_resumeDemo = textstyle::label(QString(), 12, QFont::DemiBold, textstyle::primaire(), carte);
    m_resumeDemo->setObjectName(QStringLiteral("resume-demo"));
    carte->contenu()->addWidget(m_resumeDemo);
    const QColor rouge = colors::systeme(CouleurSysteme::rouge);
    m_supprimerDemo = new QPushButton(QStringLiteral("Supprimer les données de démonstration"), carte);
    m_supprimerDemo->setObjectName(QStringLiteral("supprimer-demo"));
    m_supprimerDemo->setIcon(symbols::icone(QStringLiteral("trash"), rouge, 13));
    textstyle::colorer(m_supprimerDemo, rouge);
    connect(m_supprimerDemo, &QPushButton::clicked, this, &SettingsView::deleteDemoData);
    // Aligned left, the button keeps its own width; without an alignment the layout would stretch
    // it across the card.
    carte->contenu()->addWidget(m_supprimerDemo, 0, Qt::AlignLeft);
    return carte;
}

SettingsSection* SettingsView::creerAPropos()
{
    auto* carte = new SettingsSection(QStringLiteral("À propos de Tavronik"), QStringLiteral("info.circle"),
                                      m_defilement->widget());
    carte->setObjectName(QStringLiteral("carte-a-propos"));
    carte->contenu()->setSpacing(12);
    // Replaces the margins set by SettingsSection, with 20 above and below instead of 12.
    carte->contenu()->setContentsMargins(16, 20, 16, 20);
    auto* logo = new TavronikLogo(120, carte);
    logo->setContentsMargins(0, 4, 0, 0);
    carte->contenu()->addWidget(logo, 0, Qt::AlignHCenter);
    carte->contenu()->addWidget(textstyle::label(QStringLiteral("Application de gestion de locations saisonnières"), 12,
                                                 QFont::Normal, grisFonce(), carte),
                                0, Qt::AlignHCenter);
    return carte;
}

// Reads the settings again from the context, keeps the gîtes that have their own conditions and
// makes the note from them. An empty note hides the whole line, icon included, so no blank row
// remains in the card.
void SettingsView::actualiserNote()
{
    const QString note =
        conditionscommunes::note(conditionscommunes::gitesWithOwnConditions(m_context.fetch<Settings>()));
    m_note->setText(note);
    m_ligneNote->setVisible(!note.isEmpty());
}

// One count serves both the summary and the visibility, so they cannot disagree. When it is empty
// the card disappears, and it returns if a later count finds demo data.
void SettingsView::actualiserDemo()
{
    const cartedonneesdemo::Compte compte = cartedonneesdemo::compter(m_context);
    m_resumeDemo->setText(cartedonneesdemo::demoSummary(compte));
    m_demo->setVisible(!compte.estVide());
}

void SettingsView::deleteDemoData()
{
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Supprimer les données de démonstration ?");
    // Counted again at the click, so the message gives the present figures rather than those last
    // shown on the card.
    demande.text = cartedonneesdemo::messageConfirmation(cartedonneesdemo::compter(m_context));
    demande.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                       {QStringLiteral("Supprimer"), AlertRequest::Role::Destructive}};
    // The answer is compared with a position in the list above: 0 is "Annuler", 1 is "Supprimer".
    // Any other result deletes nothing. Changing the order of the buttons means changing this
    // number.
    if (alerts::presenter().showAlert(demande) != 1)
        return;
    // The card is not refreshed here; actualiserDemo is left to the handler of
    // ObjectContext::changed.
    cartedonneesdemo::supprimer(m_context, m_defaults);
}
