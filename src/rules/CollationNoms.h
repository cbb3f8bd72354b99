#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// The order of names as a French reader expects it: case ignored, accents
// significant ("e" < "é" < "f"), accented letters placed by the French
// collation. Main thread only (one collator is kept for the process).
namespace collationnoms {

// Negative, zero or positive as a sorts before, with or after b.
int comparer(const QString& a, const QString& b);

// A key whose byte order is that of comparer, to sort many names at once.
QByteArray cle(const QString& texte);

// The order of a file browser, for names that hold numbers (documents,
// accommodations): as comparer, and runs of digits compare by their value
// ("Facture 2.pdf" before "Facture 10.pdf"; "Abri", "gîte 2", "Gîte 10").
// Texts that differ only in what that ignores still get a fixed order, case
// first ("gîte 2" before "Gîte 2"), then canonically equivalent writings by
// their code units: zero only for the same text.
int comparerNumerique(const QString& a, const QString& b);

// A key whose byte order is that of comparerNumerique.
QByteArray cleNumerique(const QString& texte);

// Sorts the list by comparerNumerique of nom(element), each key computed
// once; equal names keep their order (the sort is stable).
template <typename Liste, typename Nom> void trierNumerique(Liste& liste, Nom nom)
{
    std::vector<std::pair<QByteArray, qsizetype>> cles;
    cles.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < qsizetype(liste.size()); ++i)
        cles.emplace_back(cleNumerique(nom(liste[i])), i);
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Liste trie;
    trie.reserve(liste.size());
    for (const auto& c : cles)
        trie.push_back(std::move(liste[c.second]));
    liste = std::move(trie);
}

} // namespace collationnoms
