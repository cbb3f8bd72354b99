/*
 * Sets up a one-line field on a text state that the base class receives through a unique_ptr.
 */
#include "accommodations/cards/TexteField.h"

TexteField::TexteField(const QString& placeholder, Settings& gite, AttributTexte attribut,
                       std::function<void()> onCommit, QWidget* parent)
    : ChampLigne(std::make_unique<EtatTexteField>(gite, attribut, std::move(onCommit)), parent)
{
    setPlaceholderText(placeholder);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
