#pragma once

#include "model/Palette.h"

#include <QString>

#include <optional>

// The state and rules of the sheet that adds a booking source: the name is
// refused while blank or already used (ignoring case); the new source goes
// last in the stored list.
class NewSourceForm
{
public:
    // An empty name, the first free colour, a paying platform that does not
    // collect the tourist tax.
    NewSourceForm();

    QString name;
    QString colorKey;
    bool versementPlateforme = true;
    bool collecteTaxeSejour = false;

    QString nomNettoye() const { return name.trimmed(); }
    // A listed source has that trimmed, non-empty name, ignoring case.
    bool nomExisteDeja() const;
    bool peutAjouter() const;

    // What each box means, for the text under it.
    QString explicationVersement() const;
    QString explicationCollecte() const;
    // The chip of the preview: the trimmed name, else "Source", on the colour.
    QString texteApercu() const;
    Rgb couleurApercu() const;

    // Adds the source to the list read from storage (not the cache, which may
    // be out of date) and returns its name; no value when it cannot be added.
    std::optional<QString> creer();
};
