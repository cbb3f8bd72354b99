#include "platform/widgets/FrenchInterface.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace frenchinterface {
namespace {

// Qt's file system model writes sizes and dates with QLocale::system(),
// which follows LANG and not the default locale, and names folders through
// a translation that qtbase_fr lacks: the list is rewritten here.
class ListeFrancaise : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !fichiers || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = fichiers->fileInfo(source);
        switch (index.column()) {
        case 1:
            return info.isDir() ? QString() : QLocale().formattedDataSize(fichiers->size(source));
        case 2:
            if (info.isRoot())
                return QStringLiteral("Lecteur");
            if (info.isDir())
                return QStringLiteral("Dossier");
            break;
        case 3:
            return QLocale().toString(fichiers->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case 0:
                return QStringLiteral("Nom");
            case 1:
                return QStringLiteral("Taille");
            case 2:
                return QStringLiteral("Type");
            case 3:
                return QStringLiteral("Date de modification");
            default:
                break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

struct EtatPortail
{
    std::unique_ptr<QDBusPendingCall> demande;
    std::optional<bool> disponible;
};

EtatPortail& portail()
{
    static EtatPortail etat;
    return etat;
}

// The theme asked of Qt at start, once prepareBeforeApplication has run.
struct ThemeDemande
{
    std::optional<QByteArray> theme;
    bool parNous = false;
};

ThemeDemande& themeDemande()
{
    static ThemeDemande t;
    return t;
}

// The theme asked at start (QT_QPA_PLATFORMTHEME when
// prepareBeforeApplication did not run), as Qt reads it.
QByteArray themeEnVigueur()
{
    return themeDemande().theme.value_or(qgetenv("QT_QPA_PLATFORMTHEME")).trimmed().toLower();
}

void demanderPortail()
{
    EtatPortail& etat = portail();
    if (etat.demande || etat.disponible)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        etat.disponible = false;
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    message << QStringLiteral("org.freedesktop.portal.FileChooser") << QStringLiteral("version");
    // A portal that does not answer within seconds is as good as absent.
    etat.demande = std::make_unique<QDBusPendingCall>(bus.asyncCall(message, 5000));
}

} // namespace

std::optional<QByteArray> portalThemeFor(const QByteArray& requestedTheme, bool pluginInstalled, bool sessionBus)
{
    if (!requestedTheme.trimmed().isEmpty() || !pluginInstalled || !sessionBus)
        return std::nullopt;
    return QByteArray(kThemePortail);
}

void prepareBeforeApplication()
{
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqxdgdesktopportal.so");
    const bool bus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ||
                     QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus"));
    ThemeDemande& demande = themeDemande();
    demande.theme = qgetenv("QT_QPA_PLATFORMTHEME");
    if (const auto theme = portalThemeFor(*demande.theme, QFileInfo::exists(plugin), bus)) {
        qputenv("QT_QPA_PLATFORMTHEME", *theme);
        demande.theme = *theme;
        demande.parNous = true;
    }
}

void install()
{
    // Qt has read the theme by now: the programs we start (a PDF viewer
    // through xdg-open) must not inherit a choice that was ours.
    if (themeDemande().parNous) {
        qunsetenv("QT_QPA_PLATFORMTHEME");
        themeDemande().parNous = false;
    }
    const QLocale francais(QLocale::French, QLocale::France);
    QLocale::setDefault(francais);
    // Qt's own texts (dialog buttons, the file dialog, context menus).
    static QTranslator qtFrancais;
    if (qtFrancais.isEmpty() && qtFrancais.load(francais, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtFrancais);
    // Only the portal's theme reads the answer: under any other, asking would
    // open the session bus (a blocking connection) before the first frame,
    // for nothing.
    if (themeEnVigueur() == kThemePortail)
        demanderPortail();
}

bool portalChooserAvailable()
{
    demanderPortail();
    EtatPortail& etat = portail();
    if (!etat.disponible) {
        etat.demande->waitForFinished();
        const QDBusPendingReply<QVariant> reply = *etat.demande;
        etat.disponible = reply.isValid() && reply.value().toUInt() >= 1;
        etat.demande.reset();
    }
    return *etat.disponible;
}

bool useNativeChooser(const QByteArray& requestedTheme, bool portalAvailable)
{
    const QByteArray theme = requestedTheme.trimmed().toLower();
    if (theme.isEmpty())
        return false;
    if (theme == kThemePortail)
        return portalAvailable;
    return true;
}

bool useNativeChooser()
{
    const QByteArray theme = themeDemande().theme.value_or(qgetenv("QT_QPA_PLATFORMTHEME"));
    if (themeEnVigueur() == kThemePortail)
        return portalChooserAvailable();
    return useNativeChooser(theme, false);
}

void frenchList(QFileDialog& dialog)
{
    dialog.setProxyModel(new ListeFrancaise(&dialog));
}

} // namespace frenchinterface
