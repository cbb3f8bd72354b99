/*
 * Flows items from left to right and starts a new line when the next one would pass the right
 * edge. disposer does this both for measuring and for placing, so heightForWidth counts the same
 * lines that setGeometry fills.
 */
#include "stays/form/RangeeRetour.h"

#include <QWidget>

#include <algorithm>

RangeeRetour::RangeeRetour(int espacement, int interligne, QWidget* parent)
    : ListeRangee(parent), m_espacement(espacement), m_interligne(interligne)
{}

int RangeeRetour::disposer(const QRect& zone, bool placer) const
{
    int x = zone.left();
    int y = zone.top();
    int hauteurLigne = 0;
    bool premier = true;
    for (QLayoutItem* item : presents()) {
        const QSize taille = item->sizeHint();
        // In a width of 100 with a spacing of 12, items 40 wide end at 40 and 92; a third would
        // end at 144 and wraps. The first item of a line is never wrapped, so one wider than the
        // zone gets a line of its own instead of leaving an empty one.
        if (!premier && x + m_espacement + taille.width() > zone.right() + 1) {
            x = zone.left();
            y += hauteurLigne + m_interligne;
            hauteurLigne = 0;
            premier = true;
        }
        if (!premier)
            x += m_espacement;
        if (placer)
            item->setGeometry(QRect(QPoint(x, y), taille));
        x += taille.width();
        hauteurLigne = std::max(hauteurLigne, taille.height());
        premier = false;
    }
    return y + hauteurLigne - zone.top();
}

// The size with all items on a single line.
QSize RangeeRetour::sizeHint() const
{
    int largeur = 0;
    int hauteur = 0;
    bool premier = true;
    for (QLayoutItem* item : presents()) {
        const QSize taille = item->sizeHint();
        largeur += taille.width() + (premier ? 0 : m_espacement);
        hauteur = std::max(hauteur, taille.height());
        premier = false;
    }
    const QMargins m = contentsMargins();
    return {largeur + m.left() + m.right(), hauteur + m.top() + m.bottom()};
}

QSize RangeeRetour::minimumSize() const
{
    // Since items can wrap, the row can shrink to its widest item.
    QSize taille;
    for (QLayoutItem* item : presents())
        taille = taille.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return taille + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int RangeeRetour::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // The zone's height of 0 does not matter: disposer reads only its left, top and right edges.
    return disposer(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

void RangeeRetour::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    disposer(rect.marginsRemoved(contentsMargins()), true);
}
