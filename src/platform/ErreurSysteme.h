#pragma once

#include <QString>

class QFileDevice;
class QSqlDatabase;
class QSqlQuery;

// French texts for the failures of the system that reach the owner. The usual
// causes (a full disk, a refused access, a read-only folder, a missing file, a
// volume gone) are named from their error code; the system's own words, often
// English, are kept only as the last detail of a cause that has no text here.
namespace erreursysteme {

// The French cause of an errno value ("Le disque est plein."), or an empty
// text when the code has none of its own.
QString cause(int codeErreur);

// The text to show for a failure: the French cause of codeErreur when it has
// one, else the generic sentence followed by the system's text as a detail.
QString texte(int codeErreur, const QString& texteSysteme = {});

// The text of a file device that has just failed. errno is read at the call,
// so call it right after the failing operation; when errno says nothing, the
// device's own error kind is told in French.
QString fichier(const QFileDevice& appareil);
QString fichier(const QFileDevice& appareil, int codeErreur);

// The text of a failed call to a desktop service reached over D-Bus (the
// calendar service…), from the bus's error name or its usual English message
// as texteSysteme carries them ("GDBus.Error:org.freedesktop.DBus.Error.NoReply:
// Message recipient disconnected…"): service, the service as the owner
// knows it ("Le service d'agenda du bureau"), followed by "ne répond pas.",
// "a mis trop de temps à répondre." or "a refusé l'accès."; an error of
// another kind gives texte(0, texteSysteme).
QString serviceBureau(const QString& service, const QString& texteSysteme);

// The text of a failed SQLite call, from its result code (primary or
// extended): a full disk, a read-only or refused file, a file that does not
// open, a volume gone, a data file in use by another program or damaged. For
// a file that does not open and a failed read or write, codeSysteme, the errno
// behind it when SQLite knows it, names the cause when it has a text of its
// own. Another code gives texte(0, texteSysteme).
QString sqlite(int codeSqlite, const QString& texteSysteme = {}, int codeSysteme = 0);

// The same for the last error of a connection or a query of Qt's SQLite
// driver, read right after the failing call.
QString sqlite(const QSqlDatabase& base);
QString sqlite(const QSqlQuery& requete);

} // namespace erreursysteme
