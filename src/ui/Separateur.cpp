/*
 * Builds a one-pixel-high frame whose plain line takes its colour from the palette's WindowText,
 * black at alpha 30 of 255.
 */
#include "ui/Separateur.h"

#include <QFrame>

namespace separateur {

QWidget* creer(QWidget* parent)
{
    auto* ligne = new QFrame(parent);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Plain);
    ligne->setFixedHeight(1);
    QPalette p = ligne->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0, 30));
    ligne->setPalette(p);
    return ligne;
}

} // namespace separateur
