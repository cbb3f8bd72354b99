/*
 * Keeps a filtered, sorted list of stays current by mending it after a save. lire() fills two
 * parallel arrays, the stays and their keys, and notes the connection they were read from.
 * suivre() takes out the stays a save wrote and puts back those that still belong, through
 * placer(). When it answers false the list is unchanged and the caller has to run lire() again.
 */
#include "stays/SejoursSuivis.h"

#include "model/Reservation.h"
#include "platform/ObjectContext.h"

#include <QSet>

#include <algorithm>
#include <utility>

SejoursEcrits sejoursEcrits(const SaveNotification& save)
{
    SejoursEcrits ecrits;
    QSet<Reservation*> vus;
    const auto noter = [&](const QList<SavedObject>& liste, bool supprime) {
        for (const SavedObject& o : liste) {
            if (o.entityName != Reservation::entityName() || !o.object)
                continue;
            // The entity name was compared just above, which is what makes this cast valid.
            auto* r = static_cast<Reservation*>(o.object);
            if (!vus.contains(r)) {
                vus.insert(r);
                ecrits.sejours.append(r);
            }
            // Outside the duplicate test on purpose: a stay already noted as updated must still be
            // marked as deleted.
            if (supprime)
                ecrits.supprimes.insert(r);
        }
    };
    noter(save.inserted, false);
    noter(save.updated, false);
    noter(save.deleted, true);
    return ecrits;
}

SejoursSuivis::SejoursSuivis(Cle cle, Filtre filtre) : m_cle(std::move(cle)), m_filtre(std::move(filtre)) {}

qint64 SejoursSuivis::cleDe(const Reservation& r) const
{
    return m_cle ? m_cle(r) : 0;
}

void SejoursSuivis::lire(const ObjectContext& context, const QList<Reservation*>* filtres)
{
    const QList<Reservation*> tous = filtres    ? *filtres
                                     : m_filtre ? context.fetch<Reservation>({.predicate = m_filtre})
                                                : context.fetch<Reservation>();
    std::vector<std::pair<qint64, Reservation*>> cles;
    cles.reserve(size_t(tous.size()));
    for (Reservation* r : tous)
        cles.emplace_back(cleDe(*r), r);
    // The fetch gives store order: a stable sort keeps it among equal keys.
    if (m_cle)
        std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_sejours.clear();
    m_sejours.reserve(tous.size());
    m_cles.clear();
    m_cles.reserve(cles.size());
    for (const auto& [cle, r] : cles) {
        m_sejours.append(r);
        m_cles.push_back(cle);
    }
    m_connexion = context.connectionName();
    // A pending change may be undone before the next save, which then does
    // not name its stay.
    m_suivable = !context.hasChanges();
}

// Binary search for the first place not before (key, store order), the order lire() produces. With
// keys 10, 20, 20 and store orders 1, 2, 5, a stay of key 20 and order 3 goes to index 2. Both
// arrays receive the entry at the same index.
void SejoursSuivis::placer(Reservation* r)
{
    const qint64 cle = cleDe(*r);
    const qint64 ordre = r->storeOrder();
    qsizetype bas = 0;
    qsizetype haut = m_sejours.size();
    while (bas < haut) {
        const qsizetype milieu = bas + (haut - bas) / 2;
        const qint64 c = m_cles[size_t(milieu)];
        if (c < cle || (c == cle && m_sejours.at(milieu)->storeOrder() < ordre))
            bas = milieu + 1;
        else
            haut = milieu;
    }
    m_sejours.insert(bas, r);
    m_cles.insert(m_cles.begin() + bas, cle);
}

bool SejoursSuivis::suivre(const ObjectContext& context, const SaveNotification& save, qsizetype plafond)
{
    if (!m_suivable || m_connexion != context.connectionName() || context.hasChanges())
        return false;
    const auto [ecrits, supprimes] = sejoursEcrits(save);
    if (ecrits.size() > plafond)
        return false;
    // All the written stays leave before any returns, so placer() never compares with an entry
    // whose key dates from before the save.
    for (Reservation* r : std::as_const(ecrits)) {
        const qsizetype i = m_sejours.indexOf(r);
        if (i >= 0) {
            m_sejours.remove(i);
            m_cles.erase(m_cles.begin() + i);
        }
    }
    for (Reservation* r : std::as_const(ecrits)) {
        // A stay the save has moved out of the filter is dropped here just like a deleted one.
        if (!supprimes.contains(r) && (!m_filtre || m_filtre(*r)))
            placer(r);
    }
    return true;
}
