#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

struct Encaissement;
struct SejourRevenu;

// What the rows of the revenue page write, without widgets: one stay of the
// detail (mode by stay) and one payment (mode by payment).
namespace lignesrevenus {

// The short date of the revenue page, its PDF and its CSV files, "d MMM yyyy"
// in French: "3 mai 2025".
QString dateCourteRevenus(const QDateTime& instant);

struct LigneSejour
{
    QString hebergement; // the accommodation badge: its name, "—" without a record
    QColor fondHebergement;
    QString voyageur; // "—" without a name
    QString dates;    // "3 mai 2025 → 6 mai 2025", "Payé le 2 mai 2025", "(dates à redéfinir)"
    bool datesARedefinir = false;
    QString source; // "—" without one
    QColor fondSource;
    QString montant; // the net amount in the stay's currency, 2 decimals
};
LigneSejour ligneSejour(const SejourRevenu& sejour);

struct LigneVersement
{
    QString date;
    QString voyageur;    // "—" without a name
    QString hebergement; // "—" without a record
    QString type;        // "Acompte", "Solde" or "Règlement"
    QColor fondType;     // blue for a deposit, green otherwise, at 14 %
    QString montant;     // in the active currency, 2 decimals
};
LigneVersement ligneVersement(const Encaissement& encaissement, const QString& devise);

} // namespace lignesrevenus
