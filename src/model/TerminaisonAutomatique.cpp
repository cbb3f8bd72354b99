#include "model/TerminaisonAutomatique.h"

#include "model/Reservation.h"
#include "platform/AppActivation.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/ObjectContext.h"

#include <QTimer>

namespace terminaison {

int terminerSejoursPasses(ObjectContext& context)
{
    const QDateTime today = appclock::startOfToday();
    const QList<Reservation*> finished = context.fetch<Reservation>({.predicate = [&](const Reservation& r) {
        const QString status = r.status();
        return r.endDate().isValid() && r.endDate() < today &&
               (status == QStringLiteral("Confirmée") || status == QStringLiteral("En attente"));
    }});
    if (finished.isEmpty())
        return 0;
    for (Reservation* r : finished)
        r->setStatus(QStringLiteral("Terminée"));
    QString error;
    if (!context.save(&error)) {
        context.rollback();
        console::systemLog(QStringLiteral("Tavronik : passage automatique en « Terminée » impossible : ") + error);
        return 0;
    }
    return int(finished.size());
}

void demarrerTerminaisonAutomatique(ObjectContext& context)
{
    terminerSejoursPasses(context);
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QObject::connect(&AppActivation::instance(), &AppActivation::becameActive, &context,
                     [&context] { QTimer::singleShot(0, &context, [&context] { terminerSejoursPasses(context); }); });
}

} // namespace terminaison
