#pragma once

#include "platform/pdf/StyleTexte.h"

#include <QColor>
#include <QString>

#include <limits>
#include <memory>

class QPaintDevice;
class QTextLayout;

// A text laid out in a column, ready to be drawn (DocumentPdf::dessiner):
// its lines broken at the column's width (at word boundaries, inside a word
// only when it is wider than the column), and only the whole lines that fit
// within the height limit kept. Measured once, drawn where it fits: a page
// can ask for the height of a block before it decides where it goes. A block
// is drawn into the document that composed it, before terminer().
class BlocTexte
{
public:
    static constexpr double kSansLimite = std::numeric_limits<double>::infinity();

    BlocTexte() = default;

    // The height of the lines kept, in points: 0 for an empty text.
    double hauteur() const { return m_hauteur; }
    // The column's width, or the text's own width when it was laid out on
    // one line without a column (largeur kSansLimite).
    double largeur() const { return m_largeur; }
    int nombreLignes() const { return m_lignes; }
    // Lines were left out because they did not fit within the height limit.
    bool estCoupe() const { return m_coupe; }

private:
    friend class DocumentPdf;

    // Lays text out for the device (its resolution fixes the font sizes).
    BlocTexte(const QString& texte, const StyleTexte& style, double largeur, double hauteurMax, QPaintDevice* appareil);

    std::shared_ptr<QTextLayout> m_disposition;
    QColor m_couleur;
    double m_hauteur = 0;
    double m_largeur = 0;
    int m_lignes = 0;
    bool m_coupe = false;
};
