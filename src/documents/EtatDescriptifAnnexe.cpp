#include "documents/EtatDescriptifAnnexe.h"

// Until the annex is rendered, no accommodation has one: contracts go out
// without annex pages and the annex e-mail reports that there is none.
namespace EtatDescriptif {

std::optional<QByteArray> genererPDFDescriptif(const QString&, const Settings*)
{
    return std::nullopt;
}

std::optional<QByteArray> pdfDescriptif(const Settings*)
{
    return std::nullopt;
}

void figerDescriptif(const Reservation&, const Settings*) {}

bool annexeLisible(const QByteArray&)
{
    return false;
}

QByteArray fusionnerPDF(const QByteArray& contrat, const std::optional<QByteArray>&)
{
    return contrat;
}

bool envoyerDescriptifParMail(Reservation&, const Settings*)
{
    return false;
}

QString nomDuClient(const Reservation&)
{
    return {};
}

} // namespace EtatDescriptif
