/*
 * Measures and paints the two kinds of chip, told apart by m_ajouter: an accommodation with dot,
 * name and count, or the plus sign with "Ajouter". sizeHint and paintEvent walk through the same
 * elements with the same margins and fonts, so a change to one must be made in the other or the
 * text is cut off. The shown state is fixed at construction and affects the colours, the weight of
 * the name and therefore the width.
 */
#include "accommodations/PuceHebergement.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kMargeH = 12;
constexpr double kMargeV = 8;
constexpr double kPastille = 10;
constexpr double kEspace = 6;
constexpr double kEspaceAjouter = 4;
constexpr double kSymbole = 12;
constexpr double kRayon = 8;

QFont policeCompte()
{
    return fonts::systeme(11);
}
} // namespace

PuceHebergement::PuceHebergement(QWidget* parent) : QAbstractButton(parent)
{
    // The chip takes no keyboard focus when clicked, and the fixed policy keeps a layout from
    // stretching it beyond its sizeHint.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

PuceHebergement::PuceHebergement(const QString& nom, const QColor& couleur, int sejours, bool affiche, QWidget* parent)
    : PuceHebergement(parent)
{
    m_nom = nom;
    m_couleur = couleur;
    m_sejours = sejours;
    m_affiche = affiche;
    // A painted chip has no button text, so its name and count are given to assistive tools here,
    // for example "Gîte (3)".
    setAccessibleName(nom + QLatin1Char(' ') + texteCompte());
}

PuceHebergement* PuceHebergement::ajouter(QWidget* parent)
{
    // Uses the private constructor, which leaves the count at 0 and the chip not shown; m_ajouter
    // then makes sizing and painting ignore both.
    auto* puce = new PuceHebergement(parent);
    puce->m_ajouter = true;
    puce->m_nom = QStringLiteral("Ajouter");
    puce->setAccessibleName(puce->m_nom);
    return puce;
}

QString PuceHebergement::texteCompte() const
{
    return QStringLiteral("(") + QString::number(m_sejours) + QStringLiteral(")");
}

QFont PuceHebergement::policeNom() const
{
    // Bold letters are wider, so the chip that is shown may ask for more room than the same chip
    // when it is not.
    return fonts::systeme(13, m_affiche ? QFont::Bold : QFont::Medium);
}

QSize PuceHebergement::sizeHint() const
{
    const QFontMetricsF nom(policeNom());
    double largeur = 2 * kMargeH + nom.horizontalAdvance(m_nom);
    double hauteur = nom.height();
    if (m_ajouter) {
        largeur += kSymbole + kEspaceAjouter;
    } else {
        const QFontMetricsF compte(policeCompte());
        // With a name 60 wide and a count 18 wide: 24 of margins + 60 + 10 + 6 + 6 + 18 = 124.
        largeur += kPastille + kEspace + kEspace + compte.horizontalAdvance(texteCompte());
    }
    // Rounded up, since a size in whole pixels cut downwards could clip the last letter.
    return QSize(qCeil(largeur), qCeil(hauteur + 2 * kMargeV));
}

void PuceHebergement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor corail = colors::toQColor(Palette::coral());
    QPainterPath forme;
    // Inset by half a pixel so that the 1-pixel outline falls wholly inside the widget.
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRayon, kRayon);

    QColor texte;
    if (m_ajouter) {
        p.fillPath(forme, colors::toQColor(Palette::coral(), 0.12));
        texte = corail;
    } else if (m_affiche) {
        p.fillPath(forme, corail);
        texte = Qt::white;
    } else {
        p.fillPath(forme, Qt::white);
        p.setPen(QPen(QColor(128, 128, 128, 77), 1));
        p.drawPath(forme);
        texte = textstyle::primaire();
    }

    double x = kMargeH;
    const double milieu = height() / 2.0;
    if (m_ajouter) {
        symbols::dessiner(p, QStringLiteral("plus"), QRectF(x, milieu - kSymbole / 2, kSymbole, kSymbole), corail);
        x += kSymbole + kEspaceAjouter;
    } else {
        // Without this the outline pen set above, or the painter's default one, would draw a ring
        // around the dot.
        p.setPen(Qt::NoPen);
        p.setBrush(m_couleur);
        p.drawEllipse(QRectF(x, milieu - kPastille / 2, kPastille, kPastille));
        x += kPastille + kEspace;
    }
    const QFontMetricsF metriques(policeNom());
    p.setFont(policeNom());
    p.setPen(texte);
    const double largeurNom = metriques.horizontalAdvance(m_nom);
    // The extra unit keeps rounding from clipping the end of the name.
    p.drawText(QRectF(x, 0, largeurNom + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_nom);
    if (m_ajouter)
        return;
    x += largeurNom + kEspace;
    p.setFont(policeCompte());
    // On the coral fill the count is white at 80 % (204 of 255), fainter than the name beside it.
    p.setPen(m_affiche ? QColor(255, 255, 255, 204) : textstyle::secondaire());
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, texteCompte());
}
