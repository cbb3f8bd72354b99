#pragma once

#include <QString>

class QLineEdit;

namespace champtexte {

// Writes a text that the program gives a field (a stay opening, a computed
// value), when it differs. The field then shows the start of it: Qt leaves
// the cursor at the end, which scrolls the first letters of a long value out
// of sight. The cursor stays where it is while the owner is typing there.
void montrerTexte(QLineEdit* champ, const QString& texte);

} // namespace champtexte
