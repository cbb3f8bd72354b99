/*
 * Shows the stays of the chosen accommodation by year and keeps the widgets in step with the page
 * model. The model's listeChangee signal leads to actualiser(), which rewrites the title, the tabs
 * and the visible pane, then either patches a few rows or reloads the whole list. Pointer moves
 * arrive through an event filter on the list's viewport and end in the delegate as the hovered
 * stay. Requests from the delegate, to edit a stay or open its menu, wait for the next turn of the
 * event loop before they reach modifier() and ouvrirMenu().
 */
#include "stays/ReservationsView.h"

#include "documents/GenerationContrat.h"
#include "invoices/NouvelleFactureView.h"
#include "model/GiteSelection.h"
#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/ActionsReservation.h"
#include "stays/PageReservations.h"
#include "stays/ReservationRowDelegate.h"
#include "stays/ReservationsListModel.h"
#include "stays/form/NewReservationView.h"
#include "ui/BoutonAccent.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/EtatVide.h"
#include "ui/ListeVirtuelle.h"
#include "ui/OuvertureSejour.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/YearTabButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QColor coral(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

// The strip of year tabs: a white rounded rectangle with a soft shadow (black
// at 8 %, 4 points, 2 down), the tabs 24 points from its sides.
class BarreOnglets : public CadreCarte
{
public:
    // Width kept free around the white shape for its shadow. Layouts that place the bar subtract
    // it again, so distances are measured from the visible shape and not from the widget's edge.
    static constexpr int kOmbre = 6;

    explicit BarreOnglets(QWidget* parent)
        : CadreCarte(ApparenceCarte::pleine(10).avecOmbre(4, 5, 2).avecRetrait(kOmbre), parent)
    {
        m_rangee = new QHBoxLayout(this);
        m_rangee->setSpacing(8);
        // The margins leave room for the shadow around the white shape.
        m_rangee->setContentsMargins(24 + kOmbre, 6 + kOmbre, 24 + kOmbre, 6 + kOmbre);
    }
    QHBoxLayout* rangee() const { return m_rangee; }

private:
    QHBoxLayout* m_rangee = nullptr;
};

// The text is captured by value because the timer fires after this call has returned. `contexte`
// bounds the timer's life: if it is destroyed first, no alert is shown.
void posterConfirmation(QObject* contexte, const QString& texte)
{
    // Once the current action (and the sheet it closes) is over.
    QTimer::singleShot(0, contexte, [texte] {
        alerts::inform(QStringLiteral("Confirmation"), texte, AlertRequest::Style::Informational);
    });
}

} // namespace

ReservationsView::ReservationsView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    m_page = new PageReservations(context, giteSelection, this);
    colors::peindreFond(*this, colors::pageBackground());
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // Header: "RÉSERVATIONS — <accommodation>" and the button.
    m_nouvelle = new BoutonAccent(QStringLiteral("Nouvelle réservation"), this);
    // titreEntetePage() sets m_libelleHebergement, the label that actualiser() fills in later, so
    // the header has to be built before the first refresh.
    colonne->addLayout(
        ligneEntetePage(titreEntetePage(QStringLiteral("RÉSERVATIONS"), m_libelleHebergement, this), m_nouvelle));

    // Year tabs: 24 points from the page's sides and 12 above the content.
    auto* barre = new BarreOnglets(this);
    m_barreOnglets = barre;
    auto* placeBarre = new QHBoxLayout();
    // With the 6 points of shadow room taken off, each side margin is 18, and 18 + 6 puts the
    // white shape 24 points from the page's side. The bottom works alike, 6 + 6 = 12, and the
    // negative top margin lets the shadow room overlap the header instead of adding a gap.
    placeBarre->setContentsMargins(24 - BarreOnglets::kOmbre, -BarreOnglets::kOmbre, 24 - BarreOnglets::kOmbre,
                                   12 - BarreOnglets::kOmbre);
    placeBarre->addWidget(barre);
    colonne->addLayout(placeBarre);

    // The order of the two panes matters: the list is index 0 and the empty state index 1, as
    // actualiser() and afficheEtatVide() expect.
    m_pile = new QStackedWidget(this);
    colonne->addWidget(m_pile, 1);

    m_liste = new QListView(m_pile);
    listevirtuelle::configurer(*m_liste);
    m_modele = new ReservationsListModel(m_liste);
    m_delegue = new ReservationRowDelegate(m_liste);
    m_liste->setModel(m_modele);
    m_liste->setItemDelegate(m_delegue);
    // A scroll area receives its mouse events on the viewport, so the filter that tracks the
    // hovered row has to sit there and not on the list.
    m_liste->viewport()->installEventFilter(this);
    // The cards are never cut at the page's edge: the window is no narrower
    // than a card with every item at its narrowest, pills included, beside
    // the scroll bar.
    m_liste->setMinimumWidth(ReservationRowDelegate::largeurCarteMinimale(true) + 2 * ReservationsListModel::kMarge +
                             m_liste->verticalScrollBar()->sizeHint().width());
    m_pile->addWidget(m_liste);

    m_pile->addWidget(new EtatVide(QStringLiteral("calendar.badge.plus"), QStringLiteral("Aucune réservation"),
                                   QStringLiteral("Cliquez sur \"Nouvelle réservation\" pour commencer."), m_pile));

    connect(m_nouvelle, &QPushButton::clicked, this, [this] { NewReservationView::ouvrir(this, m_context); });
    // The delegate asks from inside the list's own mouse handling: act once
    // it is over, since the action may reset the list.
    connect(m_delegue, &ReservationRowDelegate::modifier, this,
            [this](Reservation* r) { QTimer::singleShot(0, this, [this, r] { modifier(r); }); });
    connect(m_delegue, &ReservationRowDelegate::menuDemande, this, [this](Reservation* r, const QRect& bouton) {
        // Turned into a screen position now, while the button's rectangle still matches the list;
        // by the time the timer fires the rows may have moved. The menu opens 2 pixels under the
        // button.
        const QPoint position = m_liste->viewport()->mapToGlobal(bouton.bottomLeft() + QPoint(0, 2));
        QTimer::singleShot(0, this, [this, r, position] { ouvrirMenu(r, position); });
    });
    connect(m_page, &PageReservations::listeChangee, this, &ReservationsView::actualiser);
    // Source colours and countries (the amounts' currency) live in the user
    // defaults: the rows are drawn again when they change.
    connect(&UserDefaults::standard(), &UserDefaults::changed, m_liste->viewport(), qOverload<>(&QWidget::update));

    // First fill, done last because it uses the label, the tab bar, the pile, the model and the
    // delegate created above.
    actualiser();
}

ReservationsView::~ReservationsView() = default;

bool ReservationsView::afficheEtatVide() const
{
    return m_pile->currentIndex() == 1;
}

void ReservationsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming into view, not a window coming back from the dock.
    if (!event->spontaneous()) {
        m_page->setEnVue(true);
        m_page->choisirAnneeParDefaut();
    }
}

// Mirrors showEvent(): a spontaneous hide, such as the window being minimised, leaves the page
// marked as in view.
void ReservationsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_page->setEnVue(false);
}

// The scroll to the top has to come after the page model's own reset: if that reset reloads the
// list, actualiser() puts the former scroll position back.
void ReservationsView::nouvelleVisite()
{
    m_page->nouvelleVisite();
    m_delegue->setSurvolee(nullptr);
    m_liste->scrollToTop();
}

// Takes one of two paths. When the page model can name the stays written and the list model can
// follow them in place, hover and scroll position stay untouched; otherwise the list is loaded
// again and both are restored by hand.
void ReservationsView::actualiser()
{
    m_libelleHebergement->setText(m_page->titreHebergement());
    actualiserOnglets();

    m_pile->setCurrentIndex(m_page->aDesReservations() ? 0 : 1);
    // After saves of a few stays, with every row still in its place, only
    // the rows of those stays are drawn again.
    if (const std::optional<QSet<const Reservation*>>& ecrits = m_page->ecritsDepuis();
        ecrits && m_modele->suivre(m_page->sections(), m_page->gites(), *ecrits))
        return;
    // Read before the model is refilled, since the reload can move the scroll bar.
    const int position = m_liste->verticalScrollBar()->value();
    // The delegate gets its settings before the new sections arrive, so that the rows are measured
    // and drawn with them.
    m_delegue->setAfficherGite(m_page->afficherGite());
    m_delegue->setGites(m_page->gites().liste());
    // The hovered stay may no longer be in the list, so the delegate must not keep its pointer
    // through the reload.
    m_delegue->setSurvolee(nullptr);
    m_modele->setSections(m_page->sections(), m_page->gites());
    // Lays the rows out at once rather than on a later event, so the scroll bar has its new range
    // before the position is set. Against the old range the value could be cut short. If the list
    // has shrunk, a position of 900 with a new maximum of 600 becomes 600.
    m_liste->doItemsLayout();
    m_liste->verticalScrollBar()->setValue(position);
    // The rows may have changed under a pointer that did not move, and no mouse event would report
    // it.
    suivrePointeur(m_liste->viewport()->mapFromGlobal(QCursor::pos()));
}

void ReservationsView::actualiserOnglets()
{
    // The cast holds because the constructor stores a BarreOnglets in m_barreOnglets and nothing
    // else assigns it. The callback only hands the chosen year to the page model and touches no
    // widget itself.
    m_onglets.actualiser(static_cast<BarreOnglets*>(m_barreOnglets)->rangee(), m_barreOnglets, coral(),
                         m_page->anneesDisponibles(), m_page->anneeSelectionnee(),
                         [this](std::optional<int> annee) { m_page->choisirAnnee(annee); });
}

// Watches without consuming: the base class's answer lets the list handle the same events. On
// leaving, the point (-1, -1) lies outside the viewport and so clears the hover.
bool ReservationsView::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == m_liste->viewport()) {
        if (event->type() == QEvent::MouseMove)
            suivrePointeur(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            suivrePointeur(QPoint(-1, -1));
    }
    return QWidget::eventFilter(objet, event);
}

void ReservationsView::suivrePointeur(const QPoint& position)
{
    const Reservation* survolee = nullptr;
    const QModelIndex index = m_liste->indexAt(position);
    // The position can come from the global cursor and lie anywhere on the screen, hence the check
    // against the viewport. Inside a row, only the band given by rectBande() counts as hovering.
    if (index.isValid() && m_liste->viewport()->rect().contains(position)) {
        const QRect rect = m_liste->visualRect(index);
        if (ReservationRowDelegate::rectBande(*m_modele, index.row(), rect).contains(position))
            survolee = m_modele->reservation(index.row());
    }
    // Most moves stay on the same stay; stopping here avoids a repaint for each of them.
    const Reservation* avant = m_delegue->survolee();
    if (survolee == avant)
        return;
    m_delegue->setSurvolee(survolee);
    // Only the row left and the row entered are repainted. Either may be null, when the pointer
    // comes from or goes to an empty place, or may have no row any more; both cases give a
    // negative row and are skipped.
    for (const Reservation* r : {avant, survolee}) {
        const int ligne = r ? m_modele->ligneDe(r) : -1;
        if (ligne >= 0)
            m_liste->viewport()->update(m_liste->visualRect(m_modele->index(ligne)));
    }
}

void ReservationsView::modifier(Reservation* reservation)
{
    // Calls arrive late, from a timer or a menu, so the stay may have left the store meanwhile;
    // without a context it is not opened.
    if (reservation && reservation->context())
        ouverturesejour::ouvreur().appeler(*reservation, this);
}

void ReservationsView::confirmer(const QString& texte)
{
    posterConfirmation(this, texte);
}

void ReservationsView::ouvrirMenu(Reservation* reservation, const QPoint& positionGlobale)
{
    // One menu at a time: m_menu is a QPointer, which goes back to null by itself once the closed
    // menu is deleted.
    if (!reservation || !reservation->context() || m_menu)
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor couleur = textstyle::primaire();
    for (const actionsreservation::ElementMenu& e : actionsreservation::elementsMenu(*reservation)) {
        if (e.action == actionsreservation::Action::separateur) {
            menu->addSeparator();
            continue;
        }
        QAction* action =
            menu->addAction(symbols::icone(e.symbole, e.destructif ? textstyle::rouge() : couleur, 16), e.titre);
        // Lets a holder of menuOuvert() find an entry by its action instead of its title.
        action->setData(int(e.action));
        // The stay may be deleted (elsewhere, or by a previous item) before an
        // item runs: each one checks it is still in the store.
        connect(action, &QAction::triggered, this, [this, reservation, a = e.action] {
            if (!reservation->context())
                return;
            using actionsreservation::Action;
            // Looked up when the entry is triggered, not when the menu opens, so the action works
            // with the accommodation as it is then.
            Settings* gite = m_page->giteDe(*reservation);
            switch (a) {
            case Action::modifier:
                modifier(reservation);
                break;
            case Action::genererContrat:
                generationcontrat::genererContrat(*reservation, gite, this, [this] {
                    confirmer(QStringLiteral("Contrat enregistré avec succès dans les documents."));
                });
                break;
            case Action::envoyerContrat:
                actionsreservation::envoyerContratParMail(*reservation, gite);
                break;
            case Action::envoyerDescriptif:
                actionsreservation::envoyerEtatDescriptif(*reservation, gite);
                break;
            case Action::regenerer:
                actionsreservation::demanderRegeneration(*reservation);
                break;
            case Action::creerFacture:
                NouvelleFactureView::ouvrirPourSejour(*reservation, this, [this] {
                    confirmer(QStringLiteral("Facture enregistrée avec succès. Elle est désormais disponible "
                                             "dans l'onglet Factures."));
                });
                break;
            case Action::supprimer:
                m_page->demanderSuppression(*reservation);
                break;
            // Not reached, since separators are added above without a connection. Naming the case
            // keeps the switch complete, so a compiler can warn when a new action is not handled.
            case Action::separateur:
                break;
            }
        });
    }
    m_menu = menu;
    // popup() returns at once, unlike exec(), so the menu lives on the heap and its handlers
    // capture by value.
    menu->popup(positionGlobale);
}
