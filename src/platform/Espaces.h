#pragma once

#include <QChar>
#include <QString>

namespace espaces {

// Spaces of every kind (no-break ones included) and tabs, but not line
// breaks: what separates the words of a name and what is trimmed from an
// identifier, where a line break is kept as typed. The accommodation keys of
// the user defaults are trimmed with it: changing it would orphan their values.
inline bool estEspaceOuTabulation(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// The text without the spaces and tabs at its ends (see estEspaceOuTabulation);
// line breaks at the ends stay, unlike QString::trimmed().
inline QString sansEspacesAuxBords(const QString& texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && estEspaceOuTabulation(texte.at(debut)))
        ++debut;
    while (fin > debut && estEspaceOuTabulation(texte.at(fin - 1)))
        --fin;
    return texte.mid(debut, fin - debut);
}

} // namespace espaces
