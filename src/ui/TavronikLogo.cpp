/*
 * Draws an SVG logo through one shared renderer, created at first use and then kept. The widget
 * fixes its size from the given width and the view box's proportion, and paintEvent passes its
 * rectangle to the static dessiner, which also serves callers with a painter of their own.
 */
#include "ui/TavronikLogo.h"

#include <QPainter>
#include <QSvgRenderer>

static void initialiserRessourcesLogo()
{
    Q_INIT_RESOURCE(logo);
}

namespace {
QSvgRenderer& renderer()
{
    static QSvgRenderer* r = [] {
        initialiserRessourcesLogo();
        return new QSvgRenderer(QStringLiteral(":/ui/HeaderLogo.svg"));
    }();
    return *r;
}
} // namespace

TavronikLogo::TavronikLogo(double width, QWidget* parent) : QWidget(parent), m_width(width)
{
    setAccessibleName(QStringLiteral("Tavronik"));
    setFixedSize(sizeHint());
}

double TavronikLogo::proportion()
{
    const QRectF box = renderer().viewBoxF();
    // A view box without width falls back to 0.25, avoiding a division by zero: width 200 then
    // gives height 50.
    return box.width() > 0 ? box.height() / box.width() : 0.25;
}

void TavronikLogo::dessiner(QPainter& painter, const QRectF& cadre)
{
    QSizeF taille = renderer().viewBoxF().size();
    taille.scale(cadre.size(), Qt::KeepAspectRatio);
    const QRectF cible(cadre.center() - QPointF(taille.width() / 2, taille.height() / 2), taille);
    renderer().render(&painter, cible);
}

QSize TavronikLogo::sizeHint() const
{
    return QSize(qRound(m_width), qRound(m_width * proportion()));
}

void TavronikLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    dessiner(painter, rect());
}
