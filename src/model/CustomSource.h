#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace customsource {

// One booking source as the owner lists it. Its name is both what the pages
// show and what a stay stores as its source, so it identifies the source.
struct CustomSource
{
    QString name;
    QString colorKey; // a key of Palette::paletteSources()
    // The platform takes the guest's payment and pays out a net amount.
    bool versementPlateforme = false;
    // The platform collects the tourist tax and pays it to the commune.
    bool collecteTaxeSejour = false;

    QString id() const { return name; }
    friend bool operator==(const CustomSource&, const CustomSource&) = default;
};

inline size_t qHash(const CustomSource& s, size_t seed = 0)
{
    return qHashMulti(seed, s.name, s.colorKey, s.versementPlateforme, s.collecteTaxeSejour);
}

// The list as stored: a compact JSON array of objects with the four keys
// "name", "colorKey", "versementPlateforme" and "collecteTaxeSejour".
QByteArray encoderSources(const QList<CustomSource>& list);

// Reads such an array. "name" and "colorKey" must be strings; a missing or
// null flag takes its default from the name (Direct is paid directly and a
// known platform collects the tax). Any other fault makes the whole list
// unreadable: no value.
std::optional<QList<CustomSource>> decoderSources(const QByteArray& json);

} // namespace customsource
