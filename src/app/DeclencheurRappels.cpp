/*
 * Refuses first on what is cheap to know, the sheet's visibility and the stored day, then examines
 * the stays, and writes the date only on a yes.
 */
#include "app/DeclencheurRappels.h"

#include "calendar/SejoursAVerifier.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

DeclencheurRappels::DeclencheurRappels(UserDefaults& defaults, Condition condition)
    : m_defaults(defaults),
      m_condition(condition ? std::move(condition) : Condition(sejoursaverifier::sejoursAVerifier))
{}

bool DeclencheurRappels::verifier(bool feuilleAffichee, const QList<Reservation*>& reservations)
{
    if (feuilleAffichee || !sejoursaverifier::doitAfficherRappels(m_defaults))
        return false;
    // This refusal stores nothing, so a later call can still open the sheet.
    if (m_condition(reservations).isEmpty())
        return false;
    m_defaults.setDate(sejoursaverifier::kCleAfficheLe, appclock::now());
    return true;
}
