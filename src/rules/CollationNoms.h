#pragma once

#include <QByteArray>
#include <QString>

// The order of names as a French reader expects it: case ignored, accents
// significant ("e" < "é" < "f"), accented letters placed by the French
// collation. Main thread only (one collator is kept for the process).
namespace collation {

// Negative, zero or positive as a sorts before, with or after b.
int comparer(const QString& a, const QString& b);

// A key whose byte order is that of comparer, to sort many names at once.
QByteArray cle(const QString& texte);

} // namespace collation
