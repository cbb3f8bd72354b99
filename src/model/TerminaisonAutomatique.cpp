#include "model/TerminaisonAutomatique.h"

#include "model/Reservation.h"
#include "platform/AppActivation.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/ObjectContext.h"

#include <QTimer>

#include <memory>

namespace terminaisonautomatique {

namespace {

// The last pass that left nothing to do: until the day changes or the store
// does, another pass would find nothing (the window's first activation comes
// right after the pass made at start).
struct DernierPassage
{
    QDateTime jour;
    bool aJour = false;
};

int terminer(ObjectContext& context, bool* reussi)
{
    *reussi = true;
    const qint64 today = appclock::startOfToday().toMSecsSinceEpoch();
    const QList<Reservation*> finished = context.fetch<Reservation>({.predicate = [&](const Reservation& r) {
        const qint64 fin = r.endInstant();
        if (fin == ManagedObject::kNoInstant || fin >= today)
            return false;
        const QString status = r.status();
        return status == QStringLiteral("Confirmée") || status == QStringLiteral("En attente");
    }});
    if (finished.isEmpty())
        return 0;
    for (Reservation* r : finished)
        r->setStatus(QStringLiteral("Terminée"));
    QString error;
    if (!context.save(&error)) {
        *reussi = false;
        context.rollback();
        console::systemLog(QStringLiteral("Tavronik : passage automatique en « Terminée » impossible : ") + error);
        return 0;
    }
    return int(finished.size());
}

} // namespace

int terminerSejoursPasses(ObjectContext& context)
{
    bool reussi = false;
    return terminer(context, &reussi);
}

void demarrerTerminaisonAutomatique(ObjectContext& context)
{
    // Once per context: a second start on the same store only runs a pass.
    static const char* const kSuivi = "tavronik-terminaison-suivie";
    if (context.property(kSuivi).toBool()) {
        terminerSejoursPasses(context);
        return;
    }
    context.setProperty(kSuivi, true);
    auto dernier = std::make_shared<DernierPassage>();
    auto passer = [&context, dernier] {
        const QDateTime jour = appclock::startOfToday();
        if (dernier->aJour && dernier->jour == jour)
            return;
        bool reussi = false;
        terminer(context, &reussi);
        dernier->jour = jour;
        dernier->aJour = reussi && !context.hasChanges();
    };
    // Any other save or rollback may bring back a stay to end.
    QObject::connect(&context, &ObjectContext::changed, &context, [dernier] { dernier->aJour = false; });
    passer();
    QObject::connect(&AppActivation::instance(), &AppActivation::becameActive, &context,
                     [&context, passer] { QTimer::singleShot(0, &context, passer); });
}

} // namespace terminaisonautomatique
