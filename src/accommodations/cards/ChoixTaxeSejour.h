#pragma once

#include "rules/ModeTaxeSejour.h"
#include "rules/PaysHebergement.h"
#include "rules/TraitementMineurs.h"

#include <QList>
#include <QString>

#include <functional>

class Settings;

// What the tourist-tax card offers and shows for a country and a mode. The
// settings live in the accommodation's record (mode, tariff, rate, cap,
// additional taxes) and in two per-accommodation user defaults (minors,
// bedrooms).
namespace choixtaxesejour {

// The modes a country offers, in menu order.
QList<ModeTaxeSejour> modesDuPays(PaysHébergement pays);

// The stored taxeSejourMode read as a mode; absent or unknown: aucune.
ModeTaxeSejour modeChoisi(const Settings& gite);
// Stores a mode: aucune as an absent value. Nothing else changes.
void choisirMode(Settings& gite, ModeTaxeSejour mode);

// The country's modes, with the stored mode appended when the country does
// not offer it (kept from another country), so that it stays visible.
QList<ModeTaxeSejour> modesProposes(PaysHébergement pays, const Settings& gite);

QString libelleMode(ModeTaxeSejour mode);
QString libelleMineurs(TraitementMineurs traitement);

// The Québec switch: on whenever a mode other than aucune is stored.
bool taxeQuebecActive(const Settings& gite);
// On: "pourcentage", with 3.5 % when no positive rate is stored. Off: no mode,
// the rate kept.
void definirTaxeQuebecActive(Settings& gite, bool active);

// Which rows of the general form are shown.
struct Lignes
{
    bool tarifParPersonne = false;
    bool tarifParChambre = false;
    bool chambres = false;
    bool taux = false;
    bool plafond = false;
    bool mineurs = false;
    bool taxesAdditionnelles = false;
    bool explication = false;

    friend bool operator==(const Lignes&, const Lignes&) = default;
};
Lignes lignesVisibles(PaysHébergement pays, ModeTaxeSejour mode);

// The title's fixed part: "Taxe sur l'hébergement — " in Québec, else
// "Taxe de séjour — ".
QString titreFixe(PaysHébergement pays);
QString texteAide(PaysHébergement pays);
QString uniteTarifParPersonne(PaysHébergement pays);
QString uniteTarifParChambre(PaysHébergement pays);
QString uniteTaux(PaysHébergement pays);
QString unitePlafond(PaysHébergement pays);
// The line under the rows: how the travellers of a stay are counted.
QString explicationCalcul(PaysHébergement pays, ModeTaxeSejour mode, TraitementMineurs mineurs);

inline constexpr int kChambresMaximum = 50;

// The two settings the card keeps in the user defaults, as it shows them:
// loaded when the general form comes on screen, written at each choice.
class ReglagesLocaux
{
public:
    ReglagesLocaux(const Settings& gite, std::function<void()> onChange);

    TraitementMineurs mineurs() const { return m_mineurs; }
    int chambres() const { return m_chambres; }

    void charger();
    void choisirMineurs(TraitementMineurs traitement);
    // A count below 1 counts as 1.
    void choisirChambres(int chambres);

private:
    const Settings& m_gite;
    std::function<void()> m_onChange;
    TraitementMineurs m_mineurs = TraitementMineurs::exonérés;
    int m_chambres = 1;
};

} // namespace choixtaxesejour
