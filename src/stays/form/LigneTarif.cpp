/*
 * Lays out four widgets on one row, sharing out the width so that the price-mode column can borrow
 * free space beside the cleaning fee. One function computes the four rectangles; both the height
 * calculation and the actual placement use it, so the height asked for matches what is drawn.
 * Widths are settled first, since each item's height may depend on its width.
 */
#include "stays/form/LigneTarif.h"

#include "stays/form/HauteurElement.h"
#include "stays/form/RangeeProportionnelle.h"

#include <QWidget>

#include <algorithm>

LigneTarif::LigneTarif(QWidget* saison, QWidget* montant, QWidget* modeTarif, QWidget* casesMode, QWidget* menage,
                       QWidget* parent)
    : ListeRangee(parent), m_casesMode(casesMode)
{
    // This order gives the indexes 0 to 3 by which the items are read below.
    for (QWidget* w : {saison, montant, modeTarif, menage})
        addWidget(w);
}

LigneTarif::Placement LigneTarif::placer(const QRect& zone) const
{
    Placement p;
    // The empty rectangles have their bottom at -1, so heightForWidth() then gives 0.
    if (count() < 4)
        return p;
    // For a width of 1000, the gap of 80 leaves 920: about 613 for the left part and 307 for the
    // right.
    const QList<double> l = RangéeProportionnelle::largeurs(2, {2, 1}, zone.width(), kEspacement);
    const int gauche = hauteurelement::arrondi(l[0]);
    const int x0 = zone.left();
    p.saison = QRect(x0, zone.top(), kLargeurColonne, 0);
    // The amount's title may use the gap and the inset before the price
    // mode (the field itself keeps the column's width).
    p.montant = QRect(x0 + kLargeurColonne + kEcartColonnes, zone.top(),
                      kLargeurColonne + kEcartColonnes + kRetraitMode - kEcartTitre, 0);

    // The cleaning-fee column is trailing-aligned in its part: placed at its
    // own width, it leaves the rest of the part free.
    const int xMenage = x0 + hauteurelement::arrondi(l[0] + kEspacement);
    // QRect::right() is the last pixel inside, hence the + 1 to get the edge.
    const int largeurMenage = zone.right() + 1 - xMenage;
    const int contenuMenage = std::clamp(itemAt(3)->sizeHint().width(), 0, std::max(largeurMenage, 0));
    p.menage = QRect(zone.right() + 1 - contenuMenage, zone.top(), contenuMenage, 0);

    const int xMode = x0 + 2 * (kLargeurColonne + kEcartColonnes) + kRetraitMode;
    const int part = std::max(0, x0 + gauche - xMode);
    // At least `part`, so the clamp below has ordered bounds. With a width of 1000 and a fee 200
    // wide, the column starts at 397, its part is 216 and its limit 1000 - 200 - 12 - 397 = 391:
    // check boxes wanting 300 get 300, those wanting 450 get 391.
    const int limite = std::max(part, zone.right() + 1 - contenuMenage - kEcartDebordement - xMode);
    const int voulue = m_casesMode ? m_casesMode->sizeHint().width() : 0;
    p.mode = QRect(xMode, zone.top() + kMargeHautMode, std::clamp(voulue, part, limite), 0);

    p.saison.setHeight(hauteurelement::hauteurPour(itemAt(0), p.saison.width()));
    p.montant.setHeight(hauteurelement::hauteurPour(itemAt(1), p.montant.width()));
    p.mode.setHeight(hauteurelement::hauteurPour(itemAt(2), p.mode.width()));
    p.menage.setHeight(hauteurelement::hauteurPour(itemAt(3), p.menage.width()));
    return p;
}

QSize LigneTarif::sizeHint() const
{
    return {RangéeProportionnelle::kLargeurIdeale, heightForWidth(RangéeProportionnelle::kLargeurIdeale)};
}

int LigneTarif::heightForWidth(int width) const
{
    const Placement p = placer(QRect(0, 0, width, 0));
    const int bas = std::max({p.saison.bottom(), p.montant.bottom(), p.mode.bottom(), p.menage.bottom()});
    return bas + 1;
}

void LigneTarif::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (count() < 4)
        return;
    const Placement p = placer(rect);
    itemAt(0)->setGeometry(p.saison);
    itemAt(1)->setGeometry(p.montant);
    itemAt(2)->setGeometry(p.mode);
    itemAt(3)->setGeometry(p.menage);
}
