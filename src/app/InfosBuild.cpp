#include "app/InfosBuild.h"

namespace infosbuild {

namespace {
// The definitions come from src/app/CMakeLists.txt; a build that defines
// none of them (an IDE's own build, a test harness) gets the fallbacks.
QVariant entreeVersion()
{
#ifdef TAVRONIK_VERSION_APP
    return QString::fromUtf8(TAVRONIK_VERSION_APP);
#else
    return {};
#endif
}

QVariant entreeBuild()
{
#ifdef TAVRONIK_NUMERO_BUILD
    return QString::fromUtf8(TAVRONIK_NUMERO_BUILD);
#else
    return {};
#endif
}
} // namespace

QString texteOu(const QVariant& entree, const QString& parDefaut)
{
    if (entree.typeId() != QMetaType::QString)
        return parDefaut;
    const QString texte = entree.toString();
    return texte.isEmpty() ? parDefaut : texte;
}

QString versionApp()
{
    return texteOu(entreeVersion(), kVersionParDefaut);
}

QString numeroBuild()
{
    return texteOu(entreeBuild(), kBuildParDefaut);
}

QString adresseSupport()
{
#ifdef TAVRONIK_ADRESSE_SUPPORT
    return QString::fromUtf8(TAVRONIK_ADRESSE_SUPPORT);
#else
    return {};
#endif
}

QString ligneVersion(const QString& version, const QString& build)
{
    return QStringLiteral("Version ") + version + QStringLiteral(" (") + build + QLatin1Char(')');
}

} // namespace infosbuild
