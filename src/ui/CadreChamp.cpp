/*
 * Gives line edits a proxy style that draws their panel once into a pixmap, then copies it for
 * each field with the same size, state and colours. Other elements, and panels painted under
 * conditions a copy would not reproduce, go straight to the base style. The pixmaps live in
 * QPixmapCache, which may drop them at any time; a missing one is simply drawn again.
 */
#include "ui/CadreChamp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace {

class StyleCadreEnImage : public QProxyStyle
{
public:
    // The application's own style, made anew: a proxy left to find its base
    // would take the desktop's.
    StyleCadreEnImage() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* cadre = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const QTransform& t = painter->transform();
        // A copy matches direct drawing only when pixels land on pixels: a shift of 12 is
        // accepted, while 12.5, a scale or a rotation is not. Opacity and composition mode must be
        // the defaults too.
        const bool copiable = element == PE_PanelLineEdit && cadre && !option->rect.isEmpty() &&
                              t.type() <= QTransform::TxTranslate && t.dx() == int(t.dx()) && t.dy() == int(t.dy()) &&
                              painter->opacity() == 1.0 &&
                              painter->compositionMode() == QPainter::CompositionMode_SourceOver;
        if (!copiable) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The ratio is part of the key, so screens of different densities do not share a pixmap.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPalette& p = option->palette;
        // Colours are read from the group in force, so a disabled field gets its own image if its
        // colours differ.
        const QPalette::ColorGroup g = p.currentColorGroup();
        // What the frame is drawn from: its size, state and colours.
        const QString cle = QStringLiteral("tavronik-cadre-champ-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(uint(option->state))
                                .arg(cadre->lineWidth)
                                .arg(ratio)
                                .arg(p.color(g, QPalette::Base).rgba())
                                .arg(p.color(g, QPalette::Window).rgba())
                                .arg(p.color(g, QPalette::Highlight).rgba())
                                .arg(int(option->direction));
        QPixmap image;
        if (!QPixmapCache::find(cle, &image)) {
            image = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QStyleOptionFrame ici(*cadre);
            // Drawn at the origin, the image does not depend on the field's position, which is why
            // the key leaves it out.
            ici.rect = QRect(QPoint(), option->rect.size());
            QPainter dessin(&image);
            QProxyStyle::drawPrimitive(element, &ici, &dessin, widget);
            // The painter lets go of the pixmap before the cache takes it.
            dessin.end();
            QPixmapCache::insert(cle, image);
        }
        painter->drawPixmap(option->rect.topLeft(), image);
    }
};

StyleCadreEnImage* style()
{
    // The pointer turns null when the style is destroyed with the application, so a later call
    // makes a new one instead of using a dead object.
    static QPointer<StyleCadreEnImage> style;
    if (!style)
        style = new StyleCadreEnImage;
    return style;
}

} // namespace

namespace cadrechamp {

void copierDUneImage(QLineEdit* champ)
{
    // Owned by the application, shared by every field.
    StyleCadreEnImage* s = style();
    if (!s->parent())
        s->setParent(qApp);
    // QWidget::setStyle does not take ownership, hence the parent given above.
    champ->setStyle(s);
}

} // namespace cadrechamp
