#pragma once

#include "model/Palette.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// Palette colours as Qt colours, and the fixed backgrounds of the pages.
namespace colors {

inline QColor toQColor(const Rgb& c, double opacity = 1.0)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(opacity));
}

// A named colour of the desktop (model/Palette.h holds their values).
inline QColor systeme(CouleurSysteme couleur, double opacity = 1.0)
{
    return toQColor(Palette::systeme(couleur), opacity);
}

// Light background of the pages, sRGB (0.964, 0.956, 0.933).
inline QColor pageBackground()
{
    return toQColor(Rgb{0.964, 0.956, 0.933});
}

// The main window's own colour behind the pages, sRGB (0.4, 0.1, 0.3).
inline QColor windowBackground()
{
    return toQColor(Rgb{0.4, 0.1, 0.3});
}

// A widget that paints its whole rectangle in one colour.
inline void peindreFond(QWidget& widget, const QColor& couleur)
{
    widget.setAutoFillBackground(true);
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, couleur);
    widget.setPalette(p);
}

} // namespace colors
