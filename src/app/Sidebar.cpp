#include "app/Sidebar.h"

#include "app/DarkSidebarNavItem.h"
#include "app/ExportButtonWithHover.h"
#include "app/SelecteurHebergement.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* texteLogo(const QString& texte, const QColor& couleur, QWidget* parent)
{
    auto* label = new QLabel(texte, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fonts::affichage(21, QFont::Bold));
    textstyle::colorer(label, couleur);
    return label;
}

QWidget* logo(QWidget* parent)
{
    auto* boite = new QWidget(parent);
    boite->setAccessibleName(QStringLiteral("Tavronik"));
    auto* rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(22, 36, 22, 16);
    rangee->setSpacing(0);
    rangee->addWidget(texteLogo(QStringLiteral("TAVRO"), Qt::white, boite));
    rangee->addWidget(texteLogo(QStringLiteral("NIK"), colors::toQColor(Rgb{0.9, 0.35, 0.2}), boite));
    rangee->addStretch(1);
    return boite;
}

QLabel* titreGroupe(const QString& titre, QWidget* parent)
{
    QLabel* label = textstyle::label(titre, 11, QFont::Bold, QColor::fromRgbF(1, 1, 1, 0.45f), parent);
    label->setContentsMargins(24, 0, 24, 4);
    return label;
}

} // namespace

Sidebar::Sidebar(SelecteurHebergement* selecteur, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(kLargeur);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    colonne->addWidget(logo(this));

    auto* boiteSelecteur = new QWidget(this);
    auto* ls = new QVBoxLayout(boiteSelecteur);
    ls->setContentsMargins(16, 0, 16, 16);
    selecteur->setParent(boiteSelecteur);
    ls->addWidget(selecteur);
    colonne->addWidget(boiteSelecteur);

    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidgetResizable(true);
    defilement->viewport()->setAutoFillBackground(false);
    auto* groupes = new QWidget(defilement);
    auto* lg = new QVBoxLayout(groupes);
    lg->setContentsMargins(0, 4, 0, 0);
    lg->setSpacing(18);
    for (const NavGroup& groupe : navigation::groupes()) {
        auto* boite = new QWidget(groupes);
        auto* lb = new QVBoxLayout(boite);
        lb->setContentsMargins(0, 0, 0, 0);
        lb->setSpacing(4);
        lb->addWidget(titreGroupe(groupe.title, boite));
        for (const NavEntry& e : groupe.entries) {
            auto* item = new DarkSidebarNavItem(e.title, e.outline, boite);
            item->setObjectName(QStringLiteral("nav-") + navigation::identifiant(e.item));
            auto* marge = new QHBoxLayout;
            marge->setContentsMargins(12, 0, 12, 0);
            marge->addWidget(item);
            lb->addLayout(marge);
            m_entrees.insert(e.item, item);
            const SidebarItem cible = e.item;
            connect(item, &QAbstractButton::clicked, this, [this, cible] { Q_EMIT entreeChoisie(cible); });
        }
        lg->addWidget(boite);
    }
    lg->addStretch(1);
    defilement->setWidget(groupes);
    // QScrollArea fills its widget's background: the sidebar's colour must show.
    groupes->setAutoFillBackground(false);
    defilement->setAutoFillBackground(false);
    // Every entry stays in sight: the window cannot be made lower than the
    // list (the entries would slide under the footer with no cue).
    defilement->setMinimumHeight(groupes->sizeHint().height());
    colonne->addWidget(defilement, 1);

    auto* pied = new QWidget(this);
    auto* lp = new QVBoxLayout(pied);
    lp->setContentsMargins(16, 0, 16, 16);
    m_export = new ExportButtonWithHover(pied);
    m_export->setObjectName(QStringLiteral("export-arrivees"));
    lp->addWidget(m_export);
    colonne->addWidget(pied);
    connect(m_export, &QAbstractButton::clicked, this, &Sidebar::exportDemande);
}

void Sidebar::setSelection(std::optional<SidebarItem> item)
{
    for (auto it = m_entrees.cbegin(); it != m_entrees.cend(); ++it)
        it.value()->setSelected(item && *item == it.key());
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::toQColor(Rgb{0.07, 0.11, 0.14}));
}
