/*
 * Turns a pointer height into a letter and reports a letter when a drag enters it; fin() must
 * close each drag, or pressing the same letter again yields nothing.
 */
#include "stays/EtatIndexAlphabetique.h"

#include <cmath>

std::optional<int> EtatIndexAlphabetique::position(double y) const
{
    // A y of 35 gives 2.19, so band 2; a y of -5 gives -0.0, which is not below 0 and stays in
    // band 0.
    const double bande = std::trunc(y / kHauteurBande);
    // Tested as a double, because converting NaN or an oversized value to int is undefined.
    if (!std::isfinite(bande) || bande < 0 || bande >= double(m_letters.size()))
        return std::nullopt;
    return int(bande);
}

std::optional<QString> EtatIndexAlphabetique::deplacement(double y)
{
    const std::optional<int> i = position(y);
    if (!i)
        return std::nullopt;
    const QString& lettre = m_letters.at(*i);
    // Leaving the column keeps the pressed letter, so coming back onto it causes no second jump.
    if (m_pressedLetter == lettre)
        return std::nullopt;
    m_pressedLetter = lettre;
    return lettre;
}
