#include "reports/dashboard/KPICard.h"

#include "ui/CadreCarte.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kTaille = 21;
constexpr double kMargeH = 16;
constexpr double kMargeV = 14;
constexpr double kEcart = 6;
constexpr double kRayon = 6;
constexpr double kOmbre = 3;

QFont policeLabel()
{
    return fonts::systeme(11, QFont::DemiBold);
}

QFont policeValeur(double taille)
{
    return fonts::affichage(taille, QFont::Bold);
}

double largeurTexte(const QString& texte, double taille)
{
    return QFontMetricsF(policeValeur(taille)).horizontalAdvance(texte);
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
    if (largeurTexte(value, kTaille) <= largeur)
        return kTaille;
    // Text widths are close to proportional to the size: start from the
    // ratio, then step down by half points until it fits.
    double taille = std::max(kTaille / 2, std::floor(kTaille * largeur / largeurTexte(value, kTaille) * 2) / 2);
    while (taille > kTaille / 2 && largeurTexte(value, taille) > largeur)
        taille -= 0.5;
    return std::max(kTaille / 2, taille);
}

double KPICard::tailleValeurAffichee() const
{
    return tailleValeur(m_value, width() - 2 * (kMargeH + kOmbre));
}

QSize KPICard::sizeHint() const
{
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
    const QRectF forme = QRectF(rect()).adjusted(kOmbre, kOmbre, -kOmbre, -kOmbre);
    cartes::peindre(p, forme,
                    ApparenceCarte::pleine(kRayon).avecContour(cartes::contourPrimaire(0.12)).avecOmbre(3, 3, 1));
    // The accent bar follows the rounded corners of the card.
    QPainterPath contour;
    contour.addRoundedRect(forme, kRayon, kRayon);
    p.save();
    p.setClipPath(contour);
    p.fillRect(QRectF(forme.left(), forme.top(), forme.width(), 3), m_accent);
    p.restore();

    const double largeur = forme.width() - 2 * kMargeH;
    const QFont fl = policeLabel();
    const QFontMetricsF ml(fl);
    double y = forme.top() + kMargeV;
    p.setFont(fl);
    p.setPen(textstyle::secondaire());
    p.drawText(QRectF(forme.left() + kMargeH, y, largeur, ml.height()), Qt::AlignLeft | Qt::AlignVCenter,
               ml.elidedText(m_label.toUpper(), Qt::ElideRight, largeur));
    y += ml.height() + kEcart;

    const QFontMetricsF mv(policeValeur(kTaille));
    const double taille = tailleValeur(m_value, largeur);
    const QFont fv = policeValeur(taille);
    p.setFont(fv);
    p.setPen(textstyle::primaire());
    p.drawText(QRectF(forme.left() + kMargeH, y, largeur, mv.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fv).elidedText(m_value, Qt::ElideRight, largeur));
}
