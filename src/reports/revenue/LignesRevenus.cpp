/*
 * Turns one stay or one payment into the finished texts and colours of its row. The arrival,
 * currency and amounts come from the snapshot, while the guest name, the departure and a stay's
 * payment date are read from the record at each call, so the records pointed to must still exist
 * then.
 */
#include "reports/revenue/LignesRevenus.h"

#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "reports/revenue/InstantaneRevenus.h"
#include "rules/DatesFrancaises.h"
#include "rules/TexteMontant.h"
#include "ui/Colors.h"

namespace lignesrevenus {
namespace {

const QString kTiret = QStringLiteral("—");

// Null and empty texts both give the dash.
QString ouTiret(const QString& texte)
{
    return texte.isEmpty() ? kTiret : texte;
}

} // namespace

QString dateCourteRevenus(const QDateTime& instant)
{
    return datesfrancaises::moyenne(instant);
}

LigneSejour ligneSejour(const SejourRevenu& s)
{
    const Reservation& r = *s.reservation;
    LigneSejour l;
    l.hebergement = s.gite ? s.gite->nomAffiche() : kTiret;
    l.fondHebergement =
        s.gite ? colors::toQColor(s.gite->couleurGite(), 0.18) : colors::systeme(CouleurSysteme::orange, 0.18);
    l.voyageur = ouTiret(r.guestName());
    const QDateTime depart = r.endDate();
    // A range needs both ends: a stay with an arrival but no valid departure falls through to its
    // payment date, and without that to the text asking for new dates.
    if (s.arrivee.isValid() && depart.isValid()) {
        l.dates = dateCourteRevenus(s.arrivee) + QStringLiteral(" → ") + dateCourteRevenus(depart);
    } else if (const QDateTime reglement = r.dateReglement(); reglement.isValid()) {
        l.dates = QStringLiteral("Payé le ") + dateCourteRevenus(reglement);
    } else {
        l.dates = QStringLiteral("(dates à redéfinir)");
        l.datesARedefinir = true;
    }
    l.source = s.source.isNull() ? kTiret : s.source;
    l.fondSource = colors::toQColor(sourcesreservation::couleurSource(s.source), 0.18);
    l.montant = textemontant::formaterMontantDevise(s.devise, 2, s.net);
    return l;
}

// The amount is written in devise as it stands, with no conversion and no look at the stay's own
// currency: the caller must pass the one the payment was made in.
LigneVersement ligneVersement(const Encaissement& e, const QString& devise)
{
    const SejourRevenu& s = *e.sejour;
    LigneVersement l;
    l.date = dateCourteRevenus(e.date);
    l.voyageur = ouTiret(s.reservation->guestName());
    l.hebergement = s.gite ? s.gite->nomAffiche() : kTiret;
    l.type = e.type;
    // The colour hangs on the exact text of the type: a deposit worded otherwise where payments
    // are built would turn green here.
    l.fondType =
        colors::systeme(e.type == QStringLiteral("Acompte") ? CouleurSysteme::bleu : CouleurSysteme::vert, 0.14);
    l.montant = textemontant::formaterMontantDevise(devise, 2, e.montant);
    return l;
}

} // namespace lignesrevenus
