/*
 * Translates between the stored classement and the menu's option texts, handing the same list to
 * the reading and the writing side so that both agree on the texts.
 */
#include "accommodations/cards/Classement.h"

#include "accommodations/cards/ListeOptions.h"
#include "model/Settings.h"

namespace classement {

const QStringList& optionsClassement()
{
    // Built at the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QStringList options{QStringLiteral("Non classé"),
                                     QStringLiteral("1 étoile"),
                                     QStringLiteral("2 étoiles"),
                                     QStringLiteral("3 étoiles"),
                                     QStringLiteral("4 étoiles"),
                                     QStringLiteral("5 étoiles"),
                                     QStringLiteral("En cours de classement")};
    return options;
}

QString classementAffiche(const Settings& gite)
{
    return listeoptions::optionAffichee(gite.classement(), optionsClassement());
}

void choisirClassement(Settings& gite, const QString& option)
{
    gite.setClassement(listeoptions::valeurAStocker(option, optionsClassement()));
}

} // namespace classement
