#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A new message in the desktop's mail application, through xdg-email: the
// owner reviews and sends it from there. The program is started directly,
// never through a shell, and the subject, body, attachment and address are
// each their own argument, so that nothing typed by the owner can add an
// option, a recipient or a command.
namespace brouillonmail {

struct Brouillon
{
    // Used only when it is one plain address (adresseSimple); else the draft
    // opens without recipient.
    QString destinataire;
    QString sujet;
    QString corps;
    // Each must still exist once ouvrir() has returned: the mail application
    // reads it later.
    QStringList piecesJointes;
};

// The address trimmed of white space when it is one plain address
// local@domain: the local part of letters, digits and
// "!#$%&'*+=?^_`{|}~.-", not beginning with "-" or a dot, without two dots in
// a row nor a final dot; the domain of dot-separated labels of letters, digits
// and inner hyphens. Letters may be accented. None for anything else (a
// display name, two addresses, spaces, quotes, brackets, "mailto:"…).
std::optional<QString> adresseSimple(const QString& texte);

// The arguments of xdg-email: "--subject" and the subject, "--body" and the
// body (each only when not empty: xdg-email refuses an empty one), one
// "--attach" and its file per attachment, then the plain address when there
// is one.
QStringList argumentsXdgEmail(const Brouillon& brouillon);

// The environment of xdg-email: the given one with a UTF-8 character type
// (LC_ALL, LC_CTYPE and LANG as C.UTF-8 when they name another encoding or
// none), without which xdg-email cuts texts at their first accented letter.
QProcessEnvironment environnementXdgEmail(const QProcessEnvironment& base);

// Opens the draft through the launcher in place: by default xdg-email
// started detached (the mail application may stay open long after). False
// when it could not be started.
bool ouvrir(const Brouillon& brouillon);

// Replaces the launcher (tests); an empty one restores xdg-email.
using Lanceur = std::function<bool(const Brouillon& brouillon)>;
void definirLanceur(Lanceur lanceur);

} // namespace brouillonmail
