#pragma once

#include <QDateTime>
#include <QString>

class Reservation;
struct SejourTableauDeBord;

// The texts and looks of the dashboard's rows and cards, without widgets.
namespace lignestableaudebord {

// The text, or "—" when it is absent or empty.
QString texteOuTiret(const QString& texte);
// "15 janv.", or "—" without a date.
QString dateCourte(const QDateTime& date);

enum class FondLigne
{
    blanc,  // even rows
    teinte, // odd rows: the control background at 35 %
    survol, // under the pointer, whatever the position
};
FondLigne fondLigne(int index, bool survole);

// The last row of the unpaid stays has no divider under it; every row of
// the arrivals has one.
bool separateurSousLigneNonReglee(int index, int total);

// A deposit above 0 that was received (it has a date).
bool afficherBadgeAcompte(const Reservation& r);
// "Acompte perçu"; under the pointer the deposit and the total in the stay's
// currency: "Acompte perçu : 300,00 € · total 900,00 €".
QString texteBadgeAcompte(const Reservation& r, const QString& devise, bool survole);

// What the guest still owes, in the stay's currency, 2 decimals.
QString montantDu(const SejourTableauDeBord& s);

// "12 total".
QString texteTotal(int nombre);
// "Règlements à vérifier (3)".
QString texteBoutonRappels(int nombre);

// The width of a source's bar in a track that wide: count ÷ n of it (n
// read as 1 when 0).
double largeurBarre(double largeurPiste, int count, int n);

} // namespace lignestableaudebord
