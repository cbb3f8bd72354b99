/*
 * Hashes the UTF-8 bytes of a stay's URI text into an identifier of fixed length; uidEvenement
 * only extracts that text, so both functions agree for one stay.
 */
#include "calendar/IdentifiantSejour.h"

#include "platform/ObjectID.h"

#include <QCryptographicHash>

namespace identifiantsejour {

QString uidEvenementPourTexte(const QString& uriText)
{
    const QByteArray digest = QCryptographicHash::hash(uriText.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("resa-") + QString::fromLatin1(digest.left(12).toHex()) + QLatin1Char('@') + kDomaine;
}

} // namespace identifiantsejour

QString uidEvenement(const ObjectID& objectID)
{
    return identifiantsejour::uidEvenementPourTexte(objectID.uriText());
}
