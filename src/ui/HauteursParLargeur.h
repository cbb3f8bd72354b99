#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

// The last heights a wrapped text was asked for, by width: layouts ask the
// same few widths again and again while a page is laid out, and each answer
// would shape the whole text anew.
template <std::size_t N> class HauteursParLargeur
{
public:
    HauteursParLargeur() { m_hauteurs.fill({-1, 0}); }

    const int* hauteur(int largeur) const
    {
        for (const auto& [l, h] : m_hauteurs) {
            if (l == largeur)
                return &h;
        }
        return nullptr;
    }

    // Kept first; the oldest width goes.
    void retenir(int largeur, int hauteur)
    {
        std::rotate(m_hauteurs.rbegin(), m_hauteurs.rbegin() + 1, m_hauteurs.rend());
        m_hauteurs[0] = {largeur, hauteur};
    }

private:
    std::array<std::pair<int, int>, N> m_hauteurs;
};
