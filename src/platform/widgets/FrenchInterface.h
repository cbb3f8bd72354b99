#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QAbstractProxyModel;
class QFileDialog;

// The whole interface in French whatever the session's language (LANG,
// LC_ALL): the default locale, Qt's own texts (qtbase_fr), and Qt's file
// dialog, whose list reads the system locale itself (sizes, dates, "Folder").
// Panels go to the desktop's own chooser when the desktop portal offers one.
namespace frenchinterface {

// The platform theme name that hands file panels to the desktop portal.
inline constexpr auto kThemePortail = "xdgdesktopportal";

// Before QApplication: asks Qt for the portal's platform theme (which keeps
// the desktop's own theme for everything else) when no theme was asked for,
// Qt's portal theme plugin is installed and a session bus is there. The
// request is taken back from the environment by install(), once Qt has read it.
void prepareBeforeApplication();
// The theme to ask for, or none to leave the request as it is.
std::optional<QByteArray> portalThemeFor(const QByteArray& requestedTheme, bool pluginInstalled, bool sessionBus);

// After QApplication: French default locale and Qt texts; under the portal's
// theme, starts asking the portal whether it offers its file chooser.
void install();

// Whether the desktop portal offers its file chooser (asked once, over the
// session bus; false without a bus).
bool portalChooserAvailable();
// Whether a panel may use the native chooser: through the portal theme only
// when the portal answers (Qt's portal theme would otherwise cancel every
// panel at once); with another theme the owner asked for, as that theme
// decides; with none, Qt's dialog.
bool useNativeChooser(const QByteArray& requestedTheme, bool portalAvailable);
// The same for the theme asked at start (QT_QPA_PLATFORMTHEME when
// prepareBeforeApplication did not run) and the portal's answer.
bool useNativeChooser();

// Qt's dialog with its list in French: sizes, dates and types written with
// the default locale, the column titles in French. For a dialog that does
// not use the native chooser.
void frenchList(QFileDialog& dialog);

} // namespace frenchinterface
