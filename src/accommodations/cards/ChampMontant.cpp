/*
 * Gives the shared one-line field an EtatChampMontant, the type that etat() casts to without a
 * check, then sets its look and fixed width.
 */
#include "accommodations/cards/ChampMontant.h"

ChampMontant::ChampMontant(Settings& gite, AttributMontant attribut, std::function<void()> onCommit, int largeur,
                           QWidget* parent)
    : ChampLigne(std::make_unique<EtatChampMontant>(gite, attribut, std::move(onCommit)), parent)
{
    setPlaceholderText(QStringLiteral("0"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedWidth(largeur);
}
