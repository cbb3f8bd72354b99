#pragma once

#include <QString>
#include <QStringList>

// Comparisons of names that ignore case the Unicode way: "É" equals "é",
// accents still count. SQLite and QString::compare(CaseInsensitive) are not
// enough: they fold a narrower set of letters.
namespace textcompare {

// NFC, then full Unicode case folding.
QString folded(const QString& text);

bool equalsIgnoringCase(const QString& a, const QString& b);
bool containsIgnoringCase(const QStringList& list, const QString& text);

} // namespace textcompare
