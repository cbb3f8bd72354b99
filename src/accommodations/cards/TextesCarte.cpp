#include "accommodations/cards/TextesCarte.h"

#include "model/Settings.h"

namespace textescarte {

QString symboleMonnaie(PaysHébergement pays)
{
    switch (pays) {
    case PaysHébergement::suisse:
        return QStringLiteral("CHF");
    case PaysHébergement::quebec:
        return QStringLiteral("$");
    case PaysHébergement::france:
    case PaysHébergement::belgique:
    case PaysHébergement::luxembourg:
        break;
    }
    return QStringLiteral("€");
}

QString libelleIdentifiantEntreprise(PaysHébergement pays)
{
    switch (pays) {
    case PaysHébergement::france:
        return QStringLiteral("SIRET");
    case PaysHébergement::belgique:
        return QStringLiteral("N° d'entreprise");
    case PaysHébergement::suisse:
        return QStringLiteral("N° IDE");
    case PaysHébergement::luxembourg:
        return QStringLiteral("N° RCS");
    case PaysHébergement::quebec:
        break;
    }
    return QStringLiteral("NEQ");
}

QString titreCarte(const QString& fixe, const Settings& gite)
{
    const QString nom = gite.giteName();
    return fixe + (nom.isNull() ? QStringLiteral("Hébergement") : nom);
}

} // namespace textescarte
