#include "model/Palette.h"

namespace {
Rgb rgb255(int r, int g, int b)
{
    return Rgb{r / 255.0, g / 255.0, b / 255.0};
}
} // namespace

const QList<PaletteEntry>& Palette::paletteSources()
{
    // The platform's standard colours as drawn in the light appearance.
    static const QList<PaletteEntry> entries{
        {QStringLiteral("blue"), QStringLiteral("Bleu"), rgb255(0, 122, 255)},
        {QStringLiteral("pink"), QStringLiteral("Rose"), rgb255(255, 45, 85)},
        {QStringLiteral("green"), QStringLiteral("Vert"), rgb255(52, 199, 89)},
        {QStringLiteral("purple"), QStringLiteral("Violet"), rgb255(175, 82, 222)},
        {QStringLiteral("orange"), QStringLiteral("Orange"), rgb255(255, 149, 0)},
        {QStringLiteral("teal"), QStringLiteral("Turquoise"), rgb255(48, 176, 199)},
        {QStringLiteral("indigo"), QStringLiteral("Indigo"), rgb255(88, 86, 214)},
        {QStringLiteral("yellow"), QStringLiteral("Jaune"), rgb255(255, 204, 0)},
        {QStringLiteral("mint"), QStringLiteral("Menthe"), rgb255(0, 199, 190)},
        {QStringLiteral("cyan"), QStringLiteral("Cyan"), rgb255(50, 173, 230)},
        {QStringLiteral("brown"), QStringLiteral("Marron"), rgb255(162, 132, 94)},
        {QStringLiteral("gray"), QStringLiteral("Gris"), rgb255(142, 142, 147)},
    };
    return entries;
}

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
    return paletteSources()[((order % n) + n) % n];
}

Rgb Palette::colourForKey(const QString& key)
{
    const PaletteEntry* e = entryForKey(key);
    return e ? e->colour : paletteSources().last().colour;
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
