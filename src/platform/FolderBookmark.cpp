/*
 * Stores a folder reference as a small JSON object holding its canonical path, and reads it back.
 * Both readers share one parser, which also takes records of plain path text; resolving
 * additionally checks the disk and reports whether the record should be rewritten.
 */
#include "platform/FolderBookmark.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace folderbookmark {

std::optional<QByteArray> create(const QString& folderPath, QString* errorText)
{
    const QFileInfo info(folderPath);
    // Links are resolved here; the result is empty when nothing exists at the path.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isDir()) {
        if (errorText)
            *errorText = QStringLiteral("Le dossier « %1 » est introuvable.").arg(folderPath);
        return std::nullopt;
    }
    QJsonObject o{{QStringLiteral("path"), canonical}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

namespace {
struct Record
{
    QString path;
    bool legacy = false;
};

std::optional<Record> read(const QByteArray& data)
{
    if (data.isEmpty())
        return std::nullopt;
    Record r;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        r.path = doc.object().value(QStringLiteral("path")).toString();
    } else {
        // An older record: the path itself, as UTF-8 text.
        r.path = QString::fromUtf8(data);
        r.legacy = true;
    }
    // Rejects an object without a "path" text as well as plain data that is no absolute path, such
    // as damaged JSON.
    if (r.path.isEmpty() || !QDir::isAbsolutePath(r.path))
        return std::nullopt;
    return r;
}
} // namespace

std::optional<QString> recordedPath(const QByteArray& data)
{
    const std::optional<Record> r = read(data);
    return r ? std::optional<QString>(r->path) : std::nullopt;
}

std::optional<Resolved> resolve(const QByteArray& data)
{
    const std::optional<Record> record = read(data);
    if (!record)
        return std::nullopt;
    const QString& recorded = record->path;
    const bool legacy = record->legacy;
    const QFileInfo info(recorded);
    // Also keeps the canonical path below from being empty.
    if (!info.isDir())
        return std::nullopt;
    Resolved r;
    r.path = info.canonicalFilePath();
    // If /a/link leads to /a/docs, a record of "/a/link" resolves to "/a/docs" and is stale; a
    // record of "/a/docs" is not.
    r.stale = legacy || r.path != recorded;
    return r;
}

} // namespace folderbookmark
