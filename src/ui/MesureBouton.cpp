/*
 * Adds up a button's icon and text into the size they need, falling back on a sample text for a
 * dimension still at zero.
 */
#include "ui/MesureBouton.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyleOptionButton>

namespace mesurebouton {

QSize contenu(const QPushButton& bouton, const QStyleOptionButton& option)
{
    int w = 0;
    int h = 0;
    if (!bouton.icon().isNull()) {
        w += option.iconSize.width() + 4;
        h = option.iconSize.height();
    }
    const QString texte = bouton.text();
    // An icon 16 by 16 without text gives 20 by 16 and skips this block; with neither, the size is
    // that of "XXXX".
    if (!texte.isEmpty() || !w || !h) {
        const QSize taille =
            bouton.fontMetrics().size(Qt::TextShowMnemonic, texte.isEmpty() ? QStringLiteral("XXXX") : texte);
        if (!texte.isEmpty() || !w)
            w += taille.width();
        if (!texte.isEmpty() || !h)
            h = qMax(h, taille.height());
    }
    return QSize(w, h);
}

} // namespace mesurebouton
