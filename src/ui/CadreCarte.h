#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QRectF;

// How a card is drawn: a rounded shape filled in one colour, optionally
// outlined and casting the soft shadow of ui/OmbreCarte.h.
struct ApparenceCarte
{
    double rayon = 12;
    QColor fond = Qt::white;
    // No outline while invalid.
    QColor contour;
    double trait = 0.75;
    // No shadow while `couchesOmbre` is 0 (see ombrecarte::peindre).
    int couchesOmbre = 0;
    int alphaOmbre = 0;
    double decalageOmbre = 0;
    // Between the widget's edges and the card's shape: room for the shadow,
    // or half the outline so that it is not cut.
    double retrait = 0;

    // A card of that radius and background, then what it adds.
    static ApparenceCarte pleine(double rayon, const QColor& fond = Qt::white);
    ApparenceCarte avecContour(const QColor& couleur, double epaisseur = 0.75) const;
    ApparenceCarte avecOmbre(int couches, int alpha, double decalage) const;
    ApparenceCarte avecRetrait(double marge) const;
};

namespace cadrecarte {

// The primary text colour at an opacity: the outline most cards use.
QColor contourPrimaire(double opacite);

// Draws the card in the shape: shadow, background, then outline.
void peindre(QPainter& painter, const QRectF& forme, const ApparenceCarte& apparence);

} // namespace cadrecarte

// The frame of every card of the pages and sheets: a widget that draws its
// card behind its children. A card whose shape is not its whole rectangle
// (minus `retrait`) gives it with forme().
//     auto* carte = new CadreCarte(
//         ApparenceCarte::pleine(10).avecContour(cadrecarte::contourPrimaire(0.28)).avecRetrait(0.375), this);
class CadreCarte : public QWidget
{
    Q_OBJECT
public:
    explicit CadreCarte(const ApparenceCarte& apparence = {}, QWidget* parent = nullptr);

    const ApparenceCarte& apparence() const { return m_apparence; }
    void setApparence(const ApparenceCarte& apparence);

    // The card's shape in the widget's coordinates.
    virtual QRectF forme() const;

    // Over a parent that is a plain widget filled in one opaque colour, the
    // card is drawn once per size into an image of that colour, then copied:
    // its antialiased outline and shadow are the most of a page's painting,
    // and a page built again draws the same cards. Off by default.
    void setCopieeDUneImage(bool copiee) { m_copiee = copiee; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ApparenceCarte m_apparence;
    bool m_copiee = false;
};
