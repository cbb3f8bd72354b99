/*
 * Checks and previews a booking source while it is being typed, then stores it. The checks for
 * display use the cached list of sources, whereas creer reads the stored list again and repeats
 * the duplicate test before appending and writing it back.
 */
#include "model/NewSourceForm.h"

#include "model/SourcesReservation.h"
#include "platform/TextCompare.h"

#include <algorithm>

namespace {
// Ignores case, so "airbnb" is found when "Airbnb" is listed. The caller trims the name.
bool nomDansListe(const QList<customsource::CustomSource>& list, const QString& nom)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const customsource::CustomSource& s) {
        return textcompare::equalsIgnoringCase(s.name, nom);
    });
}
} // namespace

NewSourceForm::NewSourceForm() : colorKey(sourcesreservation::premiereCouleurLibre())
{}

bool NewSourceForm::nomExisteDeja() const
{
    const QString nom = nomNettoye();
    // A blank name is not reported as a duplicate; peutAjouter refuses it separately.
    return !nom.isEmpty() && nomDansListe(sourcesreservation::sourcesEnCache(), nom);
}

bool NewSourceForm::peutAjouter() const
{
    return !nomNettoye().isEmpty() && !nomExisteDeja();
}

QString NewSourceForm::explicationVersement() const
{
    return versementPlateforme ? QStringLiteral("Le montant de la réservation se saisit à la main, commission déduite. "
                                                "Le ménage, déjà compris dans le versement, n'est pas détaillé.")
                               : QStringLiteral("Réservation directe : le tarif est calculé d'après votre grille, et "
                                                "les frais de ménage sont détaillés.");
}

QString NewSourceForm::explicationCollecte() const
{
    return collecteTaxeSejour
               ? QStringLiteral("La taxe de séjour est ramenée à zéro sur les réservations de cette source.")
               : QStringLiteral("Vous facturez la taxe de séjour au voyageur et la reversez à la commune.");
}

QString NewSourceForm::texteApercu() const
{
    const QString nom = nomNettoye();
    return nom.isEmpty() ? QStringLiteral("Source") : nom;
}

Rgb NewSourceForm::couleurApercu() const
{
    // A key outside the palette shows as grey, the fallback of colourForKey.
    return Palette::colourForKey(colorKey);
}

std::optional<QString> NewSourceForm::creer()
{
    if (!peutAjouter())
        return std::nullopt;
    const QString nom = nomNettoye();
    QList<customsource::CustomSource> list = sourcesreservation::chargerSources();
    // A name absent from the cache may already be in storage, for which peutAjouter alone would
    // not be enough. Nothing is written in that case.
    if (nomDansListe(list, nom))
        return std::nullopt;
    // The trimmed name is stored, and the same one is returned.
    list.append({nom, colorKey, versementPlateforme, collecteTaxeSejour});
    sourcesreservation::enregistrerSources(list);
    return nom;
}
