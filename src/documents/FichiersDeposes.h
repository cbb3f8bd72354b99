#pragma once

#include <QStringList>

class QMimeData;

// The local files a drag carries (file URLs only), in their order.
namespace fichiersdeposes {

QStringList chemins(const QMimeData* donnees);
bool porteDesFichiers(const QMimeData* donnees);

} // namespace fichiersdeposes
