/*
 * Builds fonts from layout sizes, converting each through tailleQt() before it reaches Qt.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace fonts {

double tailleQt(double points)
{
    // 13 becomes 9.75 points, which is 13 pixels at 96 dpi.
    return points * 72.0 / 96.0;
}

QFont systeme(double points, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(tailleQt(points));
    font.setWeight(weight);
    return font;
}

QString familleAffichage()
{
    // Looked up once and kept for the whole run.
    static const QString famille = [] {
        const QString lato = QStringLiteral("Lato");
        if (QFontDatabase::families().contains(lato))
            return lato;
        QFont sans(QStringLiteral("Sans Serif"));
        sans.setStyleHint(QFont::SansSerif);
        // QFontInfo gives the family really matched, not the generic name requested.
        return QFontInfo(sans).family();
    }();
    return famille;
}

QFont affichage(double points, QFont::Weight weight)
{
    QFont font(familleAffichage());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(tailleQt(points));
    font.setWeight(weight);
    return font;
}

} // namespace fonts
