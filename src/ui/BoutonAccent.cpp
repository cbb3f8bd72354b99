#include "ui/BoutonAccent.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

BoutonAccent::BoutonAccent(const QString& texte, QWidget* parent) : QPushButton(texte, parent)
{
    setFont(fonts::systeme(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize BoutonAccent::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(14 + 13 + 6 + fm.horizontalAdvance(text()) + 14, 8 + qMax(13, fm.height()) + 8);
}

void BoutonAccent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor coral = colors::toQColor(Palette::coral());
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(forme, isDown() ? coral.darker(115) : coral);
    const QFontMetrics fm(font());
    const double y = height() / 2.0;
    symbols::dessiner(painter, QStringLiteral("plus"), QRectF(14, y - 6.5, 13, 13), Qt::white);
    painter.setFont(font());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(14 + 13 + 6, 0, fm.horizontalAdvance(text()) + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
