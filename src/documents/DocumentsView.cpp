/*
 * Builds the documents page and keeps it in step with m_page: a user's action goes to m_page, then
 * actualiser copies the new state into the labels, the tabs, the list model and the stack. As
 * actualiser replaces the tabs and resets the model, refreshes asked for from inside a tab, the
 * delegate or a drop wait for a zero-delay timer. Changes signalled while the page is hidden only
 * set m_perime, which showEvent turns into one refresh. The event filter fits the card to its area
 * and starts the drags of rows.
 */
#include "documents/DocumentsView.h"

#include "documents/DocumentRowDelegate.h"
#include "documents/DocumentTabButton.h"
#include "documents/DocumentsListModel.h"
#include "documents/FichiersDeposes.h"
#include "documents/LigneDocument.h"
#include "model/GiteSelection.h"
#include "model/Palette.h"
#include "model/Settings.h"
#include "platform/DesktopFiles.h"
#include "platform/ObjectContext.h"
#include "ui/BoutonAccent.h"
#include "ui/CadreCarte.h"
#include "ui/CheminElide.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/EtatVide.h"
#include "ui/Fonts.h"
#include "ui/ListeVirtuelle.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMargeCarte = 16;

QColor coral(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

// The coral outline drawn over the page while files are dragged over it.
class ContourDepot : public QWidget
{
public:
    explicit ContourDepot(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        forme.addRoundedRect(QRectF(rect()).adjusted(12, 12, -12, -12), 12, 12);
        p.setPen(QPen(coral(), 3));
        p.drawPath(forme);
    }
};

// The list card: white, rounded, outlined and shadowed; it ends with its
// last row, or at the bottom of its area when the rows go further.
class CarteListe : public CadreCarte
{
public:
    explicit CarteListe(QWidget* parent)
        : CadreCarte(ApparenceCarte::pleine(12).avecContour(cadrecarte::contourPrimaire(0.28)).avecOmbre(4, 4, 2),
                     parent)
    {}
};

} // namespace

DocumentsView::DocumentsView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_page(context, giteSelection)
{
    colors::peindreFond(*this, colors::pageBackground());
    setAcceptDrops(true);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // Header: "DOCUMENTS — <accommodation>" and the import button.
    m_importer = new BoutonAccent(QStringLiteral("Importer"), this);
    colonne->addLayout(
        ligneEntetePage(titreEntetePage(QStringLiteral("DOCUMENTS"), m_libelleHebergement, this), m_importer));

    // The folder's path, as wide as its content.
    m_barreDossier = new QWidget(this);
    m_barreDossier->setAutoFillBackground(true);
    colors::peindreFond(*m_barreDossier, QColor::fromRgbF(1, 1, 1, 0.6f));
    auto* rangeeDossier = new QHBoxLayout(m_barreDossier);
    rangeeDossier->setContentsMargins(24, 8, 24, 8);
    rangeeDossier->setSpacing(6);
    auto* icone = new QLabel(m_barreDossier);
    icone->setPixmap(symbols::image(QStringLiteral("folder.fill"), 12, coral(), devicePixelRatioF()));
    rangeeDossier->addWidget(icone);
    m_cheminDossier = new CheminElide(m_barreDossier);
    m_cheminDossier->setTextFormat(Qt::PlainText);
    m_cheminDossier->setFont(fonts::systeme(12));
    textstyle::colorer(m_cheminDossier, textstyle::secondaire());
    rangeeDossier->addWidget(m_cheminDossier, 1);
    colonne->addWidget(m_barreDossier, 0, Qt::AlignLeft);

    // The tabs, scrolled sideways without a bar when they do not fit.
    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidgetResizable(true);
    colors::peindreFond(*defilement->viewport(), colors::pageBackground());
    auto* rangee = new QWidget(defilement);
    colors::peindreFond(*rangee, colors::pageBackground());
    m_rangeeOnglets = new QHBoxLayout(rangee);
    m_rangeeOnglets->setContentsMargins(24, 10, 24, 10);
    m_rangeeOnglets->setSpacing(8);
    // The stretch stays last: tabs are inserted from position 0, in front of it, which packs them
    // to the left.
    m_rangeeOnglets->addStretch(1);
    defilement->setWidget(rangee);
    // A throwaway tab gives the height. Its label does not matter, since sizeHint takes the height
    // from the font alone, and the two 10s match the row's top and bottom margins.
    defilement->setFixedHeight(10 + DocumentTabButton(QStringLiteral("Tous"), false, {}).sizeHint().height() + 10);
    m_zoneOnglets = defilement;
    colonne->addWidget(defilement);

    // The pages are added in the order that etat reports and actualiser selects by index.
    // Inserting one before another would shift those numbers.
    m_pile = new QStackedWidget(this);
    colonne->addWidget(m_pile, 1);
    auto* introuvable = new EtatVide(QStringLiteral("folder.badge.questionmark"), QStringLiteral("Dossier introuvable"),
                                     QStringLiteral("Vérifiez l'emplacement du stockage dans les Paramètres."), m_pile);
    m_pile->addWidget(introuvable);
    m_vide = new EtatVide(QStringLiteral("doc.badge.plus"), QString(),
                          QStringLiteral("Importez des fichiers ou glissez-les ici."), m_pile);
    m_pile->addWidget(m_vide);

    m_zoneListe = new QWidget(m_pile);
    m_carte = new CarteListe(m_zoneListe);
    m_liste = new QListView(m_carte);
    listevirtuelle::configurer(*m_liste);
    m_liste->viewport()->setAttribute(Qt::WA_Hover);
    // The band's height depends on the width it wraps in, so one row's height cannot stand for the
    // others.
    m_liste->setUniformItemSizes(false);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_modele = new DocumentsListModel(m_liste);
    m_delegue = new DocumentRowDelegate(m_liste);
    m_liste->setModel(m_modele);
    m_liste->setItemDelegate(m_delegue);
    m_liste->viewport()->installEventFilter(this);
    m_zoneListe->installEventFilter(this);
    m_pile->addWidget(m_zoneListe);

    m_contourDepot = new ContourDepot(this);
    m_contourDepot->hide();

    connect(m_importer, &QPushButton::clicked, this,
            [this] { m_page.importerDocuments(this, [this] { actualiser(); }); });
    // The delegate asks from inside the list's mouse handling: act once it is
    // over, since the action resets the list.
    connect(m_delegue, &DocumentRowDelegate::ouvrir, this,
            [](const QString& chemin) { desktopfiles::openFile(chemin); });
    connect(m_delegue, &DocumentRowDelegate::supprimer, this, [this](const QString& chemin) {
        QTimer::singleShot(0, this, [this, chemin] {
            m_page.demanderSuppressionDocument(chemin);
            actualiser();
        });
    });
    connect(m_delegue, &DocumentRowDelegate::menuDemande, this, [this](int ligne, const QRect& rect) {
        // The position is worked out now, while the row still lies where it was clicked; only the
        // opening waits.
        const QPoint position = m_liste->viewport()->mapToGlobal(rect.bottomLeft() + QPoint(0, 2));
        QTimer::singleShot(0, this, [this, ligne, position] { ouvrirMenu(ligne, position); });
    });
    connect(m_liste, &QListView::customContextMenuRequested, this, &DocumentsView::menuContextuel);
    connect(&giteSelection, &GiteSelection::selectedIDChanged, this, [this] {
        if (isVisible())
            actualiser();
        else
            m_perime = true;
    });
    connect(&context, &ObjectContext::changed, this, [this, &context] {
        const SaveNotification* save = context.currentSave();
        // A described save is passed over unless it touches the giteID or giteName of Settings. A
        // change without a description cannot be sorted this way, so it refreshes the page.
        if (save && !save->affects(Settings::entityName(), {QStringLiteral("giteID"), QStringLiteral("giteName")}))
            return;
        if (isVisible())
            actualiser();
        else
            m_perime = true;
    });

    // actualiser does not ask m_page to reload, so the first load has to come before it.
    m_page.rechargerDocuments();
    actualiser();
}

DocumentsView::~DocumentsView() = default;

void DocumentsView::nouvelleVisite()
{
    // Cleared first, so that a show event coming after this visit does not refresh the page a
    // second time.
    m_perime = false;
    setTargeted(false);
    // The folder may have changed on disk meanwhile: read as a page just made.
    m_page.choisirCatégorie(DocumentCategory::tous());
    actualiser();
    m_liste->clearSelection();
    m_liste->scrollToTop();
}

void DocumentsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, as when a window is restored, and leave the
    // flag alone. The flag is cleared as it is read, so one refresh serves however many changes
    // came while the page was hidden.
    if (!event->spontaneous() && std::exchange(m_perime, false))
        actualiser();
}

int DocumentsView::etat() const
{
    return m_pile->currentIndex();
}

// Call it only from code that is done with the current tabs and rows: the tabs are scheduled for
// deletion, and row pointers taken from the model end with its reset.
void DocumentsView::actualiser()
{
    m_libelleHebergement->setText(m_page.titreHébergement());
    const bool dossier = m_page.folderURL().has_value();
    m_barreDossier->setVisible(dossier);
    m_zoneOnglets->setVisible(dossier);
    if (dossier)
        m_cheminDossier->setText(*m_page.folderURL());
    reconstruireOnglets();

    PageDocuments::Listes listes = m_page.listes();
    // Worked out before the lists are moved into the model below.
    const bool aucun = listes.filtres.isEmpty() && listes.nonAttribues.isEmpty();
    // The accommodations go in before the model resets, so that new rows are not laid out against
    // the old ones.
    m_delegue->setHebergements(m_page.hébergementsAttribuables());
    m_modele->setListes(std::move(listes));
    if (!dossier) {
        m_pile->setCurrentIndex(0);
    } else if (aucun) {
        m_vide->titre()->setText(m_page.giteFiltré()
                                     ? QStringLiteral("Aucun document pour cet hébergement dans cette catégorie")
                                     : QStringLiteral("Aucun document dans cette catégorie"));
        m_pile->setCurrentIndex(1);
    } else {
        m_pile->setCurrentIndex(2);
    }
    // Placed last because the card's height is measured from the model's new rows.
    placerCarte();
}

void DocumentsView::reconstruireOnglets()
{
    // Deletion waits for the event loop, so a tab with an event still under way stays valid until
    // it returns. Until then the old tabs remain in the layout, pushed behind the new ones, which
    // are inserted from position 0.
    for (DocumentTabButton* onglet : std::as_const(m_onglets))
        onglet->deleteLater();
    m_onglets.clear();
    if (!m_page.folderURL())
        return;
    int position = 0;
    for (const DocumentCategory& categorie : m_page.dynamicCategories()) {
        // Both handlers capture copies, since the loop's reference to the category ends before
        // they run.
        auto* onglet = new DocumentTabButton(
            categorie.rawValue, categorie == m_page.selectedCategory(),
            [this, sousDossier = categorie.subfolderName](const QString& chemin) {
                // The files of one drop arrive one by one in the same turn:
                // those left out are told together once the turn is over.
                if (!m_lotOnglet) {
                    m_lotOnglet = std::make_unique<PageDocuments::Lot>(m_page, PageDocuments::Lot::Genre::Depot);
                    // Three files dropped together share one Lot: the first call creates it and
                    // the next two find it set. Resetting it leaves the pointer null, so the next
                    // drop opens a batch of its own.
                    QTimer::singleShot(0, this, [this] { m_lotOnglet.reset(); });
                }
                m_page.déplacerVersCatégorie(chemin, sousDossier);
                actualiser();
            },
            m_rangeeOnglets->parentWidget());
        connect(onglet, &QAbstractButton::clicked, this, [this, categorie] {
            // The tab itself is rebuilt: once its click is over.
            QTimer::singleShot(0, this, [this, categorie] {
                m_page.choisirCatégorie(categorie);
                actualiser();
            });
        });
        m_rangeeOnglets->insertWidget(position++, onglet);
        m_onglets.append(onglet);
    }
}

// Returns null for the band or a row out of range. The second can happen when the list was
// refreshed between the delegate's request and the deferred opening. The menu is built but not
// shown, and the parent owns it.
QMenu* DocumentsView::menuAttribution(int ligne, QWidget* parent)
{
    const PageDocuments::Ligne* doc = m_modele->ligne(ligne);
    if (!doc)
        return nullptr;
    auto* menu = new QMenu(parent);
    // Copied out because doc points into the model, whose lists may be replaced while the menu is
    // open.
    const QString chemin = doc->document.chemin;
    const std::optional<QString> actuel = doc->giteID;
    for (const attributions::GiteDocument& gite : m_delegue->hebergements()) {
        QAction* action = menu->addAction(lignedocument::nomDansMenu(gite));
        if (actuel && gite.giteID == *actuel)
            action->setIcon(symbols::icone(QStringLiteral("checkmark"), textstyle::primaire()));
        connect(action, &QAction::triggered, this, [this, chemin, gite] {
            m_page.attribuerDocument(chemin, gite);
            actualiser();
        });
    }
    // Removing the accommodation is offered only when there is one to remove; nullopt stands for
    // none.
    if (actuel) {
        menu->addSeparator();
        connect(menu->addAction(lignedocument::kAucunHebergement), &QAction::triggered, this, [this, chemin] {
            m_page.attribuerDocument(chemin, std::nullopt);
            actualiser();
        });
    }
    return menu;
}

void DocumentsView::ouvrirMenu(int ligne, const QPoint& position)
{
    QMenu* menu = menuAttribution(ligne, this);
    if (!menu)
        return;
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(position);
}

void DocumentsView::menuContextuel(const QPoint& position)
{
    const QModelIndex index = m_liste->indexAt(position);
    // The empty space below the rows gives an invalid index and the band gives a null document;
    // neither opens a menu.
    const PageDocuments::Ligne* doc = index.isValid() ? m_modele->ligne(index.row()) : nullptr;
    if (!doc)
        return;
    const QString chemin = doc->document.chemin;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(QStringLiteral("Ouvrir")), &QAction::triggered, this,
            [chemin] { desktopfiles::openFile(chemin); });
    connect(menu->addAction(QStringLiteral("Afficher dans le gestionnaire de fichiers")), &QAction::triggered, this,
            [chemin] { desktopfiles::revealFile(chemin); });
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Supprimer")), &QAction::triggered, this, [this, chemin] {
        m_page.demanderSuppressionDocument(chemin);
        actualiser();
    });
    // For a scroll area, Qt gives the requested position in the viewport's coordinates, so the
    // viewport does the mapping.
    menu->popup(m_liste->viewport()->mapToGlobal(position));
}

void DocumentsView::placerCarte()
{
    const QRect zone = m_zoneListe->rect().adjusted(kMargeCarte, kMargeCarte, -kMargeCarte, -kMargeCarte);
    // The band wraps to the list's width: measured at the final width.
    if (m_liste->width() != zone.width()) {
        m_carte->setGeometry(zone);
        m_liste->setGeometry(m_carte->rect());
    }
    // In an area 600 high, five rows of 60 give a card of 300. With twenty such rows the loop
    // stops after the tenth, at 600, and the card fills the area while the list scrolls.
    int hauteur = 0;
    const int lignes = m_modele->rowCount();
    QStyleOptionViewItem option;
    // The option's rect stays empty, so the list is passed along for a delegate that needs the
    // width.
    option.widget = m_liste;
    // Only as many rows as the area can show are measured.
    for (int i = 0; i < lignes && hauteur < zone.height(); ++i)
        hauteur += m_delegue->sizeHint(option, m_modele->index(i)).height();
    m_carte->setGeometry(zone.x(), zone.y(), zone.width(), qMin(zone.height(), hauteur));
    m_liste->setGeometry(m_carte->rect());
    m_carte->update();
}

void DocumentsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The outline belongs to no layout, so it is sized by hand, here and in setTargeted.
    m_contourDepot->setGeometry(rect());
}

bool DocumentsView::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == m_zoneListe && event->type() == QEvent::Resize) {
        // The card comes first: the rows are then laid out at the size it has just given the list.
        placerCarte();
        // The band's height follows the width it wraps in.
        m_liste->doItemsLayout();
    }
    if (objet != m_liste->viewport())
        return QWidget::eventFilter(objet, event);
    // A row dragged out is its file: to a tab of this page, to the file
    // manager or to a mail program.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_liste->indexAt(souris->position().toPoint());
        // Only a left press on a document row arms a drag. The band, the empty space and the other
        // buttons store -1, which keeps the move branch below shut. The press itself is passed on
        // to the list.
        m_ligneGlisser =
            souris->button() == Qt::LeftButton && index.isValid() && m_modele->ligne(index.row()) ? index.row() : -1;
        // Kept to measure how far the pointer has gone. With a start distance of 10, a move of 6
        // across and 4 down adds up to 10 and starts the drag, while 5 and 4 make 9 and do not.
        m_debutGlisser = souris->position().toPoint();
    } else if (event->type() == QEvent::MouseMove && m_ligneGlisser >= 0) {
        const auto* souris = static_cast<QMouseEvent*>(event);
        // The release may have gone elsewhere: a move without the left button held disarms the
        // drag.
        if (!(souris->buttons() & Qt::LeftButton)) {
            m_ligneGlisser = -1;
        } else if ((souris->position().toPoint() - m_debutGlisser).manhattanLength() >=
                   QApplication::startDragDistance()) {
            QMimeData* donnees = m_modele->mimeData({m_modele->index(m_ligneGlisser)});
            // Disarmed before exec, which runs an event loop of its own, so that a move filtered
            // meanwhile cannot start a second drag.
            m_ligneGlisser = -1;
            if (donnees) {
                auto* glisser = new QDrag(m_liste);
                glisser->setMimeData(donnees);
                glisser->exec(Qt::CopyAction, Qt::CopyAction);
            }
            // The move is consumed, or the list would go on to handle it as its own.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_ligneGlisser = -1;
    }
    return QWidget::eventFilter(objet, event);
}

void DocumentsView::setTargeted(bool cible)
{
    m_isTargeted = cible;
    m_contourDepot->setGeometry(rect());
    m_contourDepot->setVisible(cible);
    m_contourDepot->raise();
}

void DocumentsView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!fichiersdeposes::porteDesFichiers(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setTargeted(true);
}

void DocumentsView::dragLeaveEvent(QDragLeaveEvent*)
{
    // Also reached when the drag passes from the page onto a tab: the outline goes and the tab's
    // own highlight takes over.
    setTargeted(false);
}

void DocumentsView::dropEvent(QDropEvent* event)
{
    setTargeted(false);
    // The paths are read now because the mime data may not outlive this event. The work on the
    // files waits for the timer, so it does not run inside the drag.
    const QStringList chemins = fichiersdeposes::chemins(event->mimeData());
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, chemins] {
        m_page.déposerFichiers(chemins);
        actualiser();
    });
}
