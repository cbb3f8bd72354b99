#pragma once

#include "reports/dashboard/FiguresTableauDeBord.h"

#include <QList>
#include <QWidget>

// The rows of the booking sources card: for each source its colour, its
// name, a bar of its share of all the filtered stays and its count. Painted;
// no row for an empty breakdown.
class RepartitionSourcesView : public QWidget
{
    Q_OBJECT
public:
    explicit RepartitionSourcesView(QWidget* parent = nullptr);

    // total: the number of filtered stays, the whole of each track.
    void setRepartition(const QList<CompteSource>& sources, int total);
    const QList<CompteSource>& sources() const { return m_sources; }
    // The frame of a row's name, the track, the bar and the count at the
    // current width.
    QRect rectNom(int index) const;
    QRectF rectPiste(int index) const;
    QRectF rectBarre(int index) const;
    QRect rectCompte(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int hauteurLigne() const;
    int largeurNomVoulue() const;
    int largeurNom() const;
    int largeurCompte() const;

    QList<CompteSource> m_sources;
    int m_total = 0;
    int m_largeurCompte = 0;
};
