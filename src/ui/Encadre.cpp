/*
 * Draws a filled box with a thin outline, and can place it behind an existing widget. The painting
 * function fills the inside first, then draws the four edges, each with its half of the two
 * corners it touches. For a widget, an event filter does this painting just before the widget
 * handles its own paint event.
 */
#include "ui/Encadre.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

// The outline is one point wide on every edge.
constexpr qreal kBord = 1;

// The inside of the outline, rounded: the background is filled in it.
QPainterPath interieur(const QRectF& r, qreal rayon)
{
    // The path follows the middle of the outline, clockwise from the top left. For a box of 100 by
    // 40 at the origin with radius 8, it starts at (8, 0.5) and its corner arcs lie in squares of
    // side 15, so the fill ends under the outline and never shows outside it.
    QPainterPath chemin;
    const qreal demi = kBord / 2;
    qreal y = r.y() + demi;
    chemin.moveTo(r.x() + rayon, y);
    chemin.lineTo(r.right() - rayon, y);
    qreal x = r.right() - demi;
    chemin.arcTo(x - 2 * rayon + kBord, y, rayon * 2 - kBord, rayon * 2 - kBord, 90, -90);
    chemin.lineTo(x, r.bottom() - rayon);
    y = r.bottom() - demi;
    chemin.arcTo(x - 2 * rayon + kBord, y - 2 * rayon + kBord, rayon * 2 - kBord, rayon * 2 - kBord, 0, -90);
    chemin.lineTo(r.x() + rayon, y);
    x = r.left() + demi;
    chemin.arcTo(x, r.bottom() - 2 * rayon + demi, rayon * 2 - kBord, rayon * 2 - kBord, 270, -90);
    chemin.lineTo(x, r.top() + rayon);
    chemin.arcTo(x, r.top() + demi, rayon * 2 - kBord, rayon * 2 - kBord, 180, -90);
    chemin.closeSubpath();
    return chemin;
}

enum class Bord
{
    haut,
    bas,
    gauche,
    droite
};

// One edge, between the corners, then its halves of the two corners.
void bord(QPainter& p, Bord cote, qreal x1, qreal y1, qreal x2, qreal y2, qreal r, const QColor& couleur)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
    p.restore();
    // With square corners the straight strips already meet, and the arc's side below would be
    // negative.
    if (r <= 0)
        return;
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen stylo(couleur, kBord, Qt::SolidLine, Qt::SquareCap);
    p.setPen(stylo);
    const qreal demi = kBord / 2;
    // The same side as the arcs of the filled path, 15 for a radius of 8, so fill and outline
    // share their curve.
    const qreal d = 2 * r - kBord;
    switch (cote) {
    case Bord::haut:
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Each edge
        // stops at the corner's diagonal: the top one goes from 135 to 90 degrees on the left and
        // from 45 to 90 on the right, and the side edges draw the rest.
        p.drawArc(QRectF(x1 - r + demi, y1 + demi, d, d), 135 * 16, -45 * 16);
        p.drawArc(QRectF(x2 - r + demi, y1 + demi, d, d), 45 * 16, 45 * 16);
        break;
    case Bord::bas:
        p.drawArc(QRectF(x1 - r + demi, y2 - 2 * r + demi, d, d), -90 * 16, -45 * 16);
        p.drawArc(QRectF(x2 - r + demi, y2 - 2 * r + demi, d, d), -90 * 16, 45 * 16);
        break;
    case Bord::gauche:
        p.drawArc(QRectF(x1 + demi, y1 - r + demi, d, d), 135 * 16, 45 * 16);
        p.drawArc(QRectF(x1 + demi, y2 - r + demi, d, d), 180 * 16, 45 * 16);
        break;
    case Bord::droite:
        p.drawArc(QRectF(x2 - 2 * r + demi, y1 - r + demi, d, d), 45 * 16, -45 * 16);
        p.drawArc(QRectF(x2 - 2 * r + demi, y2 - r + demi, d, d), 315 * 16, 45 * 16);
        break;
    }
    p.restore();
}

// Keeps its own copy of the appearance and paints it under the watched widget, which must be a
// QWidget because the filter casts without checking.
class Derriere : public QObject
{
public:
    Derriere(const encadre::Apparence& apparence, QObject* parent) : QObject(parent), m_apparence(apparence) {}

    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(objet);
            QPainter p(widget);
            encadre::peindre(p, widget->rect(), m_apparence);
        }
        // Lets the event go on to the widget; true would suppress its own painting. The painter
        // above is closed by then, as a widget takes one at a time.
        return false;
    }

private:
    encadre::Apparence m_apparence;
};

} // namespace

namespace encadre {

void peindre(QPainter& p, const QRect& rect, const Apparence& a)
{
    // Corners too large for the box are square, as they were.
    int rayon = a.rayon;
    // A radius of 8 needs 16 in both directions: a box of 40 by 15 gets square corners, one of 40
    // by 16 keeps them rounded.
    if (2 * rayon > rect.width() || 2 * rayon > rect.height())
        rayon = 0;
    // As a QRectF, right() and bottom() are the true edges; those of a QRect fall one short.
    const QRectF br(rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (rayon > 0)
        p.fillPath(interieur(br, rayon), a.fond);
    else
        p.fillRect(rect, a.fond);
    // Each edge over the whole length between its corners, in the order the
    // outlines were drawn: where two meet without a corner, both cover it.
    const qreal r = rayon;
    bord(p, Bord::bas, br.x() + r, br.y() + br.height() - kBord, br.x() + br.width() - r, br.y() + br.height(), r,
         a.contour);
    bord(p, Bord::droite, br.x() + br.width() - kBord, br.y() + r, br.x() + br.width(), br.y() + br.height() - r, r,
         a.contour);
    bord(p, Bord::gauche, br.x(), br.y() + r, br.x() + kBord, br.y() + br.height() - r, r, a.contour);
    bord(p, Bord::haut, br.x() + r, br.y(), br.x() + br.width() - r, br.y() + kBord, r, a.contour);
    p.restore();
}

void poserDerriere(QWidget* widget, const Apparence& apparence)
{
    // The widget owns the filter. A second call adds a box instead of replacing the first, and the
    // newest filter runs first, so the older box is painted over it.
    widget->installEventFilter(new Derriere(apparence, widget));
}

void encadrerTexte(QLabel* label, const Apparence& apparence)
{
    // A one-point frame that draws nothing: the box behind draws the outline.
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    QPalette palette = label->palette();
    // A sunken panel is drawn with these two colours, so they hide it while the frame keeps its
    // width in the label's layout.
    palette.setColor(QPalette::Light, Qt::transparent);
    palette.setColor(QPalette::Dark, Qt::transparent);
    label->setPalette(palette);
    poserDerriere(label, apparence);
}

} // namespace encadre
