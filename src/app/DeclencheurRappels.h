#pragma once

#include <QList>

#include <functional>

class Reservation;
class UserDefaults;

// When the main window opens the payment-reminders sheet by itself: when its
// content is first shown and at each return of the application to the front,
// at most once a calendar day, and only when some stay needs its payment
// checked. It is the only writer of "rappels_reglement_affiche_le".
class DeclencheurRappels
{
public:
    // Which stays need their payment checked (sejoursaverifier::sejoursAVerifier).
    using Condition = std::function<QList<Reservation*>(const QList<Reservation*>&)>;

    explicit DeclencheurRappels(UserDefaults& defaults, Condition condition = {});

    void setCondition(Condition condition) { m_condition = std::move(condition); }

    // True when the sheet must open now; the day has then been recorded, so
    // closing the sheet without acting does not bring it back that day.
    // reservations: every stay, whatever accommodation is selected.
    bool verifier(bool feuilleAffichee, const QList<Reservation*>& reservations);

private:
    UserDefaults& m_defaults;
    Condition m_condition;
};
