#include "app/DarkSidebarNavItem.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TexteDispose.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kMargeH = 14;
constexpr double kCadreIcone = 22;
constexpr double kTailleIcone = 15;
constexpr double kEspace = 12;
constexpr double kRayon = 6;

QFont policeTitre(bool selected)
{
    return fonts::systeme(13, selected ? QFont::Bold : QFont::Medium);
}
} // namespace

DarkSidebarNavItem::DarkSidebarNavItem(const QString& title, const QString& icon, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(policeTitre(false));
}

void DarkSidebarNavItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setFont(policeTitre(selected));
    update();
}

void DarkSidebarNavItem::setMargeVerticale(int marge)
{
    if (marge == m_margeVerticale)
        return;
    m_margeVerticale = marge;
    updateGeometry();
}

QSize DarkSidebarNavItem::sizeHint() const
{
    const QFontMetricsF metrics(policeTitre(true));
    const double hauteur = qMax(metrics.height(), kTailleIcone) + 2 * m_margeVerticale;
    return QSize(qCeil(2 * kMargeH + kCadreIcone + kEspace + metrics.horizontalAdvance(text())), qCeil(hauteur));
}

void DarkSidebarNavItem::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DarkSidebarNavItem::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DarkSidebarNavItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fond;
    fond.addRoundedRect(QRectF(rect()), kRayon, kRayon);
    if (m_selected)
        painter.fillPath(fond, colors::toQColor(Rgb{0.9, 0.94, 0.92}));
    else if (m_hovered)
        painter.fillPath(fond, QColor::fromRgbF(1, 1, 1, 0.14f));

    const QColor couleur = m_selected ? QColor(Qt::black) : QColor::fromRgbF(1, 1, 1, 0.85f);
    const double milieu = height() / 2.0;
    symbols::dessiner(
        painter, m_icon,
        QRectF(kMargeH + (kCadreIcone - kTailleIcone) / 2, milieu - kTailleIcone / 2, kTailleIcone, kTailleIcone),
        couleur);
    const double xTitre = kMargeH + kCadreIcone + kEspace;
    const QRectF zoneTitre(xTitre, 0, width() - xTitre - kMargeH, height());
    painter.setFont(font());
    painter.setPen(couleur);
    textedispose::dessiner(painter, zoneTitre, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           textedispose::elide(font(), text(), Qt::ElideRight, int(zoneTitre.width())));
}
