/*
 * Reads and writes two tourist-tax settings in the user defaults. Each getter shares its key
 * helper with its setter, so that one finds what the other wrote, and still replaces a stored
 * value it cannot use.
 */
#include "rules/ReglagesTaxeSejour.h"

#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"
#include "rules/CleGite.h"

#include <climits>

namespace reglagestaxesejour {
namespace {

QString cleChambres(const Settings* gite)
{
    return QStringLiteral("taxe_chambres_") + clegite::cleGiteTaxe(gite);
}

QString cleMineurs(const Settings* gite)
{
    return QStringLiteral("taxe_mineurs_") + clegite::cleGiteTaxe(gite);
}

} // namespace

int nombreChambresTaxe(const Settings* gite)
{
    // Kept in 64 bits until clamped, since narrowing first could turn a huge value into a small or
    // negative one.
    const qint64 nombre = UserDefaults::standard().integer(cleChambres(gite));
    if (nombre < 2)
        return 1;
    return nombre > INT_MAX ? INT_MAX : int(nombre);
}

void definirNombreChambresTaxe(int nombre, const Settings* gite)
{
    UserDefaults::standard().setInteger(cleChambres(gite), nombre < 2 ? 1 : nombre);
}

TraitementMineurs traitementMineursTaxe(const Settings* gite)
{
    // The null test must come first, as giteID() is called on gite. A treatment stored for France
    // is skipped, not erased.
    if (!gite || cachepays::paysDuGite(gite->giteID()) == PaysHébergement::france)
        return TraitementMineurs::exonérés;
    const std::optional<QString> texte = UserDefaults::standard().string(cleMineurs(gite));
    if (!texte)
        return TraitementMineurs::exonérés;
    return TraitementMineurs::fromRawValue(*texte).value_or(TraitementMineurs::exonérés);
}

void definirTraitementMineursTaxe(TraitementMineurs traitement, const Settings* gite)
{
    UserDefaults::standard().setString(cleMineurs(gite), traitement.rawValue());
}

} // namespace reglagestaxesejour
