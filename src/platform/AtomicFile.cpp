/*
 * Writes files so that a failure leaves the old content in place, reads them whole, and moves or
 * copies a file to a free name beside it. The copy is built from the read and write functions
 * above it, so it is atomic too.
 */
#include "platform/AtomicFile.h"

#include "platform/ErreurSysteme.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

bool writeFileAtomically(const QString& path, const QByteArray& content, QString* errorText)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so every
    // return before that leaves the target untouched.
    QSaveFile file(path);
    // Cleared before each step, so that a value left by an earlier call is not mistaken for this
    // step's error.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = erreursysteme::fichier(file);
        return false;
    }
    errno = 0;
    if (file.write(content) != content.size()) {
        if (errorText)
            *errorText = erreursysteme::fichier(file);
        file.cancelWriting();
        return false;
    }
    // A short content waits in the device's buffer, and commit() does not
    // report a failure to write it out: the file would be renamed into place
    // cut short (a full disk, a quota).
    errno = 0;
    if (!file.flush()) {
        if (errorText)
            *errorText = erreursysteme::fichier(file);
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        if (errorText)
            *errorText = erreursysteme::fichier(file);
        return false;
    }
    return true;
}

bool readWholeFile(const QString& path, QByteArray* content, QString* errorText)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = erreursysteme::fichier(file);
        return false;
    }
    errno = 0;
    *content = file.readAll();
    // readAll() returns its bytes without a status, and an empty result may be an empty file; the
    // error state tells them apart. On this failure the caller's content has already been
    // overwritten.
    if (file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = erreursysteme::fichier(file);
        return false;
    }
    return true;
}

QString asideSuffix()
{
    return QStringLiteral(".illisible-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

namespace {

// The suffix is precise to the second, so two calls can collide. If "x" is taken, "x-2" is tried,
// then "x-3". The symbolic link test matters because exists() is false for a link whose target is
// gone.
QString freeAsideName(const QString& path)
{
    const QString base = path + asideSuffix();
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    return aside;
}

} // namespace

QString setFileAside(const QString& path)
{
    const QString aside = freeAsideName(path);
    // QFile::rename does not overwrite an existing file. An empty result means that the file was
    // not moved.
    return QFile::rename(path, aside) ? aside : QString();
}

QString copyFileAside(const QString& path)
{
    // Reads before choosing a name, so an unreadable file creates nothing. The original stays
    // where it is in either case.
    QByteArray content;
    if (!readWholeFile(path, &content))
        return {};
    const QString aside = freeAsideName(path);
    return writeFileAtomically(aside, content) ? aside : QString();
}
