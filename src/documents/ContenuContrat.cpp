/*
 * Builds the rental contract as a flat list of typed blocks that carry text and spacing but no
 * position. blocs computes the figures once, then appends the sections in reading order, using the
 * small makers above it for headings, rows and paragraphs. A missing accommodation or client does
 * not stop it: each such value is replaced by a dash, a generic name or a default number, or its
 * row is left out. The wording of the conditions, the tenant's name and the number of nights come
 * from textescontrat.
 */
#include "documents/ContenuContrat.h"

#include "documents/ChiffresContrat.h"
#include "documents/TextesContrat.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/Espaces.h"
#include "rules/DatesFrancaises.h"
#include "rules/TexteMontant.h"

namespace contenucontrat {
namespace {

const QString kTiret = QStringLiteral("—");

using Genre = Bloc::Genre;

// 17 is the usual room under a heading; the general conditions ask for 19.
Bloc entete(const QString& texte, double ecart = 17)
{
    return {Genre::entete, texte, QString(), ecart, 1};
}

Bloc rangee(const QString& libelle, const QString& valeur)
{
    return {Genre::rangee, libelle, valeur, 0, 1};
}

Bloc paragraphe(const QString& texte, double ecart, double interligne = 1)
{
    return {Genre::paragraphe, QString(), texte, ecart, interligne};
}

// Tests for null, not for emptiness: a text that is empty but not null is printed as it stands,
// without the dash.
QString ouTiret(const QString& texte)
{
    return texte.isNull() ? kTiret : texte;
}

QString dateOuTiret(const QDateTime& date)
{
    return date.isValid() ? datesfrancaises::longue(date) : kTiret;
}

// When the platform collects the tax, the row names who pays it over and shows no amount; a blank
// source becomes "la plateforme". Otherwise it gives the amount and the beneficiary taken from the
// tax settings.
QString taxeSejour(const Reservation& sejour, const ChiffresContrat& c)
{
    if (sejour.taxeCollecteePlateforme()) {
        const QString source = espaces::sansEspacesAuxBords(sejour.source());
        return QStringLiteral("collectée et reversée par ") +
               (source.isEmpty() ? QStringLiteral("la plateforme") : source);
    }
    return c.argent(c.taxeSejour) + QStringLiteral(" (reversée à ") + c.reglages.bénéficiaireTaxeSéjour +
           QLatin1Char(')');
}

// Two adults and one minor give "2 adulte(s) et 1 mineur(s)"; without minors the second half is
// dropped.
QString occupants(const Reservation& sejour)
{
    QString texte = QString::number(sejour.nbAdultes()) + QStringLiteral(" adulte(s)");
    if (sejour.nbMineurs() > 0)
        texte += QStringLiteral(" et ") + QString::number(sejour.nbMineurs()) + QStringLiteral(" mineur(s)");
    return texte;
}

} // namespace

QList<Bloc> blocs(const Reservation& sejour, const Settings* gite, bool avecAnnexe)
{
    // Computed once, so that every amount below shares the same settings and currency.
    const ChiffresContrat c = ChiffresContrat::calculer(sejour, gite);
    QList<Bloc> b;

    b.append(entete(QStringLiteral("ENTRE LES SOUSSIGNÉS")));
    b.append(rangee(QStringLiteral("Le Bailleur :"),
                    gite && !gite->ownerName().isNull() ? gite->ownerName() : QStringLiteral("Propriétaire")));
    QString adresseBailleur = kTiret;
    // The owner's address comes first, then the accommodation's, then the dash.
    if (gite)
        adresseBailleur = gite->ownerAddress().isNull() ? ouTiret(gite->address()) : gite->ownerAddress();
    b.append(rangee(QStringLiteral("Adresse :"), adresseBailleur));
    // Optional rows such as this one are tested after trimming, so a value made only of spaces
    // prints no row. The label depends on the country of the tax settings.
    if (const QString siret = gite ? gite->ownerSiret().trimmed() : QString(); !siret.isEmpty())
        b.append(rangee(c.reglages.pays.libelleIdentifiantEntreprise() + QStringLiteral(" :"), siret));
    b.append({Genre::et, QString(), QStringLiteral("ET"), 0, 1});
    b.append(rangee(QStringLiteral("Le Locataire :"), textescontrat::nomLocataire(sejour)));
    const Client* client = sejour.client();
    b.append(rangee(QStringLiteral("Adresse :"), client ? ouTiret(client->address()) : kTiret));

    b.append(entete(QStringLiteral("DÉSIGNATION DU BIEN")));
    b.append(rangee(QStringLiteral("Bien loué :"),
                    gite && !gite->giteName().isNull() ? gite->giteName() : QStringLiteral("Le Logement")));
    b.append(rangee(QStringLiteral("Adresse :"), gite ? ouTiret(gite->address()) : kTiret));
    // Without an accommodation the row stays and shows a capacity of 0.
    b.append(rangee(QStringLiteral("Capacité :"),
                    QString::number(gite ? gite->maxCapacity() : 0) + QStringLiteral(" personne(s) maximum")));
    // A stay with no occupant entered gets no row, rather than "0 adulte(s)".
    if (sejour.nbAdultes() + sejour.nbMineurs() != 0)
        b.append(rangee(QStringLiteral("Occupants :"), occupants(sejour)));
    if (const QString numero = gite ? gite->registrationNumber().trimmed() : QString(); !numero.isEmpty())
        b.append(rangee(QStringLiteral("N° d'enregistrement :"), numero));
    if (const QString classement = gite ? gite->classement().trimmed() : QString(); !classement.isEmpty())
        b.append(rangee(QStringLiteral("Classement :"), classement));
    if (avecAnnexe)
        b.append(rangee(QStringLiteral("État descriptif :"),
                        QStringLiteral("annexé au présent contrat, dont il fait partie intégrante")));

    b.append(entete(QStringLiteral("DURÉE DE LA LOCATION")));
    b.append(rangee(QStringLiteral("Arrivée :"), dateOuTiret(sejour.startDate())));
    b.append(rangee(QStringLiteral("Départ :"), dateOuTiret(sejour.endDate())));
    b.append(rangee(QStringLiteral("Durée :"),
                    QString::number(textescontrat::nombreNuitsContrat(sejour)) + QStringLiteral(" nuit(s)")));

    b.append(entete(QStringLiteral("CONDITIONS FINANCIÈRES")));
    b.append(rangee(QStringLiteral("Montant de la location :"), c.argent(c.loyer)));
    // The fee is already out of the rent, hence its own row; the same holds for the Québec taxes
    // below.
    if (c.menage > 0)
        b.append(rangee(QStringLiteral("Forfait ménage :"), c.argent(c.menage)));
    b.append(rangee(c.reglages.pays.nomTaxeSejour() + QStringLiteral(" :"), taxeSejour(sejour, c)));
    if (c.taxesQuebec > 0) {
        // The rates in these two labels are written here, while the amounts come from
        // ChiffresContrat: a change of rate has to reach both.
        b.append(rangee(QStringLiteral("TPS (") + textemontant::formaterMontant(5) + QStringLiteral(" %) :"),
                        c.argent(c.tps)));
        b.append(rangee(QStringLiteral("TVQ (") + textemontant::formaterMontant(9.975) + QStringLiteral(" %) :"),
                        c.argent(c.tvq)));
    }
    b.append(rangee(QStringLiteral("Total général :"), c.argent(c.total)));
    // Placed after the total because the deposit is not part of it, as the paragraph tells the
    // tenant. A payment mode, when there is one, follows the amount after a dash.
    if (c.depot > 0) {
        QString depot = c.argent(c.depot);
        if (const QString mode = sejour.depositMode().trimmed(); !mode.isEmpty())
            depot += QStringLiteral(" — ") + mode;
        b.append(rangee(QStringLiteral("Dépôt de garantie :"), depot));
        // 15 days stand in only when there is no accommodation; otherwise its own number is
        // printed, whatever it is.
        const int jours = gite ? gite->depositReturnDays() : 15;
        b.append(paragraphe(QStringLiteral("Le dépôt de garantie n'est pas inclus dans le total ci-dessus. Il sera "
                                           "restitué au locataire dans un délai de ") +
                                QString::number(jours) +
                                QStringLiteral(" jour(s) suivant son départ, déduction faite, le cas échéant, du "
                                               "coût des dégradations constatées et des charges restant dues."),
                            6));
    }

    b.append(entete(QStringLiteral("CONDITIONS D'ANNULATION")));
    b.append(paragraphe(textescontrat::annulationContrat(sejour, gite), 6));

    b.append(entete(QStringLiteral("CONDITIONS GÉNÉRALES"), 19));
    // One block per condition, set slightly tighter than the other paragraphs (0.92) and with 2.5
    // points between them.
    for (const QString& ligne : textescontrat::conditionsContrat(sejour, gite))
        b.append(paragraphe(ligne, 2.5, 0.92));
    b.append({Genre::espace, QString(), QString(), 16, 1});

    // The place of signature is drawn from the accommodation's address, not from the owner's.
    const QString ville = textescontrat::villeSignature(gite ? ouTiret(gite->address()) : kTiret);
    // The date is read while building, so lists built for the same stay on different days do not
    // compare equal.
    b.append({Genre::signature, QString(),
              QStringLiteral("Fait à ") + ville + QStringLiteral(", le ") + datesfrancaises::numerique(appclock::now()),
              0, 1});
    return b;
}

} // namespace contenucontrat
