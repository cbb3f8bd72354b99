/*
 * Lays items out at their ideal widths with the spare room as equal gaps, or narrows them all by
 * one factor when they do not fit. repartition does the arithmetic, and disposition turns its
 * result into pixel rectangles that start at 0. heightForWidth reads the heights of those
 * rectangles and setGeometry moves them into place, so both use the same layout.
 */
#include "stays/form/RangeeRepartie.h"

#include "stays/form/HauteurElement.h"

#include <QWidget>

#include <algorithm>

RangéeRépartie::RangéeRépartie(double espaceMinimum, QWidget* parent)
    : ListeRangee(parent), m_espaceMinimum(espaceMinimum)
{}

// Ideal widths 100 and 200 with a minimum gap of 12: in 500 they fit and the gap is 500 - 300 =
// 200; in 252 the factor is (252 - 12) / 300 = 0.8, which gives 80 and 160 with a gap of 12.
RangéeRépartie::Repartition RangéeRépartie::repartition(const QList<double>& ideales, double largeur,
                                                        double espaceMinimum)
{
    const qsizetype n = ideales.size();
    if (n < 1)
        return {};
    double somme = 0;
    for (const double l : ideales)
        somme += l;
    const double gaps = espaceMinimum * double(n - 1);
    // The test guarantees that the shared gap is never below the minimum. A single item has no gap
    // to share, and dividing by n - 1 would divide by 0.
    if (largeur >= gaps + somme)
        return {ideales, n == 1 ? 0.0 : (largeur - somme) / double(n - 1)};
    const double facteur = std::max(largeur - gaps, 0.0) / (somme < 1 ? 1.0 : somme);
    Repartition r{{}, espaceMinimum};
    r.largeurs.reserve(n);
    for (const double l : ideales)
        r.largeurs.append(l * facteur);
    return r;
}

QList<double> RangéeRépartie::taillesIdeales(const QList<QLayoutItem*>& items) const
{
    QList<double> tailles;
    tailles.reserve(items.size());
    for (const QLayoutItem* item : items)
        tailles.append(item->sizeHint().width());
    return tailles;
}

QList<QRect> RangéeRépartie::disposition(const QList<QLayoutItem*>& items, double largeur) const
{
    const Repartition r = repartition(taillesIdeales(items), largeur, m_espaceMinimum);
    QList<QRect> rectangles;
    rectangles.reserve(items.size());
    double x = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Both edges are rounded and the width is their difference, so that errors do not build
        // up; the height is then asked for at the width the item really gets.
        const int gauche = hauteurelement::arrondi(x);
        const int l = hauteurelement::arrondi(x + r.largeurs[i]) - gauche;
        rectangles.append(QRect(gauche, 0, l, hauteurelement::hauteurPour(items[i], l)));
        x += r.largeurs[i] + r.ecart;
    }
    return rectangles;
}

QSize RangéeRépartie::sizeHint() const
{
    const QList<QLayoutItem*> items = presents();
    double largeur = 0;
    for (const double l : taillesIdeales(items))
        largeur += l;
    if (items.size() > 1)
        largeur += m_espaceMinimum * double(items.size() - 1);
    const QMargins m = contentsMargins();
    // Rounded up, since a width cut down to the whole pixel below would be too small for the ideal
    // widths and would make repartition narrow them.
    const int l = int(std::ceil(largeur));
    return {l + m.left() + m.right(), heightForWidth(l + m.left() + m.right())};
}

int RangéeRépartie::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    int hauteur = 0;
    for (const QRect& r : disposition(presents(), width - m.left() - m.right()))
        hauteur = std::max(hauteur, r.height());
    return hauteur + m.top() + m.bottom();
}

void RangéeRépartie::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect zone = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = presents();
    const QList<QRect> rectangles = disposition(items, zone.width());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QRect& r = rectangles[i];
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. In a zone from 0
        // and 60 high, an item 40 high starts at 59 + 1 - 40 = 20 and ends on the same line as the
        // others.
        items[i]->setGeometry(QRect(zone.left() + r.left(), zone.bottom() + 1 - r.height(), r.width(), r.height()));
    }
}
