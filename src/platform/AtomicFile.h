#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through QSaveFile: the old file stays in place until the
// new content is complete on disk, then replaces it in one rename.
// Returns false with a readable reason when the file could not be written.
bool writeFileAtomically(const QString& path, const QByteArray& content, QString* errorText = nullptr);

// Reads a whole file. Returns false when it does not exist or cannot be read.
bool readWholeFile(const QString& path, QByteArray* content, QString* errorText = nullptr);
