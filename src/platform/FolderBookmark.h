#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A stored reference to a folder, kept as data in the user defaults. Linux has
// no security-scoped bookmarks: the data records the folder's canonical path.
// A bookmark is stale when it still leads to its folder but its record is out
// of date (an older plain-path record, or a path that no longer is the
// folder's canonical one, such as a renamed link); the caller rewrites it.
namespace folderbookmark {

struct Resolved
{
    QString path; // canonical absolute path of the folder
    bool stale = false;
};

// The bookmark data of an existing folder; no value when the folder does not exist.
std::optional<QByteArray> create(const QString& folderPath, QString* errorText = nullptr);

// The folder the data leads to, when it is an existing folder.
std::optional<Resolved> resolve(const QByteArray& data);

// The absolute path the data records, whether or not the folder is there
// (to name a folder that has gone); no value for data that records none.
std::optional<QString> recordedPath(const QByteArray& data);

} // namespace folderbookmark
