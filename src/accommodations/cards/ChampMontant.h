#pragma once

#include "accommodations/cards/ChampLigne.h"
#include "accommodations/cards/EtatChampMontant.h"

// An amount field of a card: a rounded field, right-aligned, placeholder
// "0", that writes its attribute on Return, on losing the focus and when the
// card goes away (EtatChampMontant).
class ChampMontant : public ChampLigne
{
    Q_OBJECT
public:
    ChampMontant(Settings& gite, AttributMontant attribut, std::function<void()> onCommit, int largeur,
                 QWidget* parent = nullptr);

    const EtatChampMontant& etat() const { return static_cast<const EtatChampMontant&>(etatLigne()); }
};
