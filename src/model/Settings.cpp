/*
 * Gives an accommodation its displayed name and colour, each with a fallback, and describes its
 * entity.
 */
#include "model/Settings.h"

QString Settings::nomAffiche() const
{
    const QString name = giteName().trimmed();
    return name.isEmpty() ? QStringLiteral("Hébergement sans nom") : name;
}

Rgb Settings::couleurGite() const
{
    const QString key = colorKey();
    if (!key.isNull()) {
        if (const PaletteEntry* entry = Palette::entryForKey(key))
            return entry->colour;
    }
    // Reached without a key or with one the palette does not know: a sortOrder of 13 then gives
    // entry 1, the second colour.
    return Palette::entryAtOrder(sortOrder()).colour;
}

EntityDescription Settings::description()
{
    EntityDescription e;
    e.name = entityName();
    e.attributes = {TAVRONIK_SETTINGS_ATTRIBUTES(ENTITY_ATTRIBUTE_DESCRIPTION)};
    e.make = [] { return std::unique_ptr<ManagedObject>(new Settings); };
    return e;
}
