#pragma once

#include <QString>
#include <QVariant>

// What the build says of itself, for the About card: the version (the CMake
// project version), the build number (TAVRONIK_BUILD_NUMBER) and the
// publisher's support address (TAVRONIK_SUPPORT_EMAIL). A build that passes
// no version or no build number shows "1.0" and "1".
namespace infosbuild {

inline const QString kVersionParDefaut = QStringLiteral("1.0");
inline const QString kBuildParDefaut = QStringLiteral("1");

// The entry when it is a non-empty text, else the fallback: an empty
// definition is what a build without a version passes.
QString texteOu(const QVariant& entree, const QString& parDefaut);

QString versionApp();
QString numeroBuild();
QString adresseSupport();

// "Version 1.0 (1)".
QString ligneVersion(const QString& version, const QString& build);

} // namespace infosbuild
