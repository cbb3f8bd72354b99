#include "platform/FolderBookmark.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace folderbookmark {

std::optional<QByteArray> create(const QString& folderPath, QString* errorText)
{
    const QFileInfo info(folderPath);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isDir()) {
        if (errorText)
            *errorText = QStringLiteral("Le dossier « %1 » est introuvable.").arg(folderPath);
        return std::nullopt;
    }
    QJsonObject o{{QStringLiteral("path"), canonical}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Resolved> resolve(const QByteArray& data)
{
    if (data.isEmpty())
        return std::nullopt;
    QString recorded;
    bool legacy = false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        recorded = doc.object().value(QStringLiteral("path")).toString();
    } else {
        // An older record: the path itself, as UTF-8 text.
        recorded = QString::fromUtf8(data);
        legacy = true;
    }
    if (recorded.isEmpty() || !QDir::isAbsolutePath(recorded))
        return std::nullopt;
    const QFileInfo info(recorded);
    if (!info.isDir())
        return std::nullopt;
    Resolved r;
    r.path = info.canonicalFilePath();
    r.stale = legacy || r.path != recorded;
    return r;
}

} // namespace folderbookmark
