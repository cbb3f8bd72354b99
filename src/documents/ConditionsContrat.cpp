#include "documents/ConditionsContrat.h"

#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QStringList>

namespace conditions {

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

} // namespace conditions
