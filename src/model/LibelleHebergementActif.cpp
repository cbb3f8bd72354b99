/*
 * Two ways to turn a selection into a header label, both falling back on the general one. The
 * first counts the accommodations designated and wants exactly one; the second takes the first
 * match that has a name.
 */
#include "model/LibelleHebergementActif.h"

#include "model/GiteSelection.h"
#include "model/Settings.h"

namespace libellehebergementactif {

QString libelleHebergementActif(const QList<Settings*>& settings, const QString& selectedID)
{
    const bool tous = selectedID == GiteSelection::kTous;
    // An accommodation without identifier is designated by "__all__" only:
    // a null text would otherwise equal an empty selection.
    const auto designe = [&](const Settings* s) {
        return tous || (!s->giteID().isNull() && s->giteID() == selectedID);
    };
    const Settings* premier = nullptr;
    int correspondances = 0;
    for (const Settings* s : settings) {
        if (!designe(s))
            continue;
        if (!premier)
            premier = s;
        ++correspondances;
    }
    // Under "__all__", a lone "Le Gîte" gives "LE GÎTE", and two accommodations give the general
    // label. Two sharing the selected identifier do so as well.
    if (!premier || premier->giteName().isNull() || correspondances != 1)
        return kTousLesHebergements;
    return premier->giteName().toUpper();
}

} // namespace libellehebergementactif

namespace libellehebergementactif {

QString libelleHebergementFiltre(const QList<Settings*>& settings, const QString& selectedID)
{
    if (selectedID == GiteSelection::kTous)
        return kTousLesHebergements;
    for (const Settings* s : settings) {
        // A match with an empty name does not end the search: a later accommodation with the same
        // identifier may still supply the label.
        if (!s->giteID().isNull() && s->giteID() == selectedID && !s->giteName().isEmpty())
            return s->giteName().toUpper();
    }
    return kTousLesHebergements;
}

} // namespace libellehebergementactif
