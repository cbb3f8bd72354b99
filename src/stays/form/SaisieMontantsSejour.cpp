/*
 * Keeps one state per field, found by the enum's value in an array. A typed text hides the field's
 * value until it is taken, cancelled or ended.
 */
#include "stays/form/SaisieMontantsSejour.h"

#include "stays/form/FormateurMontants.h"

#include <utility>

namespace saisiemontantssejour {

bool Saisies::aUnFocus(Champ champ)
{
    return champ == Champ::montant || champ == Champ::menage || champ == Champ::acompte;
}

QString Saisies::texte(Champ champ, double valeur) const
{
    const Etat& e = etat(champ);
    // An empty text still counts as typed, so a field the owner has cleared stays blank instead of
    // showing its value again.
    return e.texte ? *e.texte : formateurmontants::texteChampMontant(valeur);
}

bool Saisies::focus(Champ champ) const
{
    return etat(champ).focus;
}

bool Saisies::commencer(Champ champ)
{
    // True only for the call that starts the typing.
    return !std::exchange(etat(champ).enSaisie, true);
}

void Saisies::modifierTexte(Champ champ, const QString& texte)
{
    Etat& e = etat(champ);
    e.enSaisie = true;
    e.texte = texte;
}

std::optional<QString> Saisies::prendreTexte(Champ champ)
{
    return std::exchange(etat(champ).texte, std::nullopt);
}

bool Saisies::annuler(Champ champ)
{
    // Only the text goes; the field remains in typing, unlike after terminer.
    return std::exchange(etat(champ).texte, std::nullopt).has_value();
}

void Saisies::terminer(Champ champ)
{
    Etat& e = etat(champ);
    e.enSaisie = false;
    e.texte.reset();
}

bool Saisies::definirFocus(Champ champ, bool focus)
{
    if (!aUnFocus(champ))
        return false;
    return std::exchange(etat(champ).focus, focus) != focus;
}

} // namespace saisiemontantssejour
