#include "platform/pdf/PagesPdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace pagespdf {

namespace {

// qpdf keeps a pointer to the bytes, not a copy: they must outlive the
// document, as the QByteArray of the caller does.
std::unique_ptr<QPDF> ouvrir(const QByteArray& pdf, bool* motDePasse = nullptr)
{
    if (motDePasse)
        *motDePasse = false;
    if (pdf.isEmpty())
        return nullptr;
    auto document = std::make_unique<QPDF>();
    // A damaged file that qpdf repairs is still read; its warnings go nowhere.
    document->setSuppressWarnings(true);
    try {
        document->processMemoryFile("pdf", pdf.constData(), size_t(pdf.size()));
        // Reading the page tree is where a file damaged past its trailer fails.
        QPDFPageDocumentHelper(*document).getAllPages();
    } catch (const QPDFExc& e) {
        if (motDePasse)
            *motDePasse = e.getErrorCode() == qpdf_e_password;
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return document;
}

} // namespace

std::optional<int> nombrePages(const QByteArray& pdf)
{
    const std::unique_ptr<QPDF> document = ouvrir(pdf);
    if (!document)
        return std::nullopt;
    try {
        return int(QPDFPageDocumentHelper(*document).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool estLisible(const QByteArray& pdf)
{
    const std::optional<int> pages = nombrePages(pdf);
    return pages && *pages > 0;
}

bool protegeParMotDePasse(const QByteArray& pdf)
{
    bool motDePasse = false;
    ouvrir(pdf, &motDePasse);
    return motDePasse;
}

std::optional<QByteArray> ajouterPages(const QByteArray& debut, const QByteArray& suite)
{
    const std::unique_ptr<QPDF> premier = ouvrir(debut);
    const std::unique_ptr<QPDF> second = ouvrir(suite);
    if (!premier || !second)
        return std::nullopt;
    try {
        // Both documents stay open until the output is written: the copied
        // pages still read their content from the second one.
        QPDFPageDocumentHelper pages(*premier);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*second).getAllPages())
            pages.addPage(page, false);
        QPDFWriter sortie(*premier);
        sortie.setOutputMemory();
        sortie.write();
        const std::unique_ptr<Buffer> tampon(sortie.getBuffer());
        if (!tampon || tampon->getSize() == 0)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(tampon->getBuffer()), qsizetype(tampon->getSize()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace pagespdf
