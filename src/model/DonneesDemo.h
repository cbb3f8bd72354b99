#pragma once

#include <QString>
#include <QStringList>

class ObjectContext;
class UserDefaults;

// The demonstration data: on the first start with a new store, two
// accommodations, four guests and three stays in the coming month, so that a
// new owner sees a working application at once. The settings window removes
// the guests and stays again (supprimerDonneesDemo).
namespace donneesdemo {

inline const QString kCleDejaInseree = QStringLiteral("demoDataSeeded");

// The e-mail addresses of the four demonstration guests; insertion and
// removal use this one list.
const QStringList& emailsDemo();

// True when the store holds exactly one accommodation named exactly
// "Mon Hébergement", no guest and no stay.
bool baseEstVierge(ObjectContext& context);

// Inserts the data when the question is not settled yet ("demoDataSeeded"),
// or again when the store is pristine. Console lines only, never an alert.
void injecterDonneesDemo(ObjectContext& context, UserDefaults& defaults);

// Deletes the stays of the demonstration guests, then those guests, and
// saves. The accommodations stay. On failure returns false with the store's
// error and leaves the rollback to the caller.
bool supprimerDonneesDemo(ObjectContext& context, UserDefaults& defaults, QString* errorText = nullptr);

} // namespace donneesdemo
