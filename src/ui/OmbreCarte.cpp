#include "ui/OmbreCarte.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ombrecarte {

namespace {

void dessiner(QPainter& painter, const QRectF& forme, double rayon, int couches, int alpha, double decalage)
{
    for (int i = couches; i >= 1; --i) {
        QPainterPath ombre;
        ombre.addRoundedRect(forme.translated(0, decalage).adjusted(-i, -i, i, i), rayon + i, rayon + i);
        painter.fillPath(ombre, QColor(0, 0, 0, alpha));
    }
}

// Lists draw the same card on every row, and every page switch draws its
// cards again: the layers are blended once per size and place within a
// pixel, then copied.
struct Empreinte
{
    QSizeF taille;
    double fractionX = 0;
    double fractionY = 0;
    double rayon = 0;
    int couches = 0;
    int alpha = 0;
    double decalage = 0;
    bool lisse = false;
    QImage image;

    bool correspond(const Empreinte& autre) const
    {
        return taille == autre.taille && fractionX == autre.fractionX && fractionY == autre.fractionY &&
               rayon == autre.rayon && couches == autre.couches && alpha == autre.alpha && decalage == autre.decalage &&
               lisse == autre.lisse;
    }
};

// Rows and small cards; at most 16 × 1 MiB.
constexpr qint64 kOctetsParEmpreinte = 1 << 20;
constexpr std::size_t kEmpreintes = 16;

std::vector<Empreinte>& empreintes()
{
    static std::vector<Empreinte> cache;
    return cache;
}

// Only where a copy gives the very pixels the layers would: whole device
// pixels, no scaling, plain blending at full opacity.
bool copiable(const QPainter& painter)
{
    const QPaintDevice* appareil = painter.device();
    return appareil && appareil->devicePixelRatioF() == 1.0 && painter.transform().type() <= QTransform::TxTranslate &&
           painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

void peindre(QPainter& painter, const QRectF& forme, double rayon, int couches, int alpha, double decalage)
{
    if (couches <= 0)
        return;
    if (!copiable(painter)) {
        dessiner(painter, forme, rayon, couches, alpha, decalage);
        return;
    }
    const QRectF contour = forme.translated(0, decalage).adjusted(-couches, -couches, couches, couches);
    const double x = painter.transform().dx() + contour.x();
    const double y = painter.transform().dy() + contour.y();
    const double entierX = std::floor(x);
    const double entierY = std::floor(y);

    Empreinte cle;
    cle.taille = contour.size();
    cle.fractionX = x - entierX;
    cle.fractionY = y - entierY;
    cle.rayon = rayon;
    cle.couches = couches;
    cle.alpha = alpha;
    cle.decalage = decalage;
    cle.lisse = painter.testRenderHint(QPainter::Antialiasing);

    const QSize taille(int(std::ceil(cle.fractionX + contour.width())) + 1,
                       int(std::ceil(cle.fractionY + contour.height())) + 1);
    // A page-sized card is drawn once per page: kept, it would only hold
    // memory.
    if (qint64(taille.width()) * taille.height() * 4 > kOctetsParEmpreinte) {
        dessiner(painter, forme, rayon, couches, alpha, decalage);
        return;
    }
    std::vector<Empreinte>& cache = empreintes();
    auto trouvee = std::find_if(cache.begin(), cache.end(), [&](const Empreinte& e) { return e.correspond(cle); });
    if (trouvee == cache.end()) {
        cle.image = QImage(taille, QImage::Format_ARGB32_Premultiplied);
        cle.image.fill(Qt::transparent);
        {
            QPainter p(&cle.image);
            p.setRenderHint(QPainter::Antialiasing, cle.lisse);
            p.translate(cle.fractionX - contour.x(), cle.fractionY - contour.y());
            dessiner(p, forme, rayon, couches, alpha, decalage);
        }
        // The least recently drawn go first.
        if (cache.size() >= kEmpreintes)
            cache.erase(cache.begin());
        cache.push_back(std::move(cle));
    } else {
        std::rotate(trouvee, trouvee + 1, cache.end());
    }
    const QImage& image = cache.back().image;
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(entierX, entierY), image);
    painter.restore();
}

} // namespace ombrecarte
