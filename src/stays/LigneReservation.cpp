/*
 * Turns a stored stay and its accommodation record into the texts and colours that a row displays.
 * The functions read the objects they are given and return plain values; this code keeps nothing
 * between calls, so they can be called in any order. The badges pair a text with a Teinte built
 * from the colour helpers, and texteDates formats both ends of the stay through dateCourte.
 */
#include "stays/LigneReservation.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "rules/CachePays.h"
#include "rules/DatesFrancaises.h"
#include "rules/RegleSejour.h"
#include "rules/TexteMontant.h"

namespace lignereservation {

Rgb vert()
{
    return Palette::systeme(CouleurSysteme::vert);
}

Rgb bleu()
{
    return Palette::systeme(CouleurSysteme::bleu);
}

Rgb rouge()
{
    return Palette::systeme(CouleurSysteme::rouge);
}

Rgb orange()
{
    return Palette::systeme(CouleurSysteme::orange);
}

Rgb violet()
{
    return Palette::systeme(CouleurSysteme::violet);
}

Rgb gris()
{
    return Palette::systeme(CouleurSysteme::gris);
}

Teinte couleurStatut(const QString& status)
{
    if (status == QStringLiteral("Confirmée"))
        return {vert(), 0.18};
    if (status == QStringLiteral("Terminée"))
        return {bleu(), 0.18};
    if (status == QStringLiteral("Annulée"))
        return {rouge(), 0.18};
    if (status == QStringLiteral("En attente"))
        return {orange(), 0.18};
    return {gris(), 0.15};
}

QString textePilule(const Settings* gite)
{
    // The pointer is tested first, so the name is read only when there is a record; isNull rather
    // than isEmpty is what lets an empty stored name through.
    if (!gite || gite->giteName().isNull())
        return QStringLiteral("Hébergement");
    return gite->giteName();
}

Rgb couleurPilule(const Settings* gite)
{
    return gite ? gite->couleurGite() : orange();
}

QString nomVoyageur(const Reservation& reservation)
{
    const QString nom = reservation.guestName();
    return nom.isNull() ? QStringLiteral("—") : nom;
}

QString dateCourte(const QDateTime& date)
{
    return datesfrancaises::numeriqueCourte(date);
}

TexteDates texteDates(const Reservation& reservation)
{
    const QDateTime debut = reservation.startDate();
    const QDateTime fin = reservation.endDate();
    if (debut.isValid() && fin.isValid())
        return {dateCourte(debut) + QStringLiteral(" → ") + dateCourte(fin), StyleDates::dates};
    // Reached as soon as one end is missing or invalid: a stay with an arrival but no departure
    // shows neither date.
    if (reservation.status() == QStringLiteral("Annulée"))
        return {QStringLiteral("(dates à redéfinir)"), StyleDates::aRedefinir};
    return {QStringLiteral("—"), StyleDates::sansDates};
}

Pastille pastillePaiement(const Reservation& reservation)
{
    // The order decides when several rules hold: a stay that is paid and also has a dated deposit
    // shows "Payé", since the deposit is looked at only after the first two tests fail.
    if (reglesejour::estOffert(reservation))
        return {QStringLiteral("Offert"), {violet(), 0.22}};
    if (reservation.isPaid())
        return {QStringLiteral("Payé"), {vert(), 0.40}};
    // An amount without a valid date, or a date with an amount of 0, is not enough and falls
    // through to "Non payé".
    if (reservation.montantAcompte() > 0 && reservation.dateAcompte().isValid())
        return {QStringLiteral("Acompte OK"), {orange(), 0.30}};
    return {QStringLiteral("Non payé"), {rouge(), 0.40}};
}

Pastille pastilleSource(const Reservation& reservation)
{
    const QString source = reservation.source();
    if (source.isEmpty())
        return {};
    return {source, {sourcesreservation::couleurSource(source), 0.18}};
}

Pastille pastilleStatut(const Reservation& reservation)
{
    const QString status = reservation.status();
    return {status, couleurStatut(status)};
}

QString texteMontant(const Reservation& reservation)
{
    return textemontant::formaterMontantDevise(cachepays::paysDuGite(reservation.giteID()).devise(), 2,
                                               reservation.totalPrice());
}

} // namespace lignereservation
