/*
 * Lays out the guest page and keeps its parts in step: the title, the search field, the list with
 * its pinned letter header, the letter index and the empty state. Rows change through rafraichir,
 * which reads the guests from the context, filters them by the search text, gives the sections to
 * the model, then updates the index, the card, the page shown and the pinned header. Changes in
 * the store reach it through ObjectContext::changed; while the page is hidden they only set
 * m_perime, which showEvent or nouvelleVisite later consumes. The pinned header is placed from the
 * rows' current positions, so it must be updated after each scroll, resize or change of rows.
 */
#include "stays/ClientsView.h"

#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "stays/ClientAlphabetIndex.h"
#include "stays/ClientFormView.h"
#include "stays/ClientRowDelegate.h"
#include "stays/ClientSectionHeader.h"
#include "stays/ClientsListModel.h"
#include "stays/RepertoireClients.h"
#include "ui/BoutonAccent.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/EtatVide.h"
#include "ui/Fonts.h"
#include "ui/ListeVirtuelle.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The list area: the white card with its soft shadow, the list on it, and the
// letter index in the margin on its right.
class ZoneListe : public CadreCarte
{
public:
    // Free space on the four sides of the card; the right side adds kMargeIndex, where the letter
    // index stands.
    static constexpr int kMarge = 16;
    static constexpr int kMargeIndex = 20;

    // A shadow of black at 6 %, 4 points of blur, 2 points down.
    explicit ZoneListe(QWidget* parent) : CadreCarte(ApparenceCarte::pleine(12).avecOmbre(4, 4, 2), parent) {}

    // Call it once the list has its model: the signals are connected here, on the model the list
    // holds at that moment.
    void placer(QListView* liste, QWidget* index)
    {
        m_liste = liste;
        m_index = index;
        // The card follows the rows: laid out again when they change.
        if (QAbstractItemModel* modele = liste->model()) {
            connect(modele, &QAbstractItemModel::modelReset, this, &ZoneListe::suivreLesLignes);
            connect(modele, &QAbstractItemModel::layoutChanged, this, &ZoneListe::suivreLesLignes);
            connect(modele, &QAbstractItemModel::rowsInserted, this, &ZoneListe::suivreLesLignes);
            connect(modele, &QAbstractItemModel::rowsRemoved, this, &ZoneListe::suivreLesLignes);
        }
        disposer();
    }
    // The white card ends with its last row, or at the bottom of the area
    // when the rows go further (the list then scrolls inside it).
    QRect carte() const
    {
        // In an area of 600 by 400 this leaves 548 by 368: 16 on the left, top and bottom, 36 on
        // the right.
        QRect zone = rect().adjusted(kMarge, kMarge, -(kMarge + kMargeIndex), -kMarge);
        if (!m_liste || !m_liste->model())
            return zone;
        // The list's geometry includes its frame, so the top and bottom frame lines count in the
        // height along with the rows.
        int hauteur = 2 * m_liste->frameWidth();
        const int lignes = m_liste->model()->rowCount();
        // Only as many rows as the area can show are measured.
        for (int i = 0; i < lignes && hauteur < zone.height(); ++i)
            hauteur += m_liste->sizeHintForRow(i);
        // With rows of 40, no frame and 368 available, five rows give a card of 200; with twenty,
        // the loop stops after the tenth at 400 and the height is cut to 368.
        zone.setHeight(std::min(zone.height(), hauteur));
        return zone;
    }
    // The same rectangle as the list's geometry in disposer, so that the card drawn and the rows
    // on it share their edges.
    QRectF forme() const override { return QRectF(carte()); }

    void disposer()
    {
        // Both pointers are null until placer has run, and a resize may come before that.
        if (m_liste)
            m_liste->setGeometry(carte());
        if (m_index) {
            const QSize taille = m_index->sizeHint();
            // Six points from the right edge and centred in height. The size follows the index's
            // size hint, so disposer has to run again when the letters change.
            m_index->setGeometry(width() - 6 - taille.width(), (height() - taille.height()) / 2, taille.width(),
                                 taille.height());
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { disposer(); }

private:
    void suivreLesLignes()
    {
        disposer();
        // The card can change height while this widget keeps its own size, in which case Qt has no
        // reason to repaint it.
        update();
    }

    QListView* m_liste = nullptr;
    QWidget* m_index = nullptr;
};

// Returns the framed box and hands the field inside it back through `champ`; both belong to their
// Qt parents.
QWidget* boiteRecherche(QLineEdit*& champ, QWidget* parent)
{
    auto* boite = new QWidget(parent);
    boite->setObjectName(QStringLiteral("boiteRecherche"));
    boite->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box alone, since a style sheet also applies to child widgets: without
    // it the label and the field would get the border too.
    boite->setStyleSheet(
        QStringLiteral("#boiteRecherche { background: white; border: 1px solid rgba(128, 128, 128, 51);"
                       " border-radius: 8px; }"));
    auto* rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(10, 6, 10, 6);
    rangee->setSpacing(8);
    auto* loupe = new QLabel(boite);
    loupe->setPixmap(
        symbols::image(QStringLiteral("magnifyingglass"), 13, textstyle::secondaire(), parent->devicePixelRatioF()));
    rangee->addWidget(loupe, 0, Qt::AlignVCenter);
    champ = new QLineEdit(boite);
    champ->setFrame(false);
    champ->setFont(fonts::systeme(13));
    champ->setPlaceholderText(QStringLiteral("Rechercher..."));
    champ->setFixedWidth(180);
    champ->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    rangee->addWidget(champ, 0, Qt::AlignVCenter);
    return boite;
}

} // namespace

// Builds all the widgets first, then the connections, and fills the page last, because rafraichir
// touches the search field, the list, the index, the stack and the labels of the empty state.
ClientsView::ClientsView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_context(context), m_giteSelection(giteSelection)
{
    colors::peindreFond(*this, colors::pageBackground());
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // Header: "CLIENTS — <accommodation>", the search box and the button.
    QHBoxLayout* rangeeEntete = ligneEntetePage(titreEntetePage(QStringLiteral("CLIENTS"), m_libelleHebergement, this));
    auto* commandes = new QHBoxLayout();
    commandes->setSpacing(16);
    commandes->addWidget(boiteRecherche(m_recherche, this), 0, Qt::AlignVCenter);
    m_nouveau = new BoutonAccent(QStringLiteral("Nouveau client"), this);
    commandes->addWidget(m_nouveau, 0, Qt::AlignVCenter);
    rangeeEntete->addLayout(commandes);
    colonne->addLayout(rangeeEntete);

    // Page 0 is the list and page 1 the empty state: rafraichir and afficheEtatVide rely on the
    // order in which they are added.
    m_pile = new QStackedWidget(this);
    colonne->addWidget(m_pile, 1);

    // The list: one virtualised view over the sections.
    auto* zone = new ZoneListe(m_pile);
    m_zoneListe = zone;
    m_liste = new QListView(zone);
    listevirtuelle::configurer(*m_liste);
    m_liste->viewport()->setAttribute(Qt::WA_Hover);
    m_modele = new ClientsListModel(m_liste);
    m_delegue = new ClientRowDelegate(m_liste);
    m_liste->setModel(m_modele);
    m_liste->setItemDelegate(m_delegue);
    // A child of the list and not of its viewport, so scrolling the rows does not carry it along;
    // majEnteteEpinglee moves it instead.
    m_enteteEpinglee = new ClientSectionHeader(m_liste);
    m_enteteEpinglee->hide();
    m_index = new ClientAlphabetIndex(zone);
    zone->placer(m_liste, m_index);
    // Animates the scroll bar's value, so each step emits valueChanged and the pinned header
    // follows as it does for a manual scroll.
    m_defilement = new QPropertyAnimation(m_liste->verticalScrollBar(), "value", this);
    m_defilement->setDuration(150);
    m_defilement->setEasingCurve(QEasingCurve::InOutQuad);
    m_pile->addWidget(zone);

    // The empty state, in the middle of the remaining height.
    auto* vide = new EtatVide(QStringLiteral("person.crop.circle.badge.plus"), QString(), QString(), m_pile);
    // rafraichir writes both labels, as the wording depends on whether a search is active.
    m_titreVide = vide->titre();
    m_texteVide = vide->texte();
    m_pile->addWidget(vide);

    connect(m_recherche, &QLineEdit::textChanged, this, [this] { rafraichir(false); });
    connect(m_nouveau, &QPushButton::clicked, this, [this] { ouvrirFiche(nullptr); });
    // The delegate asks from inside the list's own mouse handling: act once it
    // is over, since the action may reset the list.
    connect(m_delegue, &ClientRowDelegate::editer, this,
            [this](Client* c) { QTimer::singleShot(0, this, [this, c] { ouvrirFiche(c); }); });
    connect(m_delegue, &ClientRowDelegate::supprimer, this,
            [this](Client* c) { QTimer::singleShot(0, this, [this, c] { demanderSuppression(c); }); });
    connect(m_index, &ClientAlphabetIndex::letterSelected, this, &ClientsView::allerALettre);
    connect(m_liste->verticalScrollBar(), &QScrollBar::valueChanged, this, &ClientsView::majEnteteEpinglee);
    // Without a current save to examine, the change is taken as one that may concern the guests,
    // and the list is read again.
    connect(&m_context, &ObjectContext::changed, this, [this] {
        // The sections list the guests alone: a save that wrote none leaves
        // them as they are. Only the header and the stays badges may differ.
        if (const SaveNotification* save = m_context.currentSave(); save && !save->affects(Client::entityName())) {
            if (save->affects(Settings::entityName()))
                majTitre();
            // A stay that came, went or changed guest moves a badge's count.
            if (save->affects(Reservation::entityName(), {QStringLiteral("client"), QStringLiteral("clientID")}))
                m_liste->viewport()->update();
            return;
        }
        // Several changes made while the page is hidden thus cost a single read when it is next
        // shown.
        if (!isVisible()) {
            m_perime = true;
            return;
        }
        majTitre();
        rafraichir(true);
    });
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, &ClientsView::majTitre);

    majTitre();
    rafraichir(false);
}

QString ClientsView::libelleHebergementActif() const
{
    return libellehebergementactif::libelleHebergementActif(m_context.fetch<Settings>(), m_giteSelection.selectedID());
}

// Reads the stack rather than a flag of its own, so the answer is the page that rafraichir last
// chose.
bool ClientsView::afficheEtatVide() const
{
    return m_pile->currentIndex() == 1;
}

void ClientsView::majTitre()
{
    m_libelleHebergement->setText(libelleHebergementActif());
}

// With garderPosition the scroll offset survives the new rows, as suits a change in the store;
// without it the list returns to the top, as suits a new search.
void ClientsView::rafraichir(bool garderPosition)
{
    const QString recherche = m_recherche->text();
    const QList<Client*> filtres =
        repertoireclients::clientsFiltres(repertoireclients::tousLesClients(m_context), recherche);
    // Read before the rows are replaced, which can move the scroll bar.
    const int position = m_liste->verticalScrollBar()->value();
    // A running animation would go on pulling the bar towards a target computed from the old rows.
    m_defilement->stop();
    m_modele->setSections(repertoireclients::sectionsClients(filtres));
    if (garderPosition) {
        // Lays the rows out now, so that the bar's range matches them before the value is
        // restored; a range not yet updated would clamp it. If the list has become shorter, the
        // bar stops at its new maximum.
        m_liste->doItemsLayout();
        m_liste->verticalScrollBar()->setValue(position);
    } else {
        m_liste->scrollToTop();
    }

    QStringList lettres;
    for (const repertoireclients::SectionClients& s : m_modele->sections())
        lettres.append(s.key);
    m_index->setLetters(lettres);
    // The index is for browsing the whole directory: it hides during a search, and also when there
    // is a single section, as there is nowhere else to jump.
    m_index->setVisible(recherche.isEmpty() && lettres.size() >= 2);
    // Any layout set off by the model ran before setLetters, so the index is placed again for its
    // new letters. The cast holds because the constructor stores a ZoneListe in m_zoneListe, a
    // type known in this source file alone.
    static_cast<ZoneListe*>(m_zoneListe)->disposer();

    const bool vide = filtres.isEmpty();
    m_pile->setCurrentIndex(vide ? 1 : 0);
    m_titreVide->setText(recherche.isEmpty() ? QStringLiteral("Aucun client") : QStringLiteral("Aucun résultat"));
    m_texteVide->setText(recherche.isEmpty() ? QStringLiteral("Cliquez sur \"Nouveau client\" pour commencer.")
                                             : QStringLiteral("Essayez un autre terme de recherche."));
    // Needed even when the bar has not moved: valueChanged is not emitted for an unchanged value,
    // yet the top row may now belong to another letter.
    majEnteteEpinglee();
}

// Finds the row at the top edge of the viewport and shows its section's letter over it; with no
// row there, the pinned header is hidden.
void ClientsView::majEnteteEpinglee()
{
    const QModelIndex haut = m_liste->indexAt(QPoint(1, 0));
    if (!haut.isValid()) {
        m_enteteEpinglee->hide();
        return;
    }
    const QWidget* vue = m_liste->viewport();
    const int hauteur = ClientSectionHeader::hauteur();
    int y = 0;
    // The next section's header pushes the pinned one up as it arrives.
    const int suivante = m_modele->enteteSuivante(haut.row());
    // With a header height of 28, a next header at 100 gives 72, held to 0; at 10 it gives -18, so
    // the pinned one has slid up by 18 and its bottom touches the arriving one.
    if (suivante >= 0)
        y = qMin(0, m_liste->visualRect(m_modele->index(suivante)).top() - hauteur);
    const QPoint origine = vue->pos() + QPoint(0, y);
    m_enteteEpinglee->setGeometry(QRect(origine, QSize(vue->width(), hauteur)));
    QPainterPath forme;
    // The list's rounded outline in the pinned header's own coordinates: when the header sits at
    // -18, the outline starts at 18 inside it, so the corners stay those of the list while the
    // header slides.
    forme.addRoundedRect(QRectF(m_liste->rect().translated(-origine)), 12, 12);
    m_enteteEpinglee->setForme(forme);
    m_enteteEpinglee->setLetter(m_modele->lettre(haut.row()));
    m_enteteEpinglee->show();
    m_enteteEpinglee->raise();
}

void ClientsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Waits for the next turn of the event loop, so that the resizing under way is over before the
    // row positions are read.
    QTimer::singleShot(0, this, &ClientsView::majEnteteEpinglee);
}

void ClientsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window. The test comes
    // first so that the flag is not consumed in that case.
    if (!event->spontaneous() && std::exchange(m_perime, false)) {
        majTitre();
        rafraichir(true);
    }
}

void ClientsView::nouvelleVisite()
{
    const bool recherche = !m_recherche->text().isEmpty();
    {
        // Clearing the field would otherwise emit textChanged and refresh the list once here and
        // again below.
        const QSignalBlocker silence(m_recherche);
        m_recherche->clear();
    }
    // The exchange stands first so that the flag is reset even when a search was active; in the
    // other order `||` would skip it and the next show would read everything again.
    if (std::exchange(m_perime, false) || recherche) {
        majTitre();
        rafraichir(false);
        return;
    }
    // The rows are still right: only a scroll in progress has to end before going to the top.
    m_defilement->stop();
    m_liste->scrollToTop();
    majEnteteEpinglee();
}

// One sheet at a time: a request made while one is open is ignored.
void ClientsView::ouvrirFiche(Client* client)
{
    if (m_feuille)
        return;
    auto* feuille = new ClientFormView(m_context, client, this);
    // Closing destroys the sheet, which sets the QPointer m_feuille back to null; without this the
    // test above would refuse every later sheet.
    feuille->setAttribute(Qt::WA_DeleteOnClose);
    m_feuille = feuille;
    feuille->open();
}

void ClientsView::demanderSuppression(Client* client)
{
    // The delegate's request is acted on one event-loop turn after the click, so the guest may
    // have left its context by then.
    if (!client || !client->context())
        return;
    repertoireclients::demanderSuppression(m_context, *client);
}

void ClientsView::allerALettre(const QString& lettre)
{
    const int ligne = m_modele->ligneEntete(lettre);
    if (ligne < 0)
        return;
    QScrollBar* barre = m_liste->verticalScrollBar();
    // visualRect is relative to the viewport, so adding the current value gives the header's
    // offset in the whole list, with the bar counting in pixels. From 300, a header at -120 gives
    // 180; one at 900 gives 1200, held to the maximum if that is 1000.
    const int cible =
        qBound(barre->minimum(), barre->value() + m_liste->visualRect(m_modele->index(ligne)).top(), barre->maximum());
    // A drag over the index can ask for a new letter before the last scroll ends: the new one
    // starts from where the bar now stands.
    m_defilement->stop();
    m_defilement->setStartValue(barre->value());
    m_defilement->setEndValue(cible);
    m_defilement->start();
}
