/*
 * Converts local times to instants by subtracting an offset looked up in a list of wall-clock
 * stretches. The constructor fills that list, in ascending order and without overlap, and
 * instant() searches it by bisection. A time that falls in no stretch goes to QDateTime.
 */
#include "rules/InstantsLocaux.h"

#include <QTimeZone>

#include <algorithm>

namespace {

constexpr qint64 kJour = 24 * 3600 * 1000LL;
// Julian day of 1970-01-01.
constexpr qint64 kJourEpoque = 2440588;

} // namespace

qint64 InstantsLocaux::mur(const QDateTime& date)
{
    return (date.date().toJulianDay() - kJourEpoque) * kJour + date.time().msecsSinceStartOfDay();
}

InstantsLocaux::InstantsLocaux(qint64 premier, qint64 dernier)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Leaves the list empty, so each conversion goes through QDateTime.
    if (!zone.isValid() || premier > dernier)
        return;
    // The offsets never exceed a day: two days each side cover every date.
    const QDateTime debut = QDateTime::fromMSecsSinceEpoch(premier - 2 * kJour, Qt::UTC);
    const QDateTime fin = QDateTime::fromMSecsSinceEpoch(dernier + 2 * kJour, Qt::UTC);
    qint64 decalage = qint64(zone.offsetFromUtc(debut)) * 1000;
    qint64 depuis = debut.toMSecsSinceEpoch() + decalage; // wall clock
    for (const QTimeZone::OffsetData& t : zone.transitions(debut, fin)) {
        const qint64 apres = qint64(t.offsetFromUtc) * 1000;
        const qint64 instant = t.atUtc.toMSecsSinceEpoch();
        // For a change from +1 h to +2 h at 01:00 UTC, this stretch ends a day before 02:00 wall
        // clock and the next starts a day after 03:00. Changes too close together leave no stretch
        // between them.
        const qint64 jusqua = instant + std::min(decalage, apres) - kJour;
        if (jusqua > depuis)
            m_plages.append({depuis, jusqua, decalage});
        depuis = instant + std::max(decalage, apres) + kJour;
        decalage = apres;
    }
    const qint64 jusqua = fin.toMSecsSinceEpoch() + decalage;
    if (jusqua > depuis)
        m_plages.append({depuis, jusqua, decalage});
}

qint64 InstantsLocaux::instant(const QDateTime& date) const
{
    return date.timeSpec() == Qt::LocalTime ? instant(date, mur(date)) : date.toMSecsSinceEpoch();
}

// In a stretch the result depends on mur alone, so it must be the value mur(date) gives.
qint64 InstantsLocaux::instant(const QDateTime& date, qint64 mur) const
{
    if (date.timeSpec() != Qt::LocalTime)
        return date.toMSecsSinceEpoch();
    // Finds the first stretch starting after mur; only the one before it can contain mur, and its
    // end is exclusive.
    const auto it =
        std::upper_bound(m_plages.begin(), m_plages.end(), mur, [](qint64 m, const Plage& p) { return m < p.debut; });
    if (it != m_plages.begin()) {
        const Plage& p = *(it - 1);
        if (mur < p.fin)
            return mur - p.decalage;
    }
    return date.toMSecsSinceEpoch();
}
