#pragma once

// PDF fixtures that qpdf writes: a document as it stands, or encrypted with
// given passwords. Tests that include it link PkgConfig::QPDF and define
// POINTERHOLDER_TRANSITION=4.
#include <QByteArray>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <memory>

namespace pdfchiffre {

// The document written to memory, after regler has set the writer up.
inline QByteArray sortieQpdf(QPDF& document, const std::function<void(QPDFWriter&)>& regler = {})
{
    QPDFWriter sortie(document);
    sortie.setOutputMemory();
    if (regler)
        regler(sortie);
    sortie.write();
    const std::unique_ptr<Buffer> tampon(sortie.getBuffer());
    return QByteArray(reinterpret_cast<const char*>(tampon->getBuffer()), qsizetype(tampon->getSize()));
}

// The PDF encrypted with those passwords (an empty user password: anyone
// opens it, the owner password only restricts it).
inline QByteArray pdfChiffre(const QByteArray& pdf, const char* utilisateur, const char* proprietaire)
{
    QPDF document;
    document.processMemoryFile("fixture", pdf.constData(), size_t(pdf.size()));
    return sortieQpdf(document, [&](QPDFWriter& w) {
        w.setR6EncryptionParameters(utilisateur, proprietaire, true, false, false, false, false, false, qpdf_r3p_none,
                                    true);
    });
}

} // namespace pdfchiffre
