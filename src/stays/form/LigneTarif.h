#pragma once

#include "stays/form/ListeRangee.h"

#include <QPointer>

// The first row of the card "Tarif & …": two thirds of the width (after a gap
// of 80) for the season and amount columns, 170 wide and 16 apart, then the
// price-mode column; one third for the cleaning fee, on the right. The
// desktop's font is wider than the one these widths were chosen for, so two
// columns may run past their place: the amount's title over the gap before
// the price mode, and the price-mode column (its check boxes whole, on one
// line each) over the gap and the free left side of the cleaning-fee part,
// as far as 12 pixels before its content.
class LigneTarif : public ListeRangee
{
public:
    // `casesMode` is the row of check boxes inside `modeTarif`, whose ideal
    // width the column tries to give.
    LigneTarif(QWidget* saison, QWidget* montant, QWidget* modeTarif, QWidget* casesMode, QWidget* menage,
               QWidget* parent = nullptr);

    static constexpr int kLargeurColonne = 170;
    static constexpr int kEcartColonnes = 16;
    static constexpr int kEspacement = 80;
    static constexpr int kRetraitMode = 25;
    static constexpr int kMargeHautMode = 2;
    static constexpr int kEcartDebordement = 12;
    static constexpr int kEcartTitre = 6;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placement
    {
        QRect saison, montant, mode, menage;
    };
    Placement placer(const QRect& zone) const;

    QPointer<QWidget> m_casesMode;
};
