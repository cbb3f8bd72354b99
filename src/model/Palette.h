#pragma once

#include <QList>
#include <QString>

// A colour as sRGB components from 0 to 1, opaque. The UI turns it into a
// QColor (ui/Colors.h); the model and the rules never need a GUI type.
struct Rgb
{
    double red = 0;
    double green = 0;
    double blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PaletteEntry
{
    QString key;   // stored identifier, English, lower case
    QString label; // French name shown where a colour is picked
    Rgb colour;
};

// The desktop's named colours as drawn in the light appearance: the one
// definition, from which the palette below and the pages' accents are taken.
enum class CouleurSysteme
{
    bleu,
    rose,
    vert,
    violet,
    orange,
    turquoise,
    indigo,
    jaune,
    menthe,
    cyan,
    marron,
    gris,
    rouge,
};

// The twelve named colours shared by accommodations and booking sources, and
// the application's own colours.
struct Palette
{
    // Always the same twelve entries, "blue" first and "gray" last.
    static const QList<PaletteEntry>& paletteSources();
    // The entry whose key equals the text exactly (case and spaces count).
    static const PaletteEntry* entryForKey(const QString& key);
    // The entry at order modulo 12 (a negative order counts from the end).
    static const PaletteEntry& entryAtOrder(int order);
    // The colour of a key; the standard gray for a key not in the list.
    static Rgb colourForKey(const QString& key);

    static Rgb systeme(CouleurSysteme couleur);

    static Rgb coral();
    static Rgb lightCoral();
    static Rgb gold();
    static Rgb windowBackground();
    static Rgb darkGray();
};
