#pragma once

#include <QList>
#include <QString>

class Settings;

namespace entete {

// The accommodation named in a page header: the stored name, in capitals, of
// the one accommodation the selection designates (also under "__all__" when
// the store holds a single one); "TOUS LES HÉBERGEMENTS" otherwise or when
// that name is absent. The name is neither trimmed nor replaced when empty.
QString libelleHebergementActif(const QList<Settings*>& gites, const QString& selectedID);

} // namespace entete
