#include "rules/LectureMontant.h"

#include "rules/Arrondi.h"

#include <charconv>
#include <cmath>

namespace lecturemontant {
namespace {

bool estChiffre(char c)
{
    return c >= '0' && c <= '9';
}

// The C syntax only: from_chars also reads "inf", "nan" and hexadecimal
// digits after a sign, which a price field must not take.
bool syntaxeC(const QByteArray& t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    qsizetype chiffres = 0;
    while (i < n && estChiffre(t[i])) {
        ++i;
        ++chiffres;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && estChiffre(t[i])) {
            ++i;
            ++chiffres;
        }
    }
    if (chiffres == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        qsizetype exposant = 0;
        while (i < n && estChiffre(t[i])) {
            ++i;
            ++exposant;
        }
        if (exposant == 0)
            return false;
    }
    return i == n;
}

} // namespace

std::optional<double> lireNombreC(const QString& texte)
{
    for (const QChar c : texte) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    const QByteArray t = texte.toLatin1();
    if (!syntaxeC(t))
        return std::nullopt;
    const char* debut = t.constData();
    const char* fin = debut + t.size();
    if (*debut == '+')
        ++debut;
    double valeur = 0;
    const auto [fini, erreur] = std::from_chars(debut, fin, valeur, std::chars_format::general);
    if (erreur != std::errc() || fini != fin || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

double lireMontantOuZero(const QString& texte)
{
    QString t = texte;
    t.remove(QChar(0x00A0));
    t.remove(QLatin1Char(' '));
    t.remove(QStringLiteral("€"));
    t.remove(QStringLiteral("CHF"), Qt::CaseSensitive);
    t.remove(QLatin1Char('$'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return 0;
    const std::optional<double> nombre = lireNombreC(t);
    if (!nombre)
        return 0;
    // Rounded first, then checked: "999999999999,995" rounds to the maximum.
    const double arrondi = arrondi::arrondiAuCentime(*nombre);
    if (!std::isfinite(arrondi) || arrondi >= kMontantMaximum)
        return 0;
    return arrondi > 0 ? arrondi : 0;
}

QString texteMontantSaisie(double montant)
{
    if (!std::isfinite(montant))
        return QStringLiteral("0");
    // Whole amounts beyond the 64-bit range have no integer text: they take
    // the decimal writing like any other.
    if (montant == std::round(montant) && std::abs(montant) < 9.2e18)
        return QString::number(qint64(montant));
    return QString::number(montant, 'f', 2);
}

} // namespace lecturemontant
