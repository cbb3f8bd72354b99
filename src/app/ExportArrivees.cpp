/*
 * Reads the whole temporary file into memory, then writes it out; a failed read skips the write,
 * and either step leaves its reason in the same string for the console.
 */
#include "app/ExportArrivees.h"

#include "platform/AtomicFile.h"
#include "platform/Console.h"

namespace exportarrivees {

bool enregistrerCalendrierArrivees(const QString& fichierTemporaire, const QString& destination)
{
    QByteArray contenu;
    QString erreur;
    if (readWholeFile(fichierTemporaire, &contenu, &erreur) && writeFileAtomically(destination, contenu, &erreur))
        return true;
    console::print(QStringLiteral("Erreur lors de la sauvegarde du fichier .ics : ") + erreur);
    return false;
}

} // namespace exportarrivees
