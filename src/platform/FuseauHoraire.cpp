#include "platform/FuseauHoraire.h"

#include <QByteArray>
#include <QtGlobal>

namespace fuseauhoraire {

void nommerFuseauSysteme()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace fuseauhoraire
