/*
 * Gives the application its colours as fractions from 0 to 1. The source palette is one ordered
 * table, searched by key or by position, whose colours come from systeme; the remaining functions
 * return fixed colours that have no key.
 */
#include "model/Palette.h"

namespace {
// Dividing by 255.0 keeps the fraction: 122 gives about 0.478, where an integer division would
// give 0.
Rgb rgb255(int r, int g, int b)
{
    return Rgb{r / 255.0, g / 255.0, b / 255.0};
}
} // namespace

const QList<PaletteEntry>& Palette::paletteSources()
{
    // The order is part of the behaviour: entryAtOrder counts through it, and colourForKey takes
    // the last entry as its fallback, so grey has to stay at the end. The keys are what sources
    // and accommodations store, so renaming one sends its records to that fallback.
    static const QList<PaletteEntry> entries{
        {QStringLiteral("blue"), QStringLiteral("Bleu"), systeme(CouleurSysteme::bleu)},
        {QStringLiteral("pink"), QStringLiteral("Rose"), systeme(CouleurSysteme::rose)},
        {QStringLiteral("green"), QStringLiteral("Vert"), systeme(CouleurSysteme::vert)},
        {QStringLiteral("purple"), QStringLiteral("Violet"), systeme(CouleurSysteme::violet)},
        {QStringLiteral("orange"), QStringLiteral("Orange"), systeme(CouleurSysteme::orange)},
        {QStringLiteral("teal"), QStringLiteral("Turquoise"), systeme(CouleurSysteme::turquoise)},
        {QStringLiteral("indigo"), QStringLiteral("Indigo"), systeme(CouleurSysteme::indigo)},
        {QStringLiteral("yellow"), QStringLiteral("Jaune"), systeme(CouleurSysteme::jaune)},
        {QStringLiteral("mint"), QStringLiteral("Menthe"), systeme(CouleurSysteme::menthe)},
        {QStringLiteral("cyan"), QStringLiteral("Cyan"), systeme(CouleurSysteme::cyan)},
        {QStringLiteral("brown"), QStringLiteral("Marron"), systeme(CouleurSysteme::marron)},
        {QStringLiteral("gray"), QStringLiteral("Gris"), systeme(CouleurSysteme::gris)},
    };
    return entries;
}

// Exact match, case included: "Blue" finds nothing and gives null. The pointer leads into the
// static list and stays valid while the process runs.
const PaletteEntry* Palette::entryForKey(const QString& key)
{
    for (const PaletteEntry& e : paletteSources()) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

const PaletteEntry& Palette::entryAtOrder(int order)
{
    const int n = int(paletteSources().size());
    // Wraps in both directions. With 12 entries, 12 gives 0 (blue) and 25 gives 1 (pink). For -1
    // the remainder is -1 in C++, so adding 12 gives 11 (grey) instead of a negative index.
    return paletteSources()[((order % n) + n) % n];
}

Rgb Palette::colourForKey(const QString& key)
{
    const PaletteEntry* e = entryForKey(key);
    // An unknown or empty key gives grey rather than an error.
    return e ? e->colour : paletteSources().last().colour;
}

Rgb Palette::systeme(CouleurSysteme couleur)
{
    switch (couleur) {
    case CouleurSysteme::bleu:
        return rgb255(0, 122, 255);
    case CouleurSysteme::rose:
        return rgb255(255, 45, 85);
    case CouleurSysteme::vert:
        return rgb255(52, 199, 89);
    case CouleurSysteme::violet:
        return rgb255(175, 82, 222);
    case CouleurSysteme::orange:
        return rgb255(255, 149, 0);
    case CouleurSysteme::turquoise:
        return rgb255(48, 176, 199);
    case CouleurSysteme::indigo:
        return rgb255(88, 86, 214);
    case CouleurSysteme::jaune:
        return rgb255(255, 204, 0);
    case CouleurSysteme::menthe:
        return rgb255(0, 199, 190);
    case CouleurSysteme::cyan:
        return rgb255(50, 173, 230);
    case CouleurSysteme::marron:
        return rgb255(162, 132, 94);
    case CouleurSysteme::gris:
        // Grey leaves the switch for the final return, which also ensures a colour for a value
        // outside the enumeration.
        break;
    // Red has no entry in paletteSources, so no key leads to it; it is reached only by calling
    // systeme directly.
    case CouleurSysteme::rouge:
        return rgb255(255, 59, 48);
    }
    return rgb255(142, 142, 147);
}

Rgb Palette::coral()
{
    return rgb255(200, 105, 60);
}

Rgb Palette::lightCoral()
{
    return rgb255(242, 156, 118);
}

Rgb Palette::gold()
{
    // These components are already fractions, so they do not go through rgb255.
    return Rgb{0.788, 0.659, 0.298};
}

Rgb Palette::windowBackground()
{
    return Rgb{0.965, 0.965, 0.972};
}

Rgb Palette::darkGray()
{
    return Rgb{0.22, 0.22, 0.22};
}
