#pragma once

#include "platform/DeferredTask.h"
#include "platform/NotificationCentre.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ObjectContext;
class Reservation;

// The payment reminders: on the evening before a guest arrives, a desktop
// notification says who still owes how much when the stay is not fully paid.
// The whole set of pending reminders is rebuilt from the stored stays at start
// and one second after the last of a series of saves, so it always follows them.
namespace rappelsreglement {

// Every reminder identifier starts with it, followed by the stay's uidEvenement.
inline const QString kPrefixeReglement = QStringLiteral("tavronik-reglement-");
// Most reminders one pass builds: the earliest arrivals.
inline constexpr int kMaximumRappels = 50;
// A save restarts this wait; the pass runs when it ends.
inline constexpr int kDelaiApresEnregistrementMs = 1000;
inline const QString kTitreRappel = QStringLiteral("Règlement à vérifier · arrivée demain");

// The text of a stay's reminder: the guest's name, what is still due in the
// accommodation's currency, and what to do.
QString corpsRappel(const Reservation& reservation);

// The reminders a pass made at `maintenant` schedules: stays arriving from
// tomorrow on whose payment is incomplete, in arrival order (ties in store
// order), each at 18:00 local on the eve of its arrival when that moment is
// strictly later than `maintenant`; the 50 earliest. Stays not saved yet are
// left out: their identifier changes when they are saved.
QList<NotificationRequest> rappelsAPlanifier(const ObjectContext& context, const QDateTime& maintenant);

// Removes, in one call, every pending request whose identifier starts with
// the prefix (case-sensitively), then adds the new ones in order. Requests of
// any other identifier, and notifications already shown, are left alone.
void remplacerNotificationsEnAttente(const QList<NotificationRequest>& enAttente, const QString& prefixe,
                                     NotificationCentre& centre, const QList<NotificationRequest>& nouvelles);

// Rebuilds every reminder from the stays of the context, now (appclock::now()).
void planifierRappelsReglement(ObjectContext& context, NotificationCentre& centre);

// Keeps the reminders of one object context in step with its saves.
class PlanificateurRappels : public QObject
{
    Q_OBJECT
public:
    PlanificateurRappels(ObjectContext& context, NotificationCentre& centre, QObject* parent = nullptr);

    // Rebuilds the reminders now, then (the first time only) follows every
    // save of the context.
    void demarrer();
    // Rebuilds the reminders now.
    void planifier();
    // Drops the pass waiting, if any, and schedules one 1.0 s from now.
    void replanifierApresDelai();
    bool passeEnAttente() const { return m_differe.isPending(); }

private:
    QPointer<ObjectContext> m_context;
    QPointer<NotificationCentre> m_centre;
    DeferredTask m_differe;
    bool m_observe = false;
};

} // namespace rappelsreglement

// Start-up entry point, on the main object context and the shared
// notification centre: the reminders are rebuilt now and after saves. A second
// call rebuilds them again and adds no second observer.
void demarrerRappelsReglement(ObjectContext& context);
