#pragma once

#include <QChar>

namespace textes {

// Spaces of every kind (no-break ones included) and tabs, but not line
// breaks: what separates the words of a name and what is trimmed from an
// identifier, where a line break is kept as typed.
inline bool estEspaceOuTabulation(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace textes
