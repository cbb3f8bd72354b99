/*
 * Draws a borderless button, an icon and a text in one colour, sized to fit them. definir() sets
 * the content, while sizeHint() and paintEvent() rely on the same measures and have to change
 * together.
 */
#include "stays/form/BoutonLien.h"

#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kIcone = 12;
constexpr double kEcart = 5;
constexpr int kMarge = 2;
} // namespace

BoutonLien::BoutonLien(QWidget* parent) : QAbstractButton(parent)
{
    setFont(fonts::systeme(11, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab, but a click does not take the focus from the field being edited.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BoutonLien::definir(const QString& symbole, const QString& texte, const QColor& couleur)
{
    // Unchanged content costs neither a new layout nor a repaint.
    if (symbole == m_symbole && texte == text() && couleur == m_couleur)
        return;
    m_symbole = symbole;
    m_couleur = couleur;
    setText(texte);
    setAccessibleName(texte);
    updateGeometry();
    update();
}

QSize BoutonLien::sizeHint() const
{
    const QFontMetricsF fm(font());
    const double largeur = kIcone + kEcart + fm.horizontalAdvance(text());
    const double hauteur = std::max(kIcone, fm.height()) + 2 * kMarge;
    // Rounded up so the text is not cut: 12 + 5 + 40.3 = 57.3 gives 58.
    return {int(std::ceil(largeur)), int(std::ceil(hauteur))};
}

void BoutonLien::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed, the button dims a little, as a plain button does.
    p.setOpacity(isDown() ? 0.6 : 1.0);
    const QRectF zone = QRectF(rect()).adjusted(0, kMarge, 0, -kMarge);
    symbols::dessiner(p, m_symbole, QRectF(zone.left(), zone.center().y() - kIcone / 2, kIcone, kIcone), m_couleur);
    p.setFont(font());
    p.setPen(m_couleur);
    p.drawText(zone.adjusted(kIcone + kEcart, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        // Full opacity again, so the focus ring does not dim while the button is pressed.
        p.setOpacity(1.0);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}
