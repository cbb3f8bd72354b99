#pragma once

#include <QString>

class QFileDevice;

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

} // namespace erreursysteme
