#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QVariant>

#include <optional>

// Where the main window opens: at the size it is drawn for when the screen
// has room for it (its title bar and borders included), else at the room
// there is, never below its minimum; where the owner left it when that place
// still lies on a screen. Free of widgets: the window gives the screens'
// available areas and its frame.
namespace geometriefenetre {

// The size the main window is drawn for.
inline constexpr QSize kTailleVoulue{1250, 900};

// What is kept of the window between runs: the geometry of its contents out
// of the maximised state, the frame around them, and whether it was maximised.
struct Place
{
    QRect contenu;
    QMargins cadre;
    bool agrandie = false;

    bool operator==(const Place&) const = default;
};

// The preference that keeps the place.
inline const QString kCle = QStringLiteral("fenetrePrincipale");

// The geometry of the window's contents to open with. `disponibles`: the
// available area of each screen, the primary one first; `cadre`: the frame's
// margins as far as they are known (none before the window was shown once).
// The place kept is taken again when its frame lies whole within one of the
// areas; otherwise the wanted size, cut to the primary area and grown to
// `minimum`, centred in that area (from its top-left corner when larger).
QRect ouverture(const QList<QRect>& disponibles, const QMargins& cadre, QSize minimum,
                const std::optional<Place>& gardee = std::nullopt, QSize voulue = kTailleVoulue);

// Whether the place kept fits one of the areas as it is.
bool tientSurUnEcran(const QList<QRect>& disponibles, const Place& place);

QVariantMap versPreference(const Place& place);
// No place when the value is missing or does not describe one.
std::optional<Place> depuisPreference(const QVariant& valeur);

} // namespace geometriefenetre
