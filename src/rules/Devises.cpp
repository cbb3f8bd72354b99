/*
 * Sums amounts per currency code, then sorts and writes the sums as one text. The ranking of codes
 * feeds a single comparison, ordreDevises, used both for the totals and for sorting lists of
 * codes, so the two come out in the same order.
 */
#include "rules/Devises.h"

#include "rules/TexteMontant.h"

#include <algorithm>

namespace devises {
namespace {

int rangDevise(const QString& code)
{
    if (code == QLatin1String("EUR"))
        return 0;
    if (code == QLatin1String("CHF"))
        return 1;
    if (code == QLatin1String("CAD"))
        return 2;
    // Codes that share this rank are ordered by their text in ordreDevises.
    return 99;
}

} // namespace

QString totalMultiDevises(const QList<MontantDevise>& montants)
{
    if (montants.isEmpty())
        return textemontant::formaterMontantDevise(QStringLiteral("EUR"), 2, 0);
    QList<MontantDevise> sommes;
    // EUR 10, CHF 5, EUR 2 gives two entries here, EUR 12 and CHF 5.
    for (const MontantDevise& m : montants) {
        auto somme =
            std::find_if(sommes.begin(), sommes.end(), [&](const MontantDevise& s) { return s.first == m.first; });
        // Each sum starts at 0, so a lone -0.0 is written 0,00.
        if (somme == sommes.end())
            sommes.append({m.first, 0.0 + m.second});
        else
            somme->second += m.second;
    }
    // Each code occurs once in sommes, so no two entries tie and the unstable sort has one
    // possible result.
    std::sort(sommes.begin(), sommes.end(),
              [](const MontantDevise& a, const MontantDevise& b) { return ordreDevises(a.first, b.first); });
    QStringList textes;
    for (const MontantDevise& s : sommes)
        textes.append(textemontant::formaterMontantDevise(s.first, 2, s.second));
    return textes.join(QStringLiteral(" · "));
}

bool ordreDevises(const QString& a, const QString& b)
{
    const int rangA = rangDevise(a);
    const int rangB = rangDevise(b);
    if (rangA != rangB)
        return rangA < rangB;
    // Code points, not UTF-16 units: the two orders differ past the BMP.
    return a.toUcs4() < b.toUcs4();
}

void trierDevises(QStringList& codes)
{
    std::sort(codes.begin(), codes.end(), ordreDevises);
}

} // namespace devises
