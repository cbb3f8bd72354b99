#pragma once

#include "platform/pdf/PoliceDocument.h"

#include <QColor>
#include <QFont>

// How a text of a document is set: its font, its colour, its alignment in
// its column and the spacing of its lines.
struct StyleTexte
{
    enum class Alignement
    {
        Gauche,
        Centre,
        Droite
    };

    QFont police = policedocument::police(10);
    QColor couleur = Qt::black;
    Alignement alignement = Alignement::Gauche;
    // A multiple of the font's own line height (0.92 sets the lines closer).
    double interligne = 1;
};
