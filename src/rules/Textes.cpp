/*
 * Turns names, free text and amounts into the short or CSV form that is displayed or exported,
 * each function working on its argument alone.
 */
#include "rules/Textes.h"

#include "platform/Espaces.h"
#include "rules/TexteMontant.h"

namespace textes {

using espaces::estEspaceOuTabulation;

QString nomCourt(const QString& nom)
{
    const QString texte = nom.trimmed();
    qsizetype fin = texte.size();
    while (fin > 0 && estEspaceOuTabulation(texte.at(fin - 1)))
        --fin;
    qsizetype debut = fin;
    while (debut > 0 && !estEspaceOuTabulation(texte.at(debut - 1)))
        --debut;
    // The two bounds meet only when no word was found; "Marie Durand" gives 6 and 12.
    if (debut == fin)
        return nom;
    return texte.mid(debut, fin - debut);
}

QString celluleCSV(const QString& valeur)
{
    QString cellule = valeur;
    cellule.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cellule.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A leading tab starts a formula in spreadsheets as well.
    if (!cellule.isEmpty()) {
        const QChar premier = cellule.front();
        if (premier == QLatin1Char('=') || premier == QLatin1Char('+') || premier == QLatin1Char('-') ||
            premier == QLatin1Char('@') || premier == QLatin1Char('\t'))
            cellule.prepend(QLatin1Char('\''));
    }
    // Quoting comes after the apostrophe, which must end up inside the quotes: =A;B becomes
    // "'=A;B". Inner quotes are doubled before the outer pair is added, or that pair would be
    // doubled too.
    if (cellule.contains(QLatin1Char(';')) || cellule.contains(QLatin1Char('"'))) {
        cellule.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        cellule = QLatin1Char('"') + cellule + QLatin1Char('"');
    }
    return cellule;
}

QString montantCSV(double montant)
{
    return textemontant::ecritureAvecPoint(montant, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace textes
