#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through QSaveFile: the old file stays in place until the
// new content is complete on disk, then replaces it in one rename.
// Returns false with a readable reason when the file could not be written.
bool writeFileAtomically(const QString& path, const QByteArray& content, QString* errorText = nullptr);

// Reads a whole file. Returns false when it does not exist or cannot be read.
bool readWholeFile(const QString& path, QByteArray* content, QString* errorText = nullptr);

// The suffix given to a file that could not be read when it is set aside
// before a new one is written: ".illisible-" and the local date and time
// ("….illisible-20260315-142501").
QString asideSuffix();

// Renames an unreadable file to its name followed by asideSuffix() (and "-2",
// "-3"… when that name is taken), so that the owner can still recover it.
// The new path, or an empty text when the file could not be moved.
QString setFileAside(const QString& path);

// Copies a file that is about to be rewritten without some of what it held
// to its name followed by asideSuffix() (and "-2", "-3"… when taken), the
// original staying in place. The copy's path, or an empty text on failure.
QString copyFileAside(const QString& path);
