/*
 * Computes what a month calendar shows: the whole weeks around the month, the stays of each night
 * and the few that get a chip. Instants become local days in joursAffiches, which also drops the
 * stays that must not appear, and the night tests build on its result. cellules puts it together:
 * days first, then the stays near them, then one ContenuJour per day.
 */
#include "stays/GrilleMois.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/LocalDay.h"
#include "platform/ObjectContext.h"
#include "rules/RegleSejour.h"
#include "rules/Textes.h"

#include <algorithm>

namespace grillemois {

namespace {

// Read as a half-open range: the arrival day counts as a night, the departure day does not.
struct Jours
{
    QDate arrivee;
    QDate depart;
};

// The arrival and departure days of a stay the calendar may show: not hidden,
// not cancelled, with both dates.
std::optional<Jours> joursAffiches(const Reservation& r)
{
    if (r.hideFromCalendar() || reglesejour::estAnnulée(r))
        return std::nullopt;
    const qint64 arrivee = r.startInstant();
    const qint64 depart = r.endInstant();
    // Tested before the conversion, since the marker for an absent instant is not a moment to turn
    // into a day.
    if (arrivee == ManagedObject::kNoInstant || depart == ManagedObject::kNoInstant)
        return std::nullopt;
    return Jours{localday::localDate(arrivee), localday::localDate(depart)};
}

} // namespace

QList<QDate> joursDuMois(const QDate& mois)
{
    if (!mois.isValid())
        return {};
    const QDate premier(mois.year(), mois.month(), 1);
    if (!premier.isValid())
        return {};
    // Qt numbers the weekdays from Monday (1) to Sunday (7), whatever the locale.
    const int decalage = premier.dayOfWeek() - 1;
    // Goes back to the Monday on or before the 1st: for a month starting on a Wednesday the shift
    // is 2, and the grid opens two days earlier.
    const QDate debut = premier.addDays(-decalage);
    if (!debut.isValid())
        return {};
    const int jours = premier.daysInMonth() > 0 ? premier.daysInMonth() : 30;
    // Adding 6 before the division rounds up to whole weeks: a shift of 2 and 31 days give 39 / 7
    // = 5 weeks, 35 cells; a shift of 6 gives 43 / 7 = 6 weeks, 42 cells.
    const int cellules = 7 * ((decalage + jours + 6) / 7);
    QList<QDate> result;
    result.reserve(cellules);
    for (int i = 0; i < cellules; ++i) {
        const QDate d = debut.addDays(i);
        if (d.isValid())
            result.append(d);
    }
    return result;
}

// A stay from the 3rd to the 5th occupies the 3rd and the 4th; one that arrives and leaves on the
// same day occupies no night.
bool occupeLaNuit(const Reservation& r, const QDate& jour)
{
    const std::optional<Jours> j = joursAffiches(r);
    return j && j->arrivee <= jour && jour < j->depart;
}

QList<Reservation*> reservationsDuJour(const QList<Reservation*>& reservations, const QDate& jour)
{
    QList<Reservation*> result;
    for (Reservation* r : reservations) {
        if (occupeLaNuit(*r, jour))
            result.append(r);
    }
    return result;
}

// A stay that leaves on the first day is left out, as it has no night in the range. cellules
// applies the same bounds to its own days, so the two must change together.
bool toucheLesJours(const Reservation& r, const QDate& premier, const QDate& dernier)
{
    const std::optional<Jours> j = joursAffiches(r);
    return j && j->arrivee <= dernier && j->depart > premier;
}

QList<Reservation*> ordreDesChips(const QList<Reservation*>& duJour)
{
    // An absent arrival counts as the earliest date.
    return sortedByKey(duJour, [](const Reservation& r) { return r.startInstant(); });
}

Settings* giteDeReservation(const Reservation& r, const QList<Settings*>& gites)
{
    if (gites.isEmpty())
        return nullptr;
    const QString id = r.giteID();
    for (Settings* g : gites) {
        const QString gid = g->giteID();
        // QString's == treats a null string as equal to an empty one, so the null tests keep an
        // absent identifier from matching an empty one.
        if (gid.isNull() ? id.isNull() : (!id.isNull() && gid == id))
            return g;
    }
    // An identifier that matches nothing still gets an accommodation, so the result is null only
    // for an empty list.
    return gites.first();
}

QString texteChip(const Reservation& r, const Settings* gite)
{
    const QString nom = r.guestName();
    // The dash replaces an absent name only; a name that is present but empty goes to nomCourt as
    // it is.
    const QString invite = textes::nomCourt(nom.isNull() ? QStringLiteral("—") : nom);
    if (gite) {
        const QString hebergement = gite->nomAffiche();
        if (!hebergement.isEmpty())
            return invite + QStringLiteral(" — ") + hebergement;
    }
    return invite;
}

std::optional<Rgb> couleurChip(const Settings* gite)
{
    if (!gite)
        return std::nullopt;
    return gite->couleurGite();
}

QString texteAutres(int nombre)
{
    return QStringLiteral("+%1 autres").arg(nombre);
}

QList<ContenuJour> cellules(const QDate& mois, const QList<Reservation*>& reservations, const QDate& aujourdhui)
{
    const QList<QDate> jours = joursDuMois(mois);
    // The days of each stay are found once, and each day then looks only at
    // the stays that touch the weeks shown: the grid costs one pass over the
    // stays, not one per day.
    struct Proche
    {
        Reservation* reservation;
        Jours jours;
    };
    QList<Proche> proches;
    // first() and last() need a non-empty list, and an invalid month gives no days.
    if (!jours.isEmpty()) {
        for (Reservation* r : reservations) {
            const std::optional<Jours> j = joursAffiches(*r);
            if (j && j->arrivee <= jours.last() && j->depart > jours.first())
                proches.append(Proche{r, *j});
        }
    }
    QList<ContenuJour> result;
    result.reserve(jours.size());
    for (const QDate& d : jours) {
        ContenuJour c;
        c.date = d;
        c.isInCurrentMonth = d.year() == mois.year() && d.month() == mois.month();
        c.isToday = d == aujourdhui;
        for (const Proche& p : proches) {
            if (p.jours.arrivee <= d && d < p.jours.depart)
                c.reservations.append(p.reservation);
        }
        // Sorting works on a separate list, so c.reservations keeps the order of the input. With
        // five stays, the three earliest arrivals get chips and autres is 2.
        c.chips = ordreDesChips(c.reservations).mid(0, kChipsParJour);
        c.autres = int(c.reservations.size()) - int(c.chips.size());
        result.append(std::move(c));
    }
    return result;
}

} // namespace grillemois
