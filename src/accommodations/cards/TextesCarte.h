#pragma once

#include "rules/PaysHebergement.h"

#include <QString>

class Settings;

// Texts several cards of the accommodations page write the same way.
namespace textescarte {

// The currency sign the cards write after their amounts: "CHF" in
// Switzerland, "$" in Québec, "€" elsewhere.
QString symboleMonnaie(PaysHébergement pays);

// The name of the owner's company identifier in the country: "SIRET",
// "N° d'entreprise", "N° IDE", "N° RCS" or "NEQ".
QString libelleIdentifiantEntreprise(PaysHébergement pays);

// A card title: the fixed part, then the accommodation's name as stored, or
// "Hébergement" when it has none ("Tarifs — " + "Le Gîte").
QString titreCarte(const QString& fixe, const Settings& gite);

} // namespace textescarte
