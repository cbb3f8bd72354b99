#pragma once

#include "model/CustomSource.h"
#include "platform/ReadTracker.h"
#include "reports/dashboard/FiguresTableauDeBord.h"
#include "reports/dashboard/InstantaneTableauDeBord.h"

#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DeferredTask;
class GiteSelection;
class ObjectContext;
class Reservation;

// The state of the dashboard without widgets: the snapshot of the stays,
// read again after every save of the store (whatever it changed: every
// figure follows each save) and once the user defaults have changed (the
// countries give the currencies, the source list the breakdown and the
// colours), the figures of the selection, the number of
// stays whose payment is to be checked, and the month the calendar shows
// (the moment the page was made, at first).
class PageTableauDeBord : public QObject
{
    Q_OBJECT
public:
    PageTableauDeBord(ObjectContext& context, GiteSelection& giteSelection, QObject* parent = nullptr);

    ObjectContext& context() const { return m_context; }
    QString selectedID() const;
    const InstantaneTableauDeBord& instantane() const { return *m_instantane; }
    const FiguresTableauDeBord& figures() const { return m_figures; }
    // The stays that the reminders window would list, of every accommodation
    // whatever the selection (sejoursaverifier::sejoursAVerifier).
    qsizetype nombreAVerifier() const { return m_nombreAVerifier; }

    QDateTime moisAffiche() const { return m_mois; }
    // The two month buttons: n is -1 or +1.
    void changerMois(int n);

    // The snapshot again from the store, then the figures. A page made
    // again over the same records, defaults and day reads the snapshot and
    // the count the previous one took.
    void recharger();

    // While the page is hidden a save, a change of selection or of the
    // defaults only marks the figures as behind; reprendre() brings them up
    // to date (and to the day) from what the page kept.
    void suspendre() { m_suspendue = true; }
    void reprendre();
    // The month of the moment, as a page just made shows.
    void revenirAuMoisCourant();

Q_SIGNALS:
    // The figures and lists may have changed.
    void changed();
    void moisChange();

private:
    void recalculer();
    // recharger() or recalculer() now, or once the page is back.
    void suivre(void (PageTableauDeBord::*lecture)());

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    // Shared with the other pages made over the same state (see recharger).
    std::shared_ptr<const InstantaneTableauDeBord> m_instantane;
    // The defaults' count and the source list m_instantane was read with;
    // none before the first reading.
    std::optional<std::pair<quint64, QList<customsource::CustomSource>>> m_lectureInstantane;
    FiguresTableauDeBord m_figures;
    qsizetype m_nombreAVerifier = 0;
    // The stays to check among m_instantane's, by address, the start of the
    // day they were counted on and what counting them read: after a save
    // that changed a few stays, only those are looked at again.
    std::shared_ptr<const std::vector<Reservation*>> m_aVerifier;
    qint64 m_jourAVerifier = 0;
    ReadSet m_lecturesAVerifier;
    QDateTime m_mois;
    DeferredTask* m_apresReglages = nullptr;
    bool m_suspendue = false;
    bool m_enRetard = false;
};
