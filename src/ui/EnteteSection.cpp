#include "ui/ReservationSectionHeader.h"

#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kSymbole = 14;
constexpr int kEcart = 6;

QFont police()
{
    return fonts::systeme(14, QFont::Bold);
}

} // namespace

ReservationSectionHeader::ReservationSectionHeader(const QString& title, const QString& icon, const QColor& coralColor,
                                                   QWidget* parent)
    : QWidget(parent), m_title(title), m_icon(icon), m_coral(coralColor)
{
    setAccessibleName(title);
}

QSize ReservationSectionHeader::taille(const QString& title)
{
    const QFontMetrics fm(police());
    return QSize(kSymbole + kEcart + fm.horizontalAdvance(title), qMax(kSymbole, fm.height()));
}

int ReservationSectionHeader::peindre(QPainter& painter, const QRect& rect, const QString& title, const QString& icon,
                                      const QColor& coralColor)
{
    painter.save();
    const double centre = rect.top() + rect.height() / 2.0;
    symbols::dessiner(painter, icon, QRectF(rect.left(), centre - kSymbole / 2.0, kSymbole, kSymbole), coralColor);
    const QFont f = police();
    const QFontMetrics fm(f);
    const int x = rect.left() + kSymbole + kEcart;
    const int largeur = qMin(fm.horizontalAdvance(title), qMax(0, rect.right() + 1 - x));
    painter.setFont(f);
    painter.setPen(textstyle::primaire());
    painter.drawText(QRect(x, rect.top(), largeur + 1, rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fm.elidedText(title, Qt::ElideRight, largeur + 1));
    painter.restore();
    return x + largeur;
}

QSize ReservationSectionHeader::sizeHint() const
{
    return taille(m_title);
}

void ReservationSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    peindre(painter, rect(), m_title, m_icon, m_coral);
}
