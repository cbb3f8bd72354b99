#include "invoices/FactureNomFichier.h"

#include "rules/Graphemes.h"
#include "rules/NomFichier.h"

#include <algorithm>

namespace facturenomfichier {

QString nomFichierFacture(const QString& nomBien, const QString& numero, const QString& extension, const QString& debut)
{
    const QString slug = nomfichier::slugNomFichier(nomBien);
    const QString separateur = slug.isEmpty() ? QString() : QStringLiteral("_");
    // The number tells one invoice from another: the accommodation's part is
    // cut first, the number only when it alone would not fit.
    const qsizetype placeNumero = nomfichier::kOctetsNomFichierMaximum - graphemes::octetsUtf8(debut) -
                                  graphemes::octetsUtf8(separateur) - graphemes::octetsUtf8(extension);
    const QString numeroBorne =
        graphemes::tronquerOctetsUtf8(nomfichier::sansSeparateurs(numero), std::max<qsizetype>(placeNumero, 0));
    return nomfichier::nomFichierBorne(debut, slug, separateur + numeroBorne + extension);
}

} // namespace facturenomfichier
