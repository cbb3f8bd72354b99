#pragma once

#include "accommodations/cards/ChampLigne.h"
#include "accommodations/cards/EtatSaisieTexte.h"

// A one-line text field of a card, as wide as its row gives: it writes its
// attribute, trimmed, on Return, on losing the focus and when the card goes
// away (EtatTexteField).
class TexteField : public ChampLigne
{
    Q_OBJECT
public:
    TexteField(const QString& placeholder, Settings& gite, AttributTexte attribut, std::function<void()> onCommit,
               QWidget* parent = nullptr);

    const EtatTexteField& etat() const { return static_cast<const EtatTexteField&>(etatLigne()); }
};
