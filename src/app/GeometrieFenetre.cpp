/*
 * Computes where the main window opens and converts its place to and from a stored preference. At
 * opening, depuisPreference() turns the stored value into a Place or nothing, and ouverture()
 * keeps it if tientSurUnEcran() accepts it, else centres a fresh size in the first area.
 * Place.contenu excludes the frame, which is added for the comparisons with the screens.
 */
#include "app/GeometrieFenetre.h"

#include <algorithm>

namespace geometriefenetre {

bool tientSurUnEcran(const QList<QRect>& disponibles, const Place& place)
{
    if (place.contenu.isEmpty())
        return false;
    // The frame counts: contents at x = 0 with a left margin of 8 begin at -8, outside an area
    // that starts at 0.
    const QRect cadre = place.contenu.marginsAdded(place.cadre);
    return std::any_of(disponibles.begin(), disponibles.end(), [&cadre](const QRect& zone) {
        return zone.contains(cadre);
    });
}

QRect ouverture(const QList<QRect>& disponibles, const QMargins& cadre, QSize minimum,
                const std::optional<Place>& gardee, QSize voulue)
{
    if (gardee) {
        // The frame measured now, the contents as the owner left them.
        Place place{gardee->contenu, cadre, gardee->agrandie};
        // Growing comes before the test, so a place that no longer fits at the minimum size is
        // given up.
        place.contenu.setSize(place.contenu.size().expandedTo(minimum));
        if (tientSurUnEcran(disponibles, place))
            return place.contenu;
    }
    const QSize bords(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
    // With no screen known, the area is made just large enough for the wanted size and its frame.
    const QRect zone = disponibles.isEmpty() ? QRect(QPoint(0, 0), voulue + bords) : disponibles.first();
    // An area of 1366 x 728 with margins 8, 31, 8, 8 leaves 1350 x 689, so 1250 x 900 becomes 1250
    // x 689. The minimum is applied last and wins even over the area.
    const QSize taille = voulue.boundedTo(zone.size() - bords).expandedTo(minimum);
    const QSize exterieur = taille + bords;
    // A window larger than the area keeps its title bar in reach.
    const int x = zone.x() + std::max(0, (zone.width() - exterieur.width()) / 2);
    // In that example the outer width is 1266, so x is 50 and the contents begin at 58, 31.
    const int y = zone.y() + std::max(0, (zone.height() - exterieur.height()) / 2);
    return {QPoint(x + cadre.left(), y + cadre.top()), taille};
}

QVariantMap versPreference(const Place& place)
{
    const QRect& r = place.contenu;
    return {
        {QStringLiteral("x"), r.x()},
        {QStringLiteral("y"), r.y()},
        {QStringLiteral("largeur"), r.width()},
        {QStringLiteral("hauteur"), r.height()},
        {QStringLiteral("cadre"), QVariantList{place.cadre.left(), place.cadre.top(), place.cadre.right(),
                                               place.cadre.bottom()}},
        {QStringLiteral("agrandie"), place.agrandie},
    };
}

std::optional<Place> depuisPreference(const QVariant& valeur)
{
    if (valeur.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = valeur.toMap();
    bool ok = true;
    // Notes a failure in ok rather than returning early; a missing key also fails to convert, and
    // the whole place is then refused below.
    const auto entier = [&](const QVariant& v) {
        bool nombre = false;
        const qlonglong n = v.toLongLong(&nombre);
        // Screens are never this far out: a larger number is not a place.
        if (!nombre || n < -1'000'000 || n > 1'000'000)
            ok = false;
        return int(n);
    };
    Place place;
    place.contenu = QRect(entier(m.value(QStringLiteral("x"))), entier(m.value(QStringLiteral("y"))),
                          entier(m.value(QStringLiteral("largeur"))), entier(m.value(QStringLiteral("hauteur"))));
    // The frame is only a guess until the window shows: a strange one is dropped.
    const QVariantList cadre = m.value(QStringLiteral("cadre")).toList();
    // A list of another length, or a margin outside 0 to 200, leaves zero margins without refusing
    // the place.
    if (cadre.size() == 4) {
        const QList<int> c{cadre[0].toInt(), cadre[1].toInt(), cadre[2].toInt(), cadre[3].toInt()};
        if (std::all_of(c.begin(), c.end(), [](int v) { return v >= 0 && v <= 200; }))
            place.cadre = QMargins(c[0], c[1], c[2], c[3]);
    }
    place.agrandie = m.value(QStringLiteral("agrandie")).toBool();
    if (!ok || place.contenu.isEmpty())
        return std::nullopt;
    return place;
}

} // namespace geometriefenetre
