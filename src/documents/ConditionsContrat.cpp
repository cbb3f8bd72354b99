/*
 * Chooses the wording of a contract's conditions and freezes it on the stay, or clears it again.
 * The text falls from the accommodation's own to the user's common default, for the general
 * conditions, and then to the built-in one. contractTerms serves as the frozen mark:
 * figerConditionsContrat refuses a stay where it is filled, and reinitialiserContrat empties it so
 * that the next call can freeze afresh. The stay and its annex file change one after the other,
 * the context's save standing between them.
 */
#include "documents/ConditionsContrat.h"

#include "documents/EtatDescriptifAnnexe.h"
#include "documents/EtatDescriptifFichiers.h"
#include "documents/TextesDocuments.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Espaces.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"

#include <QStringList>

namespace conditionscontrat {

QString conditionsGeneralesIntegrees()
{
    static const QString texte =
        QStringList{
            QStringLiteral("• Les draps et le linge de toilette sont fournis."),
            QStringLiteral("• Le locataire s'engage à respecter les lieux et la tranquillité du voisinage."),
            QStringLiteral("• Les animaux domestiques ne sont pas acceptés."),
            QStringLiteral("• Merci de ne pas fumer à l'intérieur du logement."),
            QStringLiteral("• Le logement doit être rendu propre et en bon état à la fin du séjour."),
            QStringLiteral("• Toute dégradation constatée sera facturée au locataire."),
            QStringLiteral("• La capacité maximale d'accueil doit être respectée."),
        }
            .join(QLatin1Char('\n'));
    return texte;
}

QString annulationIntegree()
{
    return QStringLiteral("Pour toute annulation au moins 14 jours avant votre séjour il vous sera remboursé 70 % "
                          "de votre réservation, entre 14 et 7 jours 50 %, en dessous de 7 jours aucun "
                          "remboursement ne sera effectué.");
}

QString conditionsParDefaut()
{
    const QString communes =
        UserDefaults::standard().string(QStringLiteral("customConditions")).value_or(QString()).trimmed();
    return communes.isEmpty() ? conditionsGeneralesIntegrees() : communes;
}

QString annulationParDefaut(const Settings* gite)
{
    const QString propre = gite ? gite->cancellationPolicy().trimmed() : QString();
    return propre.isEmpty() ? annulationIntegree() : propre;
}

bool conditionsHebergementRenseignees(const Settings* gite)
{
    return gite && !gite->termsAndConditions().trimmed().isEmpty();
}

namespace {

// The line breaks of a text typed on any platform: line feed, vertical tab,
// form feed, carriage return, next line and the Unicode line and paragraph
// separators.
bool estSautDeLigne(QChar c)
{
    // The range 0x0A to 0x0D takes in the four ASCII breaks, from line feed to carriage return.
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

} // namespace

QStringList lignesConditions(const QString& texte)
{
    QStringList lignes;
    const auto ajouter = [&lignes](const QString& morceau) {
        const QString ligne = espaces::sansEspacesAuxBords(morceau);
        if (ligne.isEmpty())
            return;
        // A piece that opens with U+2022 stays as typed, even with no space after the bullet.
        lignes.append(ligne.startsWith(QChar(0x2022)) ? ligne : QStringLiteral("• ") + ligne);
    };
    // For "a\r\nb", the break at 1 gives "a", the one at 2 gives an empty piece that ajouter
    // drops, and debut ends at 3, where "b" starts.
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (estSautDeLigne(texte[i])) {
            ajouter(texte.mid(debut, i - debut));
            debut = i + 1;
        }
    }
    // The last piece has no break after it, so the loop leaves it to this call.
    ajouter(texte.mid(debut));
    return lignes;
}

bool figerConditionsContrat(Reservation& sejour, const Settings* gite)
{
    // Counted as stored: a single space is a frozen contract.
    if (!sejour.contractTerms().isEmpty())
        return false;
    // Neither branch can give an empty text: the first is taken only when the stored text is not
    // blank, and the second ends in the built-in one. The stay therefore counts as frozen from
    // here on.
    sejour.setContractTerms(conditionsHebergementRenseignees(gite) ? gite->termsAndConditions()
                                                                   : conditionsParDefaut());
    sejour.setContractCancellationPolicy(annulationParDefaut(gite));
    sejour.setContractGeneratedAt(appclock::now());
    // A stay without a context has nothing to save: it goes straight on to the annex and the call
    // returns true.
    if (ObjectContext* context = sejour.context(); context && context->hasChanges()) {
        QString erreur;
        if (!context->save(&erreur)) {
            context->rollback();
            console::print(QStringLiteral("Tavronik : impossible de figer les conditions du contrat : ") + erreur);
            return false;
        }
    }
    etatdescriptifannexe::figerDescriptif(sejour, gite);
    return true;
}

bool reinitialiserContrat(Reservation& sejour)
{
    // Unlike freezing, clearing needs a context: without one the stay is left as it was and no
    // alert is shown.
    ObjectContext* context = sejour.context();
    if (!context)
        return false;
    // Taken before the stay changes, so that the file removed at the end is the one that went with
    // the frozen contract.
    const std::optional<QString> annexe = etatdescriptiffichiers::urlFige(sejour);
    // This is the field figerConditionsContrat tests; the two below only follow it.
    sejour.setContractTerms(QString());
    sejour.setContractCancellationPolicy(QString());
    sejour.setContractGeneratedAt(QDateTime());
    QString erreur;
    if (!context->save(&erreur)) {
        context->rollback();
        alerts::inform(textesdocuments::kTitreEnregistrementImpossible, erreur);
        return false;
    }
    // Only now: had the save failed, the stay would still be frozen and its
    // next contract would print without its annex.
    etatdescriptiffichiers::supprimerFichierFige(annexe);
    return true;
}

} // namespace conditionscontrat
