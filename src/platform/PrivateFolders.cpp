/*
 * Hands out two folders that only the current user can enter, one tied to the process and one in
 * the cache that outlives it. Both functions return an empty string when the folder cannot be
 * made, so callers test for that before building a path. The lasting folder is swept of old files
 * through removeFilesOlderThan at its first successful use in a run.
 */
#include "platform/PrivateFolders.h"

#include "platform/Clock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace privatefolders {
namespace {

constexpr auto kPermissionsPrivees = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr int kJoursConserves = 7;

} // namespace

QString temporaryFolder()
{
    static std::unique_ptr<QTemporaryDir> dossier;
    // The folder can vanish while the process runs. Its replacement has another name, so a path
    // kept from an earlier call may no longer hold.
    if (!dossier || !dossier->isValid() || !QDir(dossier->path()).exists()) {
        dossier = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavronik-XXXXXX"));
        if (!dossier->isValid())
            return {};
        // mkdtemp already gives 0700; said again so that no umask or platform
        // difference ever opens the folder to other users.
        QFile::setPermissions(dossier->path(), kPermissionsPrivees);
    }
    return dossier->path();
}

QString lastingFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString chemin = cache + QStringLiteral("/Tavronik/private");
    if (!QDir().mkpath(chemin) || !QFile::setPermissions(chemin, kPermissionsPrivees))
        return {};
    static bool nettoye = false;
    // Set before the sweep, so it runs once per process whatever it manages to remove.
    if (!nettoye) {
        nettoye = true;
        removeFilesOlderThan(chemin, appclock::now().addDays(-kJoursConserves));
    }
    return chemin;
}

int removeFilesOlderThan(const QString& folder, const QDateTime& limit)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    int retires = 0;
    // With their time taken before their files go (which touches it).
    QList<std::pair<QString, QDateTime>> dossiers;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // A link to a folder is handled as a file below: only the link goes, never what it points
        // to.
        if (info.isDir() && !info.isSymLink()) {
            // A parent is met before its contents, so prepending turns a, a/b into a/b, a.
            dossiers.prepend({info.absoluteFilePath(), info.lastModified()});
            continue;
        }
        if (info.lastModified() < limit && QFile::remove(info.absoluteFilePath()))
            ++retires;
    }
    // Deepest first: an old folder emptied of its old files goes too.
    for (const auto& [dossier, modifie] : dossiers) {
        // rmdir refuses a folder that still holds something, so recent files keep their parents.
        if (modifie < limit)
            QDir().rmdir(dossier);
    }
    return retires;
}

} // namespace privatefolders
