#pragma once

#include <QString>

class ObjectID;

// The identifier of a stay wherever it leaves the application: the UID of its
// events (calendar, iCalendar files) and the tail of its reminder
// notifications. It is computed from the stay's object identifier each time,
// never stored, so a stay just deleted still gives the same text.
namespace identifiantsejour {

// A name under the reserved top-level domain ".invalid": it can never belong
// to anyone, so our identifiers cannot clash with those of another producer.
inline const QString kDomaine = QStringLiteral("tavronik.invalid");

// "resa-", the first 12 bytes of the SHA-256 of the URI text in lower-case
// hexadecimal (24 digits), "@" and the domain.
QString uidEvenementPourTexte(const QString& uriText);

} // namespace identifiantsejour

// The identifier of the stay whose object identifier is given.
QString uidEvenement(const ObjectID& objectID);
