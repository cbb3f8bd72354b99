/*
 * Replaces a file only after its present content has been read and accepted by the caller's test;
 * a path where nothing exists is written directly.
 */
#include "model/FichierPartage.h"

#include "platform/AtomicFile.h"

#include <QFileInfo>

namespace fichierpartage {

bool remplacer(const QString& path, const QByteArray& bytes, const std::function<bool(const QByteArray&)>& lisible)
{
    if (QFileInfo::exists(path)) {
        QByteArray current;
        if (!readWholeFile(path, &current) || !lisible(current))
            return false;
        // Compared after lisible, so identical bytes that it refuses still give false.
        if (current == bytes)
            return true;
    }
    return writeFileAtomically(path, bytes);
}

} // namespace fichierpartage
