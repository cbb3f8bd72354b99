/*
 * Builds the dashboard once, then refreshes it along two paths, both started by m_page: its
 * changed signal refills the figures and lists through afficher, its moisChange signal moves the
 * title and the grid through afficherMois. The month buttons only ask m_page for another month and
 * leave the display to that signal. The grid reads its stays for itself, so a change of
 * accommodation goes to it directly, or is noted in m_grilleEnRetard while the page is hidden.
 * Hiding suspends m_page; showEvent and nouvelleVisite resume it and bring a late grid up to date.
 */
#include "reports/dashboard/DashboardView.h"

#include "model/GiteSelection.h"
#include "model/Palette.h"
#include "model/Reservation.h"
#include "reports/dashboard/KPICard.h"
#include "reports/dashboard/LignesSejoursView.h"
#include "reports/dashboard/LignesTableauDeBord.h"
#include "reports/dashboard/MoisAffiche.h"
#include "reports/dashboard/RepartitionSourcesView.h"
#include "rules/RegleSejour.h"
#include "stays/CalendarGridView.h"
#include "ui/BoutonPied.h"
#include "ui/CadreCarte.h"
#include "ui/ColonneDefilante.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/EnteteSection.h"
#include "ui/FeuillePartagee.h"
#include "ui/Fonts.h"
#include "ui/OuvertureRappels.h"
#include "ui/OuvertureSejour.h"
#include "ui/Separateur.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Room for the cards' shadow around their shape.
constexpr int kOmbre = 3;

QColor corail()
{
    return colors::toQColor(Palette::coral());
}

// The four cards under the key figures: white, rounded, outlined, shadowed.
CadreCarte* carte(QWidget* parent)
{
    return new CadreCarte(ApparenceCarte::pleine(6)
                              .avecContour(cadrecarte::contourPrimaire(0.18))
                              .avecOmbre(kOmbre, 3, 1)
                              .avecRetrait(kOmbre),
                          parent);
}

// A card's column, its margins taken inside the shadow's room.
QVBoxLayout* colonneCarte(QWidget* carte, int gauche, int haut, int droite, int bas)
{
    auto* colonne = new QVBoxLayout(carte);
    // A left margin of 16 becomes 19 from the widget's edge: 3 for the shadow's room, then 16
    // inside the visible shape.
    colonne->setContentsMargins(gauche + kOmbre, haut + kOmbre, droite + kOmbre, bas + kOmbre);
    colonne->setSpacing(0);
    return colonne;
}

EnteteSection* enteteSection(const QString& titre, const QString& symbole, QWidget* parent)
{
    return new EnteteSection(titre, symbole, corail(), StyleEnteteSection::tableauDeBord(), parent);
}

QColor grisTitre()
{
    return QColor::fromRgbF(0.2f, 0.2f, 0.2f);
}

QPushButton* boutonMois(const QString& symbole, QWidget* parent)
{
    auto* bouton = new BoutonFeuille(parent);
    bouton->setFixedSize(28, 28);
    bouton->setFlat(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setIcon(symbols::icone(symbole, textstyle::primaire(), 13));
    bouton->setIconSize(QSize(13, 13));
    bouton->setFeuille(
        QStringLiteral("QPushButton { background: rgb(238, 233, 221); border: none; border-radius: 6px; }"));
    return bouton;
}

} // namespace

// m_page is made before the body runs, and construireCalendrier relies on it for the grid's first
// month. giteSelection stays in use through a pointer in the grid's filter, so it has to outlive
// the page.
DashboardView::DashboardView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_page(context, giteSelection)
{
    colors::peindreFond(*this, colors::pageBackground());
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    const ColonneDefilante zone = ColonneDefilante::creer(this, Qt::ScrollBarAsNeeded);
    pile->addWidget(zone.zone);
    m_zone = zone.zone;
    QVBoxLayout* colonne = zone.colonne;
    // The cards' shadows take a little of the 16 points of margin.
    colonne->setContentsMargins(16 - kOmbre, 16, 16 - kOmbre, 16 - kOmbre);
    // Each card's shape sits kOmbre inside its widget, so the gap between widgets is smaller than
    // the one seen: 20 - 2 * 3 leaves 14, and 3 from either card puts the shapes 20 apart.
    colonne->setSpacing(20 - 2 * kOmbre);
    QWidget* contenu = zone.pile;

    // The label comes back through m_libelle, which afficher later writes to without a null test.
    QHBoxLayout* titre = titreEntetePage(QStringLiteral("TABLEAU DE BORD"), m_libelle, contenu);
    auto* entete = new QHBoxLayout();
    entete->setContentsMargins(5 + kOmbre, 24 - 16, 5 + kOmbre, 8 - 2 * kOmbre);
    entete->addLayout(titre);
    entete->addStretch(1);
    colonne->addLayout(entete);

    auto* chiffres = new QHBoxLayout();
    chiffres->setSpacing(12 - 2 * kOmbre);
    // Made empty and refilled in place by afficher, so that a refresh does not recreate the cards.
    for (int i = 0; i < 4; ++i) {
        auto* kpi = new KPICard(QString(), QString(), QColor(), contenu);
        chiffres->addWidget(kpi, 1);
        m_indicateurs.append(kpi);
    }
    colonne->addLayout(chiffres);

    auto* rangee = new QHBoxLayout();
    rangee->setSpacing(16 - 2 * kOmbre);
    // The builders parent their card to the page itself; adding the layout to colonne moves the
    // cards under the widget that colonne lays out.
    rangee->addWidget(construireArrivees(), 1);
    rangee->addWidget(construireSources(), 1);
    colonne->addLayout(rangee);
    colonne->addWidget(construireNonReglees());
    colonne->addWidget(construireCalendrier(context, giteSelection));
    colonne->addStretch(1);

    connect(&m_page, &PageTableauDeBord::changed, this, &DashboardView::afficher);
    connect(&m_page, &PageTableauDeBord::moisChange, this, &DashboardView::afficherMois);
    // The first filling comes last, since both methods use the widgets made above without testing
    // for null.
    afficher();
    afficherMois();
}

QSize DashboardView::minimumSizeHint() const
{
    const QSize base = QWidget::minimumSizeHint();
    // The bar's width counts even while the bar is hidden, because it would take its room from the
    // content once it appears. A content minimum of 900 with a bar of 14 gives at least 914.
    const int contenu = m_zone->widget()->minimumSizeHint().width() + m_zone->verticalScrollBar()->sizeHint().width();
    return QSize(std::max(base.width(), contenu), base.height());
}

QWidget* DashboardView::construireArrivees()
{
    CadreCarte* c = carte(this);
    QVBoxLayout* col = colonneCarte(c, 16, 12, 16, 12);
    col->addWidget(enteteSection(QStringLiteral("Prochaines arrivées"), QStringLiteral("airplane"), c));
    col->addSpacing(10);
    m_arrivees = new LignesSejoursView(LignesSejoursView::Liste::UpcomingRow, c);
    connect(m_arrivees, &LignesSejoursView::doubleClic, this, &DashboardView::ouvrir);
    col->addWidget(m_arrivees);
    // Shown by afficher when there is no arrival; the empty list itself is not hidden, unlike that
    // of the unsettled stays.
    m_aucuneArrivee =
        textstyle::label(QStringLiteral("Aucune arrivée prévue"), 14, QFont::Normal, textstyle::secondaire(), c);
    m_aucuneArrivee->setAlignment(Qt::AlignCenter);
    m_aucuneArrivee->setContentsMargins(0, 20, 0, 20);
    col->addWidget(m_aucuneArrivee);
    // The card shares its row with the sources and can be stretched to the taller one's height;
    // the spare room goes below the content.
    col->addStretch(1);
    return c;
}

QWidget* DashboardView::construireSources()
{
    CadreCarte* c = carte(this);
    QVBoxLayout* col = colonneCarte(c, 16, 12, 16, 12);
    col->setSpacing(8);
    auto* titre = new QHBoxLayout();
    titre->addWidget(enteteSection(QStringLiteral("Sources des réservations"), QStringLiteral("chart.bar"), c));
    titre->addStretch(1);
    m_totalSources = textstyle::label(QString(), 15, QFont::Bold, textstyle::primaire(), c);
    titre->addWidget(m_totalSources);
    col->addLayout(titre);
    col->addWidget(separateur::creer(c));
    m_sources = new RepartitionSourcesView(c);
    col->addWidget(m_sources);
    col->addStretch(1);
    return c;
}

QWidget* DashboardView::construireNonReglees()
{
    CadreCarte* c = carte(this);
    QVBoxLayout* col = colonneCarte(c, 16, 16, 16, 16);
    auto* titre = new QHBoxLayout();
    titre->addWidget(enteteSection(QStringLiteral("Réservations non réglées & Solde à percevoir"),
                                   QStringLiteral("exclamationmark.circle"), c));
    titre->addStretch(1);
    m_rappels = new BoutonPied(QString(), false, c);
    connect(m_rappels, &QPushButton::clicked, this, [this] { ouverturerappels::ouvreur().appeler(this); });
    titre->addWidget(m_rappels);
    col->addLayout(titre);
    col->addSpacing(10);
    m_nonReglees = new LignesSejoursView(LignesSejoursView::Liste::UnpaidRow, c);
    connect(m_nonReglees, &LignesSejoursView::doubleClic, this, &DashboardView::ouvrir);
    col->addWidget(m_nonReglees);

    // The seal and its text share one widget, so that afficher can swap them with the list as a
    // whole.
    m_toutesReglees = new QWidget(c);
    auto* vide = new QVBoxLayout(m_toutesReglees);
    vide->setContentsMargins(0, 20, 0, 20);
    vide->setSpacing(6);
    auto* sceau = new QLabel(m_toutesReglees);
    sceau->setPixmap(symbols::image(QStringLiteral("checkmark.seal.fill"), 24, colors::systeme(CouleurSysteme::vert),
                                    devicePixelRatioF()));
    sceau->setAlignment(Qt::AlignCenter);
    vide->addWidget(sceau);
    QLabel* texte = textstyle::label(QStringLiteral("Toutes les réservations sont réglées"), 14, QFont::Normal,
                                     textstyle::secondaire(), m_toutesReglees);
    texte->setAlignment(Qt::AlignCenter);
    vide->addWidget(texte);
    col->addWidget(m_toutesReglees);
    return c;
}

QWidget* DashboardView::construireCalendrier(ObjectContext& context, GiteSelection& giteSelection)
{
    CadreCarte* c = carte(this);
    // The column adds no margin of its own, so that the separator runs across the whole shape; the
    // title row and the grid bring theirs.
    QVBoxLayout* col = colonneCarte(c, 0, 0, 0, 0);
    auto* titre = new QHBoxLayout();
    titre->setContentsMargins(16, 14, 16, 14);
    titre->setSpacing(8);
    auto* symbole = new QLabel(c);
    symbole->setPixmap(symbols::image(QStringLiteral("calendar"), 14, corail(), devicePixelRatioF()));
    titre->addWidget(symbole);
    titre->addWidget(textstyle::label(QStringLiteral("Calendrier"), 14, QFont::Bold, grisTitre(), c));
    titre->addWidget(textstyle::label(QStringLiteral("·"), 14, QFont::DemiBold, textstyle::secondaire(), c));
    m_titreMois = textstyle::label(QString(), 14, QFont::Bold, grisTitre(), c);
    titre->addWidget(m_titreMois);
    titre->addStretch(1);
    m_precedent = boutonMois(QStringLiteral("chevron.left"), c);
    m_precedent->setAccessibleName(QStringLiteral("Mois précédent"));
    m_suivant = boutonMois(QStringLiteral("chevron.right"), c);
    m_suivant->setAccessibleName(QStringLiteral("Mois suivant"));
    // Neither the title nor the grid is touched here: afficherMois does that on moisChange,
    // whatever caused the change of month.
    connect(m_precedent, &QPushButton::clicked, this, [this] { m_page.changerMois(-1); });
    connect(m_suivant, &QPushButton::clicked, this, [this] { m_page.changerMois(1); });
    auto* boutons = new QHBoxLayout();
    boutons->setSpacing(6);
    boutons->addWidget(m_precedent);
    boutons->addWidget(m_suivant);
    titre->addLayout(boutons);
    col->addLayout(titre);
    col->addWidget(separateur::creer(c));

    // The grid reads its own stays: the page's filter, through the grid's;
    // given with the month, so that the stays are read once.
    m_grille = new CalendarGridView(
        context, m_page.moisAffiche().toLocalTime().date(),
        [selection = &giteSelection](const Reservation& r) {
            // The lambda holds the selection object, not the identifier of the moment, so each
            // call tests against the accommodation chosen by then and the filter need not be
            // replaced. Cancelled stays are left out.
            return reglesejour::duFiltreGite(r, selection->selectedID()) && !reglesejour::estAnnulée(r);
        },
        c);
    m_grille->setOnSelectReservation([this](Reservation* r) { ouvrir(r); });
    // The filter follows the choice by itself, but the grid has to be told to read again. While
    // the page is hidden only the flag is set, so that several changes cost one reading.
    connect(&giteSelection, &GiteSelection::selectedIDChanged, m_grille, [this] {
        if (isVisible())
            m_grille->recharger();
        else
            m_grilleEnRetard = true;
    });
    auto* marges = new QVBoxLayout();
    marges->setContentsMargins(12, 12, 12, 12);
    marges->addWidget(m_grille);
    col->addLayout(marges);
    return c;
}

void DashboardView::afficher()
{
    const FiguresTableauDeBord& f = m_page.figures();
    m_libelle->setText(f.libelleHebergementActif);
    // Bounded by both lists: with 4 cards and 3 indicators the fourth card keeps its former
    // content, and a fifth indicator would be left out.
    for (int i = 0; i < m_indicateurs.size() && i < f.indicateurs.size(); ++i) {
        const IndicateurCle& k = f.indicateurs[i];
        m_indicateurs[i]->setContenu(k.label, k.value, colors::toQColor(k.accent));
    }

    m_arrivees->setLignes(f.prochainesArrivees, f.afficherGite);
    m_aucuneArrivee->setVisible(f.prochainesArrivees.isEmpty());

    m_totalSources->setText(lignestableaudebord::texteTotal(int(f.reservationsFiltrees.size())));
    m_sources->setRepartition(f.repartitionSources, int(f.reservationsFiltrees.size()));

    const qsizetype aVerifier = m_page.nombreAVerifier();
    m_rappels->setText(lignestableaudebord::texteBoutonRappels(int(aVerifier)));
    m_rappels->setVisible(aVerifier >= 1);
    m_nonReglees->setLignes(f.reservationsNonReglees, f.afficherGite);
    m_nonReglees->setVisible(!f.reservationsNonReglees.isEmpty());
    m_toutesReglees->setVisible(f.reservationsNonReglees.isEmpty());
}

void DashboardView::afficherMois()
{
    // Turned into a local date below, exactly as in construireCalendrier, since the grid's month
    // is compared with it. The conversion matters: 23:00 UTC on the last day of February is
    // already 1 March at UTC+1.
    const QDateTime mois = m_page.moisAffiche();
    m_titreMois->setText(moisaffiche::titreMois(mois));
    // The grid was made on the page's month: read again only for another.
    if (const QDate jour = mois.toLocalTime().date(); jour != m_grille->month())
        m_grille->setMonth(jour);
}

void DashboardView::nouvelleVisite()
{
    m_page.reprendre();
    // Noted before the month is reset, to tell afterwards whether the reset moved the grid.
    const QDate moisGrille = m_grille->month();
    m_page.revenirAuMoisCourant();
    // If the return to the current month moved the grid, setMonth has already made it read its
    // stays, so only a grid still on its former month is reloaded. exchange stands first so that
    // the flag is cleared in both cases; otherwise the next showEvent would reload the grid once
    // more.
    if (std::exchange(m_grilleEnRetard, false) && m_grille->month() == moisGrille)
        m_grille->recharger();
    m_arrivees->oublierSurvol();
    m_nonReglees->oublierSurvol();
    m_zone->verticalScrollBar()->setValue(0);
}

// A spontaneous event comes from the window system, as when a minimized window is restored.
// isVisible stays true while minimized, so the grid has kept up and m_page was not suspended.
void DashboardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again other than through a new visit: only what changed meanwhile.
    if (!event->spontaneous()) {
        m_page.reprendre();
        if (std::exchange(m_grilleEnRetard, false))
            m_grille->recharger();
    }
}

void DashboardView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides are skipped as in showEvent, so that a suspended page is resumed by the
    // show that follows.
    if (!event->spontaneous())
        m_page.suspendre();
}

// Common end of the double clicks in both lists and of a choice in the grid. The timer has the
// page as its context, so the call is dropped if the page is destroyed before it fires.
void DashboardView::ouvrir(Reservation* reservation)
{
    if (!reservation)
        return;
    // Once the double click is handled: the form is modal. Records outlive
    // their deletion in the context, so the pointer stays readable.
    QTimer::singleShot(0, this, [this, reservation] { ouverturesejour::ouvreur().appeler(*reservation, this); });
}
