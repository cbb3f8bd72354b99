#pragma once

class FactureStore;
struct FactureSaisonniere;

// What the openers of the invoice form do with the invoice saved: store it,
// and tell the owner when the store refuses it, so that nothing announces an
// invoice that is not there.
namespace enregistrementfacture {

// Adds the invoice first in the store. When it cannot be stored: the alert
// kTitreEnregistrementImpossible with the reason, nothing added, and false.
bool ajouter(FactureStore& store, const FactureSaisonniere& facture);
// Puts the invoice in place of the one with its id, with the same alert when
// it cannot be stored.
bool modifier(FactureStore& store, const FactureSaisonniere& facture);

} // namespace enregistrementfacture
