/*
 * Converts between the amounts and counts of the form and the text of its fields. Reading an
 * amount strips currency symbols and the sign, decides which separator is the decimal one, then
 * rebuilds the number as plain ASCII digits with a point, which std::from_chars parses whatever
 * the locale. Writing goes the other way, from a text with a point to French grouping. An empty
 * optional means the text was refused, which differs from a blank amount, read as 0.
 */
#include "stays/form/FormateurMontants.h"

#include "rules/Arrondi.h"
#include "rules/TexteMontant.h"

#include <QStringList>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace formateurmontants {
namespace {

constexpr QChar kEspaceFine(0x202F);

bool estEspace(QChar c)
{
    return c.isSpace() || c.category() == QChar::Separator_Space;
}

// Drops a currency symbol at either end of the text: a pasted money text
// ("1 234,50 €") reads as its amount.
QString sansSymbole(QString texte)
{
    // The order matters at the start of a text: "$ CA 12" also starts with "$", and removing that
    // first would leave "CA 12", which is refused.
    static const QStringList symboles{QStringLiteral("$ CA"), QStringLiteral("$CA"), QStringLiteral("CHF"),
                                      QStringLiteral("€"), QStringLiteral("$")};
    texte = texte.trimmed();
    for (const QString& s : symboles) {
        if (texte.endsWith(s, Qt::CaseInsensitive)) {
            texte.chop(s.size());
            break;
        }
    }
    texte = texte.trimmed();
    for (const QString& s : symboles) {
        if (texte.startsWith(s, Qt::CaseInsensitive)) {
            texte.remove(0, s.size());
            break;
        }
    }
    return texte.trimmed();
}

} // namespace

QString texteChampMontant(double montant)
{
    if (montant == 0 || !std::isfinite(montant))
        return QString();
    const QString point = textemontant::ecritureAvecPoint(montant, 2);
    const bool negatif = point.startsWith(QLatin1Char('-'));
    const qsizetype debut = negatif ? 1 : 0;
    // The cuts on both sides rely on the point being there, with two decimals after it.
    const qsizetype virgule = point.indexOf(QLatin1Char('.'));
    const QString entiers = point.mid(debut, virgule - debut);
    QString groupes;
    for (qsizetype i = 0; i < entiers.size(); ++i) {
        // A space goes before a digit when the digits left, itself included, are a multiple of
        // three: "1234567" gets one at i = 1 (6 left) and at i = 4 (3 left).
        if (i > 0 && (entiers.size() - i) % 3 == 0)
            groupes += kEspaceFine;
        groupes += entiers[i];
    }
    return (negatif ? QStringLiteral("-") : QString()) + groupes + QLatin1Char(',') + point.mid(virgule + 1);
}

std::optional<double> lireMontantSouple(const QString& texte)
{
    QString t = sansSymbole(texte);
    if (t.isEmpty())
        return 0.0;

    bool negatif = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))) {
        negatif = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    // A sign alone is refused, whereas a blank text was already read as 0.
    if (t.isEmpty())
        return std::nullopt;

    const qsizetype derniereVirgule = t.lastIndexOf(QLatin1Char(','));
    const qsizetype dernierPoint = t.lastIndexOf(QLatin1Char('.'));
    // The later separator is the decimal one: in "1.234,50" the comma wins. A single separator is
    // decimal too, so "1,234" reads as 1.234, while "1.234.567" has no decimal part.
    qsizetype decimale = std::max(derniereVirgule, dernierPoint);
    // One kind of separator only: once it is the decimal one, repeated it groups.
    if (decimale >= 0 && (derniereVirgule < 0 || dernierPoint < 0) && t.count(t[decimale]) > 1)
        decimale = -1;

    // Every other separator groups thousands: three digits must follow it.
    std::string ascii;
    // For "1 234,5" the space sets this to 0, the digits bring it to 3, the comma sets it back to
    // -1, and the ASCII text ends as "1234.5".
    qsizetype chiffresDuGroupe = -1; // digits since the last grouping separator; -1 before any
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii += char(c.unicode());
            if (chiffresDuGroupe >= 0)
                ++chiffresDuGroupe;
            continue;
        }
        const bool separateur = c == QLatin1Char(',') || c == QLatin1Char('.') || estEspace(c);
        // Spaces count as grouping separators too, so "12 34,5" is refused at the comma: only two
        // digits follow the space.
        if (!separateur || (chiffresDuGroupe >= 0 && chiffresDuGroupe != 3))
            return std::nullopt;
        if (i == decimale) {
            ascii += '.';
            chiffresDuGroupe = -1;
            // Only digits after the decimal separator.
            for (qsizetype j = i + 1; j < t.size(); ++j) {
                if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
                    return std::nullopt;
            }
        } else {
            // A grouping separator needs a digit before it, but a decimal one does not: ",5"
            // becomes ".5".
            if (ascii.empty() || (decimale >= 0 && i > decimale))
                return std::nullopt;
            chiffresDuGroupe = 0;
        }
    }
    // The last group has no separator after it to trigger the check in the loop: "1.234.56" is
    // refused here.
    if (chiffresDuGroupe >= 0 && chiffresDuGroupe != 3)
        return std::nullopt;
    if (ascii.empty() || ascii == ".")
        return std::nullopt;

    double valeur = 0;
    const char* fin = ascii.data() + ascii.size();
    const std::from_chars_result r = std::from_chars(ascii.data(), fin, valeur, std::chars_format::fixed);
    // The range applies to the amount as the field shows it, to the cent:
    // "999 999 999 999,999" would show a text of 10^12 that is refused.
    if (r.ec != std::errc() || r.ptr != fin || !std::isfinite(valeur) ||
        arrondi::arrondiAuCentime(valeur) >= lecturemontant::kMontantMaximum)
        return std::nullopt;
    // The sign is applied after the range check, so the limit holds equally for negative amounts.
    return negatif ? -valeur : valeur;
}

std::optional<int> lireEntierSaisi(const QString& texte)
{
    QString t;
    for (QChar c : texte) {
        // Spaces are dropped wherever they stand, without the three-digit rule of the amounts: "1
        // 2" reads as 12.
        if (!estEspace(c))
            t += c;
    }
    bool negatif = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))) {
        negatif = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // Leading zeros aside, more than ten digits is beyond int anyway.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    // The zeros had to go first, or "000000000012" would count as too long. Ten digits fit in a
    // long long, so the clamp below settles the rest: "3000000000" becomes INT_MAX.
    if (t.size() > 10)
        return negatif ? INT_MIN : INT_MAX;
    const long long n = t.toLongLong() * (negatif ? -1 : 1);
    return int(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

} // namespace formateurmontants
