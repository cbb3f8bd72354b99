/*
 * Filters, orders and groups the stays of the reservations list, and finds the accommodation each
 * one belongs to. sejoursFiltres produces the ordered list from the store; suivreSauvegarde then
 * patches that list after a save instead of rebuilding it, which works only because both follow
 * the same order. anneesDisponibles and sections rely on the arrival and year held in SejourListe,
 * so a changed stay must go through lireSejour again before they are called. The title, the count
 * and IndexGites work from the Settings records passed in.
 */
#include "stays/ListeReservations.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/LocalDay.h"
#include "platform/ObjectContext.h"
#include "stays/SejoursSuivis.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace listereservations {

QString titreSection(TypeSection type)
{
    switch (type) {
    case TypeSection::aReprogrammer:
        return QStringLiteral("À reprogrammer");
    case TypeSection::aVenir:
        return QStringLiteral("À venir");
    case TypeSection::passees:
        return QStringLiteral("Passées");
    }
    return {};
}

QString symboleSection(TypeSection type)
{
    switch (type) {
    case TypeSection::aReprogrammer:
        return QStringLiteral("calendar.badge.exclamationmark");
    case TypeSection::aVenir:
        return QStringLiteral("calendar.badge.clock");
    case TypeSection::passees:
        return QStringLiteral("clock.arrow.circlepath");
    }
    return {};
}

Rgb couleurBadgeSection(TypeSection type)
{
    switch (type) {
    case TypeSection::aReprogrammer:
        return Palette::systeme(CouleurSysteme::orange);
    case TypeSection::aVenir:
        return Palette::systeme(CouleurSysteme::vert);
    case TypeSection::passees:
        break;
    }
    return Palette::systeme(CouleurSysteme::gris);
}

namespace {

bool duFiltre(const Reservation& r, const QString& selectedID)
{
    if (selectedID == GiteSelection::kTous)
        return true;
    const QString id = r.giteID();
    // A null QString compares equal to an empty one, so without the null test an empty selectedID
    // would let in the stays that have no giteID.
    return !id.isNull() && id == selectedID;
}

} // namespace

namespace {

SejourListe lireSejour(Reservation* r)
{
    const qint64 arrivee = r->startInstant();
    if (arrivee == ManagedObject::kNoInstant)
        return {r, false, 0, 0};
    // The year is that of the local day: an arrival at 23:30 UTC on 31 December belongs to the
    // following year where local time is one hour ahead.
    return {r, true, arrivee, localday::localDate(arrivee).year()};
}

// The list's order: latest arrival first, equal arrivals in store order,
// then the stays without arrival in store order.
bool avant(const SejourListe& a, const SejourListe& b)
{
    if (a.aArrivee != b.aArrivee)
        return a.aArrivee;
    if (a.aArrivee && a.arrivee != b.arrivee)
        return a.arrivee > b.arrivee;
    return a.reservation->storeOrder() < b.reservation->storeOrder();
}

QList<SejourListe> calculerSejoursFiltres(const ObjectContext& context, const QString& selectedID)
{
    const QList<ManagedObject*> objets = context.objects(Reservation::entityName());
    QList<SejourListe> datees;
    QList<SejourListe> sansDate;
    datees.reserve(objets.size());
    for (ManagedObject* o : objets) {
        auto* r = static_cast<Reservation*>(o);
        if (!duFiltre(*r, selectedID))
            continue;
        const SejourListe s = lireSejour(r);
        (s.aArrivee ? datees : sansDate).append(s);
    }
    // Latest arrival first; equal arrivals keep the store's order.
    std::stable_sort(datees.begin(), datees.end(),
                     [](const SejourListe& a, const SejourListe& b) { return a.arrivee > b.arrivee; });
    // The undated stays keep the order in which context.objects gave them. avant compares
    // storeOrder for these and for equal arrivals, so the two orders have to agree for
    // suivreSauvegarde to insert in the right place.
    datees.append(sansDate);
    return datees;
}

} // namespace

QList<SejourListe> sejoursFiltres(const ObjectContext& context, const QString& selectedID)
{
    // The page is built anew at each visit: unchanged stays are not sorted again.
    static GenerationCache<QString, QList<SejourListe>> cache;
    return cache.get(context, selectedID, [&] { return calculerSejoursFiltres(context, selectedID); });
}

bool suivreSauvegarde(QList<SejourListe>& sejours, const SaveNotification& save, const QString& selectedID,
                      QSet<const Reservation*>& ecrits, qsizetype plafond)
{
    const SejoursEcrits ecritsParLaSauvegarde = sejoursEcrits(save);
    // Tested before anything is modified, so that the caller can still fall back to a full read.
    // With a limit of 64, a save of 64 stays is patched in and one of 65 is refused.
    if (ecritsParLaSauvegarde.sejours.size() > plafond)
        return false;
    std::vector<Reservation*> ecritsIci(ecritsParLaSauvegarde.sejours.cbegin(), ecritsParLaSauvegarde.sejours.cend());
    // Sorted by address only for the binary search below; the final places do not depend on it,
    // because avant decides them.
    std::sort(ecritsIci.begin(), ecritsIci.end());
    if (ecritsIci.empty())
        return true;
    // One pass takes every stay written out, wherever its old arrival put it.
    sejours.removeIf([&](const SejourListe& s) {
        return std::binary_search(ecritsIci.begin(), ecritsIci.end(), s.reservation);
    });
    for (Reservation* r : ecritsIci) {
        ecrits.insert(r);
        // A stay that left the store or the filter has already been taken out and is not put back,
        // yet it remains in `ecrits`, so the caller learns that it was touched. `supprimes` is
        // consulted before the record itself is read.
        if (ecritsParLaSauvegarde.supprimes.contains(r) || !r->context() || !duFiltre(*r, selectedID))
            continue;
        const SejourListe s = lireSejour(r);
        // upper_bound needs the list sorted by avant, which each insertion preserves. With
        // arrivals 300, 200, 100, a stay arriving at 200 with a later store order goes to index 2,
        // after its equal.
        sejours.insert(std::upper_bound(sejours.cbegin(), sejours.cend(), s, avant) - sejours.cbegin(), s);
    }
    return true;
}

QList<int> anneesDisponibles(const QList<SejourListe>& sejours)
{
    QList<int> annees;
    for (const SejourListe& s : sejours) {
        if (s.aArrivee && !annees.contains(s.annee))
            annees.append(s.annee);
    }
    std::sort(annees.begin(), annees.end(), std::greater<int>());
    return annees;
}

std::optional<int> anneeParDefaut(const QList<int>& annees, int anneeCourante)
{
    if (annees.contains(anneeCourante))
        return anneeCourante;
    if (!annees.isEmpty())
        return annees.first();
    return std::nullopt;
}

QList<SectionReservations> sections(const QList<SejourListe>& sejours, std::optional<int> annee,
                                    const QDateTime& debutDuJour)
{
    const qint64 debut = debutDuJour.toMSecsSinceEpoch();
    SectionReservations aReprogrammer{TypeSection::aReprogrammer, {}};
    SectionReservations aVenir{TypeSection::aVenir, {}};
    SectionReservations passees{TypeSection::passees, {}};
    for (const SejourListe& s : sejours) {
        // Undated stays are taken before the year is tested, which is what keeps them under every
        // year. With 2026 chosen, a stay of 2025 is skipped; one arriving exactly at `debut` is
        // upcoming, one a millisecond earlier is past.
        if (!s.aArrivee)
            aReprogrammer.reservations.append(s.reservation);
        else if (annee && s.annee != *annee)
            continue;
        else if (s.arrivee >= debut)
            aVenir.reservations.append(s.reservation);
        else
            passees.reservations.append(s.reservation);
    }
    QList<SectionReservations> result;
    for (SectionReservations* s : {&aReprogrammer, &aVenir, &passees}) {
        if (!s->reservations.isEmpty())
            result.append(std::move(*s));
    }
    return result;
}

qsizetype nombreGitesDuFiltre(const QList<Settings*>& settings, const QString& selectedID)
{
    if (selectedID == GiteSelection::kTous)
        return settings.size();
    // Duplicates count: two records with the same giteID give 2, so afficherGite answers true and
    // titreHebergement falls back to the general title, as it does with no match.
    return std::count_if(settings.begin(), settings.end(),
                         [&](const Settings* s) { return !s->giteID().isNull() && s->giteID() == selectedID; });
}

bool afficherGite(const QList<Settings*>& settings, const QString& selectedID)
{
    return nombreGitesDuFiltre(settings, selectedID) != 1;
}

QString titreHebergement(const QList<Settings*>& settings, const QString& selectedID)
{
    if (nombreGitesDuFiltre(settings, selectedID) == 1) {
        for (const Settings* s : settings) {
            const bool retenu =
                selectedID == GiteSelection::kTous || (!s->giteID().isNull() && s->giteID() == selectedID);
            if (!retenu)
                continue;
            if (!s->giteName().isNull())
                return s->giteName().toUpper();
            break;
        }
    }
    return QStringLiteral("TOUS LES HÉBERGEMENTS");
}

IndexGites::IndexGites(const QList<Settings*>& settings) : m_liste(settings)
{
    for (Settings* s : settings) {
        if (!m_premier)
            m_premier = s;
        const QString id = s->giteID();
        if (id.isNull()) {
            if (!m_sansID)
                m_sansID = s;
        } else if (!m_parID.contains(id)) {
            // Only the first record of an identifier is inserted; QHash::insert would otherwise
            // replace it with the later one.
            m_parID.insert(id, s);
        }
    }
}

Settings* IndexGites::giteDe(const Reservation& reservation) const
{
    const QString id = reservation.giteID();
    // An unknown giteID, or a missing one when every record has an identifier, falls back to the
    // first record; with an empty list the result is null.
    Settings* trouve = id.isNull() ? m_sansID : m_parID.value(id, nullptr);
    return trouve ? trouve : m_premier;
}

} // namespace listereservations
