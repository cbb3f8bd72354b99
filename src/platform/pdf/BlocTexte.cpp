#include "platform/pdf/BlocTexte.h"

#include "platform/pdf/GlyphesDocument.h"

#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

Qt::Alignment alignementQt(StyleTexte::Alignement a)
{
    switch (a) {
    case StyleTexte::Alignement::Centre:
        return Qt::AlignHCenter;
    case StyleTexte::Alignement::Droite:
        return Qt::AlignRight;
    case StyleTexte::Alignement::Gauche:
        break;
    }
    return Qt::AlignLeft;
}

// A line that ends within this of the limit still fits: the sum of line
// heights is not exact in binary.
constexpr double kTolerance = 0.001;

// Wider than any page: the width of a line laid out without a column.
constexpr double kLargeurSansColonne = 1e6;

} // namespace

BlocTexte::BlocTexte(const QString& texte, const StyleTexte& style, double largeur, double hauteurMax,
                     QPaintDevice* appareil)
    : m_couleur(style.couleur)
{
    if (texte.isEmpty())
        return;
    const bool surUneLigne = !std::isfinite(largeur);
    QString lignes = texte;
    // One layout for the whole block: its line breaks become forced breaks
    // inside the paragraph, as they read.
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lignes.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lignes.replace(QLatin1Char('\n'), QChar::LineSeparator);

    m_disposition = std::make_shared<QTextLayout>(lignes, glyphesdocument::pourDessin(style.police), appareil);
    // Without a column a line is as wide as its text: only the left edge
    // places it.
    QTextOption option(surUneLigne ? Qt::AlignLeft : alignementQt(style.alignement));
    option.setWrapMode(surUneLigne ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_disposition->setTextOption(option);

    const double interligne = style.interligne > 0 ? style.interligne : 1;
    double y = 0;
    double largeurNaturelle = 0;
    m_disposition->beginLayout();
    for (;;) {
        QTextLine ligne = m_disposition->createLine();
        if (!ligne.isValid())
            break;
        ligne.setLineWidth(surUneLigne ? kLargeurSansColonne : std::max(largeur, 0.0));
        const double h = ligne.height();
        if (y + h > hauteurMax + kTolerance) {
            m_coupe = true;
            break;
        }
        ligne.setPosition(QPointF(0, y));
        y += h * interligne;
        largeurNaturelle = std::max(largeurNaturelle, ligne.naturalTextWidth());
        ++m_lignes;
    }
    m_disposition->endLayout();
    m_hauteur = y;
    m_largeur = surUneLigne ? largeurNaturelle : largeur;
}
