#pragma once

#include <QString>
#include <QStringList>

class Settings;

// The classement of an accommodation as its card offers it.
namespace classement {

// "Non classé", "1 étoile" … "5 étoiles", "En cours de classement";
// "Non classé" stands for an absent classement.
const QStringList& optionsClassement();

// The option shown: the stored classement trimmed when it is one of the
// options, else "Non classé".
QString classementAffiche(const Settings& gite);

// Stores the chosen option ("Non classé" as an absent value).
void choisirClassement(Settings& gite, const QString& option);

} // namespace classement
