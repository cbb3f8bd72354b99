/*
 * Works out which reminders are wanted, then swaps them for the pending ones that carry the same
 * prefix. rappelsAPlanifier only reads the stays and returns requests;
 * remplacerNotificationsEnAttente makes the changes in the centre. PlanificateurRappels runs this
 * pass at start and, through its deferred task, after saves.
 */
#include "calendar/RappelsReglement.h"

#include "calendar/IdentifiantSejour.h"
#include "model/Reservation.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "rules/CachePays.h"
#include "rules/RegleSejour.h"
#include "rules/TexteMontant.h"

#include <QCoreApplication>

namespace rappelsreglement {

QString corpsRappel(const Reservation& reservation)
{
    const QString devise = cachepays::paysDuGite(reservation.giteID()).devise();
    return reglesejour::nomAffichageClient(reservation) + QStringLiteral(" : ") +
           textemontant::formaterMontantDevise(devise, 2, reglesejour::resteAPercevoir(reservation)) +
           QStringLiteral(" restent à percevoir. ") +
           QStringLiteral("Cochez « Payé » dans la réservation si c'est réglé, sinon pensez à relancer le client.");
}

QList<NotificationRequest> rappelsAPlanifier(const ObjectContext& context, const QDateTime& maintenant)
{
    // On instants: no local time made for each stay of the store.
    const qint64 debutDemain = maintenant.toLocalTime().date().addDays(1).startOfDay().toMSecsSinceEpoch();
    // A stay without an arrival is ruled out by name, so the result does not depend on how
    // kNoInstant compares with a real instant.
    FetchRequest<Reservation> requete;
    requete.predicate = [&](const Reservation& r) {
        return r.startInstant() != ManagedObject::kNoInstant && r.startInstant() >= debutDemain;
    };
    const QList<Reservation*> aVenir =
        sortedByKey(context.fetch(requete), [](const Reservation& r) { return r.startInstant(); });

    QList<NotificationRequest> rappels;
    for (const Reservation* r : aVenir) {
        // Counts the reminders kept, not the stays read: a paid stay takes none of the 50 places.
        if (rappels.size() >= kMaximumRappels)
            break;
        if (!reglesejour::reglementIncomplet(*r) || r->objectID().isTemporary())
            continue;
        // The eve by calendar days, not 24 hours back: the arrival day may
        // follow a change of summer time.
        const QDate veille = r->startDate().toLocalTime().date().addDays(-1);
        // An arrival on 10 July gives 9 July at 18:00; a pass made on 9 July at 18:00 sharp
        // already leaves it out.
        const QDateTime moment(veille, QTime(18, 0), Qt::LocalTime);
        if (!moment.isValid() || moment <= maintenant)
            continue;
        NotificationRequest rappel;
        // One stay gives the same identifier at each pass, and the prefix lets the next pass find
        // this request and replace it.
        rappel.identifier = kPrefixeReglement + uidEvenement(r->objectID());
        rappel.title = kTitreRappel;
        rappel.body = corpsRappel(*r);
        rappel.sound = true;
        rappel.trigger = moment;
        rappels.append(rappel);
    }
    return rappels;
}

void remplacerNotificationsEnAttente(const QList<NotificationRequest>& enAttente, const QString& prefixe,
                                     NotificationCentre& centre, const QList<NotificationRequest>& nouvelles)
{
    QStringList anciennes;
    for (const NotificationRequest& r : enAttente) {
        if (r.identifier.startsWith(prefixe, Qt::CaseSensitive))
            anciennes.append(r.identifier);
    }
    // Removal must come first: a stay still unpaid has the same identifier in both lists, and the
    // other order would remove the reminder just added.
    centre.removePendingRequests(anciennes);
    for (const NotificationRequest& r : nouvelles)
        centre.addRequest(r);
}

void planifierRappelsReglement(ObjectContext& context, NotificationCentre& centre)
{
    // An empty list is passed on too: that is how the reminder of a stay since paid or deleted
    // disappears.
    const QList<NotificationRequest> nouvelles = rappelsAPlanifier(context, appclock::now());
    remplacerNotificationsEnAttente(centre.pendingRequests(), kPrefixeReglement, centre, nouvelles);
}

PlanificateurRappels::PlanificateurRappels(ObjectContext& context, NotificationCentre& centre, QObject* parent)
    : QObject(parent), m_context(&context), m_centre(&centre), m_differe(kDelaiApresEnregistrementMs, this)
{}

void PlanificateurRappels::demarrer()
{
    planifier();
    if (m_observe || !m_context)
        return;
    m_observe = true;
    connect(m_context, &ObjectContext::didSave, this, [this] { replanifierApresDelai(); });
}

void PlanificateurRappels::planifier()
{
    // Both pointers become null when their object is destroyed, so a delayed pass that outlives
    // the context or the centre does nothing.
    if (m_context && m_centre)
        planifierRappelsReglement(*m_context, *m_centre);
}

void PlanificateurRappels::replanifierApresDelai()
{
    m_differe.schedule([this] { planifier(); });
}

} // namespace rappelsreglement

void demarrerRappelsReglement(ObjectContext& context)
{
    // One per process, deleted with the application object.
    static QPointer<rappelsreglement::PlanificateurRappels> planificateur;
    // While the first scheduler lives, a later call keeps the context it was built with and does
    // not use the one given.
    if (!planificateur)
        planificateur = new rappelsreglement::PlanificateurRappels(context, NotificationCentre::shared(),
                                                                   QCoreApplication::instance());
    planificateur->demarrer();
}
