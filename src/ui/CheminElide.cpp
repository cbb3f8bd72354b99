/*
 * Redraws the label's text at each paint, shortened to the current width, while text() keeps the
 * whole path.
 */
#include "ui/CheminElide.h"

#include <QPainter>

CheminElide::CheminElide(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize CheminElide::minimumSizeHint() const
{
    // The full text's own minimum would stop layouts shrinking it.
    return QSize(80, QLabel::minimumSizeHint().height());
}

void CheminElide::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
}
