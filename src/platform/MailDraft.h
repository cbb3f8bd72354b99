#pragma once

#include "platform/Alerts.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A new message in the desktop's mail application, opened through xdg-email:
// the owner reviews it and sends it (or not) from there; the application
// itself never sends anything. Every piece of the message is percent-encoded
// into one mailto text handed to xdg-email as a single argument, so that no
// name or note typed by the owner can add a recipient, a header field or an
// option, whatever characters it holds.
//     maildraft::Brouillon b{.destinataire = email, .sujet = …, .corps = …};
//     maildraft::ouvrir(b);
namespace maildraft {

struct Brouillon
{
    // Kept only when it is a single plain address (see adresseSimple); the
    // draft opens without recipient otherwise.
    QString destinataire;
    QString sujet;
    // Lines separated by line feeds; the mail text gets CR LF.
    QString corps;
    // Files attached by the mail applications that honour it (Thunderbird).
    // Each must still exist after ouvrir() has returned.
    QStringList piecesJointes;
    // What to do instead of the alert when xdg-email reports that no mail
    // application is set up (signalerSansMessagerie); empty: the alert.
    std::function<void()> sansMessagerie = {};
    // The copy of the (first) attachment that the owner keeps, in the data
    // folder (an invoice in "Factures PDF"), written there first when needed:
    // its path, or none when it could not be. The attachment itself lives in
    // a private cache emptied after some days.
    std::function<std::optional<QString>()> copieAGarder = {};
};

// The address trimmed of white space when it is one plain address
// (local@domain): no display name, no second address, no space, quote,
// comma, semicolon or angle bracket; the local part made of letters, digits
// and ".!#$&'+-/=^_{|}~" (no leading, trailing or doubled dot, no leading
// hyphen: it could never be read as an option), the domain of dot-separated
// labels of letters, digits and inner hyphens. Letters may be accented. No
// value for anything else.
std::optional<QString> adresseSimple(const QString& texte);

// The text percent-encoded as UTF-8, leaving only the unreserved characters
// A–Z, a–z, 0–9, "-", ".", "_" and "~" as they are: "&", "=", "?", "#", "+",
// "%", spaces and line breaks are all encoded.
QString encoder(const QString& texte);

// "mailto:" + the plain address (its local part encoded, "@" kept) +
// "?subject=" + the encoded subject + "&body=" + the encoded body, with CR LF
// line breaks in the body.
QString texteMailto(const Brouillon& brouillon);

// The file name to give a copy made to be attached: the name with every
// quote (' " `), comma and control character turned into "-". xdg-email
// hands each attachment on between single quotes and splits a list of them
// at commas, so that such a name would reach the mail program torn apart.
QString nomPieceJointe(const QString& nom);

// The arguments of xdg-email: one "--attach" per file, then the mailto text.
QStringList argumentsXdgEmail(const Brouillon& brouillon);

// The environment of xdg-email: the given one with a UTF-8 character type
// (LANG=C.UTF-8 when it has none; LC_ALL and LC_CTYPE replaced when they name
// another encoding), which xdg-email needs to carry non-ASCII text.
QProcessEnvironment environnementXdgEmail(const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment());

// A copieAGarder that writes `octets` atomically into `dossier` (made when
// missing) under `nom`, replacing a file of that name.
std::function<std::optional<QString>()> copieDans(const QString& dossier, const QString& nom, const QByteArray& octets);

// Opens the draft through the launcher in place: by default xdg-email with
// those arguments, without a shell, left running on its own (the mail
// application may stay open long after). False when it could not be started
// (xdg-utils missing). When xdg-email then reports that no mail application
// is set up, the owner is told (signalerSansMessagerie).
bool ouvrir(const Brouillon& brouillon);

// The alert of a draft that no mail application could take: what to set up,
// the address to write to, and where the attachment is: the owner's copy
// shown in the file manager (`copieMontree`), else the attachment's own path.
AlertRequest alerteSansMessagerie(const Brouillon& brouillon, const std::optional<QString>& copieMontree = {});
// Shows the owner's copy of the attachment (copieAGarder) in the file
// manager when there is one, then that alert.
void signalerSansMessagerie(const Brouillon& brouillon);

// Replaces the launcher (tests); an empty one restores xdg-email.
using Lanceur = std::function<bool(const Brouillon& brouillon)>;
void definirLanceur(Lanceur lanceur);

} // namespace maildraft
