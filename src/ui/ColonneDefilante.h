#pragma once

#include <Qt>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The scrolling column of cards of a sheet: a frameless vertical scroll area
// whose background is the sheet's own, around a widget that fills its width
// and stacks the cards in a column (no margins; the caller sets them and the
// spacing).
//     const ColonneDefilante zone = ColonneDefilante::creer(this, Qt::ScrollBarAsNeeded);
//     zone.colonne->addWidget(new Carte(…, zone.pile));
struct ColonneDefilante
{
    QScrollArea* zone = nullptr;
    QWidget* pile = nullptr;
    QVBoxLayout* colonne = nullptr;

    static ColonneDefilante creer(QWidget* parent, Qt::ScrollBarPolicy barreVerticale);
};
