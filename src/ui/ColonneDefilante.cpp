/*
 * Builds a scroll area, its inner widget and that widget's layout, linked by Qt parentage: the
 * returned struct owns nothing.
 */
#include "ui/ColonneDefilante.h"

#include <QScrollArea>
#include <QVBoxLayout>

ColonneDefilante ColonneDefilante::creer(QWidget* parent, Qt::ScrollBarPolicy barreVerticale)
{
    ColonneDefilante c;
    c.zone = new QScrollArea(parent);
    c.zone->setFrameShape(QFrame::NoFrame);
    c.zone->setWidgetResizable(true);
    c.zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.zone->setVerticalScrollBarPolicy(barreVerticale);
    c.zone->viewport()->setAutoFillBackground(false);
    c.pile = new QWidget(c.zone);
    c.pile->setAutoFillBackground(false);
    c.colonne = new QVBoxLayout(c.pile);
    c.colonne->setContentsMargins(0, 0, 0, 0);
    // The layout is already set: a widget laid out only after setWidget would stay invisible.
    c.zone->setWidget(c.pile);
    return c;
}
