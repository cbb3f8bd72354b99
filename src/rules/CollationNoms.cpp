#include "stays/CollationNoms.h"

#include <unicode/ucol.h>

#include <memory>

namespace collation {

namespace {

struct FermerCollateur
{
    void operator()(UCollator* c) const { ucol_close(c); }
};

// Secondary strength: accents count, case does not. Normalisation on, so that
// an accent typed as a combining mark sorts like the composed letter.
UCollator* collateur()
{
    static const std::unique_ptr<UCollator, FermerCollateur> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("fr", &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        ucol_setStrength(c, UCOL_SECONDARY);
        status = U_ZERO_ERROR;
        ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        return std::unique_ptr<UCollator, FermerCollateur>(c);
    }();
    return instance.get();
}

const UChar* utf16(const QString& s)
{
    return reinterpret_cast<const UChar*>(s.utf16());
}

} // namespace

int comparer(const QString& a, const QString& b)
{
    return int(ucol_strcoll(collateur(), utf16(a), int32_t(a.size()), utf16(b), int32_t(b.size())));
}

QByteArray cle(const QString& texte)
{
    QByteArray key(int(texte.size()) * 4 + 16, Qt::Uninitialized);
    int32_t n = ucol_getSortKey(collateur(), utf16(texte), int32_t(texte.size()),
                                reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (n > key.size()) {
        key.resize(n);
        n = ucol_getSortKey(collateur(), utf16(texte), int32_t(texte.size()), reinterpret_cast<uint8_t*>(key.data()),
                            int32_t(key.size()));
    }
    // The key ends with a zero byte, which is left out of the comparison.
    key.resize(qMax(0, n - 1));
    return key;
}

} // namespace collation
