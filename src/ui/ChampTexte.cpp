#include "ui/ChampTexte.h"

#include <QLineEdit>

namespace champtexte {

void montrerTexte(QLineEdit* champ, const QString& texte)
{
    if (!champ || champ->text() == texte)
        return;
    // What the owner is typing keeps its insertion point.
    const bool saisie = champ->hasFocus() && champ->isModified();
    champ->setText(texte);
    if (!saisie)
        champ->setCursorPosition(0);
}

} // namespace champtexte
