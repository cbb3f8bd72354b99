/*
 * Draws a button whose label wraps, and whose height therefore depends on its width. zoneTexte()
 * gives the label's column both to heightForWidth(), which measures the wrapped text, and to
 * paintEvent(), so lines break in painting where they were measured. Pointer events go through
 * setHovered(), which switches the shadow and repaints the fill.
 */
#include "app/ExportButtonWithHover.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kMargeH = 14;
constexpr double kMargeV = 11;
constexpr double kTailleIcone = 14;
constexpr double kEspace = 10;
constexpr double kRayon = 6;
const QString kSymbole = QStringLiteral("calendar.badge.plus");
} // namespace

ExportButtonWithHover::ExportButtonWithHover(QWidget* parent) : QAbstractButton(parent)
{
    setText(QStringLiteral("Exporter les arrivées (.ics)"));
    setAccessibleName(text());
    setFont(fonts::systeme(12.5, QFont::DemiBold));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_ombre = new QGraphicsDropShadowEffect(this);
    m_ombre->setColor(QColor::fromRgbF(0, 0, 0, 0.15f));
    m_ombre->setBlurRadius(8);
    m_ombre->setOffset(0, 2);
    // The effect is created once and stays installed; hovering only enables or disables it.
    m_ombre->setEnabled(false);
    setGraphicsEffect(m_ombre);
}

QRectF ExportButtonWithHover::zoneTexte(double largeur) const
{
    // The label starts at 14 + 14 + 10 = 38, so a button 240 wide leaves it 240 - 38 - 14 = 188.
    // The width never drops below 1, and the height of 10000 leaves the wrapped text room to be
    // measured in full.
    const double x = kMargeH + kTailleIcone + kEspace;
    return QRectF(x, kMargeV, qMax(1.0, largeur - x - kMargeH), 1e4);
}

int ExportButtonWithHover::heightForWidth(int width) const
{
    // The text wraps rather than being cut when the column is narrow.
    const QRectF texte = QFontMetricsF(font()).boundingRect(zoneTexte(width), Qt::TextWordWrap, text());
    // The icon's height is the floor: the button is never lower than 14 + 2 * 11 = 36.
    return qCeil(qMax(texte.height(), kTailleIcone) + 2 * kMargeV);
}

QSize ExportButtonWithHover::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const int largeur = qCeil(2 * kMargeH + kTailleIcone + kEspace + metrics.horizontalAdvance(text()));
    // The hinted width is that of the label on one line, while the height follows the present
    // width when there is one, so it counts the lines wrapped there.
    return QSize(largeur, heightForWidth(width() > 0 ? width() : largeur));
}

void ExportButtonWithHover::setHovered(bool hovered)
{
    m_hovered = hovered;
    m_ombre->setEnabled(hovered);
    update();
}

void ExportButtonWithHover::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void ExportButtonWithHover::leaveEvent(QEvent* event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void ExportButtonWithHover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fond;
    fond.addRoundedRect(QRectF(rect()), kRayon, kRayon);
    painter.fillPath(fond, colors::toQColor(Rgb{0.95, 0.65, 0.52}, m_hovered ? 0.82 : 1.0));

    const QColor couleur = textstyle::primaire();
    const double milieu = height() / 2.0;
    symbols::dessiner(painter, kSymbole, QRectF(kMargeH, milieu - kTailleIcone / 2, kTailleIcone, kTailleIcone),
                      couleur);
    QRectF zone = zoneTexte(width());
    // Stretches the column over the full height so that the text is centred in the button. The top
    // moves first: setTop() keeps the bottom edge and so changes the height, which setHeight()
    // then settles.
    zone.setTop(0);
    zone.setHeight(height());
    painter.setFont(font());
    painter.setPen(couleur);
    painter.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
}
