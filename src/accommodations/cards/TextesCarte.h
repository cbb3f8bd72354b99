#pragma once

#include <QString>

class Settings;

// Texts several cards of the accommodations page write the same way.
namespace textescarte {

// A card title: the fixed part, then the accommodation's name as stored, or
// "Hébergement" when it has none ("Tarifs — " + "Le Gîte").
QString titreCarte(const QString& fixe, const Settings& gite);

} // namespace textescarte
