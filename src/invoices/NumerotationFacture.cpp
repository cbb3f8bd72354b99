/*
 * Proposes the next invoice number for a year, detects a number already in use, and converts
 * amounts between text and double. The functions keep no state: the caller passes the invoice list
 * each time, and a proposal reserves nothing, so the same date and list give the same number
 * again. A proposal goes from the year prefix through the sequence reader to the padding, while
 * the duplicate test applies one comparison invoice by invoice.
 */
#include "invoices/NumerotationFacture.h"

#include "platform/TextCompare.h"
#include "rules/LectureMontant.h"
#include "rules/TexteMontant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace numerotationfacture {

QString prefixe(const QDateTime& dateEmission)
{
    // The year is taken after conversion to local time: 31 December 23:30 UTC gives the next year
    // in a zone at UTC+1.
    return QString::number(dateEmission.toLocalTime().date().year()) + QLatin1Char('-');
}

std::optional<qint64> lireSequence(QStringView reste)
{
    std::string ascii;
    ascii.reserve(std::size_t(reste.size()));
    for (qsizetype i = 0; i < reste.size(); ++i) {
        const char16_t c = reste[i].unicode();
        // A sign counts only in first position, so "+-5" is refused here. The filter also keeps
        // the narrowing to char lossless.
        const bool signe = i == 0 && (c == u'+' || c == u'-');
        if (!signe && (c < u'0' || c > u'9'))
            return std::nullopt;
        ascii += char(c);
    }
    // from_chars takes a "-" but no "+".
    const char* debut = ascii.data();
    const char* fin = debut + ascii.size();
    if (debut != fin && *debut == '+')
        ++debut;
    if (debut == fin || (*debut == '-' && debut + 1 == fin))
        return std::nullopt;
    qint64 valeur = 0;
    const std::from_chars_result r = std::from_chars(debut, fin, valeur);
    // Digits beyond the 64-bit range set an error code and give none.
    if (r.ec != std::errc() || r.ptr != fin)
        return std::nullopt;
    return valeur;
}

namespace {

// printf's "%03d": at least three characters, zeros after the sign.
QString sequenceSurTroisChiffres(qint64 n)
{
    // The sign takes one of the three places: -4 gives "-04". Negating cannot overflow, since the
    // caller passes a sequence plus one, above the 64-bit minimum.
    if (n < 0)
        return QLatin1Char('-') + QString::number(-n).rightJustified(2, QLatin1Char('0'));
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

} // namespace

QString prochainNumero(const QDateTime& dateEmission, const QList<FactureSaisonniere>& factures)
{
    const QString debut = prefixe(dateEmission);
    std::optional<qint64> plusGrand;
    for (const FactureSaisonniere& f : factures) {
        if (!f.numero.startsWith(debut, Qt::CaseSensitive))
            continue;
        const std::optional<qint64> n = lireSequence(QStringView(f.numero).mid(debut.size()));
        // Skipping the maximum keeps the + 1 below from overflowing.
        if (!n || *n == std::numeric_limits<qint64>::max())
            continue;
        if (!plusGrand || *n > *plusGrand)
            plusGrand = n;
    }
    // With no usable number the sequence starts at "001"; after "2026-009" and "2026-012" it gives
    // "2026-013".
    return debut + sequenceSurTroisChiffres(plusGrand.value_or(0) + 1);
}

namespace {

bool estAscii(const QString& texte)
{
    for (const QChar c : texte) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// Letter case ignored the Unicode way. Numbers are nearly always ASCII, for
// which Qt's comparison folds exactly as full case folding does: the test
// runs over every invoice at each key typed.
bool memeTexteSansCasse(const QString& a, const QString& b)
{
    if (estAscii(a) && estAscii(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return textcompare::equalsIgnoringCase(a, b);
}

} // namespace

bool memeNumero(const QString& numeroSaisi, const FactureSaisonniere& stockee, const std::optional<QUuid>& idCorrigee)
{
    if (!memeTexteSansCasse(numeroSaisi.trimmed(), stockee.numero))
        return false;
    // A correction may keep its own number; a new invoice has no id to exclude.
    return !idCorrigee || stockee.id != *idCorrigee;
}

bool numeroDejaUtilise(const QString& numeroSaisi, const QList<FactureSaisonniere>& factures,
                       const std::optional<QUuid>& idCorrigee)
{
    const QString numero = numeroSaisi.trimmed();
    for (const FactureSaisonniere& f : factures) {
        if (memeNumero(numero, f, idCorrigee))
            return true;
    }
    return false;
}

std::optional<double> lireMontantStrict(const QString& texte)
{
    QString t = texte;
    // "427,60" becomes "427.60", while "1,234.50" becomes "1.234.50", whose two points make it
    // unreadable.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> valeur = lecturemontant::lireNombreC(t);
    if (!valeur || std::abs(*valeur) >= lecturemontant::kMontantMaximum)
        return std::nullopt;
    return valeur;
}

QString texteDeuxDecimales(double montant)
{
    return textemontant::ecritureAvecPoint(montant, 2);
}

QString texteCourt(double montant)
{
    if (!std::isfinite(montant))
        return QString();
    const double taille = std::abs(montant);
    // Zero is kept out of the exponent form, so it is written "0.0".
    const bool exposant = taille != 0 && (taille < 1e-4 || taille >= 1e16);
    char tampon[64];
    const std::to_chars_result r = std::to_chars(tampon, tampon + sizeof tampon, montant,
                                                 exposant ? std::chars_format::scientific : std::chars_format::fixed);
    if (r.ec != std::errc())
        return QString();
    QString texte = QString::fromLatin1(tampon, r.ptr - tampon);
    // Fixed notation writes 12 as "12", hence the added ".0".
    if (!exposant && !texte.contains(QLatin1Char('.')))
        texte += QStringLiteral(".0");
    return texte;
}

} // namespace numerotationfacture
