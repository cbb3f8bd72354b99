#include "platform/FuseauHoraire.h"

#include <QByteArray>
#include <QtGlobal>

namespace fuseauhoraire {

void nommerFuseauSysteme()
{
    // An empty TZ means UTC to the C library: it is kept too.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace fuseauhoraire
