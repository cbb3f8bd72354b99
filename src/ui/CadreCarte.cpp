/*
 * Describes, draws and caches the rounded cards. An ApparenceCarte is built by chained calls, and
 * cadrecarte::peindre turns it into shadow, fill and outline inside a given shape. CadreCarte
 * either calls that directly on screen or, when copying is on and its parent has a plain opaque
 * fill, draws once into an image shared by all cards with the same key. Both ways go through the
 * same drawing function.
 */
#include "ui/CadreCarte.h"

#include "ui/OmbreCarte.h"
#include "ui/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>
#include <vector>

ApparenceCarte ApparenceCarte::pleine(double rayon, const QColor& fond)
{
    ApparenceCarte a;
    a.rayon = rayon;
    a.fond = fond;
    return a;
}

// Like the other `avec` functions, it changes a copy and returns it, so calls can be chained and a
// base look reused.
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

namespace cadrecarte {

QColor contourPrimaire(double opacite)
{
    QColor couleur = textstyle::primaire();
    // Multiplies the colour's own alpha instead of replacing it: 0.5 at an opacity of 0.28 gives
    // 0.14.
    couleur.setAlphaF(couleur.alphaF() * float(opacite));
    return couleur;
}

void peindre(QPainter& painter, const QRectF& forme, const ApparenceCarte& apparence)
{
    // The caller's pen and brush come back after the outline has changed them.
    painter.save();
    if (apparence.couchesOmbre > 0)
        ombrecarte::peindre(painter, forme, apparence.rayon, apparence.couchesOmbre, apparence.alphaOmbre,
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

} // namespace cadrecarte

CadreCarte::CadreCarte(const ApparenceCarte& apparence, QWidget* parent) : QWidget(parent), m_apparence(apparence)
{}

void CadreCarte::setApparence(const ApparenceCarte& apparence)
{
    m_apparence = apparence;
    update();
}

QRectF CadreCarte::forme() const
{
    // With a `retrait` of 0.375, a widget 200 wide has a shape from 0.375 to 199.625, just enough
    // for the outer half of a 0.75 outline.
    const double r = m_apparence.retrait;
    return QRectF(rect()).adjusted(r, r, -r, -r);
}

namespace {

// The colour a card's parent fills it with, when that is all it paints.
std::optional<QColor> fondUni(const QWidget& carte)
{
    const QWidget* parent = carte.parentWidget();
    // The class must be QWidget itself, since a subclass may paint more than its background.
    if (!parent || parent->metaObject() != &QWidget::staticMetaObject || !parent->autoFillBackground())
        return std::nullopt;
    const QBrush& brosse = parent->palette().brush(parent->backgroundRole());
    // A pattern or a translucent colour cannot be reproduced by filling the image with one opaque
    // colour.
    if (brosse.style() != Qt::SolidPattern || brosse.color().alpha() != 255)
        return std::nullopt;
    return brosse.color();
}

// What a card's image depends on.
struct CleImage
{
    QSize taille;
    qreal ratio = 1;
    QRgb fond = 0;
    QRectF forme;
    double rayon = 0;
    QRgb fondCarte = 0;
    bool avecContour = false;
    QRgb contour = 0;
    double trait = 0;
    int couchesOmbre = 0;
    int alphaOmbre = 0;
    double decalageOmbre = 0;
    // Whatever changes the drawing must have a field here, or a card would be shown with another's
    // image. `retrait` needs none because it acts through `forme`.
    bool operator==(const CleImage&) const = default;
};

// The images of the cards drawn last, the most recent first, within a
// budget: the cards of a few pages at the window's width.
class ImagesCartes
{
public:
    // The returned reference points into the vector, so it holds only until the next call.
    template <class Dessiner> const QImage& image(const CleImage& cle, Dessiner dessiner)
    {
        const auto trouvee =
            std::find_if(m_images.begin(), m_images.end(), [&](const auto& entree) { return entree.first == cle; });
        if (trouvee != m_images.end()) {
            // Brings the found entry to the front and keeps the order of the others: A, B, C
            // becomes C, A, B when C is asked for.
            std::rotate(m_images.begin(), trouvee, trouvee + 1);
            return m_images.front().second;
        }
        m_images.insert(m_images.begin(), {cle, dessiner()});
        qsizetype octets = 0;
        for (auto it = m_images.begin(); it != m_images.end(); ++it) {
            octets += it->second.sizeInBytes();
            // Sizes add up from the newest; the entry that passes the budget goes, with all the
            // older ones. Three images of 10 MiB reach 30 at the third, which is dropped. The
            // first stays even if it is over the budget alone, because it is about to be returned.
            if (octets > kBudget && it != m_images.begin()) {
                m_images.erase(it, m_images.end());
                break;
            }
        }
        return m_images.front().second;
    }

private:
    static constexpr qsizetype kBudget = 24 * 1024 * 1024;
    std::vector<std::pair<CleImage, QImage>> m_images;
};

} // namespace

void CadreCarte::paintEvent(QPaintEvent*)
{
    const std::optional<QColor> fond = m_copiee ? fondUni(*this) : std::nullopt;
    QPainter painter(this);
    if (!fond) {
        painter.setRenderHint(QPainter::Antialiasing);
        cadrecarte::peindre(painter, forme(), m_apparence);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const ApparenceCarte& a = m_apparence;
    // An invalid outline is recorded as 0 along with its flag, so it differs from a real outline
    // whose value is 0.
    const CleImage cle{size(),  ratio,          fond->rgba(),        forme(),
                       a.rayon, a.fond.rgba(),  a.contour.isValid(), a.contour.isValid() ? a.contour.rgba() : 0,
                       a.trait, a.couchesOmbre, a.alphaOmbre,        a.decalageOmbre};
    // One cache for all the cards, so two widgets that look the same share an image.
    static ImagesCartes images;
    painter.drawImage(0, 0, images.image(cle, [&] {
        QImage image(size() * ratio, QImage::Format_RGB32);
        // Set before the painter opens, so the card is drawn in widget coordinates: 300 by 80 at a
        // ratio of 2 fills 600 by 160 pixels.
        image.setDevicePixelRatio(ratio);
        image.fill(*fond);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        cadrecarte::peindre(p, cle.forme, a);
        return image;
    }));
}
