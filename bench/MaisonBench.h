#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

// A home of the benchmark's own, before the application object: HOME and
// the XDG folders in the temporary folder, so that the user defaults read
// (fiscal settings, countries) never are the owner's real ones; the time zone
// of the tests, and the offscreen platform unless one is set. False when the
// folder could not be made.
inline bool preparerMaisonBench(const QTemporaryDir& maison)
{
    if (!maison.isValid())
        return false;
    qputenv("HOME", maison.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", maison.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", maison.filePath(QStringLiteral("cache")).toUtf8());
    const QString runtime = maison.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("TZ", "Europe/Paris");
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}
