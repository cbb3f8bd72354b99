/*
 * Turns errno values, file device errors, D-Bus error texts and SQLite codes into French sentences
 * for the owner. The errno table is the common base: the other translators borrow its sentences so
 * that one cause reads the same wherever it came from. What no table recognises ends in a generic
 * sentence that quotes the system's own text. The file and SQL entry points read state left by the
 * last failure, so they must be called before another operation changes it.
 */
#include "platform/ErreurSysteme.h"

#include <QFileDevice>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

#include <cerrno>

#include <sqlite3.h>

namespace erreursysteme {

// The empty result is a signal the other functions test before trying a less precise source, so a
// new default sentence here would cut off their fallbacks.
QString cause(int codeErreur)
{
    switch (codeErreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Le disque est plein.");
    case EACCES:
    case EPERM:
        return QStringLiteral("L'accès à ce fichier ou à ce dossier est refusé.");
    case EROFS:
        return QStringLiteral("Le disque ou le dossier est en lecture seule.");
    case ENOENT:
        return QStringLiteral("Le fichier ou le dossier est introuvable.");
    case ENOTDIR:
        return QStringLiteral("Un élément du chemin n'est pas un dossier.");
    case EISDIR:
        return QStringLiteral("Un dossier porte déjà ce nom.");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("Un fichier porte déjà ce nom.");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom du fichier est trop long.");
    case EFBIG:
        return QStringLiteral("Le fichier dépasse la taille permise sur ce disque.");
    case EIO:
        return QStringLiteral("Le disque a signalé une erreur de lecture ou d'écriture.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Le fichier est utilisé par un autre programme.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers sont ouverts en ce moment.");
    case ENOMEM:
        return QStringLiteral("La mémoire disponible est insuffisante.");
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
        return QStringLiteral("Le disque ou le partage réseau n'est plus disponible.");
    case ELOOP:
        return QStringLiteral("Le chemin contient trop de liens symboliques.");
    default:
        return {};
    }
}

QString texte(int codeErreur, const QString& texteSysteme)
{
    const QString connue = cause(codeErreur);
    if (!connue.isEmpty())
        return connue;
    // A detail made of blanks counts as none, which avoids showing empty parentheses.
    const QString detail = texteSysteme.trimmed();
    if (detail.isEmpty())
        return QStringLiteral("Une erreur inattendue du système est survenue.");
    return QStringLiteral("Une erreur inattendue du système est survenue (détail : %1).").arg(detail);
}

namespace {

// Used when errno gave no sentence. Kinds without a text of their own, such as UnspecifiedError,
// return empty and leave the choice to the generic sentence.
QString genreAppareil(QFileDevice::FileError genre)
{
    switch (genre) {
    case QFileDevice::ReadError:
        return QStringLiteral("Le fichier n'a pas pu être lu.");
    case QFileDevice::WriteError:
        return QStringLiteral("Le fichier n'a pas pu être écrit.");
    case QFileDevice::OpenError:
        return QStringLiteral("Le fichier n'a pas pu être ouvert.");
    case QFileDevice::PermissionsError:
        return cause(EACCES);
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return QStringLiteral("Le fichier n'a pas pu être mis en place.");
    case QFileDevice::RemoveError:
        return QStringLiteral("Le fichier n'a pas pu être supprimé.");
    case QFileDevice::ResizeError:
        return QStringLiteral("La taille du fichier n'a pas pu être changée.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Le système manque de ressources (disque ou mémoire).");
    default:
        return {};
    }
}

} // namespace

QString fichier(const QFileDevice& appareil)
{
    // errno is passed on before any other call here can overwrite it.
    return fichier(appareil, errno);
}

QString fichier(const QFileDevice& appareil, int codeErreur)
{
    // The errno cause comes first because it is more precise: a write that fails with ENOSPC reads
    // as a full disk, not merely as a file that could not be written.
    const QString connue = cause(codeErreur);
    if (!connue.isEmpty())
        return connue;
    const QString genre = genreAppareil(appareil.error());
    if (!genre.isEmpty()) {
        // Unlike an errno cause, the device's kind is vague, so Qt's own message is added when
        // there is one.
        const QString detail = appareil.errorString().trimmed();
        return detail.isEmpty() ? genre : QStringLiteral("%1 (détail : %2)").arg(genre, detail);
    }
    return texte(codeErreur, appareil.errorString());
}

// Works by searching the text for known fragments, ignoring case, because the error name may be
// surrounded by a client's prefix and message. The order of the three tests matters when a text
// matches two lists.
QString serviceBureau(const QString& service, const QString& texteSysteme)
{
    const auto contient = [&](const QStringList& marques) {
        return std::any_of(marques.cbegin(), marques.cend(), [&](const QString& marque) {
            return texteSysteme.contains(marque, Qt::CaseInsensitive);
        });
    };
    // The names of the bus's own errors, and the messages it gives with them
    // when a client strips the name.
    static const QStringList absent{
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.Spawn"),
        QStringLiteral("Message recipient disconnected from message bus"),
        QStringLiteral("was not provided by any .service files"),
        QStringLiteral("The connection is closed"),
        QStringLiteral("Not connected to D-Bus server"),
    };
    static const QStringList lent{
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
        QStringLiteral("Timeout was reached"),
        QStringLiteral("Did not receive a reply"),
    };
    static const QStringList refuse{
        QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
        QStringLiteral("org.freedesktop.DBus.Error.AuthFailed"),
    };
    // Tested before the absent list: "org.freedesktop.DBus.Error.NoReply: Did not receive a reply"
    // matches both, and is told as a service that was too slow. NoReply with "Message recipient
    // disconnected from message bus" matches only the absent list, and is told as one that does
    // not respond.
    if (contient(lent))
        return service + QStringLiteral(" a mis trop de temps à répondre.");
    if (contient(absent))
        return service + QStringLiteral(" ne répond pas.");
    if (contient(refuse))
        return service + QStringLiteral(" a refusé l'accès.");
    return texte(0, texteSysteme);
}

QString sqlite(int codeSqlite, const QString& texteSysteme, int codeSysteme)
{
    // The low byte of an extended code is its primary code. SQLITE_IOERR_READ is 266, that is 10 +
    // 256, and 266 & 0xff gives 10, SQLITE_IOERR.
    switch (codeSqlite & 0xff) {
    case SQLITE_FULL:
        return cause(ENOSPC);
    case SQLITE_READONLY:
        return cause(EROFS);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return cause(EACCES);
    case SQLITE_NOMEM:
        return cause(ENOMEM);
    // SQLite says only that the file did not open. The errno tells a refused access from a missing
    // folder; without a known one, the file is told as not found.
    case SQLITE_CANTOPEN: {
        const QString systeme = cause(codeSysteme);
        return systeme.isEmpty() ? cause(ENOENT) : systeme;
    }
    // Same use of errno; without a known one, the disk or network share is told as no longer
    // available.
    case SQLITE_IOERR: {
        const QString systeme = cause(codeSysteme);
        return systeme.isEmpty() ? cause(ENOTCONN) : systeme;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Le fichier de données est utilisé par un autre programme.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Le fichier de données est endommagé.");
    default:
        // The code 0 has no sentence in the errno table, so this gives the generic sentence with
        // SQLite's message as its detail.
        return texte(0, texteSysteme);
    }
}

namespace {

// Gathers what the SQLite translator needs from Qt: the native code, which Qt hands over as text,
// and the errno held by the connection itself.
QString erreurPilote(const QSqlDriver* pilote, const QSqlError& erreur)
{
    bool lu = false;
    const int code = erreur.nativeErrorCode().toInt(&lu);
    // The handle of an open connection keeps the errno of its last failed
    // access to the disk.
    int codeSysteme = 0;
    const QVariant handle = pilote ? pilote->handle() : QVariant();
    // The type name is checked before the cast, since the handle of another driver, or of none,
    // would be read as the wrong pointer type.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        // The variant stores the pointer, so constData() is the address of a sqlite3*. It can be
        // null when the connection is not open, and the errno then stays 0.
        if (sqlite3* connexion = *static_cast<sqlite3* const*>(handle.constData()))
            codeSysteme = sqlite3_system_errno(connexion);
    }
    // A code that is not a number becomes -1, whose low byte is 255: no case matches and the
    // generic sentence is used.
    return sqlite(lu ? code : -1, erreur.text(), codeSysteme);
}

} // namespace

QString sqlite(const QSqlDatabase& base)
{
    return erreurPilote(base.driver(), base.lastError());
}

QString sqlite(const QSqlQuery& requete)
{
    return erreurPilote(requete.driver(), requete.lastError());
}

} // namespace erreursysteme
