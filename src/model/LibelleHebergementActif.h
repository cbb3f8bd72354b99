#pragma once

#include <QList>
#include <QString>

class Settings;

// The accommodation named in the headers of the help and of the guest
// directory: the capitals of the stored name (untrimmed) of the one
// accommodation the selection designates, also under "__all__" when the store
// holds a single accommodation; "TOUS LES HÉBERGEMENTS" when the selection
// designates none or several, or when that name is absent.
// settings: every accommodation, in fetch order.
namespace libellehebergementactif {

inline const QString kTousLesHebergements = QStringLiteral("TOUS LES HÉBERGEMENTS");

QString libelleHebergementActif(const QList<Settings*>& settings, const QString& selectedID);

} // namespace libellehebergementactif

namespace libellehebergementactif {

// The accommodation named in the header of the tourist-tax page: the one the
// filter chose (never under "__all__", even with a single accommodation), as
// the capitals of its stored name (untrimmed) when that name is not empty;
// "TOUS LES HÉBERGEMENTS" otherwise.
QString libelleHebergementFiltre(const QList<Settings*>& settings, const QString& selectedID);

} // namespace libellehebergementactif
