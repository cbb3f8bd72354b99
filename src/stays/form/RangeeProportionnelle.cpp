/*
 * Shares a row's width among its items in proportion to their parts. Measuring and placing both
 * start from presents() and largeursItems, so the heights reported and the rectangles given rest
 * on the same split. Once a minimum width is set, that split goes through the second form of
 * largeurs, which repeats the sharing until no item falls short. Heights are remembered per
 * content width until invalidate() empties them.
 */
#include "stays/form/RangeeProportionnelle.h"

#include "stays/form/HauteurElement.h"

#include <QWidget>

#include <algorithm>

RangéeProportionnelle::RangéeProportionnelle(QList<double> parts, double espacement, QWidget* parent)
    : ListeRangee(parent), m_parts(std::move(parts)), m_espacement(espacement)
{}

QList<double> RangéeProportionnelle::largeurs(qsizetype n, const QList<double>& parts, double largeur,
                                              double espacement)
{
    if (n < 1)
        return {};
    // A list of parts of another length is dropped whole, not padded or cut: parts {2, 1} with
    // three items present, or with one hidden, give equal shares.
    const QList<double> p = parts.size() == n ? parts : QList<double>(n, 1.0);
    double somme = 0;
    for (const double part : p)
        somme += part;
    const double disponible = std::max(largeur - espacement * double(n - 1), 0.0);
    // The floor keeps the division below defined: parts of 0 and 0 give widths of 0 instead of
    // not-a-number.
    const double diviseur = std::max(somme, 0.0001);
    QList<double> resultat;
    resultat.reserve(n);
    for (const double part : p)
        resultat.append(part * disponible / diviseur);
    return resultat;
}

QList<double> RangéeProportionnelle::largeurs(qsizetype n, const QList<double>& parts, double largeur,
                                              double espacement, const QList<double>& minimums)
{
    QList<double> resultat = largeurs(n, parts, largeur, espacement);
    // Minimums are matched to items by position, so a list of another length cannot be applied and
    // the plain widths stand.
    if (minimums.size() != n)
        return resultat;
    const QList<double> p = parts.size() == n ? parts : QList<double>(n, 1.0);
    const double disponible = std::max(largeur - espacement * double(n - 1), 0.0);
    // An item once held stays held, so each round that does not return holds at least one more,
    // and the loop ends. Several rounds can be needed: 400 wide without gaps, parts 2, 1, 1 and
    // minimums 0, 120, 95 first give 200, 100, 100. Holding the second at 120 shrinks the third to
    // 93.3, below its 95, and the last round gives 185, 120, 95.
    QList<bool> tenu(n, false);
    // Each round holds the items that fall below their minimum; at most n.
    for (qsizetype tour = 0; tour <= n; ++tour) {
        double reste = disponible;
        double somme = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (tenu[i])
                reste -= minimums[i];
            else
                somme += p[i];
        }
        // The held minimums alone exceed the width. Two equal parts in 100, without gaps, each
        // with a minimum of 60, are both held in the first round; the second finds -20 left and
        // returns 50 and 50.
        if (reste < 0)
            return largeurs(n, parts, largeur, espacement);
        bool nouveau = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (tenu[i]) {
                resultat[i] = minimums[i];
                continue;
            }
            // The sum is 0 when the items not held all have a part of 0; they then get no width,
            // and the division is avoided.
            resultat[i] = somme > 0 ? p[i] * reste / somme : 0;
            if (resultat[i] < minimums[i]) {
                tenu[i] = true;
                nouveau = true;
            }
        }
        if (!nouveau)
            return resultat;
    }
    return resultat;
}

void RangéeProportionnelle::setLargeurMinimale(QWidget* widget, double largeur)
{
    m_minimums.insert(widget, largeur);
    // The heights remembered were computed with the former widths, and a neighbour made narrower
    // may need more height.
    invalidate();
}

QList<double> RangéeProportionnelle::largeursItems(const QList<QLayoutItem*>& items, double largeur) const
{
    if (m_minimums.isEmpty())
        return largeurs(items.size(), m_parts, largeur, m_espacement);
    // Built in the order of the items, as largeurs expects; a widget without an entry gets 0.
    QList<double> minimums;
    minimums.reserve(items.size());
    for (QLayoutItem* item : items)
        minimums.append(m_minimums.value(item->widget(), 0.0));
    return largeurs(items.size(), m_parts, largeur, m_espacement, minimums);
}

int RangéeProportionnelle::hauteurContenu(double largeurContenu) const
{
    // The key is the exact width, so only an identical one finds its height again. The table is
    // mutable because sizeHint and heightForWidth are const.
    const auto trouvee = m_hauteurs.constFind(largeurContenu);
    if (trouvee != m_hauteurs.cend())
        return *trouvee;
    const int hauteur = hauteurContenuCalculee(largeurContenu);
    m_hauteurs.insert(largeurContenu, hauteur);
    return hauteur;
}

void RangéeProportionnelle::invalidate()
{
    m_hauteurs.clear();
    ListeRangee::invalidate();
}

int RangéeProportionnelle::hauteurContenuCalculee(double largeurContenu) const
{
    const QList<QLayoutItem*> items = presents();
    const QList<double> l = largeursItems(items, largeurContenu);
    int hauteur = 0;
    double x = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The pixel width is the distance between two rounded edges, as in setGeometry, and not
        // the rounded width. With rounding to the nearest, three widths of 33.33 without gaps
        // become 33, 34 and 33, which still fill 100.
        const int largeur = hauteurelement::arrondi(x + l[i]) - hauteurelement::arrondi(x);
        hauteur = std::max(hauteur, hauteurelement::hauteurPour(items[i], largeur));
        x += l[i] + m_espacement;
    }
    return hauteur;
}

// The height goes with the ideal width: it is the one the items need when the content is exactly
// kLargeurIdeale wide.
QSize RangéeProportionnelle::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {kLargeurIdeale + m.left() + m.right(), hauteurContenu(kLargeurIdeale) + m.top() + m.bottom()};
}

int RangéeProportionnelle::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return hauteurContenu(width - m.left() - m.right()) + m.top() + m.bottom();
}

void RangéeProportionnelle::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect zone = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = presents();
    const QList<double> l = largeursItems(items, zone.width());
    double x = zone.left();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int gauche = hauteurelement::arrondi(x);
        items[i]->setGeometry(QRect(gauche, zone.top(), hauteurelement::arrondi(x + l[i]) - gauche, zone.height()));
        // The position advances unrounded, so that rounding errors do not add up along the row.
        x += l[i] + m_espacement;
    }
}
