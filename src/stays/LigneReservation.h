#pragma once

#include "model/Palette.h"

#include <QDateTime>
#include <QString>

class Reservation;
class Settings;

// What one row of the reservations page shows, derived from the stored stay
// each time the row is drawn: the status colour, the accommodation pill, the
// dates, the badges and the amount. Widget-free; the delegate paints it.
namespace lignereservation {

// A colour and its opacity.
struct Teinte
{
    Rgb couleur;
    double opacite = 1.0;

    friend bool operator==(const Teinte&, const Teinte&) = default;
};

// The platform's standard colours of the light appearance.
Rgb vert();
Rgb bleu();
Rgb rouge();
Rgb orange();
Rgb violet();
Rgb gris();

// The status bar's and the status badge's colour, the status compared
// exactly: "Confirmée" green, "Terminée" blue, "Annulée" red, "En attente"
// orange, each at 18 %; anything else grey at 15 %.
Teinte couleurStatut(const QString& status);

// The accommodation pill: the stored name as it is (an empty name gives an
// empty pill), "Hébergement" without record or name.
QString textePilule(const Settings* gite);
// The accommodation's colour, orange without record (the pill lies on it at 18 %).
Rgb couleurPilule(const Settings* gite);

// guestName, "—" when absent.
QString nomVoyageur(const Reservation& reservation);

// "dd/MM/yy" in the local time zone.
QString dateCourte(const QDateTime& date);

enum class StyleDates
{
    dates,      // 12 points, primary
    aRedefinir, // 12 points, italic, orange
    sansDates   // the default font, secondary
};
struct TexteDates
{
    QString texte;
    StyleDates style = StyleDates::sansDates;
};
// Both dates: "14/07/26 → 21/07/26"; else "(dates à redéfinir)" for a status
// exactly "Annulée"; else "—".
TexteDates texteDates(const Reservation& reservation);

// A badge: its text (none when empty) and its background.
struct Pastille
{
    QString texte;
    Teinte fond;
};
// The payment badge, first rule that holds: "Offert" (purple 22 %), "Payé"
// (green 40 %), "Acompte OK" (orange 30 %, the deposit is received), "Non
// payé" (red 40 %).
Pastille pastillePaiement(const Reservation& reservation);
// The source badge: the source's colour at 18 %; no text without source.
Pastille pastilleSource(const Reservation& reservation);
// The status badge: the status colour; no text without status.
Pastille pastilleStatut(const Reservation& reservation);

// The stay's total price as a money text with 2 decimals, in the currency of
// the country of the stay's own giteID.
QString texteMontant(const Reservation& reservation);

} // namespace lignereservation
