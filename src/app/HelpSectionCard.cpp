/*
 * Builds the help's cards: a painted tile beside two labels, a divider, then a content widget
 * supplied by the caller. CadreCarteAide fixes the frame's look and HelpSectionCard fills it from
 * top to bottom with layouts. The shadow is a static function working on a painter and rectangle
 * from outside, since a widget's own painting is clipped to its bounds.
 */
#include "app/HelpSectionCard.h"

#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kMarge = 20;
constexpr int kEspace = 16;
constexpr double kRayon = 12;
constexpr double kBordure = 0.75;
constexpr int kTuile = 32;
constexpr double kRayonTuile = 8;
constexpr double kTailleSymbole = 20;
constexpr double kFlouOmbre = 6;
constexpr double kDecalageOmbre = 2;
constexpr double kOpaciteOmbre = 0.04;

// The symbol's tile: its colour at 12 % under the symbol in full colour.
class TuileSymbole : public QWidget
{
public:
    TuileSymbole(const QString& symbole, const QColor& couleur, QWidget* parent)
        : QWidget(parent), m_symbole(symbole), m_couleur(couleur)
    {
        setFixedSize(kTuile, kTuile);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        forme.addRoundedRect(QRectF(rect()), kRayonTuile, kRayonTuile);
        QColor fond = m_couleur;
        // Scales the colour's own alpha, so a half-transparent colour gives a tile at 0.06 rather
        // than 0.12.
        fond.setAlphaF(float(m_couleur.alphaF() * 0.12));
        painter.fillPath(forme, fond);
        // Centres the symbol: (32 - 20) / 2 leaves 6 on each side.
        const double marge = (kTuile - kTailleSymbole) / 2;
        symbols::dessiner(painter, m_symbole, QRectF(marge, marge, kTailleSymbole, kTailleSymbole), m_couleur);
    }

private:
    QString m_symbole;
    QColor m_couleur;
};
} // namespace

// A stroke lies half on each side of its path, so the retrait is half the border's width, 0.375.
CadreCarteAide::CadreCarteAide(QWidget* parent)
    : CadreCarte(ApparenceCarte::pleine(kRayon)
                     .avecContour(cadrecarte::contourPrimaire(0.28), kBordure)
                     .avecRetrait(kBordure / 2),
                 parent)
{}

void CadreCarteAide::peindreOmbre(QPainter& painter, const QRectF& cadre)
{
    // Rings growing outwards, each a little fainter: a cheap blur of the
    // card's shape, dark enough under the card to reach the full opacity.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this, the pen the caller had set would outline each ring.
    painter.setPen(Qt::NoPen);
    const int anneaux = int(kFlouOmbre);
    const QRectF base = cadre.translated(0, kDecalageOmbre);
    for (int i = anneaux; i >= 1; --i) {
        const double e = i;
        // Each ring has the same opacity, 0.04 / 6 or about 0.0067, and the fading comes from
        // their overlap: only the largest reaches the outer edge, while all six add up to nearly
        // 0.04 under the card.
        painter.setBrush(QColor::fromRgbF(0, 0, 0, float(kOpaciteOmbre / anneaux)));
        // The radius grows with the ring, from 13 to 18, so the corners stay concentric with the
        // card's.
        painter.drawRoundedRect(base.adjusted(-e, -e, e, e), kRayon + e, kRayon + e);
    }
    painter.restore();
}

HelpSectionCard::HelpSectionCard(const QString& icon, const QColor& iconColor, const QString& title,
                                 const QString& description, QWidget* contenu, QWidget* parent)
    : CadreCarteAide(parent), m_icon(icon), m_iconColor(iconColor), m_contenu(contenu)
{
    setAccessibleName(title);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(kMarge, kMarge, kMarge, kMarge);
    colonne->setSpacing(kEspace);

    auto* tete = new QHBoxLayout;
    tete->setSpacing(12);
    // No stretch here and a stretch of 1 for the texts: the tile keeps its 32 pixels and the
    // labels take the remaining width, in which they wrap.
    tete->addWidget(new TuileSymbole(icon, iconColor, this), 0, Qt::AlignVCenter);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(2);
    // The label holds the only copy of the title, which title() reads back; the description works
    // the same way.
    m_title = textstyle::label(title, 16, QFont::Bold, textstyle::primaire(), this);
    m_title->setWordWrap(true);
    m_title->setObjectName(QStringLiteral("titre-carte"));
    m_description = textstyle::label(description, 12.5, QFont::Normal, Qt::black, this);
    m_description->setWordWrap(true);
    m_description->setObjectName(QStringLiteral("description-carte"));
    textes->addWidget(m_title);
    textes->addWidget(m_description);
    tete->addLayout(textes, 1);
    colonne->addLayout(tete);

    colonne->addWidget(new SeparateurAide(this));
    // contenu must not be null: it is used here without a test. From now on the card deletes it.
    contenu->setParent(this);
    colonne->addWidget(contenu);
}

QString HelpSectionCard::title() const
{
    return m_title->text();
}

QString HelpSectionCard::description() const
{
    return m_description->text();
}

SeparateurAide::SeparateurAide(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Black at alpha 26 of 255, about 10 %, on a strip one pixel high that stretches with the
    // card.
    colors::peindreFond(*this, QColor(0, 0, 0, 26));
}
