#include "rules/TarifOptimal.h"

#include "rules/Arrondi.h"

#include <QStringList>

#include <array>

namespace tarifoptimal {
namespace {

// The cheapest way found to reach k nights, with the units it takes.
struct Couverture
{
    bool atteinte = false;
    double cout = 0;
    int mois = 0;
    int semaines = 0;
    int nuits = 0;
};

} // namespace

std::optional<DecompositionTarif> tarifOptimal(const Settings* gite, Saison saison, int nuits)
{
    const PrixSaison prix = prixSaison(gite, saison);
    if (!gite || nuits <= 0 || nuits > kNuitsMaximumTarif)
        return std::nullopt;
    if (!(prix.nuit > 0) && !(prix.semaine > 0) && !(prix.mois > 0))
        return std::nullopt;

    // Each k only looks back 30 nights at most, so a ring of 31 covers
    // suffices; carrying the unit counts forward gives the same cover as
    // walking back the unit chosen at each k.
    std::array<Couverture, 31> anneau{};
    anneau[0].atteinte = true;
    const auto couvertureDe = [&](int k) -> Couverture& { return anneau[std::size_t(k % 31)]; };

    for (int k = 1; k <= nuits; ++k) {
        Couverture meilleure;
        const auto essayer = [&](int depuis, double prixUnite, int Couverture::*unite) {
            const Couverture& source = couvertureDe(depuis);
            if (!(prixUnite > 0) || !source.atteinte)
                return;
            const double cout = source.cout + prixUnite;
            // Strictly lower only: on a tie the unit tried first stays.
            if (meilleure.atteinte && !(cout < meilleure.cout))
                return;
            meilleure = source;
            meilleure.cout = cout;
            ++(meilleure.*unite);
        };
        essayer(k - 1, prix.nuit, &Couverture::nuits);
        essayer(std::max(k - 7, 0), prix.semaine, &Couverture::semaines);
        essayer(std::max(k - 30, 0), prix.mois, &Couverture::mois);
        couvertureDe(k) = meilleure;
    }

    const Couverture& fin = couvertureDe(nuits);
    if (!fin.atteinte)
        return std::nullopt;
    return DecompositionTarif{fin.mois, fin.semaines, fin.nuits, arrondi::arrondiAuCentime(fin.cout)};
}

QString libelleDecomposition(const DecompositionTarif& decomposition)
{
    QStringList parties;
    if (decomposition.mois >= 1)
        parties.append(QString::number(decomposition.mois) + QStringLiteral(" mois"));
    if (decomposition.semaines >= 1)
        parties.append(QString::number(decomposition.semaines) + QStringLiteral(" semaine") +
                       (decomposition.semaines != 1 ? QStringLiteral("s") : QString()));
    if (decomposition.nuits >= 1)
        parties.append(QString::number(decomposition.nuits) + QStringLiteral(" nuit") +
                       (decomposition.nuits != 1 ? QStringLiteral("s") : QString()));
    if (parties.isEmpty())
        return QStringLiteral("—");
    return parties.join(QStringLiteral(" + "));
}

} // namespace tarifoptimal
