/*
 * Builds the French wording of the tourist-tax report, each function working from its arguments
 * alone and keeping no state. The functions that read a line's reservation accept a null pointer
 * and put a substitute in its place. Amounts arrive already formatted.
 */
#include "reports/TextesTaxeSejour.h"

#include "model/Reservation.h"
#include "reports/TaxeSejourLibelles.h"

namespace textestaxesejour {

QString titreResume(const QString& nomTaxe, std::optional<int> annee)
{
    if (annee)
        return nomTaxe + QStringLiteral(" collectée en ") + QString::number(*annee) + QStringLiteral(" :");
    return nomTaxe + QStringLiteral(" collectée, toutes années :");
}

QString comptesResume(int sejoursDistincts, qint64 nuiteesAdultes)
{
    // The plural starts at 2, as French wants: 0 and 1 give "séjour".
    return QStringLiteral("· ") + QString::number(sejoursDistincts) + QStringLiteral(" séjour") +
           (sejoursDistincts >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" · ") +
           QString::number(nuiteesAdultes) + QStringLiteral(" nuitées adultes");
}

QString explication(const QString& beneficiaire)
{
    // The beneficiary follows "à reverser " directly, so the caller's text must bring its own
    // preposition, as in "à la commune".
    return QStringLiteral("Taxe que vous avez collectée, à reverser ") + beneficiaire +
           QStringLiteral(", répartie par mois selon les nuits du séjour : "
                          "un séjour du 30 au 2 compte une nuit sur chaque mois. "
                          "Les réservations en attente ou annulées ne comptent pas. "
                          "Celles dont la plateforme collecte la taxe sont listées pour mémoire, sans montant. "
                          "Le « prix des nuitées » (hors ménage et hors taxes) sert de base aux taxes en "
                          "pourcentage. Cliquez sur un mois pour voir son détail, et « Exporter ce mois » pour "
                          "le fichier à joindre à votre déclaration.");
}

QString compte(const taxesejourlignes::SommesTaxe& sommes, qint64 valeur)
{
    // The dash depends on the stays, not on the value: a row with stays and a value of 0 shows
    // "0".
    return sommes.séjours == 0 ? QStringLiteral("—") : QString::number(valeur);
}

QString montant(const taxesejourlignes::SommesTaxe& sommes, double valeur, const QString& texteMontant)
{
    // valeur only decides on the dash; the text shown is the caller's, unchanged.
    return sommes.séjours == 0 || valeur == 0 ? QStringLiteral("—") : texteMontant;
}

QString nuits(const taxesejourlignes::LigneTaxeSéjour& ligne)
{
    // A stay from 30 April to 2 May has one night in each month, so both lines read "1/2".
    if (ligne.nuits == ligne.nuitsSéjour)
        return QString::number(ligne.nuits);
    return QString::number(ligne.nuits) + QLatin1Char('/') + QString::number(ligne.nuitsSéjour);
}

QString bulleNuits(const taxesejourlignes::LigneTaxeSéjour& ligne)
{
    return QString::number(ligne.nuits) + QStringLiteral(" nuits ce mois-ci sur ") +
           QString::number(ligne.nuitsSéjour) + QStringLiteral(" pour le séjour");
}

QString sejour(const taxesejourlignes::LigneTaxeSéjour& ligne)
{
    const Reservation* r = ligne.reservation;
    // Without a reservation an invalid QDateTime is passed, and dateCSV settles what each side of
    // the arrow shows.
    return taxesejourlibelles::dateCSV(r ? r->startDate() : QDateTime()) + QStringLiteral(" → ") +
           taxesejourlibelles::dateCSV(r ? r->endDate() : QDateTime());
}

QString voyageur(const taxesejourlignes::LigneTaxeSéjour& ligne)
{
    // A missing reservation and an empty name end in the same dash.
    const QString nom = ligne.reservation ? ligne.reservation->guestName() : QString();
    return nom.isEmpty() ? QStringLiteral("—") : nom;
}

QString bullePlateforme(const taxesejourlignes::LigneTaxeSéjour& ligne)
{
    const QString source = ligne.reservation ? ligne.reservation->source() : QString();
    return QStringLiteral("Taxe collectée et reversée par ") +
           (source.isEmpty() ? QStringLiteral("la plateforme") : source);
}

} // namespace textestaxesejour
