/*
 * Turns values of the dashboard into the strings, row backgrounds and bar widths it shows, through
 * free functions that keep no state.
 */
#include "reports/dashboard/LignesTableauDeBord.h"

#include "model/Reservation.h"
#include "reports/dashboard/InstantaneTableauDeBord.h"
#include "rules/DatesFrancaises.h"
#include "rules/TexteMontant.h"

namespace lignestableaudebord {

QString texteOuTiret(const QString& texte)
{
    return texte.isEmpty() ? QStringLiteral("—") : texte;
}

QString dateCourte(const QDateTime& date)
{
    return date.isValid() ? datesfrancaises::jourMois(date) : QStringLiteral("—");
}

FondLigne fondLigne(int index, bool survole)
{
    if (survole)
        return FondLigne::survol;
    return index % 2 == 1 ? FondLigne::teinte : FondLigne::blanc;
}

bool separateurSousLigneNonReglee(int index, int total)
{
    // With 3 rows, indexes 0 and 1 get a divider and index 2 does not; a single row gets none.
    return index < total - 1;
}

bool afficherBadgeAcompte(const Reservation& r)
{
    return r.montantAcompte() > 0 && r.dateAcompte().isValid();
}

QString texteBadgeAcompte(const Reservation& r, const QString& devise, bool survole)
{
    if (!survole)
        return QStringLiteral("Acompte perçu");
    return QStringLiteral("Acompte perçu : ") + textemontant::formaterMontantDevise(devise, 2, r.montantAcompte()) +
           QStringLiteral(" · total ") + textemontant::formaterMontantDevise(devise, 2, r.totalPrice());
}

QString montantDu(const SejourTableauDeBord& s)
{
    return textemontant::formaterMontantDevise(s.devise, 2, s.reste);
}

QString texteTotal(int nombre)
{
    return QString::number(nombre) + QStringLiteral(" total");
}

QString texteBoutonRappels(int nombre)
{
    return QStringLiteral("Règlements à vérifier (") + QString::number(nombre) + QLatin1Char(')');
}

double largeurBarre(double largeurPiste, int count, int n)
{
    // The multiplication comes first and is done in double, so no share is lost to integer
    // division: 3 of 12 in a track of 200 gives 50. Nothing caps the result, so it stays within
    // the track only while count is at most n.
    return largeurPiste * count / (n == 0 ? 1 : n);
}

} // namespace lignestableaudebord
