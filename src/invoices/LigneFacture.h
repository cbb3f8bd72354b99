#pragma once

#include "model/Palette.h"

#include <QString>

struct FactureSaisonniere;
class Settings;

// What a row of the invoices list shows, without widgets: its texts, the
// fills of its two badges and whether its "Mail" button can be used.
namespace lignefacture {

struct Teinte
{
    Rgb couleur;
    double opacite = 1;

    friend bool operator==(const Teinte&, const Teinte&) = default;
};

// "N° " and the number as stored.
QString texteNumero(const FactureSaisonniere& facture);
// The stored name of the accommodation the page found; "Hébergement" without
// one or without a name.
QString texteGite(const Settings* gite);
// Its colour at 18 %; orange at 18 % without an accommodation.
Teinte fondGite(const Settings* gite);
// "Payée" on green, "En attente" on orange, at 18 %.
QString texteStatut(const FactureSaisonniere& facture);
Teinte fondStatut(const FactureSaisonniere& facture);
// The amount with two decimals ("1 234,50 €") in the currency of the country
// stored for the invoice's own giteID when the page found its accommodation
// (gite), else in that of the default settings, as for an invoice without
// accommodation: a deleted accommodation's country is gone with it.
QString texteMontant(const FactureSaisonniere& facture, const Settings* gite);
// An address of spaces only is an address: only the empty one disables it.
bool mailDisponible(const FactureSaisonniere& facture);

} // namespace lignefacture
