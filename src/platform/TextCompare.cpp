/*
 * Compares names by bringing both sides to one folded form.
 */
#include "platform/TextCompare.h"

namespace textcompare {

QString folded(const QString& text)
{
    // Composing first makes "e" followed by a combining acute accent equal to "é".
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool equalsIgnoringCase(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    return folded(a) == folded(b);
}

bool containsIgnoringCase(const QStringList& list, const QString& text)
{
    // Folded once, outside the loop; each item is folded in turn until one matches.
    const QString key = folded(text);
    for (const QString& item : list) {
        if (folded(item) == key)
            return true;
    }
    return false;
}

} // namespace textcompare
