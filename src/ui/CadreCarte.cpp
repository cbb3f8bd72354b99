#include "ui/CadreCarte.h"

#include "ui/OmbreCarte.h"
#include "ui/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

ApparenceCarte ApparenceCarte::pleine(double rayon, const QColor& fond)
{
    ApparenceCarte a;
    a.rayon = rayon;
    a.fond = fond;
    return a;
}

ApparenceCarte ApparenceCarte::avecContour(const QColor& couleur, double epaisseur) const
{
    ApparenceCarte a = *this;
    a.contour = couleur;
    a.trait = epaisseur;
    return a;
}

ApparenceCarte ApparenceCarte::avecOmbre(int couches, int alpha, double decalage) const
{
    ApparenceCarte a = *this;
    a.couchesOmbre = couches;
    a.alphaOmbre = alpha;
    a.decalageOmbre = decalage;
    return a;
}

ApparenceCarte ApparenceCarte::avecRetrait(double marge) const
{
    ApparenceCarte a = *this;
    a.retrait = marge;
    return a;
}

namespace cartes {

QColor contourPrimaire(double opacite)
{
    QColor couleur = textstyle::primaire();
    couleur.setAlphaF(couleur.alphaF() * float(opacite));
    return couleur;
}

void peindre(QPainter& painter, const QRectF& forme, const ApparenceCarte& apparence)
{
    painter.save();
    if (apparence.couchesOmbre > 0)
        ombres::peindre(painter, forme, apparence.rayon, apparence.couchesOmbre, apparence.alphaOmbre,
                        apparence.decalageOmbre);
    QPainterPath chemin;
    chemin.addRoundedRect(forme, apparence.rayon, apparence.rayon);
    painter.fillPath(chemin, apparence.fond);
    if (apparence.contour.isValid()) {
        painter.setPen(QPen(apparence.contour, apparence.trait));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(chemin);
    }
    painter.restore();
}

} // namespace cartes

CadreCarte::CadreCarte(const ApparenceCarte& apparence, QWidget* parent) : QWidget(parent), m_apparence(apparence)
{}

void CadreCarte::setApparence(const ApparenceCarte& apparence)
{
    m_apparence = apparence;
    update();
}

QRectF CadreCarte::forme() const
{
    const double r = m_apparence.retrait;
    return QRectF(rect()).adjusted(r, r, -r, -r);
}

void CadreCarte::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    cartes::peindre(painter, forme(), m_apparence);
}
