#pragma once

#include "stays/form/ListeRangee.h"

#include <QHash>
#include <QList>

// A row of the reservation form whose items share the width in fixed
// proportions, the gaps taken off first: parts 2 and 1 with a spacing of 80
// in 380 pixels give 200 and 100. The items are aligned on the top edge and
// all get the row's full height, so that the cards of one row are equally
// high. Hidden widgets take no part and no gap. Always as wide as it is
// offered; ideally 1000 wide.
//     auto* rangee = new RangéeProportionnelle({2, 1}, 12);
//     rangee->addWidget(notes);
//     rangee->addWidget(recapitulatif);
// No Q_OBJECT: moc cannot read the accented class name, and the row has
// neither signals nor properties.
class RangéeProportionnelle : public ListeRangee
{
public:
    explicit RangéeProportionnelle(QList<double> parts, double espacement, QWidget* parent = nullptr);

    // The widths of n items in the given width: the parts when there are n of
    // them, else n equal parts; the gaps taken off first (nothing left counts
    // as 0); a sum of parts below 0.0001 counts as 0.0001.
    static QList<double> largeurs(qsizetype n, const QList<double>& parts, double largeur, double espacement);
    // The same, each item kept at least as wide as its minimum (0 for none)
    // while the width allows: the items held at their minimum are taken off
    // first, the others share what is left in their proportions. When the
    // minimums do not fit, the plain proportions.
    static QList<double> largeurs(qsizetype n, const QList<double>& parts, double largeur, double espacement,
                                  const QList<double>& minimums);

    // Keeps that widget's item at least that wide (a picker whose whole text
    // must show: the desktop's font can be wider than the proportions allow).
    void setLargeurMinimale(QWidget* widget, double largeur);

    // The width asked for when the container offers none.
    static constexpr int kLargeurIdeale = 1000;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    int hauteurContenu(double largeurContenu) const;
    int hauteurContenuCalculee(double largeurContenu) const;
    QList<double> largeursItems(const QList<QLayoutItem*>& items, double largeur) const;

    // Heights by content width, kept until an item changes (the layout is
    // invalidated): the form asks them many times per pass.
    mutable QHash<double, int> m_hauteurs;

    QList<double> m_parts;
    double m_espacement;
    QHash<const QWidget*, double> m_minimums;
};
