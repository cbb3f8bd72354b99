/*
 * Builds the sidebar as a column of logo, selector, scrollable entries and footer, and tightens
 * its spacings when the window is too low for the drawn design. ajusterEspacements() measures the
 * parts, works out the column's height at the tightest and at the drawn spacings, and picks a
 * point between the two from the current height; appliquer() then writes the result into the
 * layouts. It runs at construction, at each resize and whenever a part asks for a new layout.
 * Clicks leave as signals: the highlighted entry changes only when the owner calls setSelection().
 */
#include "app/Sidebar.h"

#include "app/DarkSidebarNavItem.h"
#include "app/ExportButtonWithHover.h"
#include "app/SelecteurHebergement.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel* texteLogo(const QString& texte, const QColor& couleur, QWidget* parent)
{
    auto* label = new QLabel(texte, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fonts::affichage(21, QFont::Bold));
    textstyle::colorer(label, couleur);
    return label;
}

// Two labels without a gap read as one word in two colours; the accessible name on their box gives
// the word in one piece.
QWidget* logo(QWidget* parent)
{
    auto* boite = new QWidget(parent);
    boite->setAccessibleName(QStringLiteral("Tavronik"));
    auto* rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(22, Sidebar::kDessines.logoHaut, 22, Sidebar::kDessines.logoBas);
    rangee->setSpacing(0);
    rangee->addWidget(texteLogo(QStringLiteral("TAVRO"), Qt::white, boite));
    rangee->addWidget(texteLogo(QStringLiteral("NIK"), colors::toQColor(Rgb{0.9, 0.35, 0.2}), boite));
    rangee->addStretch(1);
    return boite;
}

QLabel* titreGroupe(const QString& titre, QWidget* parent)
{
    QLabel* label = textstyle::label(titre, 11, QFont::Bold, QColor::fromRgbF(1, 1, 1, 0.45f), parent);
    label->setContentsMargins(24, 0, 24, Sidebar::kDessines.sousTitre);
    return label;
}

// From the tightest spacings (0) to those as drawn (1), each rounded down, so
// that the column is never taller than the same share of the way between
// its two heights.
Sidebar::Espacements entre(double t)
{
    const Sidebar::Espacements& a = Sidebar::kSerres;
    const Sidebar::Espacements& b = Sidebar::kDessines;
    // With t = 0.5, a spacing that goes from 3 to 8 gives 3 + floor(2.5) = 5.
    const auto pas = [t](int de, int a) { return de + int(std::floor(t * (a - de))); };
    // The values are matched by position, so their order must follow that of the fields in
    // Espacements.
    return {pas(a.logoHaut, b.logoHaut),         pas(a.logoBas, b.logoBas),
            pas(a.selecteurBas, b.selecteurBas), pas(a.entreGroupes, b.entreGroupes),
            pas(a.entreEntrees, b.entreEntrees), pas(a.sousTitre, b.sousTitre),
            pas(a.entree, b.entree),             pas(a.piedBas, b.piedBas)};
}

} // namespace

Sidebar::Sidebar(SelecteurHebergement* selecteur, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(kLargeur);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    m_logo = logo(this);
    colonne->addWidget(m_logo);

    m_boiteSelecteur = new QWidget(this);
    auto* ls = new QVBoxLayout(m_boiteSelecteur);
    ls->setContentsMargins(16, 0, 16, kDessines.selecteurBas);
    // The selector was created elsewhere without a parent; from here on the sidebar's widget tree
    // owns it.
    selecteur->setParent(m_boiteSelecteur);
    ls->addWidget(selecteur);
    colonne->addWidget(m_boiteSelecteur);

    auto* defilement = new QScrollArea(this);
    m_defilement = defilement;
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidgetResizable(true);
    defilement->viewport()->setAutoFillBackground(false);
    auto* groupes = new QWidget(defilement);
    m_groupes = groupes;
    auto* lg = new QVBoxLayout(groupes);
    lg->setContentsMargins(0, 4, 0, 0);
    lg->setSpacing(kDessines.entreGroupes);
    for (const NavGroup& groupe : navigation::groupes()) {
        auto* boite = new QWidget(groupes);
        auto* lb = new QVBoxLayout(boite);
        lb->setContentsMargins(0, 0, 0, 0);
        lb->setSpacing(kDessines.entreEntrees);
        m_blocs.append(lb);
        m_titres.append(titreGroupe(groupe.title, boite));
        lb->addWidget(m_titres.last());
        for (const NavEntry& e : groupe.entries) {
            auto* item = new DarkSidebarNavItem(e.title, e.outline, boite);
            item->setObjectName(QStringLiteral("nav-") + navigation::identifiant(e.item));
            auto* marge = new QHBoxLayout;
            marge->setContentsMargins(12, 0, 12, 0);
            marge->addWidget(item);
            lb->addLayout(marge);
            m_entrees.insert(e.item, item);
            // The closure runs long after the loop has ended, when the reference e is gone, so it
            // keeps its own copy of the entry.
            const SidebarItem cible = e.item;
            connect(item, &QAbstractButton::clicked, this, [this, cible] { Q_EMIT entreeChoisie(cible); });
        }
        lg->addWidget(boite);
    }
    lg->addStretch(1);
    // setWidget() switches on the background fill of the widget it receives, so it has to come
    // before the call that turns the fill off.
    defilement->setWidget(groupes);
    // QScrollArea fills its widget's background: the sidebar's colour must show.
    groupes->setAutoFillBackground(false);
    defilement->setAutoFillBackground(false);
    // Every entry stays in sight: the list is never lower than its entries
    // (they would slide under the footer with no cue).
    defilement->setMinimumHeight(groupes->sizeHint().height());
    // The list alone takes the spare height, which holds the footer at the bottom of the column.
    colonne->addWidget(defilement, 1);

    m_pied = new QWidget(this);
    auto* lp = new QVBoxLayout(m_pied);
    lp->setContentsMargins(16, 0, 16, kDessines.piedBas);
    m_export = new ExportButtonWithHover(m_pied);
    m_export->setObjectName(QStringLiteral("export-arrivees"));
    lp->addWidget(m_export);
    colonne->addWidget(m_pied);
    connect(m_export, &QAbstractButton::clicked, this, &Sidebar::exportDemande);
    // Comes last because it measures the logo, the selector's box, the groups and the footer,
    // which must all exist.
    ajusterEspacements();
}

void Sidebar::ajusterEspacements()
{
    // Setting the minimum height or the spacings below can resize the sidebar and lead back here;
    // the flag cuts that recursion short.
    if (m_ajustement)
        return;
    m_ajustement = true;
    // The column's height is linear in its spacings: what does not depend on
    // them, measured with those in use, gives its height with any others.
    const int groupes = int(m_titres.size());
    const int entrees = int(m_entrees.size());
    // Counts how often each spacing occurs in the column. The title is the first item of its
    // block, so n entries have n gaps above them, while the groups have one gap fewer than their
    // number; an entry's own margin counts twice, above and below. With 3 groups and 10 entries
    // that makes 2 entreGroupes, 10 entreEntrees, 3 sousTitre and 20 entree. A spacing added to
    // appliquer() must be counted here too, or the fixed part comes out wrong.
    const auto variable = [groupes, entrees](const Espacements& e) {
        return e.logoHaut + e.logoBas + e.selecteurBas + (groupes - 1) * e.entreGroupes + entrees * e.entreEntrees +
               groupes * e.sousTitre + 2 * entrees * e.entree + e.piedBas;
    };
    // Each part across the whole column (the footer's text may wrap).
    const auto hauteur = [](const QWidget* partie) {
        return partie->hasHeightForWidth() ? partie->heightForWidth(kLargeur) : partie->sizeHint().height();
    };
    const int mesuree = hauteur(m_logo) + hauteur(m_boiteSelecteur) + hauteur(m_groupes) + hauteur(m_pied);
    // Holds only if m_espacements is what the layouts use at this moment. For example, 700
    // measured with 150 of spacings leaves 550 fixed; if the tightest spacings add up to 90, the
    // column can go down to 640.
    const int fixe = mesuree - variable(m_espacements);
    const int serree = fixe + variable(kSerres);
    const int dessinee = fixe + variable(kDessines);
    if (minimumHeight() != serree)
        setMinimumHeight(serree);
    // Before the column has a height of its own, it is drawn as designed.
    const double t = !testAttribute(Qt::WA_Resized) && !isVisible() ? 1.0
                     : dessinee > serree ? std::clamp(double(height() - serree) / (dessinee - serree), 0.0, 1.0)
                                         : 1.0;
    // With a tightest height of 640 and a drawn one of 700, a sidebar 670 high gives t = 0.5, and
    // one of 700 or more keeps the drawn spacings.
    const Espacements e = entre(t);
    // Applying spacings brings a new layout request and so another pass; that pass ends here once
    // it finds the same values.
    if (!(e == m_espacements))
        appliquer(e);
    m_ajustement = false;
}

void Sidebar::appliquer(const Espacements& e)
{
    // Recorded together with the layout changes, since the next measurement subtracts these
    // values. The side margins below repeat those of the constructor and must stay equal to them.
    m_espacements = e;
    m_logo->layout()->setContentsMargins(22, e.logoHaut, 22, e.logoBas);
    m_boiteSelecteur->layout()->setContentsMargins(16, 0, 16, e.selecteurBas);
    m_groupes->layout()->setSpacing(e.entreGroupes);
    for (QBoxLayout* bloc : std::as_const(m_blocs))
        bloc->setSpacing(e.entreEntrees);
    for (QLabel* titre : std::as_const(m_titres))
        titre->setContentsMargins(24, 0, 24, e.sousTitre);
    for (DarkSidebarNavItem* entree : std::as_const(m_entrees))
        entree->setMargeVerticale(e.entree);
    m_pied->layout()->setContentsMargins(16, 0, 16, e.piedBas);
    // Measured at once, the entries' rows included.
    for (QBoxLayout* bloc : std::as_const(m_blocs))
        bloc->activate();
    // The blocks were laid out first, so the size hint read on the next line already includes
    // their new heights.
    m_groupes->layout()->activate();
    m_defilement->setMinimumHeight(m_groupes->sizeHint().height());
}

bool Sidebar::event(QEvent* event)
{
    // The base class handles the event first, so the adjustment works on a layout that has already
    // taken the request into account.
    const bool traite = QWidget::event(event);
    // A part changed its height (the selector's name on two lines).
    if (event->type() == QEvent::LayoutRequest)
        ajusterEspacements();
    return traite;
}

void Sidebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ajusterEspacements();
}

void Sidebar::setSelection(std::optional<SidebarItem> item)
{
    // Goes over all the entries, so the former one is cleared in the same pass; an empty item
    // leaves none selected.
    for (auto it = m_entrees.cbegin(); it != m_entrees.cend(); ++it)
        it.value()->setSelected(item && *item == it.key());
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::toQColor(Rgb{0.07, 0.11, 0.14}));
}
