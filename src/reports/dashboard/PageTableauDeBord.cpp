#include "reports/dashboard/PageTableauDeBord.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "reports/dashboard/MoisAffiche.h"
#include "ui/OuvertureRappels.h"

PageTableauDeBord::PageTableauDeBord(ObjectContext& context, GiteSelection& giteSelection, QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection), m_mois(appclock::now())
{
    connect(&m_context, &ObjectContext::changed, this, &PageTableauDeBord::recharger);
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, &PageTableauDeBord::recalculer);
    // Deferred: the country cache is emptied by the same signal, and an
    // import writes many keys in a row.
    m_apresReglages = new DeferredTask(0, this);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this,
            [this] { m_apresReglages->schedule([this] { recharger(); }); });
    recharger();
}

QString PageTableauDeBord::selectedID() const
{
    return m_giteSelection.selectedID();
}

void PageTableauDeBord::recharger()
{
    // The figures point into the snapshot: they go first.
    m_figures = {};
    const QList<Reservation*> reservations = m_context.fetch<Reservation>();
    m_instantane = InstantaneTableauDeBord(
        reservations, sortedByKey(m_context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }));
    m_nombreAVerifier = ouverturerappels::nombreAVerifier().appeler(reservations);
    recalculer();
}

void PageTableauDeBord::recalculer()
{
    m_figures = FiguresTableauDeBord::calculer(m_instantane, m_giteSelection.selectedID(), appclock::now(),
                                               sources::nomsSources());
    Q_EMIT changed();
}

void PageTableauDeBord::changerMois(int n)
{
    m_mois = moisaffiche::changerMois(m_mois, n);
    Q_EMIT moisChange();
}
