#include "rules/CachePays.h"

#include "platform/UserDefaults.h"
#include "rules/CleGite.h"

#include <QHash>
#include <QObject>

namespace cachepays {
namespace {

QHash<QString, PaysHébergement>& cache()
{
    static QHash<QString, PaysHébergement> pays;
    return pays;
}

bool& observateurInstalle()
{
    static bool installe = false;
    return installe;
}

} // namespace

void reinitialiserCachePays()
{
    cache().clear();
    if (observateurInstalle())
        return;
    observateurInstalle() = true;
    // The store lives as long as the process, so does this connection. Its
    // writes, and so the signal, happen on the main thread like every lookup.
    QObject::connect(&UserDefaults::standard(), &UserDefaults::changed, [] { cache().clear(); });
}

PaysHébergement paysPourGite(const QString& cle)
{
    if (!observateurInstalle())
        reinitialiserCachePays();
    QHash<QString, PaysHébergement>& pays = cache();
    const auto trouve = pays.constFind(cle);
    if (trouve != pays.constEnd())
        return *trouve;
    const std::optional<QString> texte = UserDefaults::standard().string(QStringLiteral("pays_") + cle);
    PaysHébergement resultat = PaysHébergement::france;
    if (texte)
        resultat = PaysHébergement::fromRawValue(*texte).value_or(PaysHébergement::france);
    pays.insert(cle, resultat);
    return resultat;
}

PaysHébergement paysDuGite(const QString& giteID)
{
    return paysPourGite(clegite::cleGite(giteID));
}

} // namespace cachepays
