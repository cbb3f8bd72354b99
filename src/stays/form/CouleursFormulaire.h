#pragma once

#include "model/Palette.h"
#include "stays/form/NewReservationForm.h"
#include "ui/Colors.h"

#include <QColor>

// The colours of the reservation form's window.
namespace couleursformulaire {

inline QColor corail(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

// Secondary texts: sRGB white level 0.33.
inline QColor grisTexte()
{
    return QColor::fromRgbF(0.33f, 0.33f, 0.33f);
}

// The desktop's green, red and blue of the form's states and buttons.
inline QColor vert()
{
    return colors::systeme(CouleurSysteme::vert);
}
inline QColor rouge()
{
    return colors::systeme(CouleurSysteme::rouge);
}
inline QColor bleu()
{
    return colors::systeme(CouleurSysteme::bleu);
}

// The primary text colour (black at 85 %), at an opacity.
inline QColor primaire(double opacite = 1.0)
{
    return QColor::fromRgbF(0, 0, 0, float(0.85 * opacite));
}

// Grey of the header's summary line: white level 0.2.
inline QColor gris02()
{
    return QColor::fromRgbF(0.2f, 0.2f, 0.2f);
}

// The texts of the amounts: white level 0.1.
inline QColor grisFonce()
{
    return QColor::fromRgbF(0.1f, 0.1f, 0.1f);
}

// The desktop's standard grey (outline of the notes).
inline QColor grisStandard(double opacite = 1.0)
{
    return colors::systeme(CouleurSysteme::gris, opacite);
}

// The background of the cards: the control background of the light palette.
inline QColor fondControle()
{
    return QColor(Qt::white);
}

inline QColor teinte(textessejour::Teinte t)
{
    switch (t) {
    case textessejour::Teinte::corail:
        return corail();
    case textessejour::Teinte::verte:
        return vert();
    case textessejour::Teinte::grise:
        break;
    }
    return grisTexte();
}

} // namespace couleursformulaire
