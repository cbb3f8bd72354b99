/*
 * Paints a filled button by hand instead of leaving it to the style, from the font, text and
 * symbol name held by the widget. The size hint and the painting lay out the same row from the
 * same three constants, so a change to one must be made in the other.
 */
#include "ui/BoutonAccent.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMarge = 14;
constexpr int kSymbole = 13;
constexpr int kEcart = 6;
} // namespace

BoutonAccent::BoutonAccent(const QString& texte, QWidget* parent) : BoutonAccent(texte, QStringLiteral("plus"), parent)
{}

BoutonAccent::BoutonAccent(const QString& texte, const QString& symbole, QWidget* parent)
    : QPushButton(texte, parent), m_symbole(symbole)
{
    setFont(fonts::systeme(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void BoutonAccent::setSymbole(const QString& symbole)
{
    if (symbole == m_symbole)
        return;
    m_symbole = symbole;
    // Having a symbol or not changes the width by 19, so the layout has to ask for the hint again.
    updateGeometry();
    update();
}

QSize BoutonAccent::sizeHint() const
{
    const QFontMetrics fm(font());
    const int symbole = m_symbole.isEmpty() ? 0 : kSymbole + kEcart;
    // With a symbol and a text 80 wide: 14 + 19 + 80 + 14 = 127; without the symbol, 108.
    return QSize(kMarge + symbole + fm.horizontalAdvance(text()) + kMarge, 8 + qMax(kSymbole, fm.height()) + 8);
}

void BoutonAccent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A button that cannot act says so.
    if (!isEnabled())
        painter.setOpacity(0.45);
    const QColor coral = colors::toQColor(Palette::coral());
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(forme, isDown() ? coral.darker(115) : coral);
    const QFontMetrics fm(font());
    const double y = height() / 2.0;
    double x = kMarge;
    if (!m_symbole.isEmpty()) {
        symbols::dessiner(painter, m_symbole, QRectF(x, y - kSymbole / 2.0, kSymbole, kSymbole), Qt::white);
        x += kSymbole + kEcart;
    }
    painter.setFont(font());
    painter.setPen(Qt::white);
    // One pixel more than the measured advance, since drawText clips to its rectangle.
    painter.drawText(QRectF(x, 0, fm.horizontalAdvance(text()) + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
