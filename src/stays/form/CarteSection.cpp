/*
 * Sets up a card of the form in two stages: the frame's look is worked out from the style before
 * the base class is built, then both constructors lay out the same column. Callers add their
 * widgets to an inner layout, which a stretch below it keeps at the top, and the titled form puts
 * its label above that layout.
 */
#include "stays/form/CarteSection.h"

#include "stays/form/CouleursFormulaire.h"
#include "ui/CadreCarte.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kMarge = 14;
constexpr double kRayon = 10;
constexpr double kTrait = 0.75;

ApparenceCarte apparenceCarte(CarteSection::Style style)
{
    const bool recap = style == CarteSection::Style::recapitulatif;
    // Insetting by half the stroke, 0.375 for a width of 0.75, keeps an outline centred on its
    // path from being cut at the widget's edge.
    return ApparenceCarte::pleine(kRayon, recap ? couleursformulaire::corail(0.07) : couleursformulaire::fondControle())
        .avecContour(recap ? couleursformulaire::corail(0.35) : couleursformulaire::primaire(0.28), kTrait)
        .avecRetrait(kTrait / 2);
}

} // namespace

CarteSection::CarteSection(const QString& titre, QWidget* parent)
    : CadreCarte(apparenceCarte(Style::section), parent), m_style(Style::section)
{
    // Has to run first: it installs the layout that receives the title at index 0.
    construire();
    m_titre = creerTitre(titre, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_titre);
}

CarteSection::CarteSection(Style style, QWidget* parent) : CadreCarte(apparenceCarte(style), parent), m_style(style)
{
    construire();
}

void CarteSection::construire()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(kMarge, kMarge, kMarge, kMarge);
    colonne->setSpacing(10);
    m_contenu = new QVBoxLayout();
    m_contenu->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(m_contenu);
    colonne->addStretch(1);
}

QLabel* CarteSection::creerTitre(const QString& titre, QWidget* parent)
{
    QLabel* label = textstyle::label(titre.toUpper(), 14, QFont::Bold, couleursformulaire::corail(), parent);
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(f);
    return label;
}

void CarteSection::setTitre(const QString& titre)
{
    // The label holds capitals, so the comparison is made in capitals too; an untitled card
    // ignores the call.
    if (m_titre && m_titre->text() != titre.toUpper())
        m_titre->setText(titre.toUpper());
}
