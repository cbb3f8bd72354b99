#include "rules/CollationNoms.h"

#include <unicode/ucol.h>

#include <memory>

namespace collationnoms {

namespace {

struct FermerCollateur
{
    void operator()(UCollator* c) const { ucol_close(c); }
};

using Collateur = std::unique_ptr<UCollator, FermerCollateur>;

// Normalisation on, so that an accent typed as a combining mark sorts like
// the composed letter.
Collateur ouvrir(UColAttributeValue force, UColAttributeValue numerique)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("fr", &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        c = ucol_open("", &status);
    }
    ucol_setStrength(c, force);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, numerique, &status);
    return Collateur(c);
}

// Secondary strength: accents count, case does not.
UCollator* collateur()
{
    static const Collateur instance = ouvrir(UCOL_SECONDARY, UCOL_OFF);
    return instance.get();
}

// The numeric variant: every level up to the identical one, so that the sort
// key orders texts the first pass calls equal; digits by value.
UCollator* collateurNumerique()
{
    static const Collateur instance = ouvrir(UCOL_IDENTICAL, UCOL_ON);
    return instance.get();
}

const UChar* utf16(const QString& s)
{
    return reinterpret_cast<const UChar*>(s.utf16());
}

QByteArray cleDe(const UCollator* c, const QString& texte)
{
    QByteArray key(int(texte.size()) * 4 + 16, Qt::Uninitialized);
    int32_t n = ucol_getSortKey(c, utf16(texte), int32_t(texte.size()), reinterpret_cast<uint8_t*>(key.data()),
                                int32_t(key.size()));
    if (n > key.size()) {
        key.resize(n);
        n = ucol_getSortKey(c, utf16(texte), int32_t(texte.size()), reinterpret_cast<uint8_t*>(key.data()),
                            int32_t(key.size()));
    }
    // The key ends with a zero byte, which is left out of the comparison.
    key.resize(qMax(0, n - 1));
    return key;
}

} // namespace

int comparer(const QString& a, const QString& b)
{
    return int(ucol_strcoll(collateur(), utf16(a), int32_t(a.size()), utf16(b), int32_t(b.size())));
}

QByteArray cle(const QString& texte)
{
    return cleDe(collateur(), texte);
}

int comparerNumerique(const QString& a, const QString& b)
{
    const int ordre = int(ucol_strcoll(collateurNumerique(), utf16(a), int32_t(a.size()), utf16(b), int32_t(b.size())));
    if (ordre != 0)
        return ordre;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

QByteArray cleNumerique(const QString& texte)
{
    // A sort key holds no zero byte: the zero that separates it from the
    // code units makes a key that is a prefix of another sort first, as ICU
    // does, and leaves the code units to decide only between equal keys.
    QByteArray key = cleDe(collateurNumerique(), texte);
    key.reserve(key.size() + 1 + texte.size() * 2);
    key.append('\0');
    for (const QChar c : texte) {
        key.append(char(c.unicode() >> 8));
        key.append(char(c.unicode() & 0xFF));
    }
    return key;
}

} // namespace collationnoms
