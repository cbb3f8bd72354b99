/*
 * Draws one dashboard card: a shadowed frame, an accent bar, a name and a value that shrink to the
 * width before being cut. Both texts go through tailleQuiTient, which looks for a font size by
 * half points. Heights are measured at the full sizes, so shrinking a text changes neither the
 * card's height nor the place of the other text.
 */
#include "reports/dashboard/KPICard.h"

#include "ui/CadreCarte.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTaille = 21;
// Space between the drawn card and its texts, at the sides, then at the top and bottom.
constexpr double kMargeH = 16;
constexpr double kMargeV = 14;
constexpr double kEcart = 6;
constexpr double kRayon = 6;
// Strip left free on all four sides of the widget for the shadow, so it counts twice in each
// dimension next to the margins.
constexpr double kOmbre = 3;

constexpr double kTailleLabel = 11;
// The desktop's sans-serif fonts run wider than the design's: the name of a
// figure may lose up to 2 points before it is cut.
constexpr double kTailleLabelMin = 9;

QFont policeLabel(double taille = kTailleLabel)
{
    return fonts::systeme(taille, QFont::DemiBold);
}

QFont policeValeur(double taille)
{
    return fonts::affichage(taille, QFont::Bold);
}

// The largest size from `max` down to `min`, by half points, at which the
// text fits that width; `min` when none does (the text is then cut).
template <class Police>
double tailleQuiTient(const QString& texte, double largeur, double max, double min, Police police)
{
    // Measures with the font that will be drawn, since the caller supplies the function that makes
    // it from a size.
    const auto largeurTexte = [&](double taille) { return QFontMetricsF(police(taille)).horizontalAdvance(texte); };
    const double entiere = largeurTexte(max);
    if (entiere <= largeur)
        return max;
    // Text widths are close to proportional to the size: start from the
    // ratio, then step down until it fits.
    double taille = std::clamp(std::floor(max * largeur / entiere * 2) / 2, min, max);
    // The ratio is only an estimate. A text 200 wide at 21 points, for a width of 150, gives
    // 15.75, rounded down to 15.5; if that is still too wide, 15 is tried, and so on to the
    // minimum.
    while (taille > min && largeurTexte(taille) > largeur)
        taille -= 0.5;
    return std::max(min, taille);
}

} // namespace

KPICard::KPICard(const QString& label, const QString& value, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_label(label), m_value(value), m_accent(accent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void KPICard::setContenu(const QString& label, const QString& value, const QColor& accent)
{
    // Identical content costs no repaint, so the card can be refreshed after each computation.
    if (label == m_label && value == m_value && accent == m_accent)
        return;
    m_label = label;
    m_value = value;
    m_accent = accent;
    setAccessibleName(label);
    update();
}

double KPICard::tailleValeur(const QString& value, double largeur)
{
    return tailleQuiTient(value, largeur, kTaille, kTaille / 2, [](double t) { return policeValeur(t); });
}

double KPICard::tailleValeurAffichee() const
{
    // The same width as paintEvent leaves to the text: a widget of 200 gives 200 - 2 * (16 + 3) =
    // 162. Both formulas must change together.
    return tailleValeur(m_value, width() - 2 * (kMargeH + kOmbre));
}

QSize KPICard::sizeHint() const
{
    // Measured at the largest sizes of both fonts, whatever the current texts, so cards side by
    // side get equal heights.
    const QFontMetricsF label(policeLabel());
    const QFontMetricsF valeur(policeValeur(kTaille));
    return QSize(int(2 * (kMargeH + kOmbre) + 120),
                 int(std::ceil(2 * (kMargeV + kOmbre) + label.height() + kEcart + valeur.height())));
}

QSize KPICard::minimumSizeHint() const
{
    return QSize(int(2 * (kMargeH + kOmbre) + 40), sizeHint().height());
}

void KPICard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset so that the shadow falls inside the widget, where it can be painted.
    const QRectF forme = QRectF(rect()).adjusted(kOmbre, kOmbre, -kOmbre, -kOmbre);
    cadrecarte::peindre(
        p, forme, ApparenceCarte::pleine(kRayon).avecContour(cadrecarte::contourPrimaire(0.12)).avecOmbre(3, 3, 1));
    // The accent bar follows the rounded corners of the card.
    QPainterPath contour;
    contour.addRoundedRect(forme, kRayon, kRayon);
    // The clip is limited to the bar by save and restore; the texts below are drawn without it.
    p.save();
    p.setClipPath(contour);
    p.fillRect(QRectF(forme.left(), forme.top(), forme.width(), 3), m_accent);
    p.restore();

    const double largeur = forme.width() - 2 * kMargeH;
    // Capitals are wider than small letters, so the text is converted before it is measured.
    const QString label = m_label.toUpper();
    const QFontMetricsF ml(policeLabel());
    const QFont fl = policeLabel(
        tailleQuiTient(label, largeur, kTailleLabel, kTailleLabelMin, [](double t) { return policeLabel(t); }));
    double y = forme.top() + kMargeV;
    p.setFont(fl);
    p.setPen(textstyle::secondaire());
    textedispose::dessiner(p, QRectF(forme.left() + kMargeH, y, largeur, ml.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(fl).elidedText(label, Qt::ElideRight, largeur));
    // Advances by the height of the full-size name, not of the shrunken one, so values line up
    // across cards whose names differ in length.
    y += ml.height() + kEcart;

    const QFontMetricsF mv(policeValeur(kTaille));
    // Leaves the text whole as long as some size fits; the elision below then has an effect only
    // at the minimum size.
    const double taille = tailleValeur(m_value, largeur);
    const QFont fv = policeValeur(taille);
    p.setFont(fv);
    p.setPen(textstyle::primaire());
    textedispose::dessiner(p, QRectF(forme.left() + kMargeH, y, largeur, mv.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(fv).elidedText(m_value, Qt::ElideRight, largeur));
}
