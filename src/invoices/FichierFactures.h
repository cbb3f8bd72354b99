#pragma once

#include "invoices/FactureSaisonniere.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The format of factures.json and of its user-defaults copy, byte for byte
// the same: one compact JSON array of invoice objects, in the store's order.
// Identifiers are upper-case canonical UUIDs; dates are numbers of seconds
// since 1 January 2001 00:00 UTC; an optional field that is absent has no key.
namespace fichierfactures {

// The bytes of a list; no value when an amount or a date cannot be written
// as a JSON number (not finite, invalid date), so that nothing is written.
std::optional<QByteArray> encoder(const QList<FactureSaisonniere>& factures);

// The list of a document. The required keys (numero, reservationID,
// nomVoyageur, adresse, dateArrivee, dateDepart, montant, modePaiement, notes,
// and the three keys of every option) must be there with a value of their
// type; the others may be missing or null and then take their default. One
// fault anywhere (a missing required key, a value of the wrong type, an id
// that is not a UUID) rejects the whole document: no partial list. Unknown
// keys are ignored. `erreur` says what was wrong.
std::optional<QList<FactureSaisonniere>> decoder(const QByteArray& json, QString* erreur = nullptr);

} // namespace fichierfactures
