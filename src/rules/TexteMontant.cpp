#include "rules/TexteMontant.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace textemontant {
namespace {

using icu::number::LocalizedNumberFormatter;

const icu::Locale& francais()
{
    static const icu::Locale locale("fr", "FR");
    return locale;
}

QString versQString(const icu::UnicodeString& texte)
{
    return QString(reinterpret_cast<const QChar*>(texte.getBuffer()), texte.length());
}

// The text of one formatting, or nothing when ICU refuses (a bad currency
// code, a number of decimals out of its range).
std::optional<QString> formater(const LocalizedNumberFormatter& formateur, double montant)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber resultat = formateur.formatDouble(montant, status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString texte = resultat.toTempString(status);
    if (U_FAILURE(status) || texte.isEmpty())
        return std::nullopt;
    return versQString(texte);
}

struct FormateurMonnaie
{
    QString codeDevise;
    int decimales = 0;
    std::optional<LocalizedNumberFormatter> formateur; // none for a code ICU cannot take
};

// Few entries (a currency or two, with 2 and sometimes 0 decimals): a linear
// search beats hashing a key built for each call. Main thread only.
std::vector<FormateurMonnaie>& cacheFormateurs()
{
    static std::vector<FormateurMonnaie> cache;
    return cache;
}

const FormateurMonnaie& formateurMonnaie(const QString& codeDevise, int decimales)
{
    std::vector<FormateurMonnaie>& cache = cacheFormateurs();
    for (const FormateurMonnaie& f : cache) {
        if (f.decimales == decimales && f.codeDevise == codeDevise)
            return f;
    }
    FormateurMonnaie entree{codeDevise, decimales, std::nullopt};
    // ICU reads the first three characters of a longer code ("EURO" would be
    // written as euros): only a code of exactly three is handed to it.
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unite(reinterpret_cast<const char16_t*>(codeDevise.utf16()), status);
    if (codeDevise.size() == 3 && U_SUCCESS(status)) {
        entree.formateur = icu::number::NumberFormatter::withLocale(francais())
                               .unit(unite)
                               .precision(icu::number::Precision::fixedFraction(decimales));
    }
    cache.push_back(std::move(entree));
    return cache.back();
}

} // namespace

QString formaterMontantDevise(const QString& codeDevise, int decimales, double montant)
{
    const FormateurMonnaie& f = formateurMonnaie(codeDevise, decimales);
    if (f.formateur) {
        if (std::optional<QString> texte = formater(*f.formateur, montant))
            return *texte;
    }
    return ecritureAvecPoint(montant, decimales) + QLatin1Char(' ') + symboleDevise(codeDevise);
}

QString formaterMontant(double montant)
{
    // ICU formatters are immutable: one serves every call.
    static const LocalizedNumberFormatter formateur = icu::number::NumberFormatter::withLocale(francais())
                                                          .grouping(UNUM_GROUPING_OFF)
                                                          .precision(icu::number::Precision::minMaxFraction(0, 2));
    if (std::optional<QString> texte = formater(formateur, montant))
        return *texte;
    return ecritureAvecPoint(montant, std::nullopt);
}

QString ecritureAvecPoint(double montant, std::optional<int> decimales)
{
    // The C++ library, never printf: the application takes LC_NUMERIC from
    // the environment, which would give a comma in French.
    const int n = std::clamp(decimales.value_or(0), 0, 340);
    std::string tampon(400 + std::size_t(n), '\0');
    const std::to_chars_result r =
        decimales ? std::to_chars(tampon.data(), tampon.data() + tampon.size(), montant, std::chars_format::fixed, n)
                  : std::to_chars(tampon.data(), tampon.data() + tampon.size(), montant);
    if (r.ec != std::errc())
        return QString();
    return QString::fromLatin1(tampon.data(), r.ptr - tampon.data());
}

QString symboleDevise(const QString& codeDevise)
{
    if (codeDevise == QLatin1String("EUR"))
        return QStringLiteral("€");
    if (codeDevise == QLatin1String("CAD"))
        return QStringLiteral("$ CA");
    return codeDevise;
}

std::size_t nombreFormateursEnCache()
{
    return cacheFormateurs().size();
}

} // namespace textemontant
