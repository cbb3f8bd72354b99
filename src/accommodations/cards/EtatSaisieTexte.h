#pragma once

#include "accommodations/cards/AttributsGite.h"
#include "accommodations/cards/EtatChampLigne.h"

#include <functional>

// What the text fields of a card share: the typed text kept apart from the
// attribute, and the commit that stores it trimmed (an emptied text as an
// absent value), unless the attribute was changed elsewhere since the field
// took it as its reference: the owner's typing then never overwrites it.
class EtatSaisieTexte
{
public:
    const QString& texte() const { return m_texte; }
    const QString& valeurReference() const { return m_valeurReference; }
    bool enEdition() const { return m_enEdition; }
    // The attribute as shown and compared: an absent value reads as "".
    QString valeurStockee() const;

    // The attribute may have changed elsewhere: shown, and taken as the
    // reference, unless being edited.
    void valeurStockeeChangee();

protected:
    // Comes into view showing the stored text.
    EtatSaisieTexte(Settings& gite, AttributTexte attribut, std::function<void()> onCommit);

    void valider();
    // Text and reference follow the attribute.
    void reprendreValeurStockee();

    Settings& m_gite;
    AttributTexte m_attribut;
    std::function<void()> m_onCommit;
    QString m_texte;
    QString m_valeurReference;
    bool m_enEdition = false;
};

// A one-line text field of a card.
class EtatTexteField : public EtatSaisieTexte, public EtatChampLigne
{
public:
    EtatTexteField(Settings& gite, AttributTexte attribut, std::function<void()> onCommit)
        : EtatSaisieTexte(gite, attribut, std::move(onCommit))
    {}

    const QString& texte() const override { return m_texte; }
    bool enEdition() const override { return m_enEdition; }
    void valeurStockeeChangee() override { EtatSaisieTexte::valeurStockeeChangee(); }

    void prendreFocus() override;
    void modifierTexte(const QString& texte) override { m_texte = texte; }
    // Return: commits; the field keeps the focus and the typed text.
    void retour() override;
    // Escape: shows the stored text again; the view then releases the focus.
    void echap() override;
    // Commits, then shows the text as stored.
    void perdreFocus() override;
    void disparaitre() override;
};

// A multi-line editor of a card: editing starts with the first change the
// owner makes and ends when the editor loses the focus.
class EtatTexteEditeur : public EtatSaisieTexte
{
public:
    EtatTexteEditeur(Settings& gite, AttributTexte attribut, std::function<void()> onCommit)
        : EtatSaisieTexte(gite, attribut, std::move(onCommit))
    {}

    // After each change made by the owner.
    void modifierTexte(const QString& texte);
    // End of editing: commits, then shows the text as stored.
    void terminerEdition();
    void disparaitre();
};
