#pragma once

#include "stays/form/ListeRangee.h"

#include <QList>

// A row of the reservation form whose items keep their ideal widths and share
// the spare width out as equal gaps, so that the last one ends at the right
// edge; when they do not fit, they are narrowed in proportion and the gaps
// are the minimum. Items are aligned on the bottom edge, so that fields under
// titles of different heights end on one line. Hidden widgets take no part.
//     auto* ligne = new RangéeRépartie(12);
//     ligne->addWidget(colonneArrivee);
// No Q_OBJECT: moc cannot read the accented class name, and the row has
// neither signals nor properties.
class RangéeRépartie : public ListeRangee
{
public:
    explicit RangéeRépartie(double espaceMinimum, QWidget* parent = nullptr);

    struct Repartition
    {
        QList<double> largeurs;
        double ecart = 0;
        friend bool operator==(const Repartition&, const Repartition&) = default;
    };
    // Given the ideal widths of the items, the width and the minimum gap:
    // the ideal widths and equal gaps when they fit (a gap of 0 for a single
    // item), else the ideal widths times (width − gaps) / their sum (a sum
    // below 1 counts as 1; nothing left counts as 0) and the minimum gaps.
    static Repartition repartition(const QList<double>& ideales, double largeur, double espaceMinimum);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<double> taillesIdeales(const QList<QLayoutItem*>& items) const;
    // Each item's rectangle (x and width; height at that width) in a row of
    // that width starting at 0.
    QList<QRect> disposition(const QList<QLayoutItem*>& items, double largeur) const;

    double m_espaceMinimum;
};
