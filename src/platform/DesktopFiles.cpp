/*
 * Routes open, reveal and trash requests to an installed implementation, or to a system one built
 * on first use. The system one relies on Qt's desktop services, the session bus and QFile.
 * Revealing a file is asynchronous and falls back to opening its folder; trashing reports its
 * outcome in the result.
 */
#include "platform/DesktopFiles.h"

#include "platform/ErreurSysteme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>

namespace {

class SystemDesktopFiles : public DesktopFiles
{
public:
    bool openFile(const QString& path) override
    {
        // Made absolute because a relative path would give a file URL that names no definite
        // place.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }

    void revealFile(const QString& path) override
    {
        const QFileInfo info(path);
        const QUrl dossier = QUrl::fromLocalFile(info.absolutePath());
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            QDesktopServices::openUrl(dossier);
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        // Not waited for: a file manager that takes seconds to start must not
        // hold the window.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        // The watcher has no parent, so this handler is what frees it. The folder URL is captured
        // by value because the reply comes after revealFile has returned.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [dossier](QDBusPendingCallWatcher* w) {
            if (QDBusPendingReply<> reply = *w; reply.isError())
                QDesktopServices::openUrl(dossier);
            w->deleteLater();
        });
    }

    TrashResult moveToTrash(const QString& path) override
    {
        TrashResult result;
        const QFileInfo info(path);
        // exists() follows links and is false for a dangling one; the second test still lets such
        // a link go to the trash.
        if (!info.exists() && !info.isSymLink()) {
            result.errorText = QStringLiteral("Le fichier « %1 » n'existe pas.").arg(info.fileName());
            return result;
        }
        QFile file(path);
        // Cleared so that the error text below is not drawn from an older failure when moveToTrash
        // sets no code.
        errno = 0;
        if (file.moveToTrash()) {
            result.moved = true;
            // A successful move makes the QFile point to its new place, so fileName() is no longer
            // the path given.
            result.pathInTrash = file.fileName();
            return result;
        }
        result.errorText = QStringLiteral("Impossible de placer « %1 » dans la corbeille : %2")
                               .arg(info.fileName(), erreursysteme::fichier(file));
        return result;
    }
};

DesktopFiles*& installed()
{
    static DesktopFiles* p = nullptr;
    return p;
}

} // namespace

namespace desktopfiles {

DesktopFiles& system()
{
    static SystemDesktopFiles s;
    return s;
}

DesktopFiles& current()
{
    return installed() ? *installed() : system();
}

void setCurrent(DesktopFiles* implementation)
{
    // The pointer is kept without ownership: the object must live until another one, or null, is
    // installed.
    installed() = implementation;
}

} // namespace desktopfiles
